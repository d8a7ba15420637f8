// Reading a dropped file again, later, under its token: only the file that was listed, reached
// below the folder it was dropped from, whatever was renamed or linked there since.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "lib/drop/drop_listing.hpp"
#include "lib/drop/drop_manifest.hpp"
#include "lib/drop/drop_tokens.hpp"
#include "platform/folder.hpp"
#include "platform/random.hpp"
#include "test_support.hpp"

namespace velmora_red_lib::drop {
namespace {

using velmora_test::TempDir;
using velmora_test::write_file;
namespace fs = std::filesystem;

// The whole of an open file, or none when a read fails.
std::optional<std::string> read_all(platform::OpenFile& file) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const auto count = file.read(buffer, sizeof buffer);
    // A failed read discards what was gathered so far, so a partly read file can never compare
    // equal to the expected bytes.
    if (!count) return std::nullopt;
    // A count of zero marks the end of the file, so an empty file gives an empty string rather
    // than none.
    if (count.value() == 0) return text;
    text.append(buffer, count.value());
  }
}

// --- what changed on disk between listing and fetching ----------------------------------------

struct Change {
  // Also becomes the test's name once other characters turn into underscores, so two rows must
  // still differ after that; GoogleTest rejects duplicate names.
  const char* what;
  std::string dropped;  // below the test folder
  // Names start at the dropped item itself: dropping "case" lists "case/brief.txt", while dropping
  // "case/brief.txt" lists plain "brief.txt".
  std::string fetched;  // the manifest name fetched afterwards
  // A plain function pointer, so the lambdas in the rows cannot capture; the test folder reaches
  // them as the argument.
  void (*make)(const fs::path& dir);
  std::optional<std::string> expected;  // the bytes served; none: refused
};

// Each row lists a drop, alters the disk, then redeems the token and opens the file. The "outside"
// tree repeats the names found below "case" with different text, so a wrongly served file shows in
// its bytes.
class AfterListing : public ::testing::TestWithParam<Change> {
protected:
  void SetUp() override {
    write_file(dir / "outside/exhibits/a.txt", "OUTSIDE");
    write_file(dir / "outside/brief.txt", "OUTSIDE");
    write_file(dir / "case/exhibits/a.txt", "listed");
    write_file(dir / "case/brief.txt", "listed");
  }
  TempDir dir;
};

TEST_P(AfterListing, ServesOnlyTheFileThatWasListed) {
  const Change& change = GetParam();
  DropTokens tokens(platform::fill_random);
  const DropManifest manifest = make_drop_manifest({(dir / change.dropped).string()}, tokens);
  tokens.hand_over(manifest.set);
  const auto entry = std::find_if(manifest.files.begin(), manifest.files.end(),
                                  [&](const ManifestEntry& e) { return e.name == change.fetched; });
  ASSERT_NE(entry, manifest.files.end()) << change.fetched << " was not listed";

  change.make(dir.path());

  // Redeeming has to succeed in the refused rows too: the token itself is still good, and the
  // refusal must come from open_granted.
  const auto grant = tokens.redeem(entry->token);
  ASSERT_TRUE(grant);
  auto opened = open_granted(*grant);
  if (!change.expected) {
    // read_all runs only when a file was opened after all, to show its bytes in the message; "?"
    // then means that reading it failed.
    EXPECT_FALSE(opened) << change.what << ": served " << (opened ? read_all(opened.value()).value_or("?") : "");
    return;
  }
  ASSERT_TRUE(opened) << change.what << ": " << opened.error();
  EXPECT_EQ(read_all(opened.value()), change.expected) << change.what;
}

