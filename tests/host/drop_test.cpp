// The host's half of a drop: the URI list a file manager hands over, the files found under it,
// and the single-use tokens the page reads them with.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "lib/drop/drop_listing.hpp"
#include "lib/drop/drop_manifest.hpp"
#include "lib/drop/drop_tokens.hpp"
#include "lib/drop/uri_list.hpp"
#include "platform/random.hpp"
#include "test_support.hpp"

namespace velmora_red_lib::drop {
namespace {

using velmora_test::TempDir;
using velmora_test::write_file;
namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

// --- text/uri-list --------------------------------------------------------------------------

struct UriListCase {
  const char* what;
  // One or more lines as a file manager would send them; a single row can mix lines that are kept
  // with lines that are dropped.
  std::string text;
  // Decoded paths in the order of their lines; a line that yields no local path leaves no gap or
  // placeholder.
  Paths expected;
};

class UriList : public ::testing::TestWithParam<UriListCase> {};

// Comparing whole vectors checks order and count as well, so an extra path fails the row just as a
// missing one does.
TEST_P(UriList, YieldsOnlyLocalPaths) { EXPECT_EQ(local_paths_from_uri_list(GetParam().text), GetParam().expected); }

// A bad line is skipped by itself and the lines after it still count: of the four broken or NUL
// escape lines only "/x/ok" remains. The host must match "localhost" in full, in any case, so
// "localhostx" is another machine. A raw "#" drops the line, whereas "%23" decodes to a "#" that
// belongs to the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, UriList,
    ::testing::Values(
        UriListCase{"crlf lines, escapes decoded", "file:///home/u/a%20b.txt\r\nfile:///home/u/Caf%C3%A9\r\n",
                    {"/home/u/a b.txt", "/home/u/Caf\xC3\xA9"}},
        UriListCase{"last line without end, lf only", "file:///x/1\nfile:///x/2", {"/x/1", "/x/2"}},
        UriListCase{"comments and blank lines", "# dragged from Files\r\n\r\nfile:///x/1\r\n", {"/x/1"}},
        UriListCase{"localhost and the short form", "file://localhost/x/1\nFILE://LOCALHOST/x/2\nfile:/x/3\n",
                    {"/x/1", "/x/2", "/x/3"}},
        UriListCase{"other schemes passed over", "https://example.org/a.txt\nsmb://server/share/b\nfile:///x/1",
                    {"/x/1"}},
        UriListCase{"another machine's file", "file://fileserver/share/a.txt\nfile://localhostx/a\n", {}},
        UriListCase{"a raw query or fragment would cut the path", "file:///x/a?b\nfile:///x/a#b\nfile:///x/a%23b",
                    {"/x/a#b"}},
        UriListCase{"broken or NUL escapes", "file:///x/%2\nfile:///x/%zz\nfile:///x/a%00b\nfile:///x/ok", {"/x/ok"}},
        UriListCase{"no absolute path", "file://\nfile:relative/a\nfile:///\n", {"/"}},
        UriListCase{"surrounding blanks", "  file:///x/1  \r\n", {"/x/1"}},
        UriListCase{"empty", "", {}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Parameterised test names may not hold blanks or punctuation, so "crlf lines, escapes
      // decoded" becomes "crlf_lines__escapes_decoded".
      std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

// --- the files of a drop ------------------------------------------------------------------

class DropListingTest : public ::testing::Test {
protected:
  // A folder as a user might drop it: documents, hidden entries at two depths, links out of it,
  // a pipe, and a second folder beside it.
  void SetUp() override {
    write_file(dir / "outside/secret.txt", "not dropped");
    // The contents differ in length so that the sizes in the listing can be checked: 5 bytes here,
    // 2 for b.md and 1 for a.docx.
    write_file(dir / "case/brief.txt", "12345");
    write_file(dir / "case/.DS_Store", "x");
    write_file(dir / "case/.git/config", "x");
    write_file(dir / "case/exhibits/b.md", "bb");
    write_file(dir / "case/exhibits/a.docx", "a");
    write_file(dir / "case/exhibits/.hidden/c.txt", "c");
    // The capital letter tells byte order from alphabetical order: "Z" sorts before "b", so this
    // file comes ahead of brief.txt.
    write_file(dir / "case/Zeta.txt", "z");
    fs::create_symlink(dir / "outside/secret.txt", dir / "case/link.txt");
    fs::create_directory_symlink(dir / "outside", dir / "case/linked-folder");
    // Opening a pipe for reading normally blocks until a writer appears, so a listing that opened
    // this one could hang. An assertion that fails here also skips the test body.
    ASSERT_EQ(mkfifo((dir / "case/pipe").c_str(), 0600), 0);
    write_file(dir / "loose.txt", "loose");
  }
  // The listing takes full paths as strings, whereas the names it answers are relative to the
  // dropped item.
  std::string at(std::string_view name) const { return (dir / name).string(); }
  TempDir dir;
};

// Sorting applies within a folder; the dropped items keep the order in which they were given, so
// loose.txt comes last because it was dropped second.
TEST_F(DropListingTest, ExpandsFoldersDepthFirstInNameOrderLeavingOutHiddenEntriesLinksAndPipes) {
  const DropListing found = list_dropped_paths({at("case"), at("loose.txt")});
  std::vector<std::pair<std::string, std::uint64_t>> names;
  for (const DroppedFile& f : found.files) names.emplace_back(f.name, f.size);
  EXPECT_EQ(names, (std::vector<std::pair<std::string, std::uint64_t>>{
                       {"case/Zeta.txt", 1}, {"case/brief.txt", 5}, {"case/exhibits/a.docx", 1},
                       {"case/exhibits/b.md", 2}, {"loose.txt", 5}}));
  // The path stays the full one on disk, while the name starts at the dropped folder. Index 1 is
  // safe to check against brief.txt only because of the order above.
  EXPECT_EQ(found.files[1].path, at("case/brief.txt"));
  EXPECT_TRUE(found.failures.empty());
}

// The file inside .git has an ordinary name, so it is the dropped folder's own name that must rule
// it out.
TEST_F(DropListingTest, DroppedItemsThatAreHiddenOrLinksGiveNothing) {
  const DropListing found =
      list_dropped_paths({at("case/.git"), at("case/.DS_Store"), at("case/link.txt"), at("case/linked-folder")});
  EXPECT_TRUE(found.files.empty());
  // Leaving these out is silent; failures are kept for items that vanished or could not be read.
  EXPECT_TRUE(found.failures.empty());
}

// The "~$" mark counts only at the start of a name and only below a dropped folder. An item
// dropped by itself was chosen by the user and is listed even with the mark.
TEST_F(DropListingTest, OfficeLockFilesInsideFoldersAreLeftOutAndOneDroppedByItselfIsListed) {
  write_file(dir / "case/~$brief.docx", "owner");
  write_file(dir / "case/exhibits/~$udget.xlsx", "owner");
  write_file(dir / "case/draft~$.txt", "kept: the mark is not at the start");
  write_file(dir / "~$alone.docx", "owner");
  const DropListing found = list_dropped_paths({at("case"), at("~$alone.docx")});
  std::vector<std::string> names;
  for (const DroppedFile& f : found.files) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"case/Zeta.txt", "case/brief.txt", "case/draft~$.txt", "case/exhibits/a.docx",
                                             "case/exhibits/b.md", "~$alone.docx"}));
  EXPECT_TRUE(found.failures.empty());
}

TEST_F(DropListingTest, AFolderDroppedWithATrailingSlashKeepsItsName) {
  // std::filesystem gives an empty filename() for a path that ends in a slash, so the name has to
  // be found another way or it would read "/a.docx".
  const DropListing found = list_dropped_paths({at("case/exhibits") + "/"});
  ASSERT_EQ(found.files.size(), 2u);
  EXPECT_EQ(found.files[0].name, "exhibits/a.docx");
}

TEST_F(DropListingTest, WhatVanishedOrCannotBeReadIsNamedAndTheRestStays) {
  // Removed before the listing, so the drop names a path that no longer exists. When "case" is
  // walked later the file is simply not there, so it is reported once.
  fs::remove(dir / "case/brief.txt");
  std::vector<std::string> dropped{at("case/brief.txt"), at("loose.txt")};
  std::vector<std::string> failures{"brief.txt"};
  // Permissions bind everyone but the superuser.
  if (geteuid() != 0) {
    // With no permission bits the file can still be seen in its folder but not opened for reading.
    ASSERT_EQ(chmod((dir / "case/Zeta.txt").c_str(), 0), 0);
    ASSERT_EQ(chmod((dir / "case/exhibits").c_str(), 0), 0);
    dropped.push_back(at("case"));
    // Failures carry the bare name, not the path below the drop, and a folder that cannot be read
    // is marked by a trailing slash. They follow the walk, so "Zeta.txt" comes before "exhibits/".
    failures.insert(failures.end(), {"Zeta.txt", "exhibits/"});
  }
  const DropListing found = list_dropped_paths(dropped);
  // Restored before the checks, because ASSERT_FALSE can return early and the test folder could
  // then not be emptied. It makes no difference when the permissions were never taken away.
  chmod((dir / "case/exhibits").c_str(), 0700);
  EXPECT_EQ(found.failures, failures);
  ASSERT_FALSE(found.files.empty());
  // The vanished item ahead of it takes no place in files, so loose.txt is first although it was
  // dropped second.
  EXPECT_EQ(found.files[0].name, "loose.txt");
}

// --- tokens ---------------------------------------------------------------------------------

DropGrant grant_for(std::string below, std::uint64_t size = 1) {
  platform::FileIdentity listed;
  listed.size = size;
  // No folder stands behind these grants. That is enough here, since the tests in this file redeem
  // tokens but never open the file a grant stands for.
  return {nullptr, std::move(below), listed};
}

class DropTokensTest : public ::testing::Test {
protected:
  // The tests move this clock by hand, so nothing has to wait. The three members must keep this
  // order: the clock reads now, and set is made from tokens.
  std::chrono::steady_clock::time_point now{};
  DropTokens tokens{platform::fill_random, [this] { return now; }, std::chrono::seconds(60)};
  // Starts out open, as during a listing; its lifetime begins only when a test calls hand_over.
  DropTokens::SetId set = tokens.open_set();
};

TEST_F(DropTokensTest, ATokenIs32RandomBytesInHexAndReadsItsFileOnce) {
  const auto token = tokens.issue(set, grant_for("x/a.txt", 7));
  ASSERT_TRUE(token);
  // Two hex digits for each of the 32 bytes.
  EXPECT_EQ(token->size(), 64u);
  EXPECT_EQ(token->find_first_not_of("0123456789abcdef"), std::string::npos);

  const auto grant = tokens.redeem(*token);
  ASSERT_TRUE(grant);
  EXPECT_EQ(grant->below, "x/a.txt");
  EXPECT_EQ(grant->listed.size, 7u);
  EXPECT_FALSE(tokens.redeem(*token)) << "a spent token reads nothing";
}

TEST_F(DropTokensTest, TokensAreDistinctAndEachReadsOnlyItsOwnFile) {
  std::set<std::string> seen;
  std::vector<std::pair<std::string, std::string>> issued;
  for (int i = 0; i < 50; ++i) {
    const std::string below = "x/" + std::to_string(i);
    const auto token = tokens.issue(set, grant_for(below));
    ASSERT_TRUE(token);
    // insert answers false in second when the token was already there, so a repeated token fails
    // at once.
    EXPECT_TRUE(seen.insert(*token).second);
    issued.emplace_back(*token, below);
  }
  // Redeeming in the opposite order shows that a token finds its file by its value and not by its
  // place in the sequence.
  std::reverse(issued.begin(), issued.end());
  for (const auto& [token, below] : issued) EXPECT_EQ(tokens.redeem(token)->below, below);
}

TEST_F(DropTokensTest, WrongAndMalformedTokensAreRefusedAndSpendNothing) {
  const std::string token = *tokens.issue(set, grant_for("x/a.txt"));
  std::string last_digit_changed = token;
  // Picks a digit that is sure to differ: "0" becomes "1" and anything else becomes "0". The
  // result is well formed but unknown, unlike most of the others.
  last_digit_changed.back() = token.back() == '0' ? '1' : '0';
  std::string upper = token;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return std::toupper(c); });
  // Lengths of 63, 65 and 0 surround the valid 64; the upper-case form shows that letters must
  // match exactly, and "g" is no hex digit.
  for (const std::string& wrong : {last_digit_changed, token.substr(0, 63), token + "0", upper, std::string(64, 'g'),
                                   std::string(), std::string(64, '0')}) {
    EXPECT_FALSE(tokens.redeem(wrong)) << wrong;
  }
  EXPECT_TRUE(tokens.redeem(token)) << "the right token still reads after the wrong ones";
}

