// The run's throwaway folder: made only where no one else can write and nothing reaches disk,
// named after its process, and swept away by the next run once that process is gone.
#include <gtest/gtest.h>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <string>

#include "platform/runtime_folder.hpp"
#include "test_support.hpp"

namespace velmora_red_lib::platform {
namespace {

using velmora_test::TempDir;
using velmora_test::write_file;
namespace fs = std::filesystem;

constexpr uid_t another_user = 65534;  // nobody
constexpr long gone_pid = 99'999'999;  // beyond any pid the kernel hands out

// A folder on a memory-backed file system, removed afterwards.
class MemoryFolder {
public:
  // mkdtemp writes the final name over the X's in place, hence the mutable string. If it fails,
  // path_ stays empty, which a test must check before using the folder.
  MemoryFolder() {
    std::string pattern = "/dev/shm/velmora-test-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~MemoryFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

private:
  fs::path path_;
};

// The mode is set by a separate chmod because create_directories is subject to the umask: under
// 022, a folder meant to be 0777 would come out 0755 and the "others may write" cases would offer
// a folder that others cannot write to.
fs::path folder_with_mode(const fs::path& path, mode_t mode) {
  fs::create_directories(path);
  ::chmod(path.c_str(), mode);
  return path;
}

// --- where the folder is made -----------------------------------------------------------------

struct ParentCase {
  // Also becomes the suffix of the generated test name, so it may hold only letters, digits and
  // underscores. The test body compares it with "another_users" to decide on skipping.
  const char* name;
  // The runtime folder to offer, made under `dir`; none: the variable is unset.
  std::optional<std::string> (*runtime)(const fs::path& dir);
  bool accepted;             // the runtime folder itself is used
  const char* notice_names;  // what the notice says when it is not
};

class RuntimeParentChoice : public ::testing::TestWithParam<ParentCase> {
protected:
  TempDir dir;
};

// Each case offers one runtime folder with /dev/shm as the fallback. Either the offer is taken
// silently, or the fallback is taken with a notice that gives the reason and says the data stays
// in memory.
TEST_P(RuntimeParentChoice, UsesOnlyAPrivateRuntimeFolderElseMemory) {
  const ParentCase& c = GetParam();
  // Without the privilege to chown, the folder would stay the test user's own with mode 0700,
  // which is exactly the accepted case, so the refusal could not be shown.
  if (std::string(c.name) == "another_users" && ::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a folder away";
  const auto offered = c.runtime(dir.path());
  const auto chosen = choose_runtime_parent(offered, "/dev/shm");
  ASSERT_TRUE(chosen) << chosen.error();
  if (c.accepted) {
    EXPECT_EQ(chosen.value().path, fs::path(*offered));
    EXPECT_FALSE(chosen.value().notice);
    return;
  }
  EXPECT_EQ(chosen.value().path, fs::path("/dev/shm")) << "never the temporary folder on disk";
  ASSERT_TRUE(chosen.value().notice);
  EXPECT_NE(chosen.value().notice->find(c.notice_names), std::string::npos) << *chosen.value().notice;
  EXPECT_NE(chosen.value().notice->find("in memory"), std::string::npos) << *chosen.value().notice;
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, RuntimeParentChoice,
    ::testing::Values(
        ParentCase{"private", [](const fs::path& d) { return std::optional((folder_with_mode(d / "rt", 0700)).string()); },
                   true, ""},
        ParentCase{"unset", [](const fs::path&) { return std::optional<std::string>(); }, false,
                   "XDG_RUNTIME_DIR is not set"},
        ParentCase{"empty", [](const fs::path&) { return std::optional<std::string>(""); }, false,
                   "XDG_RUNTIME_DIR is not set"},
        ParentCase{"relative", [](const fs::path&) { return std::optional<std::string>("run/user"); }, false,
                   "not an absolute path"},
        ParentCase{"world_writable", [](const fs::path& d) { return std::optional((folder_with_mode(d / "rt", 0777)).string()); },
                   false, "others may write to it"},
        ParentCase{"group_writable", [](const fs::path& d) { return std::optional((folder_with_mode(d / "rt", 0770)).string()); },
                   false, "others may write to it"},
        ParentCase{"another_users",
                   [](const fs::path& d) {
                     // Mode 0700 leaves ownership as the only ground for refusal. The chown result
                     // can be ignored because the test skips before calling this when it is not
                     // run as the superuser.
                     const fs::path rt = folder_with_mode(d / "rt", 0700);
                     [[maybe_unused]] const int rc = ::chown(rt.c_str(), another_user, another_user);
                     return std::optional(rt.string());
                   },
                   false, "belongs to another user"},
        ParentCase{"a_file", [](const fs::path& d) { write_file(d / "rt", "x"); return std::optional((d / "rt").string()); },
                   false, "not a folder"},
        ParentCase{"missing", [](const fs::path& d) { return std::optional((d / "gone").string()); }, false,
                   "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no runtime folder offered, the fallback is all that is left, so an unfit one must produce
// an error and not a folder. Each fallback fails for its own reason: on disk, open to others, or
// missing.
TEST(RuntimeParentFallback, IsRefusedWhenOnDiskOrOpenToOthers) {
  TempDir disk;  // the temporary folder: on disk on this machine, or the test proves nothing
  MemoryFolder open_to_all;
  ASSERT_FALSE(open_to_all.path().empty());
  ::chmod(open_to_all.path().c_str(), 0777);  // no sticky bit: anyone may remove what is in it
  for (const auto& [fallback, reason] : {std::pair{disk.path(), "not held in memory"},
                                         std::pair{open_to_all.path(), "others may remove what is in it"},
                                         std::pair{disk / "missing", "cannot be read"}}) {
    struct statfs info{};
    // Many systems mount the temporary folder as tmpfs. There the "not held in memory" refusal
    // cannot occur, so only that entry is passed over and the other two still run.
    if (fallback == disk.path() && ::statfs(disk.path().c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC) {
      continue;  // the temporary folder is itself in memory here
    }
    const auto chosen = choose_runtime_parent(std::nullopt, fallback);
    ASSERT_FALSE(chosen) << fallback;
    EXPECT_NE(chosen.error().find(reason), std::string::npos) << chosen.error();
    // The error must explain both halves: why the runtime folder was not used and why the fallback
    // was refused.
    EXPECT_NE(chosen.error().find("XDG_RUNTIME_DIR is not set"), std::string::npos) << chosen.error();
  }
}

// --- the folder itself and what earlier runs left --------------------------------------------

TEST(ThrowawayFolderLife, IsPrivateNamedAfterItsProcessAndRemovedWithItsContents) {
  // The path is copied out to `made` so that it can still be checked after the inner scope has
  // destroyed the folder object.
  TempDir dir;
  fs::path made;
  {
    auto folder = ThrowawayFolder::create(dir.path());
    ASSERT_TRUE(folder) << folder.error();
    made = folder.value().path();
    EXPECT_EQ(made.parent_path(), dir.path());
    const std::string prefix = "velmora-red-" + std::to_string(::getpid()) + "-";
    EXPECT_EQ(made.filename().string().rfind(prefix, 0), 0u) << made;
    // Six characters follow the prefix. For pid 4321 the prefix "velmora-red-4321-" has 17
    // characters, so the whole name has 23.
    EXPECT_EQ(made.filename().string().size(), prefix.size() + 6);
    struct stat info{};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Leaves a file in a subfolder, so the removal at the end of the scope has to be recursive.
    write_file(made / "data/hsts-storage.sqlite", "x");
  }
  EXPECT_FALSE(fs::exists(made));
  // A missing parent is an error; it is not created on the way.
  EXPECT_FALSE(ThrowawayFolder::create(dir / "missing"));
}

// Puts one entry of each kind side by side and sweeps once. Only a real folder, owned by this user
// and named after a pid that has ended, may go.
TEST(StaleThrowaways, OnlyThisUsersFoldersOfEndedRunsAreRemoved) {
  TempDir dir;
  const fs::path rt = folder_with_mode(dir / "rt", 0700);
  write_file(dir / "outside/keep.txt", "not the app's");
  const auto named = [&](long pid, const char* tail) { return rt / ("velmora-red-" + std::to_string(pid) + "-" + tail); };
  // The parent's pid is a real one other than the test's own, which keeps the "live" and "own"
  // cases apart.
  const long live_pid = static_cast<long>(::getppid());

  const fs::path stale = named(gone_pid, "abc123");
  write_file(stale / "data/hsts-storage.sqlite", "x");
  fs::create_directory_symlink(dir / "outside", stale / "data-home");  // as the GTK folders link back
  const fs::path live = named(live_pid, "def456");
  fs::create_directories(live);
  // The predicate passed to the sweep calls only live_pid running, so it reports this process as
  // ended. Its folder must therefore survive through a separate rule for the caller's own pid.
  const fs::path own = named(::getpid(), "ghi789");
  fs::create_directories(own);
  // The name matches an ended run, but the entry is a link and not a folder, so neither it nor its
  // target may be touched.
  const fs::path link = named(gone_pid, "jkl012");
  fs::create_directory_symlink(dir / "outside", link);
  const fs::path file = named(gone_pid, "mno345");
  write_file(file, "x");
  const fs::path old_form = rt / "velmora-red-pqr678";
  fs::create_directories(old_form);
  // "12x" must be rejected as a whole. Reading just the leading 12 would give a pid that the
  // predicate calls ended, and the folder would be removed.
  const fs::path not_a_pid = rt / "velmora-red-12x-stu901";
  fs::create_directories(not_a_pid);
  const fs::path other_user = named(gone_pid, "vwx234");
  fs::create_directories(other_user);
  // Only the superuser can hand the folder over. Otherwise it stays this user's and is one more
  // stale folder, which is why the expected count is 1 after a successful chown and 2 without it.
  const bool can_give_away = ::geteuid() == 0 && ::chown(other_user.c_str(), another_user, another_user) == 0;

  EXPECT_EQ(remove_stale_throwaways(rt, [&](long pid) { return pid == live_pid; }), can_give_away ? 1 : 2);
  EXPECT_FALSE(fs::exists(fs::symlink_status(stale)));
  EXPECT_EQ(velmora_test::slurp(dir / "outside/keep.txt"), "not the app's") << "a link inside was followed";
  for (const fs::path& kept : {live, own, link, file, old_form, not_a_pid}) {
    // symlink_status looks at the entry itself, so for `link` this checks that the link is still
    // there, not merely what it points at.
    EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;
  }
  if (can_give_away) EXPECT_TRUE(fs::exists(other_user));
}

TEST(StaleThrowaways, ARunningProcessIsToldApartFromAnEndedOne) {
  EXPECT_TRUE(process_is_running(::getpid()));
  // An ordinary user may not signal pid 1, yet it must still count as running: lack of permission
  // is not the same as absence.
  EXPECT_TRUE(process_is_running(1));
  EXPECT_FALSE(process_is_running(gone_pid));
}

}  // namespace
}  // namespace velmora_red_lib::platform
