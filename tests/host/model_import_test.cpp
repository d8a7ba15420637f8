#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "lib/bridge/dispatcher.hpp"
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