TEST_F(DropTokensTest, NoTokenExpiresWhileTheDropIsStillBeingListed) {
  const std::string first = *tokens.issue(set, grant_for("x/first"));
  now += std::chrono::hours(2);  // a listing far longer than a lifetime
  const std::string last = *tokens.issue(set, grant_for("x/last"));
  tokens.hand_over(set);
  // One second short of the lifetime since the hand-over. Counted from its issue, the first token
  // would be more than two hours old.
  now += std::chrono::seconds(59);
  EXPECT_TRUE(tokens.redeem(first));
  EXPECT_TRUE(tokens.redeem(last));
}

TEST_F(DropTokensTest, AHandedOverSetLeftAloneForALifetimeExpiresWhole) {
  std::vector<std::string> issued;
  for (int i = 0; i < 3; ++i) issued.push_back(*tokens.issue(set, grant_for("x/" + std::to_string(i))));
  const DropTokens::SetId later = tokens.open_set();
  const std::string still_listing = *tokens.issue(later, grant_for("y/0"));
  tokens.hand_over(set);
  // A set expires when its full lifetime has passed, not just after it: at exactly 60 s its tokens
  // are refused.
  now += std::chrono::seconds(60);  // to the tick
  for (const auto& token : issued) EXPECT_FALSE(tokens.redeem(token));
  EXPECT_EQ(tokens.outstanding(), 1u) << "the expired set is forgotten; the one still listing stays";
  // A set that was never handed over has no running lifetime, and its tokens can already be
  // redeemed.
  EXPECT_TRUE(tokens.redeem(still_listing));
  EXPECT_EQ(tokens.outstanding(), 0u);
}