void swap_folder_for_link(const fs::path& dir, const fs::path& folder) {
  // The listed file lives on under "moved-away", so a refusal is not simply due to the file being
  // gone.
  fs::rename(dir / folder, dir / "moved-away");
  // The link leads to the folder of the same last name below "outside": for "case/exhibits" that
  // is "outside/exhibits", whose a.txt the old path would now reach.
  fs::create_directory_symlink(dir / "outside" / folder.filename(), dir / folder);
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, AfterListing,
    ::testing::Values(
        Change{"nothing changed", "case", "case/exhibits/a.txt", [](const fs::path&) {}, "listed"},
        Change{"a folder inside the drop swapped for a link out of it", "case", "case/exhibits/a.txt",
               [](const fs::path& dir) { swap_folder_for_link(dir, "case/exhibits"); }, std::nullopt},
        Change{"the dropped folder itself swapped for a link", "case", "case/brief.txt",
               [](const fs::path& dir) {
                 // Done by hand because swap_folder_for_link would point at "outside/case", which
                 // does not exist; the path would then fail as missing instead of testing the
                 // link.
                 fs::rename(dir / "case", dir / "moved-away");
                 fs::create_directory_symlink(dir / "outside", dir / "case");
               },
               std::nullopt},
        Change{"the dropped folder swapped for a real folder holding the same names", "case", "case/brief.txt",
               [](const fs::path& dir) {
                 // After both renames the path holds real folders and a real file, so a check for
                 // links alone would let this one through.
                 fs::rename(dir / "case", dir / "moved-away");
                 fs::rename(dir / "outside", dir / "case");
               },
               std::nullopt},
        Change{"the file swapped for a link", "case", "case/brief.txt",
               [](const fs::path& dir) {
                 fs::remove(dir / "case/brief.txt");
                 fs::create_symlink(dir / "outside/brief.txt", dir / "case/brief.txt");
               },
               std::nullopt},
        Change{"the file renamed over by another of the same size", "case", "case/brief.txt",
               [](const fs::path& dir) {
                 // "OTHER!" and "listed" are both 6 bytes, so size cannot tell them apart; the
                 // refusal must rest on something else in the file's recorded identity.
                 write_file(dir / "case/other.txt", "OTHER!");
                 fs::rename(dir / "case/other.txt", dir / "case/brief.txt");
               },
               std::nullopt},
        Change{"a dropped file renamed over by another", "case/brief.txt", "brief.txt",
               [](const fs::path& dir) { fs::rename(dir / "outside/brief.txt", dir / "case/brief.txt"); }, std::nullopt},
        Change{"the file grown in place", "case", "case/brief.txt",
               [](const fs::path& dir) { write_file(dir / "case/brief.txt", "listed, then much longer"); },
               std::nullopt}),
    [](const auto& info) {
      std::string name = info.param.what;
      // The cast matters because std::isalnum is undefined for negative values, which a plain char
      // can hold.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// --- walking below a held folder --------------------------------------------------------------

class BelowAFolder : public ::testing::TestWithParam<platform::Walk> {
protected:
  void SetUp() override {
    write_file(dir / "held/sub/deep/file.txt", "inside");
    write_file(dir / "secret.txt", "outside");
    // This link stays inside the held folder, yet it must be refused like the ones that lead out:
    // no link is followed, wherever it points.
    fs::create_directory_symlink(dir / "held/sub", dir / "held/sub-link");
    fs::create_symlink(dir / "secret.txt", dir / "held/file-link");
    // Points back at the test folder, so "sub/up/secret.txt" would reach the outside file without
    // any ".." in the path.
    fs::create_directory_symlink(dir.path(), dir / "held/sub/up");
    held.emplace(std::move(platform::open_folder(dir / "held").value()));
  }
  TempDir dir;
  // Optional because the folder can only be opened once SetUp has built the tree. Declared after
  // dir, so it is destroyed first.
  std::optional<platform::OpenFolder> held;
};

// Runs once per way of walking, and both must agree on what is opened and what is refused.
TEST_P(BelowAFolder, OpensOnlyPlainPathsInsideIt) {
  auto inside = held->open_file_below("sub/deep/file.txt", GetParam());
  ASSERT_TRUE(inside) << inside.error().message();
  EXPECT_EQ(read_all(inside.value()), "inside");
  // The refused paths cover links in the middle and at the end, ".." at the start and further in,
  // an absolute path, an empty component, an empty path, a folder in place of a file, and a
  // missing file. "sub//deep/file.txt" is refused although the system itself would accept the
  // doubled slash.
  for (const char* refused : {"sub-link/deep/file.txt", "file-link", "sub/up/secret.txt", "../secret.txt",
                              "sub/../../secret.txt", "/etc/hostname", "sub//deep/file.txt", "", "sub/deep",
                              "sub/deep/missing.txt"}) {
    EXPECT_FALSE(held->open_file_below(refused, GetParam())) << refused;
  }
}

TEST_P(BelowAFolder, TheHeldFolderStaysWhereItWasWhenItsNameIsTaken) {
  // The held folder is now called "elsewhere", and the next line builds a new tree under the old
  // name. Reading "inside" proves that the lookup starts from the open folder and does not resolve
  // its path again.
  fs::rename(dir / "held", dir / "elsewhere");
  write_file(dir / "held/sub/deep/file.txt", "impostor");
  auto opened = held->open_file_below("sub/deep/file.txt", GetParam());
  ASSERT_TRUE(opened);
  EXPECT_EQ(read_all(opened.value()), "inside");
}

INSTANTIATE_TEST_SUITE_P(Walks, BelowAFolder, ::testing::Values(platform::Walk::kernel, platform::Walk::by_steps),
                         [](const auto& info) { return info.param == platform::Walk::kernel ? "kernel" : "by_steps"; });

// --- a large drop -----------------------------------------------------------------------------

TEST(LargeDrop, NoneOfAHundredThousandTokensExpiresBeforeThePageCouldTakeIt) {
  TempDir dir;
  constexpr int folders = 100, per_folder = 1000;
  for (int f = 0; f < folders; ++f) {
    const fs::path folder = dir / "drop" / ("f" + std::to_string(f));
    fs::create_directories(folder);
    for (int i = 0; i < per_folder; ++i) write_file(folder / (std::to_string(i) + ".txt"), "x");
  }
  // Every look at the clock takes a millisecond: listing and issuing the drop takes 100 s of
  // this clock, far past a lifetime of 60 s.
  std::chrono::steady_clock::time_point now{};
  // The lambda advances the shared clock and returns a copy of the new time, so the test can also
  // move the same clock by hand.
  DropTokens tokens(platform::fill_random, [&] { return now += std::chrono::milliseconds(1); }, std::chrono::seconds(60));
  const DropManifest manifest = make_drop_manifest({(dir / "drop").string()}, tokens);
  ASSERT_EQ(manifest.files.size(), static_cast<std::size_t>(folders * per_folder));
  EXPECT_TRUE(manifest.failures.empty());

  tokens.hand_over(manifest.set);
  // 30 s is within the 60 s lifetime, counted from the hand-over and not from when a token was
  // issued.
  now += std::chrono::seconds(30);  // the page takes a while before its first fetch
  std::size_t refused = 0;
  for (const ManifestEntry& entry : manifest.files) {
    // Each redeem looks at the clock too, so 100,000 of them take at least 100 s of it; the last
    // ones succeed only because every fetch renews the set. Counting keeps a failure to one
    // message.
    if (!tokens.redeem(entry.token)) ++refused;
  }
  EXPECT_EQ(refused, 0u);
  EXPECT_EQ(tokens.outstanding(), 0u);
}

}  // namespace
}  // namespace velmora_red_lib::drop
