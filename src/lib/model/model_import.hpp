#pragma once
// Bringing a model file in from anywhere the user picked it: hashed against the pin first, and
// only a match is linked (or copied, then renamed) into the first models folder, where the gate
// finds it. A mismatch copies nothing.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "lib/core/host_environment.hpp"
#include "lib/core/result.hpp"
#include "lib/model/model_gate.hpp"

namespace velmora_red_lib {

/// How far the running import is, read by another thread while it runs (thread-safe).
class ImportProgress {
public:
  enum class Phase { idle, hashing, copying };
  struct Snapshot {
    Phase phase;
    std::uint64_t done;
    std::uint64_t total;
  };

  void begin(Phase phase, std::uint64_t total);
  void advance(std::uint64_t done) { done_.store(done, std::memory_order_relaxed); }
  Snapshot snapshot() const;

private:
  std::atomic<int> phase_{0};
  std::atomic<std::uint64_t> done_{0};
  std::atomic<std::uint64_t> total_{0};
};

std::string_view to_string(ImportProgress::Phase phase);

struct ImportFailure {
  enum class Kind { nopin, mismatch, unreadable, space, copy };
  Kind kind;
  std::string message;  // one line
  std::string found;    // mismatch: the chosen file's digest
  // Display form of a file the import wrote into the models folder and could not remove again
  // (a stopped copy or a temporary name never renamed into place); none when nothing is left.
  // Carried as data so that no reader has to find it in the words of `message`.
  std::optional<std::string> left_behind;
};

std::string_view to_string(ImportFailure::Kind kind);

struct ImportDone {
  std::string path;  // display form of the model file now in place
  bool linked;       // true: a hard link to the chosen file; false: a copy
};

/// What the import asks of the file system beyond reading and writing, so that tests can stand in
/// for a full disk or a second file system. The defaults are the real calls.
struct ImportFileSystem {
  /// Bytes free for a new file in `folder`; none when that cannot be told (the copy is then tried).
  std::function<std::optional<std::uint64_t>(const std::filesystem::path& folder)> free_space;
  /// Makes `link` a second name of `target` (a hard link).
  std::function<std::error_code(const std::filesystem::path& target, const std::filesystem::path& link)> hard_link;
  /// Removes the import's own temporary file again.
  std::function<std::error_code(const std::filesystem::path& path)> remove;

  static ImportFileSystem real();
};

/// Where an imported model goes: the first candidate of the model gate; none without a data folder.
std::optional<std::filesystem::path> import_destination(const HostEnvironment& env);

/// Hashes `source` (progress: hashing), and when it matches the pin puts it at the destination:
/// a hard link when the file system allows one, else a copy (progress: copying) after checking
/// free space, written under a temporary name, re-hashed as it is written, then renamed over the
/// destination. A copy that fails part way removes its temporary file. The gate remembers the
/// verdict of the file put in place, so the engine starts without hashing it again. Blocks for the
/// whole run.
Result<ImportDone, ImportFailure> import_model(ModelGate& gate, const HostEnvironment& env,
                                               const std::filesystem::path& source, ImportProgress& progress,
                                               const ImportFileSystem& files = ImportFileSystem::real());

}  // namespace velmora_red_lib