TEST_F(DropTokensTest, EachFetchKeepsTheRestOfItsDropForAnotherLifetime) {
  std::vector<std::string> issued;
  for (int i = 0; i < 5; ++i) issued.push_back(*tokens.issue(set, grant_for("x/" + std::to_string(i))));
  const DropTokens::SetId idle = tokens.open_set();
  const std::string idle_token = *tokens.issue(idle, grant_for("y/0"));
  tokens.hand_over(set);
  tokens.hand_over(idle);
  // Five fetches 50 s apart: 250 s in all, far past one lifetime from the hand-over.
  for (const auto& token : issued) {
    // Each fetch moves the end to 60 s after itself: the one at 50 s extends it to 110 s, so the
    // next at 100 s still succeeds, and so on up to 250 s.
    now += std::chrono::seconds(50);
    EXPECT_TRUE(tokens.redeem(token));
  }
  // The idle set was handed over at the same moment but never renewed, so it ended at 60 s.
  EXPECT_FALSE(tokens.redeem(idle_token)) << "a drop nobody fetched from is not kept alive by another";
  EXPECT_EQ(tokens.outstanding(), 0u);
}

TEST_F(DropTokensTest, AnEmptyOrFinishedSetLeavesNothingBehind) {
  // With no token to wait for, the set is dropped at the hand-over itself and not after a
  // lifetime.
  tokens.hand_over(set);  // a drop with no file
  EXPECT_FALSE(tokens.issue(set, grant_for("x/late"))) << "a set handed over empty is gone";
  const DropTokens::SetId full = tokens.open_set();
  const std::string token = *tokens.issue(full, grant_for("x/a"));
  tokens.hand_over(full);
  EXPECT_TRUE(tokens.redeem(token));
  EXPECT_EQ(tokens.outstanding(), 0u);
  EXPECT_FALSE(tokens.issue(full, grant_for("x/b"))) << "a set whose every token was spent is gone";
}

