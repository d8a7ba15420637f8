#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <vector>

#include "lib/bridge/dispatcher.hpp"
#include "lib/bridge/records.hpp"
#include "lib/engine/server_manager.hpp"
#include "lib/model/model_import.hpp"
#include "lib/version.hpp"
#include "test_support.hpp"

namespace velmora_red_lib {
namespace {

using velmora_test::sha256_abc;
using velmora_test::slurp;
using velmora_test::TempDir;
using velmora_test::write_file;
namespace fs = std::filesystem;

// The pinned "model" of these tests is the three bytes "abc".
struct Import : ::testing::Test {
  TempDir data;     // the user's data folder, where the models folders live
  TempDir outside;  // where the user keeps the file they pick
  ModelGate gate;
  ImportProgress progress;
  HostEnvironment env{data.path(), std::nullopt, std::nullopt, std::string(sha256_abc)};
  fs::path destination = data / "Velmora Redact" / "models" / model_file;

  std::vector<fs::path> models_folder() const {
    std::vector<fs::path> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(destination.parent_path(), ignored)) names.push_back(entry.path());
    return names;
  }
};

ino_t inode(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(Import, AMatchingFileIsLinkedIntoTheFirstModelsFolderAndRemembered) {
  const fs::path chosen = outside / "downloads" / "any-name.gguf";
  write_file(chosen, "abc");
  const auto result = import_model(gate, env, chosen, progress);
  ASSERT_TRUE(result) << result.error().message;
  EXPECT_TRUE(result.value().linked);
  EXPECT_EQ(result.value().path, destination.string());
  EXPECT_EQ(inode(destination), inode(chosen));
  EXPECT_EQ(models_folder(), std::vector<fs::path>{destination}) << "no temporary file is left";
  // The engine start that follows finds it verified without hashing it again.
  EXPECT_EQ(gate.lookup(ModelFileKey::of(destination)), Verdict::verified());
  EXPECT_EQ(model_check(gate, false, env).path, destination.string());
  EXPECT_EQ(progress.snapshot().phase, ImportProgress::Phase::idle);
}

TEST_F(Import, AMismatchSaysSoInTheGatesWordsAndCopiesNothing) {
  const fs::path chosen = outside / "other.gguf";
  write_file(chosen, "abd");
  const auto result = import_model(gate, env, chosen, progress);
  ASSERT_FALSE(result);
  const auto found = hash_model_file(chosen).value();
  EXPECT_EQ(result.error().kind, ImportFailure::Kind::mismatch);
  EXPECT_EQ(result.error().found, found);
  EXPECT_EQ(result.error().message, refusal_message(Verdict::mismatch(found), sha256_abc));
  EXPECT_FALSE(fs::exists(destination.parent_path()));
}

TEST_F(Import, AnUnreadableChoiceIsRefusedInTheGatesWords) {
  fs::create_directories(outside / "a-folder.gguf");
  const auto result = import_model(gate, env, outside / "a-folder.gguf", progress);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, ImportFailure::Kind::unreadable);
  EXPECT_EQ(result.error().message.rfind("the model file could not be read all the way through", 0), 0u) << result.error().message;
  EXPECT_FALSE(fs::exists(destination.parent_path()));
}

TEST_F(Import, ABuildWithThePlaceholderPinCopiesNothingAndSaysWhy) {
  write_file(outside / "m.gguf", "abc");
  env.pin = std::string(placeholder_pin);
  const auto result = import_model(gate, env, outside / "m.gguf", progress);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, ImportFailure::Kind::nopin);
  EXPECT_NE(result.error().message.find("this build has no model pin"), std::string::npos);
  EXPECT_EQ(result.error().message.find(std::string(placeholder_pin)), std::string::npos);
  EXPECT_FALSE(fs::exists(destination.parent_path()));
}

TEST_F(Import, AMatchingFileReplacesARefusedOneInPlace) {
  write_file(destination, "not the model");
  ASSERT_EQ(verify_model(gate, destination, sha256_abc).state, Verdict::State::mismatch);
  write_file(outside / "m.gguf", "abc");
  ASSERT_TRUE(import_model(gate, env, outside / "m.gguf", progress));
  EXPECT_EQ(slurp(destination), "abc");
  EXPECT_EQ(verify_model(gate, destination, sha256_abc), Verdict::verified());
}

TEST_F(Import, TheFileAlreadyInPlaceIsOnlyVerified) {
  write_file(destination, "abc");
  const auto result = import_model(gate, env, destination, progress);
  ASSERT_TRUE(result) << result.error().message;
  EXPECT_EQ(slurp(destination), "abc");
  EXPECT_EQ(models_folder(), std::vector<fs::path>{destination});
}

