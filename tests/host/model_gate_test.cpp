/*
 * Checks how a model file is located, hashed, compared with a SHA-256 pin and refused.
 * hash_model_file yields a digest or an error text; verify_model turns either one into a Verdict
 * and keeps it in a ModelGate under the file's ModelFileKey, so a later call can skip the hashing.
 * model_check picks the first path present among three folders and judges it when asked to, and
 * refusal_message puts a Verdict into words. The fixtures give each test its own temporary folder
 * and an empty gate, so no verdict leaks from one test to the next. Several cases rely on Linux
 * behaviour, such as /proc/self/mem, /dev/zero and the inode status-change time.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <thread>

#include "lib/model/model_gate.hpp"
#include "lib/version.hpp"
#include "platform/file.hpp"
#include "test_support.hpp"

namespace velmora_red_lib {
namespace {

using velmora_test::sha256_abc;
using velmora_test::sha256_empty;
using velmora_test::TempDir;
using velmora_test::write_file;
namespace fs = std::filesystem;

// Digests are compared with the pin character by character and are produced in uppercase, so a pin
// with a lowercase digit or a wrong length would refuse every file, the right one included.
TEST(BuildPin, IsSixtyFourUppercaseHexDigits) {
  ASSERT_EQ(model_pin.size(), 64u);
  for (char c : model_pin) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << c;
}

// ---- hashing ----

struct HashCase {
  // Becomes the suffix of the test's name through the generator lambda below, so it must be unique
  // within the suite and hold only letters, digits and underscores.
  std::string name;
  std::string content;
  std::string digest;
  // GoogleTest finds this friend by argument lookup and prints the short name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const HashCase& c, std::ostream* os) { *os << c.name; }
};

class HashModelFile : public ::testing::TestWithParam<HashCase> {};

TEST_P(HashModelFile, GivesUppercaseSha256) {
  TempDir dir;
  write_file(dir / "m.gguf", GetParam().content);
  const auto digest = hash_model_file(dir / "m.gguf");
  ASSERT_TRUE(digest) << digest.error();
  EXPECT_EQ(digest.value(), GetParam().digest);
}

// The empty input covers a file whose first read returns nothing, and the million letters are a
// published SHA-256 test vector that needs no outside tool.
INSTANTIATE_TEST_SUITE_P(
    Vectors, HashModelFile,
    ::testing::Values(HashCase{"empty", "", std::string(sha256_empty)},
                      HashCase{"abc", "abc", std::string(sha256_abc)},
                      HashCase{"million_a", std::string(1'000'000, 'a'),
                               "CDC76E5C9914FB9281A1C7E284D73E67F1809A48A497200E046D39CCC7112CD0"}),
    [](const auto& info) { return info.param.name; });

// Reads longer than one buffer must feed every byte, including the tail after the last full read.
TEST(HashModelFileAcrossBuffers, MatchesSha256sum) {
  TempDir dir;
  std::string content;
  // Three full buffers plus 7 bytes, so the last read is short and a hash that dropped it would
  // differ.
  content.reserve(3 * hash_read_size + 7);
  // i * 131 alone repeats every 256 bytes; adding i / 7 stretches the pattern to 1792, which makes
  // a dropped or reordered buffer more likely to change the digest. For i = 7 the byte is (917 +
  // 1) & 0xFF = 150.
  for (std::size_t i = 0; i < 3 * hash_read_size + 7; ++i) content += static_cast<char>((i * 131 + i / 7) & 0xFF);
  write_file(dir / "big.gguf", content);
  // The quotes keep the shell from splitting the path at a space.
  const std::string command = "sha256sum '" + (dir / "big.gguf").string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) GTEST_SKIP() << "sha256sum not available";
  char line[128] = {};
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  const int rc = pclose(pipe);
  // popen succeeds even when the tool is absent, because the shell itself starts. The absence
  // shows up here, as no output line or a non-zero exit status.
  if (!got || rc != 0) GTEST_SKIP() << "sha256sum not available";
  // sha256sum prints 64 lowercase hex digits, then the file name. Only the digits are kept, and
  // they are raised to uppercase to match the form hash_model_file returns.
  std::string expected(line, 64);
  for (auto& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  const auto digest = hash_model_file(dir / "big.gguf");
  ASSERT_TRUE(digest) << digest.error();
  EXPECT_EQ(digest.value(), expected);
}

TEST(HashModelFileFailures, MissingFileNamesPathAndReason) {
  TempDir dir;
  const auto digest = hash_model_file(dir / "absent.gguf");
  ASSERT_FALSE(digest);
  EXPECT_EQ(digest.error(), "open " + (dir / "absent.gguf").string() + ": No such file or directory");
}

TEST(HashModelFileFailures, FolderDoesNotOpen) {
  TempDir dir;
  fs::create_directories(dir / "m.gguf");
  const auto digest = hash_model_file(dir / "m.gguf");
  ASSERT_FALSE(digest);
  EXPECT_EQ(digest.error(), "open " + (dir / "m.gguf").string() + ": Is a directory");
}

// Anything but a regular file at the model path is refused before it is read: a pipe would
// wait for a writer forever, /dev/zero never ends, and either would hold every later command.
struct NotAFileCase {
  std::string name;
  // Creates the odd entry at the model path; scratch is a place outside the models folder for a
  // link's target. It returns void because the ASSERT macros used in the lambdas compile only in
  // void functions.
  std::function<void(const fs::path& at, const fs::path& scratch)> make;
  friend void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }
};

class NotARegularFile : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(NotARegularFile, IsUnreadableWithoutBeingOpenedForReading) {
  TempDir dir;
  const fs::path file = dir / "Velmora Redact" / "models" / model_file;
  // Only the parent folder is made. The last component must stay free, since mkfifo and
  // create_symlink fail on an existing name.
  fs::create_directories(file.parent_path());
  GetParam().make(file, dir.path());
  ModelGate gate;
  // The pin "X" can equal no digest, and here it does not matter: the check must end before any
  // digest exists.
  const auto check = model_check(gate, true, HostEnvironment{dir.path(), std::nullopt, std::nullopt, "X"});
  // found says that something exists at the path, not that it is usable; the verdict carries the
  // refusal.
  EXPECT_TRUE(check.found);
  EXPECT_EQ(check.verdict, Verdict::unreadable("open " + file.string() + ": not a regular file"));
}

// The link cases require the type to be judged on the link's target, not on the link. /dev/null
// matters because it reads as an empty file, which would otherwise end as a mismatch instead of
// unreadable.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotARegularFile,
    ::testing::Values(
        NotAFileCase{"fifo", [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        NotAFileCase{"link_to_dev_zero", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); }},
        NotAFileCase{"link_to_fifo",
                     [](const fs::path& at, const fs::path& scratch) {
                       ASSERT_EQ(mkfifo((scratch / "pipe").c_str(), 0600), 0);
                       fs::create_symlink(scratch / "pipe", at);
                     }},
        NotAFileCase{"character_device", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/null", at); }}),
    [](const auto& info) { return info.param.name; });

// ---- candidates ----

class ModelFolders : public ::testing::Test {
protected:
  // Builds the expected path from literal folder names rather than from find_model_candidates, so
  // the tests check that function instead of echoing it.
  fs::path candidate(std::string_view folder) const { return dir.path() / folder / "models" / model_file; }
  TempDir dir;
  ModelGate gate;
};

TEST_F(ModelFolders, CandidatesFollowTheFolderOrder) {
  const auto candidates = find_model_candidates(dir.path());
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(candidates[0], candidate("Velmora Redact"));
  EXPECT_EQ(candidates[1], candidate("Velmora Red"));
  EXPECT_EQ(candidates[2], candidate("Velmora AI"));
}

// Without a base folder there are no paths to try, so the verdict stays unchecked even though
// verification was requested.
TEST_F(ModelFolders, NoRoamingFolderSearchesNothing) {
  const auto check = model_check(gate, true, HostEnvironment{std::nullopt, std::nullopt, std::nullopt, "X"});
  EXPECT_FALSE(check.found);
  EXPECT_FALSE(check.path.has_value());
  EXPECT_TRUE(check.searched.empty());
  EXPECT_EQ(check.verdict, Verdict::unchecked());
}

// The search list is complete and in order whichever folder holds the file. With verification off
// the content is not judged: "abc" against the pin "X" would otherwise be a mismatch.
TEST_F(ModelFolders, OnlyUnderLastFolderStillListsAllThree) {
  write_file(candidate("Velmora AI"), "abc");
  const auto check = model_check(gate, false, HostEnvironment{dir.path(), std::nullopt, std::nullopt, "X"});
  EXPECT_TRUE(check.found);
  EXPECT_EQ(check.path, candidate("Velmora AI").string());
  ASSERT_EQ(check.searched.size(), 3u);
  EXPECT_EQ(check.searched[0], candidate("Velmora Redact").string());
  EXPECT_EQ(check.verdict, Verdict::unchecked());
}

// The second copy would fail against this pin, so a verified verdict also proves that the first
// one was judged.
TEST_F(ModelFolders, FirstFolderWinsWhenBothHoldACopy) {
  write_file(candidate("Velmora Redact"), "abc");
  write_file(candidate("Velmora Red"), "other");
  const auto check = model_check(gate, true, HostEnvironment{dir.path(), std::nullopt, std::nullopt, std::string(sha256_abc)});
  EXPECT_EQ(check.path, candidate("Velmora Redact").string());
  EXPECT_EQ(check.verdict, Verdict::verified());
}

// The search accepts a folder as a hit and does not move on to the next candidate; the failure
// appears only when it is opened.
TEST_F(ModelFolders, FolderNamedLikeTheModelIsFoundAndUnreadable) {
  fs::create_directories(candidate("Velmora Redact"));
  const auto check = model_check(gate, true, HostEnvironment{dir.path(), std::nullopt, std::nullopt, "X"});
  EXPECT_TRUE(check.found);
  EXPECT_EQ(check.verdict.state, Verdict::State::unreadable);
  EXPECT_EQ(check.verdict.error, "open " + candidate("Velmora Redact").string() + ": Is a directory");
}

TEST_F(ModelFolders, PathNotUtf8IsShownWithReplacementCharacter) {
  // A lone 0xE9 byte starts a multi-byte UTF-8 sequence that never continues, so it is invalid.
  // Nothing is created on disk, as only the searched list is examined.
  const fs::path odd = dir.path() / "caf\xE9";
  const auto check = model_check(gate, false, HostEnvironment{odd, std::nullopt, std::nullopt, "X"});
  ASSERT_EQ(check.searched.size(), 3u);
  EXPECT_EQ(check.searched[0], (dir.path() / "caf\xEF\xBF\xBD/Velmora Redact/models").string() + "/" + std::string(model_file));
}

// ---- verification and its cache ----

class VerifyModel : public ::testing::Test {
protected:
  fs::path model() const { return dir / "m.gguf"; }
  TempDir dir;
  ModelGate gate;
};

TEST_F(VerifyModel, MatchingDigestIsVerified) {
  write_file(model(), "abc");
  EXPECT_EQ(verify_model(gate, model(), sha256_abc), Verdict::verified());
}

TEST_F(VerifyModel, OtherContentIsMismatchWithItsOwnDigest) {
  write_file(model(), "abd");
  const auto verdict = verify_model(gate, model(), sha256_abc);
  EXPECT_EQ(verdict.state, Verdict::State::mismatch);
  // A mismatch carries the digest of the file itself, 64 digits, so that the refusal text can show
  // it next to the expected one.
  EXPECT_EQ(verdict.found.size(), 64u);
  EXPECT_NE(verdict.found, sha256_abc);
}

TEST_F(VerifyModel, EmptyFileIsMismatchWithDigestOfEmptyInput) {
  write_file(model(), "");
  EXPECT_EQ(verify_model(gate, model(), sha256_abc), Verdict::mismatch(std::string(sha256_empty)));
}

// The comparison is case-sensitive: the right bytes with a lowercase pin are still refused.
TEST_F(VerifyModel, LowercasePinNeverMatches) {
  write_file(model(), "abc");
  std::string lower(sha256_abc);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(verify_model(gate, model(), lower).state, Verdict::State::mismatch);
}

TEST_F(VerifyModel, MissingFileIsUnreadable) {
  const auto verdict = verify_model(gate, model(), sha256_abc);
  EXPECT_EQ(verdict, Verdict::unreadable("open " + model().string() + ": No such file or directory"));
}

// An unchanged file is answered from the cache without reading: a verdict planted under the
// file's current key comes back although the bytes would verify.
TEST_F(VerifyModel, UnchangedFileIsAnsweredFromCacheWithoutReading) {
  write_file(model(), "abc");
  // The key is taken after the write, because writing changes the file's times and an earlier key
  // would miss. "PLANTED" is no digest, so it can come back only from the gate.
  gate.store(ModelFileKey::of(model()), Verdict::mismatch("PLANTED"));
  EXPECT_EQ(verify_model(gate, model(), sha256_abc), Verdict::mismatch("PLANTED"));
}

TEST_F(VerifyModel, FailuresAreCachedToo) {
  write_file(model(), "abd");
  const auto first = verify_model(gate, model(), sha256_abc);
  ASSERT_EQ(first.state, Verdict::State::mismatch);
  // lookup returns an optional, and an empty one never equals a Verdict, so this fails if nothing
  // was stored.
  EXPECT_EQ(gate.lookup(ModelFileKey::of(model())), first);

  // A path with no file must still give the same key each time, or the stored failure could not be
  // found again.
  const auto missing = dir / "absent.gguf";
  const auto unreadable = verify_model(gate, missing, sha256_abc);
  ASSERT_EQ(unreadable.state, Verdict::State::unreadable);
  EXPECT_EQ(gate.lookup(ModelFileKey::of(missing)), unreadable);
}

// Other bytes of the same size with the old modification time put back must be hashed again:
// the inode or the status-change time gives the swap away.
struct SwapCase {
  std::string name;
  bool by_rename;  // a new file renamed over the old one, else the old one rewritten in place
  friend void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from VerifyModel.
class SameSizeSwap : public VerifyModel, public ::testing::WithParamInterface<SwapCase> {
protected:
  void swap_keeping_size_and_time(std::string_view content) {
    // Both references are read once, before the first change, so every attempt is compared with
    // the file that was verified.
    const auto stamp = fs::last_write_time(model());
    const auto before = platform::file_identity(model());
    ASSERT_TRUE(before);
    // The status-change clock is coarse: repeat until it has moved, as it does for any later edit.
    for (int attempt = 0; attempt < 1000; ++attempt) {
      if (GetParam().by_rename) {
        write_file(dir / "other.gguf", content);
        // The time is set before the rename, which carries it along with the inode. Both files
        // exist until then, so their inodes differ and the first attempt is normally enough.
        fs::last_write_time(dir / "other.gguf", stamp);
        fs::rename(dir / "other.gguf", model());
      } else {
        write_file(model(), content);
        // Writing moved the modification time, so it is put back. This call updates the
        // status-change time itself, which ordinary file calls cannot set to a chosen value.
        fs::last_write_time(model(), stamp);
      }
      const auto after = platform::file_identity(model());
      ASSERT_TRUE(after);
      // Guards the premise: content of another length, or a time that was not restored exactly,
      // would let the test pass for the wrong reason.
      ASSERT_EQ(after->size, before->size);
      ASSERT_EQ(after->modified_ns, before->modified_ns);
      if (after->changed_ns != before->changed_ns || after->inode != before->inode) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Reached after 1000 attempts with 2 ms pauses, so at least two seconds of waiting.
    FAIL() << "the file's status-change time never moved";
  }
};

TEST_P(SameSizeSwap, IsHashedAgain) {
  write_file(model(), "abc");
  // Fills the cache first; without a stored verdict there would be no stale answer to catch.
  ASSERT_EQ(verify_model(gate, model(), sha256_abc), Verdict::verified());
  swap_keeping_size_and_time("xyz");
  // A failed ASSERT inside the helper returns only from the helper, so the test has to stop
  // itself.
  if (HasFatalFailure()) return;
  EXPECT_EQ(verify_model(gate, model(), sha256_abc).state, Verdict::State::mismatch);
}

INSTANTIATE_TEST_SUITE_P(Swaps, SameSizeSwap,
                         ::testing::Values(SwapCase{"rewritten_in_place", false}, SwapCase{"replaced_by_rename", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VerifyModel, TouchingTheFileHashesAgain) {
  write_file(model(), "abc");
  const auto stamp = fs::last_write_time(model());
  ASSERT_EQ(verify_model(gate, model(), sha256_abc), Verdict::verified());
  write_file(model(), "xyz");
  // The size stays at 3 bytes, so the time is moved five seconds on to make the key differ even if
  // the status-change clock has not ticked.
  fs::last_write_time(model(), stamp + std::chrono::seconds(5));
  EXPECT_EQ(verify_model(gate, model(), sha256_abc).state, Verdict::State::mismatch);
}

TEST_F(VerifyModel, ResizingTheFileHashesAgain) {
  write_file(model(), "abc");
  const auto stamp = fs::last_write_time(model());
  ASSERT_EQ(verify_model(gate, model(), sha256_abc), Verdict::verified());
  write_file(model(), "abcd");
  // Restoring the time leaves the size, now 4 bytes instead of 3, as the difference that is
  // certain.
  fs::last_write_time(model(), stamp);
  EXPECT_EQ(verify_model(gate, model(), sha256_abc).state, Verdict::State::mismatch);
}

TEST_F(VerifyModel, AnotherPathMissesTheCache) {
  write_file(model(), "abc");
  write_file(dir / "n.gguf", "abc");
  const auto stamp = fs::last_write_time(model());
  fs::last_write_time(dir / "n.gguf", stamp);
  ASSERT_EQ(verify_model(gate, model(), sha256_abc), Verdict::verified());
  write_file(dir / "n.gguf", "xyz");
  // Both files now agree in size and modification time. A cache that matched on those alone would
  // answer verified for the bytes "xyz".
  fs::last_write_time(dir / "n.gguf", stamp);
  EXPECT_EQ(verify_model(gate, dir / "n.gguf", sha256_abc).state, Verdict::State::mismatch);
}

// The first call leaves a mismatch in the gate. A check without verification must report unchecked
// rather than repeat that stored verdict.
TEST_F(VerifyModel, ModelCheckWithoutVerifyIgnoresAFailedVerification) {
  const fs::path file = dir / "Velmora Redact" / "models" / model_file;
  write_file(file, "abd");
  const HostEnvironment env{dir.path(), std::nullopt, std::nullopt, std::string(sha256_abc)};
  ASSERT_EQ(model_check(gate, true, env).verdict.state, Verdict::State::mismatch);
  const auto check = model_check(gate, false, env);
  EXPECT_TRUE(check.found);
  EXPECT_EQ(check.verdict, Verdict::unchecked());
}

// ---- refusal texts ----

struct RefusalCase {
  std::string name;
  Verdict verdict;
  std::string text;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class RefusalMessage : public ::testing::TestWithParam<RefusalCase> {};

// The pin is passed in, so the exact texts do not depend on the build. The short markers PIN64 and
// FOUND64 show which digest lands where, and a verified model gives an empty text because there is
// nothing to refuse.
TEST_P(RefusalMessage, WordsTheVerdict) {
  EXPECT_EQ(refusal_message(GetParam().verdict, "PIN64"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, RefusalMessage,
    ::testing::Values(
        RefusalCase{"unchecked", Verdict::unchecked(),
                    "the model was never verified against the pin \u2014 refusing to load it"},
        RefusalCase{"verified", Verdict::verified(), ""},
        RefusalCase{"mismatch", Verdict::mismatch("FOUND64"),
                    "this file is not the pinned model \u2014 refusing to load it. Expected sha256 PIN64, found "
                    "FOUND64. Delete it and download the pinned weights again."},
        RefusalCase{"unreadable", Verdict::unreadable("read: Input/output error"),
                    "the model file could not be read all the way through, so it cannot be verified \u2014 "
                    "refusing to load it (read: Input/output error)"}),
    [](const auto& info) { return info.param.name; });

// A build that never had its pin set must not present the placeholder as the expected digest,
// nor tell the user to delete a file it had no way to judge.
TEST(RefusalMessage, PlaceholderPinBlamesTheBuildNotTheFile) {
  // The verdict is the same kind as in the mismatch case above; the pin alone switches the
  // wording. The digest that was found is still shown.
  const std::string text = refusal_message(Verdict::mismatch("FOUND64"), placeholder_pin);
  EXPECT_EQ(text.find(std::string(placeholder_pin)), std::string::npos) << text;
  EXPECT_EQ(text.find("Delete it"), std::string::npos) << text;
  EXPECT_NE(text.find("this build has no model pin"), std::string::npos) << text;
  EXPECT_NE(text.find("FOUND64"), std::string::npos) << text;
  EXPECT_TRUE(pin_is_placeholder(placeholder_pin));
  EXPECT_FALSE(pin_is_placeholder("PIN64"));
}

TEST(RefusalMessageDefault, QuotesTheBuildPin) {
  // With the placeholder pin the text leaves the pin out on purpose, so there would be nothing to
  // find.
  if (pin_is_placeholder(model_pin)) GTEST_SKIP() << "this build's pin is the placeholder";
  EXPECT_NE(refusal_message(Verdict::mismatch("F")).find(std::string(model_pin)), std::string::npos);
}

}  // namespace
}  // namespace velmora_red_lib

namespace velmora_red_lib {
namespace {

// /proc/self/mem opens but its first page is unmapped: a read that fails part way.
TEST(HashModelFileFailures, FailedReadIsReadMessage) {
  // The error has no path, unlike the open failures; refusal_message puts this same text in
  // parentheses at its end.
  const auto digest = hash_model_file("/proc/self/mem");
  ASSERT_FALSE(digest);
  EXPECT_EQ(digest.error(), "read: Input/output error");
}

TEST(VerifyModelConcurrency, OverlappingVerificationsAgree) {
  velmora_test::TempDir dir;
  // Three buffers of data make it likely, though not certain, that the two runs overlap.
  velmora_test::write_file(dir / "m.gguf", std::string(3 * hash_read_size, 'q'));
  ModelGate gate;
  Verdict first, second;
  // The threads share the gate but write separate verdicts, which are read only after both joins.
  // Whether both hash the file or one takes the other's stored answer, the results must be equal.
  std::thread a([&] { first = verify_model(gate, dir / "m.gguf", velmora_test::sha256_abc); });
  std::thread b([&] { second = verify_model(gate, dir / "m.gguf", velmora_test::sha256_abc); });
  a.join();
  b.join();
  EXPECT_EQ(first.state, Verdict::State::mismatch);
  EXPECT_EQ(first, second);
  // Whichever thread stored last, the entry must equal the verdict both of them returned.
  EXPECT_EQ(gate.lookup(ModelFileKey::of(dir / "m.gguf")), first);
}

}  // namespace
}  // namespace velmora_red_lib
