#pragma once
// Small helpers shared by the host tests: temporary folders and files.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmora_test {

namespace fs = std::filesystem;

// SHA-256 test vectors (FIPS 180-4 examples).
inline constexpr std::string_view sha256_empty = "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855";
inline constexpr std::string_view sha256_abc = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";

/// A fresh folder, removed with everything in it when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& rest) const { return path_ / rest; }

private:
  fs::path path_;
};

/// Writes `content` to `path`, creating the folders above it.
void write_file(const fs::path& path, std::string_view content);

/// The whole file, or none when it cannot be read.
std::optional<std::string> slurp(const fs::path& path);

/// Sets or unsets an environment variable for one scope, restoring the old value after.
class ScopedEnv {
public:
  ScopedEnv(std::string name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  std::string name_;
  std::optional<std::string> old_;
};

/// Watches this process's open descriptors from a thread of its own while a file operation runs
/// on another, and notes the flags of every descriptor open on `target`.
class DescriptorWatcher {
public:
  explicit DescriptorWatcher(fs::path target);
  ~DescriptorWatcher();
  DescriptorWatcher(const DescriptorWatcher&) = delete;
  DescriptorWatcher& operator=(const DescriptorWatcher&) = delete;

  /// Stops watching; answers how many sightings there were and how many lacked close-on-exec.
  struct Seen {
    int descriptors = 0;
    int inheritable = 0;
  };
  Seen stop();

private:
  struct State;
  std::unique_ptr<State> state_;
};

/// Runs `job` on a new thread with a stack of `bytes` and waits for it.
void run_on_stack(std::size_t bytes, const std::function<void()>& job);

/// Polls `condition` until it holds or `limit` passes; answers whether it held.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(15));

/// The most memory this process has held resident since it started or since the last
/// `reset_peak_resident` (VmHWM, in bytes); none when the kernel does not say.
std::optional<std::int64_t> peak_resident_bytes();
/// Starts the peak over from what is resident now; false when the kernel does not allow it.
bool reset_peak_resident();

}  // namespace velmora_test
