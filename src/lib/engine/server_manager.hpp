#pragma once
// The engine server manager: finds llama-server, starts it on the verified model, reports on it.
//
// The engine as the host sees it:
//
//   stopped ──server_start──▶ starting ──(engine loads)──▶ serving
//      ▲                         │                           │
//      │                         └──(engine ends by itself)──┴──▶ exited ──next status/start──▶ stopped
//      └──────────────server_stop (from starting or serving)──────────────┘
//
//   An engine of another process (or an earlier run) answering on the port is reported as adopted.
//   The host never restarts an engine by itself and never stops it when the host ends.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "lib/core/host_environment.hpp"
#include "lib/core/result.hpp"
#include "lib/engine/engine_constants.hpp"
#include "lib/model/model_gate.hpp"
#include "lib/model/verdict.hpp"
#include "platform/process.hpp"

namespace velmora_red_lib {

inline constexpr std::chrono::milliseconds health_time_limit{1200};

/// The answer of `server_start` and `server_status`.
struct ServerStatus {
  bool running = false;
  bool healthy = false;
  int port = engine_port;
  bool adopted = false;
  Verdict model;

  friend bool operator==(const ServerStatus&, const ServerStatus&) = default;
};

/// Why `server_start` started nothing, tagged by `kind`.
struct StartError {
  enum class Kind { nobinary, nomodel, refused, spawn };

  Kind kind = Kind::spawn;
  std::vector<std::string> looked;    // nobinary
  std::string file;                   // nomodel: always the model file name
  std::vector<std::string> searched;  // nomodel
  Verdict verdict;                    // refused
  std::string message;                // refused: the refusal text
  std::string error;                  // spawn: the system's text
};

/// "nobinary", "nomodel", "refused", "spawn".
std::string_view to_string(StartError::Kind kind);

/// The answer of `engine_locations`.
struct EngineLocations {
  int port = engine_port;
  std::optional<std::string> found;  // display form
  std::vector<std::string> looked;
};

/// The engine child the host started and the verdict of the model it was started with.
/// Two locks; the process-slot lock is always taken first, and under it either the verdict lock
/// or the model gate's lock, never both. The child is not stopped when this object is destroyed.
class ServerState {
public:
  ServerState() = default;
  ServerState(const ServerState&) = delete;
  ServerState& operator=(const ServerState&) = delete;

  /// The process id of the host's engine child, if the slot holds one (thread-safe; waits for
  /// a command holding the slot). For diagnostics: the slot is not polled.
  std::optional<std::int64_t> engine_process_id();

private:
  friend Result<ServerStatus, StartError> server_start(ServerState&, ModelGate&, const HostEnvironment&);
  friend ServerStatus server_status(ServerState&);
  friend void server_stop(ServerState&);

  Verdict recorded() const;
  void record(Verdict verdict);

  std::mutex slot_mutex_;
  std::optional<platform::ChildProcess> child_;  // guarded by slot_mutex_
  mutable std::mutex verdict_mutex_;
  Verdict recorded_;  // guarded by verdict_mutex_
};

/// The engine program: VELMO_LLAMA_SERVER when it names something that exists, else the first
/// existing copy beside the executable or in its "binaries" folders, else, for a build made in a
/// development tree, a copy in that tree's "binaries" folder. Nothing else is searched.
std::optional<std::filesystem::path> locate_engine(const HostEnvironment& env);

/// The places shown to the user as searched.
std::vector<std::string> engine_looked(const HostEnvironment& env);

/// The nineteen start arguments of the engine for `model`.
std::vector<std::string> engine_arguments(const std::filesystem::path& model);

/// True when GET /health on the engine port answers 2xx within 1.2 s.
bool probe_health(std::uint16_t port = engine_port);

/// Starts the engine, or reports the one already running or answering (thread-safe).
Result<ServerStatus, StartError> server_start(ServerState& state, ModelGate& gate, const HostEnvironment& env);

/// The engine's state now; notices an engine that has exited (thread-safe).
ServerStatus server_status(ServerState& state);

/// Ends the host's own engine, if any, and waits for it; an adopted engine is left alone (thread-safe).
void server_stop(ServerState& state);

/// The `engine_locations` command; starts and checks nothing.
EngineLocations engine_locations(const HostEnvironment& env);

}  // namespace velmora_red_lib
