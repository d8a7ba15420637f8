#pragma once
// The model gate: finds the one model file, hashes it against the pin and remembers the verdict.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/core/host_environment.hpp"
#include "lib/core/result.hpp"
#include "lib/model/verdict.hpp"
#include "lib/version.hpp"
#include "platform/file.hpp"

namespace velmora_red_lib {

inline constexpr std::string_view model_file = "gemma-4-E2B_q4_0-it.gguf";
inline constexpr std::array<std::string_view, 3> model_folder_names = {"Velmora Redact", "Velmora Red", "Velmora AI"};
inline constexpr std::size_t hash_read_size = 1'048'576;

/// What `model_check` answers.
struct ModelCheck {
  bool found = false;
  std::optional<std::string> path;  // display form; none when not found
  Verdict verdict;
  std::vector<std::string> searched;  // display forms, in search order
};

/// The file a cached verdict belongs to: its path and what the system knows of the file opened
/// under it. Size and modification time alone can be restored after the bytes are swapped; the
/// inode and the status-change time cannot, so a replaced or rewritten file is hashed again.
struct ModelFileKey {
  std::filesystem::path path;
  std::optional<platform::FileIdentity> identity;  // none when metadata is unreadable

  friend bool operator==(const ModelFileKey&, const ModelFileKey&) = default;
  static ModelFileKey of(const std::filesystem::path& path);
};

/// One-entry cache of the last verification, behind one lock (thread-safe).
/// Lock order: taken alone, or after `ServerState`'s process-slot lock, never before it.
class ModelGate {
public:
  /// The cached verdict when the entry's key equals `key`.
  std::optional<Verdict> lookup(const ModelFileKey& key) const;
  /// Replaces the entry.
  void store(ModelFileKey key, Verdict verdict);

private:
  mutable std::mutex mutex_;
  std::optional<ModelFileKey> key_;
  Verdict verdict_;
};

/// The three candidate paths under the roaming folder, in search order; empty without the folder.
std::vector<std::filesystem::path> find_model_candidates(const std::optional<std::filesystem::path>& roaming);

/// The first candidate whose metadata can be read (a folder counts).
std::optional<std::filesystem::path> find_model_file(const std::vector<std::filesystem::path>& candidates);

/// SHA-256 of the file as 64 uppercase hex digits, or "open <path>: <reason>" / "read: <reason>".
Result<std::string> hash_model_file(const std::filesystem::path& path);

/// Told the number of bytes hashed so far, after every read.
using HashProgress = std::function<void(std::uint64_t)>;
Result<std::string> hash_model_file(const std::filesystem::path& path, const HashProgress& on_progress);

/// Hashes an open file from where it stands (its start, when freshly opened).
Result<std::string> hash_model_file(platform::OpenFile& file, const HashProgress& on_progress = {});

/// A verdict and the very file it was reached on, still open: whatever the name points at by
/// now, this is what was hashed. No file when it could not be opened.
struct CheckedModel {
  Verdict verdict;
  std::optional<platform::OpenFile> file;
};

/// Opens `path` once and judges what opened against `pin`: from the cache when the path and the
/// open file's identity (device, inode, size, modification and status-change times) match the
/// entry, otherwise hashed now through the same descriptor (without holding the gate's lock) and
/// cached, failures included. The name is never looked up twice, so swapping what it points at
/// while this runs cannot pair one file's verdict with another.
CheckedModel check_model(ModelGate& gate, const std::filesystem::path& path, std::string_view pin = model_pin);

/// `check_model`'s verdict alone.
Verdict verify_model(ModelGate& gate, const std::filesystem::path& path, std::string_view pin = model_pin);

/// The text `server_start` puts beside a verdict it refuses.
std::string refusal_message(const Verdict& verdict, std::string_view pin = model_pin);

/// The `model_check` command: never fails; touches the gate only when `verify`.
ModelCheck model_check(ModelGate& gate, bool verify, const HostEnvironment& env);

}  // namespace velmora_red_lib
