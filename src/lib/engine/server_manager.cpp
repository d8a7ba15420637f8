/*
 * Starts, watches and ends one engine process and reports its state as a ServerStatus. A start
 * first looks at the child already in the slot, then for an engine answering on the port, and only
 * then locates the program, has the model verified and spawns. The start, status and stop
 * functions hold the slot lock for their whole run, so they cannot interleave on one ServerState.
 * The recorded verdict is reported only while the slot holds a child.
 */
#include "lib/engine/server_manager.hpp"

#include "lib/core/utf8.hpp"
#include "lib/engine/http_client.hpp"
#include "platform/system.hpp"

namespace velmora_red_lib {
namespace {

namespace fs = std::filesystem;

// A lookup that fails counts as absent; the error_code overload reports it without throwing.
bool path_exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error) && !error;
}

// Passing this many bytes does not make the engine unhealthy, because probe_health accepts
// too_large.
constexpr std::size_t health_body_limit = 4096;

// Running is true whatever the probe said, so an engine still loading shows as running but not
// healthy.
ServerStatus status_of_child(bool healthy, Verdict model) { return {true, healthy, engine_port, false, std::move(model)}; }
// The probe result also fills the adopted flag: with no child in the slot, an answer on the port
// comes from an engine this state did not start.
ServerStatus status_without_child(bool healthy) { return {false, healthy, engine_port, healthy, Verdict::unchecked()}; }

}  // namespace

std::string_view to_string(StartError::Kind kind) {
  switch (kind) {
    case StartError::Kind::nobinary: return "nobinary";
    case StartError::Kind::nomodel: return "nomodel";
    case StartError::Kind::refused: return "refused";
    case StartError::Kind::spawn: return "spawn";
  }
  return "spawn";
}

std::optional<std::int64_t> ServerState::engine_process_id() {
  std::lock_guard slot(slot_mutex_);
  if (!child_) return std::nullopt;
  return child_->id;
}

Verdict ServerState::recorded() const {
  std::lock_guard lock(verdict_mutex_);
  return recorded_;
}

void ServerState::record(Verdict verdict) {
  std::lock_guard lock(verdict_mutex_);
  recorded_ = std::move(verdict);
}

std::optional<fs::path> locate_engine(const HostEnvironment& env) {
  // An override that is unset, is not valid UTF-8 or names nothing falls through to the search
  // below instead of failing.
  if (env.engine_override && is_valid_utf8(*env.engine_override) && path_exists(*env.engine_override)) {
    return fs::path(*env.engine_override);
  }
  if (!env.executable) return std::nullopt;
  const fs::path program(platform::engine_program_name);
  const fs::path folder = env.executable->parent_path();
  for (const auto& candidate : {folder / program, folder / "binaries" / program,
                                folder / "resources" / "binaries" / program}) {
    if (path_exists(candidate)) return candidate;
  }
  // The development tree's own folder, fixed when the program was built. No folder above the
  // executable is searched: a program planted in any of them would otherwise be run.
  if (env.development_engine_folder) {
    if (const auto candidate = *env.development_engine_folder / program; path_exists(candidate)) return candidate;
  }
  return std::nullopt;
}

// Builds text without checking the disk, and lists fewer places than locate_engine tries. Without
// an executable path only the hint about the override remains.
std::vector<std::string> engine_looked(const HostEnvironment& env) {
  std::vector<std::string> looked;
  const fs::path program(platform::engine_program_name);
  if (env.executable) {
    const fs::path folder = env.executable->parent_path();
    looked.push_back(display_form(folder / program));
    looked.push_back(display_form(folder / "binaries" / program));
  }
  looked.push_back("or set " + std::string(engine_override_variable) + " to the full path of " +
                   std::string(platform::engine_program_name));
  return looked;
}

// Only the model path varies. The port has to be the one probe_health asks by default, or a
// started engine would never be seen as healthy.
std::vector<std::string> engine_arguments(const fs::path& model) {
  return {"--model",      display_form(model), "--port",    std::to_string(engine_port),
          "--host",       std::string(engine_address),
          "--ctx-size",   "8192",
          "--parallel",   "1",
          "--jinja",
          "--chat-template-kwargs", R"({"enable_thinking":false})",
          "--device",     "none",
          "--n-gpu-layers", "0",
          "--fit",        "off"};
}