// Another file system cannot hold a hard link: the file is copied, checked again as it is written,
// and renamed into place.
TEST_F(Import, AcrossFileSystemsTheFileIsCopiedUnderATemporaryNameThenRenamed) {
  std::string pattern = "/dev/shm/velmora-import-XXXXXX";
  if (!fs::is_directory("/dev/shm") || mkdtemp(pattern.data()) == nullptr) GTEST_SKIP() << "no second file system";
  const fs::path other(pattern);
  std::string content(3 * hash_read_size + 11, 'x');
  write_file(other / "m.gguf", content);
  env.pin = hash_model_file(other / "m.gguf").value();

  const auto result = import_model(gate, env, other / "m.gguf", progress);
  std::error_code ignored;
  const bool same_fs = inode(destination) == inode(other / "m.gguf");
  fs::remove_all(other, ignored);
  ASSERT_TRUE(result) << result.error().message;
  if (same_fs) GTEST_SKIP() << "/dev/shm shares the data folder's file system here";
  EXPECT_FALSE(result.value().linked);
  EXPECT_EQ(slurp(destination), content);
  EXPECT_EQ(models_folder(), std::vector<fs::path>{destination}) << "no temporary file is left";
  EXPECT_EQ(gate.lookup(ModelFileKey::of(destination)), Verdict::verified());
}

// A file system that refuses the link, as another disk would, so that the import has to copy;
// and a free-space answer chosen by the test.
ImportFileSystem copying_only(std::function<std::optional<std::uint64_t>(const fs::path&)> free_space) {
  auto files = ImportFileSystem::real();
  files.free_space = std::move(free_space);
  files.hard_link = [](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::cross_device_link); };
  return files;
}

// A pinned "model" large enough to need several reads, written where the user keeps it.
struct ImportByCopy : Import {
  static constexpr std::uint64_t size = 2'500'000;
  fs::path chosen = outside / "Downloads" / "gemma.gguf";
  void SetUp() override {
    write_file(chosen, std::string(size, 'g'));
    env.pin = hash_model_file(chosen).value();
  }
  void expect_nothing_in_place() const {
    EXPECT_EQ(models_folder(), std::vector<fs::path>{}) << "no model and no temporary file in the models folder";
    EXPECT_EQ(gate.lookup(ModelFileKey::of(destination)), std::nullopt) << "nothing is remembered as verified";
  }
};

TEST_F(ImportByCopy, FreeSpaceIsCheckedBeforeCopyingAndTooLittleIsRefusedInPlainWords) {
  struct Case {
    const char* what;
    std::optional<std::uint64_t> free;
    bool refused;
  };
  for (const auto& c : {Case{"one byte short", size - 1, true}, Case{"nothing free", 0, true},
                        Case{"exactly enough", size, false}, Case{"free space unknown", std::nullopt, false}}) {
    SCOPED_TRACE(c.what);
    std::vector<fs::path> asked;
    const auto files = copying_only([&](const fs::path& folder) {
      asked.push_back(folder);
      return c.free;
    });
    const auto result = import_model(gate, env, chosen, progress, files);
    EXPECT_EQ(asked, std::vector<fs::path>{destination.parent_path()}) << "the models folder's own disk is asked";
    if (c.refused) {
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error().kind, ImportFailure::Kind::space);
      const std::string free_text = c.free == 0u ? "0 bytes" : "2.5 MB";
      EXPECT_EQ(result.error().message, "not enough free space in " + destination.parent_path().string() +
                                            ": the model needs 2.5 MB, with " + free_text + " free");
      expect_nothing_in_place();
    } else {
      ASSERT_TRUE(result) << result.error().message;
      EXPECT_FALSE(result.value().linked);
      EXPECT_EQ(slurp(destination), std::string(size, 'g'));
      fs::remove(destination);
    }
    EXPECT_EQ(progress.snapshot().phase, ImportProgress::Phase::idle);
  }
}

// A copy that the disk stops part way: the check passed (another program filled the disk after
// it), the write fails, and the half-written temporary file must not stay behind.
void expect_stopped_copy_cleaned_up(ImportByCopy& t, const ImportFileSystem& files, const std::string& cause) {
  const auto result = import_model(t.gate, t.env, t.chosen, t.progress, files);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, ImportFailure::Kind::copy);
  const auto& message = result.error().message;
  EXPECT_EQ(message.rfind("the copy stopped part way (write " + t.destination.parent_path().string() + "/.", 0), 0u) << message;
  EXPECT_NE(message.find(cause), std::string::npos) << message;
  const std::string ending = "\u2014 the partial copy was removed";
  EXPECT_EQ(message.substr(message.size() - std::min(message.size(), ending.size())), ending) << message;
  t.expect_nothing_in_place();
  EXPECT_EQ(t.progress.snapshot().phase, ImportProgress::Phase::idle);
}