TEST(DropTokensRandom, NoTokenWithoutRandomBytes) {
  // This source always reports failure, and issue must then give no token instead of one made from
  // an unfilled buffer.
  DropTokens tokens([](std::span<std::uint8_t>) { return false; });
  EXPECT_FALSE(tokens.issue(tokens.open_set(), grant_for("x/a")));
  // The failed issue must not leave a grant behind that no token could ever redeem.
  EXPECT_EQ(tokens.outstanding(), 0u);
}

// --- the manifest ---------------------------------------------------------------------------

TEST_F(DropListingTest, TheManifestGivesEveryFoundFileATokenForItsOwnPath) {
  DropTokens tokens(platform::fill_random);
  // Gone before the manifest is made, so one drop yields both listed files and a failure.
  fs::remove(dir / "loose.txt");
  const DropManifest manifest = make_drop_manifest({at("case/exhibits"), at("loose.txt")}, tokens);
  ASSERT_EQ(manifest.files.size(), 2u);
  EXPECT_EQ(manifest.failures, Paths{"loose.txt"});
  EXPECT_FALSE(manifest.refused);
  EXPECT_EQ(manifest.files[1].name, "exhibits/b.md");
  EXPECT_EQ(manifest.files[1].size, 2u);
  // The grant's path begins with the dropped folder's name, just like the manifest name. Redeeming
  // the second file first shows that the tokens do not depend on order.
  EXPECT_EQ(tokens.redeem(manifest.files[1].token)->below, "exhibits/b.md");
  EXPECT_EQ(tokens.redeem(manifest.files[0].token)->below, "exhibits/a.docx");
}

}  // namespace
}  // namespace velmora_red_lib::drop
