/*
 * Starts real programs through spawn_detached and checks what each child was given: its arguments,
 * session, output and open descriptors. Children that end by themselves are awaited by polling
 * has_exited through wait_until, while long sleepers are ended with terminate_and_wait. Several
 * checks read the child's entries under /proc, so they need Linux and must come before the sleeper
 * is ended.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/process.hpp"
#include "test_support.hpp"

namespace velmora_red_lib::platform {
namespace {

using velmora_test::TempDir;
using velmora_test::wait_until;
using velmora_test::write_file;
namespace fs = std::filesystem;

// The failed exec comes back from spawn_detached itself, so a missing program is not mistaken for
// a child that started and ended early.
TEST(SpawnDetached, MissingProgramFailsWithSystemText) {
  const auto child = spawn_detached("/nonexistent/llama-server", {});
  ASSERT_FALSE(child);
  EXPECT_EQ(child.error(), "No such file or directory");
}

TEST(SpawnDetached, FolderFailsWithSystemText) {
  TempDir dir;
  const auto child = spawn_detached(dir.path(), {});
  ASSERT_FALSE(child);
  EXPECT_EQ(child.error(), "Permission denied");
}

// The script prints one line per argument: the JSON keeps its quotes, "a b" stays one line, and
// the empty argument still yields a blank third line.
TEST(SpawnDetached, ArgumentsArriveUnsplitAndUnquoted) {
  TempDir dir;
  const auto out = dir / "args.txt";
  const auto script = dir / "echo-args";
  write_file(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$OUT\"\n");
  fs::permissions(script, fs::perms::owner_all);
  // The child inherits OUT when it is spawned, so the variable must be set before the call and can
  // go right after it.
  setenv("OUT", out.c_str(), 1);
  auto child = spawn_detached(script, {"{\"enable_thinking\":false}", "a b", ""});
  unsetenv("OUT");
  ASSERT_TRUE(child) << child.error();
  ASSERT_TRUE(wait_until([&] { auto e = has_exited(child.value()); return e && e.value(); }));
  EXPECT_EQ(velmora_test::slurp(out), "{\"enable_thinking\":false}\na b\n\n");
}

TEST(SpawnDetached, ChildRunsInItsOwnSessionWithOutputToNullDevice) {
  auto child = spawn_detached("/bin/sleep", {"30"});
  ASSERT_TRUE(child) << child.error();
  const auto pid = static_cast<pid_t>(child.value().id);
  EXPECT_EQ(getsid(pid), pid);
  EXPECT_NE(getsid(pid), getsid(0));
  const auto fd = [&](int n) { return fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(n)); };
  EXPECT_EQ(fd(1), "/dev/null");
  EXPECT_EQ(fd(2), "/dev/null");
  EXPECT_EQ(fd(0), fs::read_symlink("/proc/self/fd/0"));  // input inherited
  terminate_and_wait(child.value());
}

TEST(SpawnDetached, ChildKeepsNoneOfTheHostsOtherDescriptors) {
  TempDir dir;
  // A plain exec would pass this descriptor on. Being 3 or higher, it would show up beside the
  // standard three in the list below.
  const int inheritable = ::open((dir / "held").c_str(), O_CREAT | O_WRONLY, 0600);  // no O_CLOEXEC
  ASSERT_GE(inheritable, 3);
  auto child = spawn_detached("/bin/sleep", {"30"});
  ::close(inheritable);
  ASSERT_TRUE(child) << child.error();
  std::vector<std::string> fds;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(child.value().id) + "/fd")) {
    fds.push_back(entry.path().filename().string());
  }
  std::sort(fds.begin(), fds.end());
  EXPECT_EQ(fds, (std::vector<std::string>{"0", "1", "2"}));
  terminate_and_wait(child.value());
}

TEST(SpawnDetached, HandedOverFileIsTheChildsOnlyExtraDescriptorAndSurvivesARename) {
  TempDir dir;
  write_file(dir / "model", "the hashed bytes");
  const int held = ::open((dir / "model").c_str(), O_RDONLY | O_CLOEXEC);
  const int other = ::open((dir / "model").c_str(), O_RDONLY);  // inheritable, yet must not reach the child
  ASSERT_GE(held, 0);
  // The name is taken by another file before the child looks: it still reads the held one.
  fs::rename(dir / "model", dir / "moved");
  write_file(dir / "model", "another file");
  const auto out = dir / "seen";
  // With sh -c, the words after the script become $0 and $1: the handed-over path and the output
  // file. cat adds no newline, so the first listed descriptor follows the bytes directly, as in
  // "bytes0".
  auto child = spawn_detached("/bin/sh", {"-c", "cat \"$0\" > \"$1\"; ls /proc/self/fd >> \"$1\"",
                                          handed_over_path().string(), out.string()},
                              held);
  ::close(held);
  ::close(other);
  ASSERT_TRUE(child) << child.error();
  ASSERT_TRUE(wait_until([&] { auto e = has_exited(child.value()); return e && e.value(); }));
  // ls itself opens one descriptor to read the listing, above the handed-over one.
  EXPECT_EQ(velmora_test::slurp(out), "the hashed bytes0\n1\n2\n3\n4\n");
}

TEST(ChildLifecycle, RunningThenKilledAndReaped) {
  auto child = spawn_detached("/bin/sleep", {"30"});
  ASSERT_TRUE(child);
  const auto running = has_exited(child.value());
  ASSERT_TRUE(running);
  EXPECT_FALSE(running.value());
  terminate_and_wait(child.value());
  // A child that is killed but not yet waited for keeps its /proc entry, so the missing entry
  // proves the reaping.
  EXPECT_FALSE(fs::exists("/proc/" + std::to_string(child.value().id)));  // reaped, not a zombie
}

TEST(ChildLifecycle, ExitIsSeenByPolling) {
  auto child = spawn_detached("/bin/true", {});
  ASSERT_TRUE(child);
  EXPECT_TRUE(wait_until([&] { auto e = has_exited(child.value()); return e && e.value(); }));
}

TEST(ChildLifecycle, PollingAChildThatIsNotOursFails) {
  // Pid 1 exists but is no child of the test, so the poll must give an error, not "still running".
  ChildProcess stranger{1};
  EXPECT_FALSE(has_exited(stranger));
}

}  // namespace
}  // namespace velmora_red_lib::platform