// A small real file system mounted over the data folder; needs the right to mount (root).
class SmallFileSystem {
public:
  SmallFileSystem(const fs::path& at, std::uint64_t bytes) : at_(at) {
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = ::mount("velmora-test", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }

private:
  fs::path at_;
  bool mounted_ = false;
};

TEST_F(ImportByCopy, ADiskThatFillsDuringTheCopyLeavesNoTemporaryFileAndSaysSo) {
  SmallFileSystem small(data.path(), 1 << 20);
  if (!small.mounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
  const auto plenty = copying_only([](const fs::path&) { return std::optional<std::uint64_t>(1ull << 40); });
  expect_stopped_copy_cleaned_up(*this, plenty, "No space left on device");
}

// While it lives, the process may write no file larger than 1 MiB: a write stops part way
// without the right to mount a small disk.
struct FileSizeLimit {
  rlimit old{};
  void (*old_handler)(int);
  FileSizeLimit() : old_handler(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = 1 << 20;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

// The same stop without the right to mount: the process may write no file larger than 1 MiB.
TEST_F(ImportByCopy, AWriteRefusedPartWayLeavesNoTemporaryFileAndSaysSo) {
  const auto plenty = copying_only([](const fs::path&) { return std::optional<std::uint64_t>(1ull << 40); });
  {
    FileSizeLimit limit;
    expect_stopped_copy_cleaned_up(*this, plenty, "File too large");
  }
}

// When the import fails after writing into the models folder, a file it cannot remove again is
// named as a fact of the failure (and in its words); a file that is gone is not, however its
// removal was reported. The user's own file is never written through a link left in place.
TEST_F(ImportByCopy, AFileLeftInTheModelsFolderIsNamedAsAFactAndOnlyThen) {
  enum class Stop { write_part_way, rename_after_copy, rename_after_link, changed_while_linked };
  enum class Removal { works, refused, reports_error_but_removed };
  struct Case {
    const char* what;
    Stop stop;
    Removal removal;
    bool imported;          // the import still ends with the model in place
    const char* left_as;    // the words naming a file left behind; null when nothing is left
    const char* otherwise;  // the ending of the words when nothing is left
  };
  const Case cases[] = {
      {"copy stopped, removed", Stop::write_part_way, Removal::works, false, nullptr, " \u2014 the partial copy was removed"},
      {"copy stopped, removal refused", Stop::write_part_way, Removal::refused, false, "partial copy", nullptr},
      {"copy stopped, removal reported an error but the file is gone", Stop::write_part_way,
       Removal::reports_error_but_removed, false, nullptr, " \u2014 the partial copy was removed"},
      {"rename of the copy refused, removed", Stop::rename_after_copy, Removal::works, false, nullptr, ": Is a directory"},
      {"rename of the copy refused, removal refused", Stop::rename_after_copy, Removal::refused, false, "temporary file", nullptr},
      {"rename of the link refused, removal refused", Stop::rename_after_link, Removal::refused, false, "temporary file", nullptr},
      {"file changed while linked, link removed", Stop::changed_while_linked, Removal::works, true, nullptr, nullptr},
      {"file changed while linked, link removal refused", Stop::changed_while_linked, Removal::refused, false,
       "temporary link", nullptr},
  };
  const std::string content(size, 'g');
  const std::string refused = std::make_error_code(std::errc::permission_denied).message();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    fs::remove_all(data / "Velmora Redact", ignored);
    write_file(chosen, content);
    ModelGate fresh_gate;
    if (c.stop == Stop::rename_after_copy || c.stop == Stop::rename_after_link) fs::create_directories(destination);

    auto files = c.stop == Stop::rename_after_copy || c.stop == Stop::write_part_way
                     ? copying_only([](const fs::path&) { return std::optional<std::uint64_t>(1ull << 40); })
                     : ImportFileSystem::real();
    if (c.stop == Stop::changed_while_linked) {
      // The chosen file is touched just after the link is made, as another program could.
      files.hard_link = [](const fs::path& target, const fs::path& link) {
        std::error_code error;
        fs::create_hard_link(target, link, error);
        fs::last_write_time(target, fs::last_write_time(target) + std::chrono::seconds(5));
        return error;
      };
    }
    files.remove = [removal = c.removal](const fs::path& path) -> std::error_code {
      if (removal == Removal::refused) return std::make_error_code(std::errc::permission_denied);
      std::error_code error;
      fs::remove(path, error);
      if (removal == Removal::reports_error_but_removed) return std::make_error_code(std::errc::io_error);
      return error;
    };

    std::optional<FileSizeLimit> limit;
    if (c.stop == Stop::write_part_way) limit.emplace();
    const auto result = import_model(fresh_gate, env, chosen, progress, files);
    limit.reset();

    EXPECT_EQ(slurp(chosen), content) << "the user's own file is untouched";
    std::vector<fs::path> hidden;
    for (const auto& entry : models_folder())
      if (entry.filename().string().front() == '.') hidden.push_back(entry);

    if (c.imported) {
      ASSERT_TRUE(result) << result.error().message;
      EXPECT_FALSE(result.value().linked);
      EXPECT_EQ(slurp(destination), content);
      EXPECT_EQ(hidden, std::vector<fs::path>{});
      continue;
    }
    ASSERT_FALSE(result);
    const auto& failure = result.error();
    EXPECT_EQ(failure.kind, ImportFailure::Kind::copy);
    const auto json = to_json(failure);
    if (c.left_as) {
      ASSERT_TRUE(failure.left_behind) << failure.message;
      const fs::path left(*failure.left_behind);
      EXPECT_EQ(left.parent_path(), destination.parent_path());
      EXPECT_TRUE(fs::is_regular_file(left)) << "the named file is really there";
      EXPECT_EQ(hidden, std::vector<fs::path>{left}) << "and it is the only one";
      const std::string ending = std::string(" \u2014 the ") + c.left_as + " " + *failure.left_behind +
                                 " could not be removed: " + refused;
      EXPECT_TRUE(failure.message.ends_with(ending)) << failure.message;
      EXPECT_EQ(json.value("leftBehind", ""), *failure.left_behind);
    } else {
      EXPECT_EQ(failure.left_behind, std::nullopt) << failure.message;
      EXPECT_EQ(hidden, std::vector<fs::path>{}) << "nothing hidden stays in the models folder";
      EXPECT_TRUE(failure.message.ends_with(c.otherwise)) << failure.message;
      EXPECT_FALSE(json.contains("leftBehind"));
    }
    EXPECT_EQ(fresh_gate.lookup(ModelFileKey::of(destination)), std::nullopt) << "nothing is remembered as verified";
  }
}

// No seam at all: a real disk smaller than the model, and a source on another disk.
TEST_F(ImportByCopy, ARealDiskTooSmallIsRefusedBeforeCopying) {
  SmallFileSystem small(data.path(), 1 << 20);
  if (!small.mounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
  const auto result = import_model(gate, env, chosen, progress);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, ImportFailure::Kind::space) << result.error().message;
  EXPECT_EQ(result.error().message, "not enough free space in " + destination.parent_path().string() +
                                        ": the model needs 2.5 MB, with 1.0 MB free");
  expect_nothing_in_place();
}

TEST(HashProgress, ReportsEveryBufferUpToTheWholeSize) {
  TempDir dir;
  write_file(dir / "m.gguf", std::string(2 * hash_read_size + 5, 'm'));
  std::vector<std::uint64_t> reports;
  ASSERT_TRUE(hash_model_file(dir / "m.gguf", [&](std::uint64_t done) { reports.push_back(done); }));
  EXPECT_EQ(reports, (std::vector<std::uint64_t>{hash_read_size, 2 * hash_read_size, 2 * hash_read_size + 5}));
}

// Through the bridge, model_import takes only a file picked in the open-model dialog this run.
TEST(ModelImportCommand, TakesOnlyAPathPickedInTheOpenModelDialog) {
  TempDir data;
  write_file(data / "m.gguf", "abc");
  velmora_test::ScopedEnv home("XDG_DATA_HOME", (data / "home").string());
  ServerState server;
  ModelGate gate;
  PickedPaths saved;
  Dispatcher dispatcher(server, gate, saved);
  const std::string path = (data / "m.gguf").string();

  saved.remember(path);  // a save-dialog pick is not an open-model pick
  const auto refused = dispatcher.dispatch("model_import", {{"path", path}});
  ASSERT_FALSE(refused.ok);
  EXPECT_EQ(refused.value["kind"], "copy");
  EXPECT_EQ(refused.value["message"], "import " + path + ": not a file chosen in the open-model dialog");
  EXPECT_FALSE(fs::exists(data / "home"));

  dispatcher.model_imports().picked.remember(path);
  const auto answered = dispatcher.dispatch("model_import", {{"path", path}});
  // This build's own pin decides the outcome; either way the reply is the import's record.
  if (pin_is_placeholder(model_pin)) {
    ASSERT_FALSE(answered.ok);
    EXPECT_EQ(answered.value["kind"], "nopin");
  } else {
    ASSERT_FALSE(answered.ok);
    EXPECT_EQ(answered.value["kind"], "mismatch");
    EXPECT_EQ(answered.value["found"], std::string(sha256_abc));
  }
}

}  // namespace
}  // namespace velmora_red_lib
