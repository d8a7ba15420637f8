/*
 * Exercises the text and binary file commands against real files in a temporary folder that each
 * test gets afresh. Content is placed or checked with the test helpers write_file and slurp, so a
 * command is not used to verify itself. Results convert to true on success; on failure, error() is
 * compared whole, in the form of the action, the path as the caller gave it, and the reason.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "lib/files/file_commands.hpp"
#include "test_support.hpp"

namespace velmora_red_lib {
namespace {

using velmora_test::slurp;
using velmora_test::TempDir;
using velmora_test::write_file;
namespace fs = std::filesystem;

// at() gives the string form that the commands take, while dir / name gives the path form for the
// helpers; both name the same file.
class FileCommands : public ::testing::Test {
protected:
  std::string at(std::string_view name) const { return (dir / name).string(); }
  TempDir dir;
};

TEST_F(FileCommands, WriteTextCreatesTheFileWithExactBytes) {
  const std::string text = "line one\r\nline two\n\xE2\x80\x94 end";
  ASSERT_TRUE(write_text_file(at("out.txt"), text));
  EXPECT_EQ(slurp(dir / "out.txt"), text);  // no byte-order mark, no line-end conversion
}

// Without truncation the five new bytes would replace just "a muc", leaving "shorth longer earlier
// content".
TEST_F(FileCommands, WriteTextOverALongerFileLeavesOnlyTheNewContent) {
  write_file(dir / "out.txt", "a much longer earlier content");
  ASSERT_TRUE(write_text_file(at("out.txt"), "short"));
  EXPECT_EQ(slurp(dir / "out.txt"), "short");
}

// The command does not create parent folders: a mistyped path is reported instead of growing a new
// tree.
TEST_F(FileCommands, WriteIntoMissingFolderFailsAndCreatesNothing) {
  const std::string path = at("no-such-folder/out.txt");
  const auto result = write_text_file(path, "x");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "write " + path + ": No such file or directory");
  EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
}

TEST_F(FileCommands, WriteOntoAFolderFails) {
  fs::create_directories(dir / "folder");
  const auto result = write_text_file(at("folder"), "x");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "write " + at("folder") + ": Is a directory");
}

TEST_F(FileCommands, WriteBinaryKeepsEveryByte) {
  std::vector<std::uint8_t> bytes;
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
  ASSERT_TRUE(write_binary_file(at("out.bin"), bytes));
  const auto back = slurp(dir / "out.bin");
  ASSERT_TRUE(back);
  // slurp yields plain chars, which may be signed, so they are converted back to unsigned bytes
  // before the comparison.
  EXPECT_EQ(std::vector<std::uint8_t>(back->begin(), back->end()), bytes);
}

// Having nothing to write must still truncate: the three bytes of "old" have to go.
TEST_F(FileCommands, WriteBinaryWithNoBytesMakesAnEmptyFile) {
  write_file(dir / "out.bin", "old");
  ASSERT_TRUE(write_binary_file(at("out.bin"), {}));
  EXPECT_TRUE(fs::exists(dir / "out.bin"));
  EXPECT_EQ(fs::file_size(dir / "out.bin"), 0u);
}

TEST_F(FileCommands, ReadKeepsByteOrderMarkAndLineEnds) {
  const std::string text = "\xEF\xBB\xBFhello\r\nworld";
  write_file(dir / "in.txt", text);
  const auto read = read_text_file(at("in.txt"));
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), text);
}

// C3 opens a two-byte sequence and needs a byte from 80 to BF next, but 28 is "(". The offset
// counts from zero and points at the opening byte: "o" is 0, "k" is 1, C3 is 2.
TEST_F(FileCommands, ReadOfInvalidUtf8FailsWithDecoderReason) {
  write_file(dir / "in.txt", "ok\xC3\x28");
  const auto read = read_text_file(at("in.txt"));
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "read " + at("in.txt") + ": stream did not contain valid UTF-8 (invalid byte at offset 2)");
}

// The "sub/.." part must survive in the message; a normalised path would no longer match what the
// caller passed.
TEST_F(FileCommands, ReadOfMissingFileNamesPathAsPassed) {
  const std::string path = at("sub/../missing.txt");
  const auto read = read_text_file(path);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "read " + path + ": No such file or directory");
}

TEST_F(FileCommands, ReadOfAFolderFails) {
  const auto read = read_text_file(dir.path().string());
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "read " + dir.path().string() + ": Is a directory");
}

// Neither waits on a pipe: a read has no writer to wait for, a write no reader.
TEST_F(FileCommands, PipesAreRefusedWithoutWaiting) {
  // Mode 0600 lets the owner read and write, so the refusals come from the file being a pipe and
  // not from its permissions. "No such device or address" is the system's answer to a non-blocking
  // open for writing when no reader has the pipe open.
  ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
  const auto read = read_text_file(at("pipe"));
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "read " + at("pipe") + ": not a regular file");
  const auto write = write_text_file(at("pipe"), "x");
  ASSERT_FALSE(write);
  EXPECT_EQ(write.error(), "write " + at("pipe") + ": No such device or address");
}

// Long enough that a read stopping after one modest buffer would come back short.
TEST_F(FileCommands, ReadOfLargeFileReturnsAllOfIt) {
  const std::string text(200'000, 'x');
  write_file(dir / "in.txt", text);
  const auto read = read_text_file(at("in.txt"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read.value().size(), text.size());
}

}  // namespace
}  // namespace velmora_red_lib