bool probe_health(std::uint16_t port) {
  // Only the status counts. A body too large to keep follows a 2xx status: healthy all the same.
  const auto answer = http_request({false, "/health", {}, health_time_limit, port, health_body_limit});
  // A 200 with a 5000-byte body passes the 4096 limit and gives true here; a refused connection is
  // a transport failure and gives false. A 503 arrives as an answer and fails the range test
  // below.
  if (!answer) return answer.error().kind == HttpFailure::Kind::too_large;
  return answer.value().status >= 200 && answer.value().status <= 299;
}

Result<ServerStatus, StartError> server_start(ServerState& state, ModelGate& gate, const HostEnvironment& env) {
  // Held through hashing and spawning, so a second start waits and then finds the first one's
  // child instead of spawning another.
  std::lock_guard slot(state.slot_mutex_);

  if (state.child_) {
    const auto exited = platform::has_exited(*state.child_);
    // When the child's state cannot be told, it stays in the slot and nothing new is started
    // beside it.
    if (!exited) return fail(StartError{.kind = StartError::Kind::spawn, .error = exited.error()});
    if (!exited.value()) return status_of_child(probe_health(), state.recorded());
    // The dead child and its verdict are cleared together, and the same call goes on to a fresh
    // start.
    state.child_.reset();
    state.record(Verdict::unchecked());
  }

  // Comes before the model search, so an engine found this way is reported with an unchecked
  // verdict.
  if (probe_health()) return status_without_child(probe_health());

  const auto program = locate_engine(env);
  if (!program) return fail(StartError{.kind = StartError::Kind::nobinary, .looked = engine_looked(env)});

  const auto candidates = find_model_candidates(env.roaming);
  const auto model = find_model_file(candidates);
  if (!model) {
    StartError error{.kind = StartError::Kind::nomodel, .file = std::string(model_file)};
    for (const auto& candidate : candidates) error.searched.push_back(display_form(candidate));
    return fail(std::move(error));
  }

  // The checked file has to outlive the spawn below, which passes on its native handle.
  CheckedModel checked = check_model(gate, *model, env.pin);
  Verdict verdict = std::move(checked.verdict);
  if (verdict.state != Verdict::State::verified) {
    std::string message = refusal_message(verdict, env.pin);
    return fail(StartError{.kind = StartError::Kind::refused, .verdict = std::move(verdict), .message = std::move(message)});
  }

  // The engine opens the descriptor that was hashed, not the name: a link or rename swapped in
  // since the check cannot change what it loads.
  auto child = platform::spawn_detached(*program, engine_arguments(platform::handed_over_path()),
                                        checked.file->native_handle());
  if (!child) return fail(StartError{.kind = StartError::Kind::spawn, .error = child.error()});
  // Slot and verdict are set only after a successful spawn, so a failed start leaves no child
  // behind in the slot.
  state.child_ = child.value();
  state.record(verdict);
  // Probes once without waiting for the model to load; later status calls show when the engine
  // becomes healthy.
  return status_of_child(probe_health(), std::move(verdict));
}

ServerStatus server_status(ServerState& state) {
  std::lock_guard slot(state.slot_mutex_);
  if (state.child_) {
    const auto exited = platform::has_exited(*state.child_);
    // Only a confirmed exit empties the slot; if the query itself fails, the child is still
    // reported as running.
    if (exited && exited.value()) {
      state.child_.reset();
      state.record(Verdict::unchecked());
    }
  }
  const Verdict model = state.recorded();
  // Runs under the slot lock, so other commands may wait for as long as the health time limit.
  const bool healthy = probe_health();
  if (!state.child_) return status_without_child(healthy);
  return status_of_child(healthy, model);
}

void server_stop(ServerState& state) {
  std::lock_guard slot(state.slot_mutex_);
  std::optional<platform::ChildProcess> child;
  // Empties the slot first but keeps the lock until the wait ends, so no start can run beside an
  // engine that is still shutting down.
  child.swap(state.child_);
  if (child) platform::terminate_and_wait(*child);
}

EngineLocations engine_locations(const HostEnvironment& env) {
  EngineLocations locations;
  if (const auto program = locate_engine(env)) locations.found = display_form(*program);
  locations.looked = engine_looked(env);
  return locations;
}

}  // namespace velmora_red_lib
