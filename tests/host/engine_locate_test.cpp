#include <gtest/gtest.h>

#include "lib/engine/server_manager.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace velmora_red_lib {
namespace {

using velmora_test::ScopedEnv;
using velmora_test::TempDir;
using velmora_test::write_file;
namespace fs = std::filesystem;

// A packaged layout: <root>/app/velmora-red beside its engine copies; the development tree puts
// the executable deeper, under <root>/build/src/….
class LocateEngine : public ::testing::Test {
protected:
  // Relies on write_file creating the missing parent folders, since callers pass nested paths into
  // an empty temporary folder. The returned full path is what locate_engine is expected to answer.
  fs::path place(const fs::path& relative) {
    write_file(dir / relative, "#!/bin/sh\n");
    return dir / relative;
  }
  // The executable named here is not created on disk: the lookup needs its folder, not the file.
  // "X" fills the model hash field, which plays no part in finding the engine.
  HostEnvironment env_with(std::optional<std::string> override_value) const {
    return HostEnvironment{std::nullopt, dir / "app" / "velmora-red", std::move(override_value), "X"};
  }
  TempDir dir;
};

TEST_F(LocateEngine, NothingAnywhereFindsNothing) { EXPECT_EQ(locate_engine(env_with(std::nullopt)), std::nullopt); }

TEST_F(LocateEngine, ExecutablesFolderWinsOverItsBinariesFolder) {
  const auto beside = place("app/llama-server");
  place("app/binaries/llama-server");
  EXPECT_EQ(locate_engine(env_with(std::nullopt)), beside);
}

TEST_F(LocateEngine, BinariesThenResourcesBinaries) {
  const auto binaries = place("app/binaries/llama-server");
  place("app/resources/binaries/llama-server");
  EXPECT_EQ(locate_engine(env_with(std::nullopt)), binaries);
  // Removing the nearer copy uncovers the next one, which proves that resources/binaries was a
  // candidate all along and merely ranked lower.
  fs::remove(binaries);
  EXPECT_EQ(locate_engine(env_with(std::nullopt)), dir / "app/resources/binaries/llama-server");
}

// The development tree's folder is the one the build names, never a folder found by walking up:
// a program planted above the executable is not run.
TEST_F(LocateEngine, DevelopmentTreeFolderIsTheOneTheBuildNames) {
  // The planted copies cover a binaries folder at each level above the executable's own folder,
  // from build/src/platform up to the temporary root, so a walk upwards of any length would hit
  // one and fail the test.
  const fs::path executable = dir / "build" / "src" / "platform" / "gtk" / "velmora-red";
  for (const auto* planted : {"build/src/platform/binaries/llama-server", "build/src/binaries/llama-server",
                              "build/binaries/llama-server", "binaries/llama-server"}) {
    place(planted);
  }
  EXPECT_EQ(locate_engine(HostEnvironment{std::nullopt, executable, std::nullopt, "X"}), std::nullopt);

  const auto dev = place("tree/binaries/llama-server");
  // The fifth field is the development folder itself: the engine lies directly in it, with no
  // further binaries folder appended.
  HostEnvironment env{std::nullopt, executable, std::nullopt, "X", dir / "tree" / "binaries"};
  EXPECT_EQ(locate_engine(env), dev);
  // Beside the executable still comes first.
  const auto beside = place("build/src/platform/gtk/llama-server");
  EXPECT_EQ(locate_engine(env), beside);
}

// A regular candidate is placed beside the executable as well, so the result shows precedence and
// not just that the override works.
TEST_F(LocateEngine, OverrideNamingAnExistingFileWins) {
  place("app/llama-server");
  const auto mine = place("elsewhere/my-engine");
  EXPECT_EQ(locate_engine(env_with(mine.string())), mine);
}

TEST_F(LocateEngine, OverrideNamingNothingIsIgnored) {
  const auto beside = place("app/llama-server");
  EXPECT_EQ(locate_engine(env_with((dir / "missing").string())), beside);
  EXPECT_EQ(locate_engine(env_with("")), beside);
}

TEST_F(LocateEngine, OverrideThatIsNotUtf8IsIgnored) {
  // The byte FF cannot occur in UTF-8. The file really exists, so falling back to the copy beside
  // the executable is due to the name's encoding and not to a missing file.
  const auto odd = place("eng\xFF");
  const auto beside = place("app/llama-server");
  EXPECT_EQ(locate_engine(env_with(odd.string())), beside);
}

// Without an executable path there is no folder to search from, so the copy in app goes unnoticed
// although it exists. The override needs no such base and still works.
TEST_F(LocateEngine, NoExecutablePathLeavesOnlyTheOverride) {
  place("app/llama-server");
  EXPECT_EQ(locate_engine(HostEnvironment{std::nullopt, std::nullopt, std::nullopt, "X"}), std::nullopt);
  const auto mine = place("mine");
  EXPECT_EQ(locate_engine(HostEnvironment{std::nullopt, std::nullopt, mine.string(), "X"}), mine);
}

TEST_F(LocateEngine, LookedListsTwoFoldersAndTheVariableButNeverItsValue) {
  // No file is placed here, which shows that the list is built from the paths alone, whether or
  // not an engine is there. The resources/binaries folder is also searched by locate_engine but is
  // not listed.
  const auto looked = engine_looked(env_with("/secret/place/llama-server"));
  ASSERT_EQ(looked.size(), 3u);
  EXPECT_EQ(looked[0], (dir / "app" / "llama-server").string());
  EXPECT_EQ(looked[1], (dir / "app" / "binaries" / "llama-server").string());
  EXPECT_EQ(looked[2], "or set VELMO_LLAMA_SERVER to the full path of llama-server");
  for (const auto& line : looked) EXPECT_EQ(line.find("/secret"), std::string::npos);
}

TEST_F(LocateEngine, LookedWithoutExecutableIsTheHintAlone) {
  const auto looked = engine_looked(HostEnvironment{std::nullopt, std::nullopt, std::nullopt, "X"});
  EXPECT_EQ(looked, std::vector<std::string>{"or set VELMO_LLAMA_SERVER to the full path of llama-server"});
}

// The looked list is filled in even when an engine was found, so a caller cannot take a non-empty
// list as a sign of failure.
TEST_F(LocateEngine, EngineLocationsReportsPortFoundAndLooked) {
  const auto beside = place("app/llama-server");
  const auto locations = engine_locations(env_with(std::nullopt));
  EXPECT_EQ(locations.port, 49331);
  EXPECT_EQ(locations.found, beside.string());
  EXPECT_EQ(locations.looked, engine_looked(env_with(std::nullopt)));
}

// Vector equality compares position by position, so a flag parted from its value or a swapped pair
// fails here. --jinja stands alone; the other nine flags each take the element after them, which
// gives 1 + 18 = 19.
TEST(EngineArguments, AreTheNineteenInOrder) {
  const std::vector<std::string> expected = {
      "--model", "/m/gemma.gguf", "--port", "49331", "--host", "127.0.0.1", "--ctx-size", "8192", "--parallel", "1",
      "--jinja", "--chat-template-kwargs", "{\"enable_thinking\":false}", "--device", "none", "--n-gpu-layers", "0",
      "--fit", "off"};
  EXPECT_EQ(engine_arguments("/m/gemma.gguf"), expected);
}

// Each element reaches the engine as one argument without a shell in between, so the spaces must
// stay as they are, with no quotes or escapes added.
TEST(EngineArguments, ModelPathWithSpacesStaysOneArgument) {
  const auto args = engine_arguments("/home/a b/Velmora Redact/models/gemma-4-E2B_q4_0-it.gguf");
  ASSERT_EQ(args.size(), 19u);
  EXPECT_EQ(args[1], "/home/a b/Velmora Redact/models/gemma-4-E2B_q4_0-it.gguf");
}

// ---- the Linux folders ----

TEST(RoamingFolder, XdgDataHomeWhenSet) {
  ScopedEnv data("XDG_DATA_HOME", "/data/home");
  EXPECT_EQ(platform::roaming_data_folder(), fs::path("/data/home"));
}

// HOME is pinned too, so the expected path does not depend on the account that runs the tests.
TEST(RoamingFolder, HomeLocalShareOtherwise) {
  ScopedEnv data("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", "/home/someone");
  EXPECT_EQ(platform::roaming_data_folder(), fs::path("/home/someone/.local/share"));
}

// A relative value would make the folder depend on the current directory, so it is treated as if
// the variable were unset.
TEST(RoamingFolder, RelativeXdgDataHomeIsIgnored) {
  ScopedEnv data("XDG_DATA_HOME", "relative/data");
  ScopedEnv home("HOME", "/home/someone");
  EXPECT_EQ(platform::roaming_data_folder(), fs::path("/home/someone/.local/share"));
}

TEST(RoamingFolder, NeitherMeansNone) {
  ScopedEnv data("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  EXPECT_EQ(platform::roaming_data_folder(), std::nullopt);
}

// Compares file identity and not path text: fs::equivalent follows the /proc/self/exe link, so a
// differently spelled path to the same program still passes.
TEST(ExecutablePath, IsThisTestProgram) {
  const auto path = platform::executable_path();
  ASSERT_TRUE(path);
  EXPECT_TRUE(fs::equivalent(*path, "/proc/self/exe"));
}

}  // namespace
}  // namespace velmora_red_lib
