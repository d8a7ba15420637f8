#include "test_support.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <atomic>
#include <pthread.h>
#include <fcntl.h>
#include <thread>

namespace velmora_test {

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "velmora-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern holds the real folder name only after this
  // call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void write_file(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::optional<std::string> slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
  // Copied before setenv, which may invalidate the pointer from getenv. An unset variable leaves
  // old_ empty, so the destructor unsets it again.
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  if (value) setenv(name_.c_str(), value->c_str(), 1);
  else unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
  if (old_) setenv(name_.c_str(), old_->c_str(), 1);
  else unsetenv(name_.c_str());
}

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Tested before the clock, so even a zero limit gets one check.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void run_on_stack(std::size_t bytes, const std::function<void()>& job) {
  pthread_attr_t attributes;
  pthread_t thread;
  if (pthread_attr_init(&attributes) != 0 || pthread_attr_setstacksize(&attributes, bytes) != 0) {
    throw std::runtime_error("cannot set a thread's stack size");
  }
  // The thread borrows the caller's job by pointer; the join below keeps it alive until the job
  // ends.
  const int rc = pthread_create(
      &thread, &attributes,
      [](void* data) -> void* {
        (*static_cast<const std::function<void()>*>(data))();
        return nullptr;
      },
      const_cast<std::function<void()>*>(&job));
  pthread_attr_destroy(&attributes);
  if (rc != 0) throw std::runtime_error("cannot start a thread");
  pthread_join(thread, nullptr);
}

struct DescriptorWatcher::State {
  fs::path target;
  std::atomic<bool> running{true};
  std::atomic<bool> started{false};
  // Plain counters, written by the watching thread and read after the join.
  Seen seen;
  std::thread thread;
};

namespace {

std::optional<long> fdinfo_flags(const std::string& fd) {
  std::ifstream info("/proc/self/fdinfo/" + fd);
  std::string key;
  while (info >> key) {
    if (key == "flags:") {
      std::string octal;
      info >> octal;
      // The kernel prints flags in octal: 02000000 is 524288, not two million.
      return std::stol(octal, nullptr, 8);
    }
  }
  return std::nullopt;
}

}  // namespace

DescriptorWatcher::DescriptorWatcher(fs::path target) : state_(std::make_unique<State>()) {
  // The links in /proc hold resolved absolute paths, so the target must have the same form to
  // match.
  state_->target = fs::weakly_canonical(target);
  State* s = state_.get();
  s->thread = std::thread([s] {
    while (s->running.load()) {
      std::error_code error;
      for (fs::directory_iterator it("/proc/self/fd", error), end; !error && it != end; it.increment(error)) {
        const std::string fd = it->path().filename().string();
        std::error_code link_error;
        if (fs::read_symlink(it->path(), link_error) != s->target) continue;
        const auto flags = fdinfo_flags(fd);
        // The descriptor may have closed meanwhile and its number been reused: look again.
        if (!flags || fs::read_symlink(it->path(), link_error) != s->target) continue;
        // Counts sightings, not distinct descriptors: one that stays open for three passes adds
        // three.
        ++s->seen.descriptors;
        if ((*flags & O_CLOEXEC) == 0) ++s->seen.inheritable;
      }
      // Set after a whole pass; the constructor waits for it, so watching is under way when it
      // returns.
      s->started.store(true);
    }
  });
  while (!state_->started.load()) std::this_thread::yield();
}

DescriptorWatcher::Seen DescriptorWatcher::stop() {
  // A second call, such as the destructor's, skips the join and returns the same counts.
  if (state_->thread.joinable()) {
    state_->running.store(false);
    state_->thread.join();
  }
  return state_->seen;
}

DescriptorWatcher::~DescriptorWatcher() { stop(); }

std::optional<std::int64_t> peak_resident_bytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::int64_t{std::atoll(line.c_str() + 6)} * 1024;  // "VmHWM:  1234 kB"
  }
  return std::nullopt;
}

bool reset_peak_resident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return clear.good();
}

}  // namespace velmora_test
