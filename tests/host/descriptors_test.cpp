// Every file the host opens is close-on-exec: the engine it starts must not inherit a model file,
// a document being saved or anything else the host holds at that moment.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "lib/files/file_commands.hpp"
#include "lib/model/model_gate.hpp"
#include "test_support.hpp"

namespace velmora_red_lib {
namespace {

using velmora_test::DescriptorWatcher;
using velmora_test::TempDir;
namespace fs = std::filesystem;

// Large enough that the operation is still running while the watcher looks; sparse, so cheap to make.
constexpr std::size_t large = std::size_t{64} << 20;

struct OpenCase {
  std::string name;
  bool file_exists_before;
  std::function<bool(const fs::path&)> run;  // answers whether the operation succeeded
  friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
};

class EveryOpenedFile : public ::testing::TestWithParam<OpenCase> {};

TEST_P(EveryOpenedFile, IsCloseOnExec) {
  TempDir dir;
  const fs::path file = dir / "target.bin";
  if (GetParam().file_exists_before) {
    { std::ofstream create(file); }
    fs::resize_file(file, large);
  }
  DescriptorWatcher watcher(file);
  const bool ok = GetParam().run(file);
  const auto seen = watcher.stop();
  ASSERT_TRUE(ok);
  ASSERT_GT(seen.descriptors, 0) << "the watcher never saw the file open";
  EXPECT_EQ(seen.inheritable, 0) << "of " << seen.descriptors << " sightings";
}

INSTANTIATE_TEST_SUITE_P(
    Operations, EveryOpenedFile,
    ::testing::Values(
        OpenCase{"model_hash", true, [](const fs::path& f) { return static_cast<bool>(hash_model_file(f)); }},
        OpenCase{"read_text_file", true, [](const fs::path& f) { return static_cast<bool>(read_text_file(f.string())); }},
        OpenCase{"write_text_file", false,
                 [](const fs::path& f) { return static_cast<bool>(write_text_file(f.string(), std::string(large, 'w'))); }},
        OpenCase{"write_binary_file", false,
                 [](const fs::path& f) {
                   return static_cast<bool>(write_binary_file(f.string(), std::vector<std::uint8_t>(large, 7)));
                 }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora_red_lib
