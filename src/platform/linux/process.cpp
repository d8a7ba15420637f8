#include "platform/process.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace velmora_red_lib::platform {
namespace {

std::string system_text(int code) { return std::strerror(code); }

// Frees the spawn attribute objects on every path out of spawn_detached.
struct SpawnSetup {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attributes{};
  bool have_actions = false;
  bool have_attributes = false;
  ~SpawnSetup() {
    if (have_actions) posix_spawn_file_actions_destroy(&actions);
    if (have_attributes) posix_spawnattr_destroy(&attributes);
  }
};

// The handed-over file is the child's first descriptor after the standard three.
constexpr int handed_over_slot = 3;

// A close-on-exec copy above the slot, so that moving it into the slot is never a copy onto itself.
struct HandOver {
  int copy = -1;
  ~HandOver() {
    if (copy >= 0) ::close(copy);
  }
};

}  // namespace

std::filesystem::path handed_over_path() { return "/proc/self/fd/" + std::to_string(handed_over_slot); }

Result<ChildProcess> spawn_detached(const std::filesystem::path& program, const std::vector<std::string>& args,
                                    std::optional<int> handed_over) {
  HandOver hand_over;
  if (handed_over) {
    hand_over.copy = fcntl(*handed_over, F_DUPFD_CLOEXEC, handed_over_slot + 1);
    if (hand_over.copy < 0) return fail(system_text(errno));
  }
  SpawnSetup setup;
  if (int rc = posix_spawn_file_actions_init(&setup.actions); rc != 0) return fail(system_text(rc));
  setup.have_actions = true;
  if (int rc = posix_spawnattr_init(&setup.attributes); rc != 0) return fail(system_text(rc));
  setup.have_attributes = true;

  for (int fd : {1, 2}) {
    if (int rc = posix_spawn_file_actions_addopen(&setup.actions, fd, "/dev/null", O_WRONLY, 0); rc != 0) {
      return fail(system_text(rc));
    }
  }
  int first_closed = handed_over_slot;
  if (hand_over.copy >= 0) {
    // dup2 leaves the slot without close-on-exec: the file stays open across exec.
    if (int rc = posix_spawn_file_actions_adddup2(&setup.actions, hand_over.copy, handed_over_slot); rc != 0) {
      return fail(system_text(rc));
    }
    first_closed = handed_over_slot + 1;
  }
  // The engine outlives the host: it must not keep the host's other descriptors open.
  if (int rc = posix_spawn_file_actions_addclosefrom_np(&setup.actions, first_closed); rc != 0) {
    return fail(system_text(rc));
  }
  // A session of its own: the engine is not in the host's process group and survives it.
  // Nor does it inherit the host's blocked signals or an ignored SIGPIPE.
  if (int rc = posix_spawnattr_setflags(&setup.attributes,
                                        POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
      rc != 0) {
    return fail(system_text(rc));
  }
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&setup.attributes, &defaults);

  std::vector<char*> argv;
  std::string program_text = program.native();
  argv.push_back(program_text.data());
  std::vector<std::string> owned(args);
  for (auto& arg : owned) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  if (int rc = posix_spawn(&pid, program_text.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
      rc != 0) {
    return fail(system_text(rc));
  }
  return ChildProcess{pid};
}

Result<bool> has_exited(ChildProcess& child) {
  int status = 0;
  const pid_t rc = waitpid(static_cast<pid_t>(child.id), &status, WNOHANG);
  if (rc == 0) return false;
  if (rc < 0) return fail(system_text(errno));
  return true;
}

std::vector<std::int64_t> running_children_named(std::string_view prefix) {
  std::vector<std::int64_t> found;
  const std::string parent = std::to_string(getpid());
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream status(entry.path() / "status");
    std::string line, name, state, ppid;
    const auto field = [&](const char* key, std::string& out) {
      if (line.rfind(key, 0) != 0) return;
      const std::size_t start = line.find_first_not_of(" \t", std::strlen(key));
      out = start == std::string::npos ? std::string() : line.substr(start);
    };
    while (std::getline(status, line)) {
      field("Name:", name);
      field("State:", state);
      field("PPid:", ppid);
    }
    if (ppid == parent && name.starts_with(prefix) && !state.starts_with("Z")) found.push_back(std::stoll(pid));
  }
  return found;
}

void terminate_and_wait(ChildProcess& child) {
  const auto pid = static_cast<pid_t>(child.id);
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace velmora_red_lib::platform
