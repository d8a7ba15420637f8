// The page reader with the real engine: generated page images in, words out.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "lib/ocr/ocr_engine.hpp"
#include "lib/ocr/ocr_service.hpp"
#include "ocr_fixtures.hpp"
#include "test_support.hpp"

namespace velmora_red_lib {
namespace {

using velmora_test::ImageFormat;
using velmora_test::page_image;
namespace fs = std::filesystem;

const std::vector<std::string> two_lines = {"Margaret Hollis signed the lease", "for Quillon Freight Limited."};
// The full stop stays attached to "Limited.", as the engine is expected to split words at spaces
// and not at punctuation.
const std::vector<std::string> two_lines_words = {"Margaret", "Hollis", "signed",  "the",     "lease",
                                                  "for",      "Quillon", "Freight", "Limited."};

// Keeps the page's own order and drops nothing, so comparing the result with a list checks
// wording, count and reading order at once.
std::vector<std::string> texts(const OcrPage& page) {
  std::vector<std::string> out;
  for (const auto& w : page.words) out.push_back(w.text);
  return out;
}

class OcrEngineFormats : public ::testing::TestWithParam<ImageFormat> {};

// Runs once per encoding on the same drawn text, with the same expectations, so a decoder that
// changed the size or lost words shows up under that format's name. The 1400 and 600 are
// page_image's default width and height.
TEST_P(OcrEngineFormats, ReadsTheWordsOfAGeneratedPageWithBoxesLinesAndConfidences) {
  OcrEngine engine;
  const auto page = engine.recognise(page_image(two_lines, GetParam()));
  ASSERT_TRUE(page) << page.error();
  const auto& p = page.value();
  EXPECT_EQ(texts(p), two_lines_words);
  EXPECT_EQ(p.width, 1400);
  EXPECT_EQ(p.height, 600);

  // Each starts at the far end of a 0 to 100 scale, so the first word's confidence replaces both.
  // They end as the extremes that the page's mean is checked against.
  float lowest = 100, highest = 0;
  for (std::size_t i = 0; i < p.words.size(); ++i) {
    const auto& w = p.words[i];
    SCOPED_TRACE(w.text);
    EXPECT_EQ(w.line, i < 5 ? 0 : 1);
    EXPECT_LT(w.left, w.right);
    EXPECT_LT(w.top, w.bottom);
    EXPECT_GE(w.left, 0);
    EXPECT_LE(w.right, p.width);
    EXPECT_LE(w.bottom, p.height);
    EXPECT_GE(w.confidence, 80.0f);  // clean print reads with high confidence
    // Boxes are compared just within a line: the first word of the second line starts back at the
    // left margin and would fail against the end of the first line. The i > 0 test keeps words[i -
    // 1] in range.
    if (i > 0 && w.line == p.words[i - 1].line) EXPECT_GT(w.left, p.words[i - 1].right) << "boxes in reading order";
    lowest = std::min(lowest, w.confidence);
    highest = std::max(highest, w.confidence);
  }
  // Words of the second line lie below every word of the first.
  EXPECT_GT(p.words[5].top, p.words[0].bottom);
  // An average lies between its smallest and largest member however it is weighted, so these two
  // checks hold the mean to the words' range without fixing how it is computed.
  EXPECT_GE(p.mean_confidence, lowest);
  EXPECT_LE(p.mean_confidence, highest);
}

INSTANTIATE_TEST_SUITE_P(Encodings, OcrEngineFormats,
                         ::testing::Values(ImageFormat::png, ImageFormat::jpeg, ImageFormat::tiff),
                         [](const auto& info) {
                           // The returned text becomes part of the test's name, where GoogleTest
                           // accepts letters, digits and underscores.
                           switch (info.param) {
                             case ImageFormat::png: return std::string("png");
                             case ImageFormat::jpeg: return std::string("jpeg");
                             default: return std::string("tiff");
                           }
                         });

// With no words there is nothing to average: the mean must be exactly 0, which a division by a
// zero word count would not give, since NaN compares unequal. The page still succeeds and reports
// its size.
TEST(OcrEngine, BlankPageHasNoWordsAndNoConfidence) {
  OcrEngine engine;
  const auto page = engine.recognise(page_image({}));
  ASSERT_TRUE(page) << page.error();
  EXPECT_TRUE(page.value().words.empty());
  EXPECT_EQ(page.value().mean_confidence, 0.0f);
  EXPECT_EQ(page.value().width, 1400);
}

// One unreadable input with the exact error it must produce; `name` labels the trace when a case
// fails.
struct CorruptCase {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::string says;
  friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
};

// Builds the inputs from good images, so that each goes wrong at a chosen point: no bytes, an
// unknown signature, or a known signature followed by missing or altered data.
std::vector<CorruptCase> corrupt_cases() {
  const auto png = page_image(two_lines);
  const auto jpeg = page_image(two_lines, ImageFormat::jpeg);
  std::vector<std::uint8_t> scrambled = png;
  // A PNG's signature and IHDR chunk fill bytes 0 to 32. Starting at 40 leaves them intact, so the
  // file is still taken for a PNG of sensible size and fails in decoding; changing the signature
  // would give the "not a PNG" error instead.
  for (std::size_t i = 40; i < scrambled.size(); i += 3) scrambled[i] ^= 0x5A;
  return {
      {"empty", {}, "ocr: the page image is empty"},
      {"not_an_image", {'%', 'P', 'D', 'F', '-', '1', '.', '7', '\n', 0, 1, 2, 3, 4, 5, 6}, "ocr: not a PNG, JPEG or TIFF image"},
      {"truncated_png", std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2),
       "ocr: the PNG image is damaged and could not be decoded"},
      {"scrambled_png", scrambled, "ocr: the PNG image is damaged and could not be decoded"},
      {"jpeg_header_only", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 20),
       "ocr: the JPEG image is damaged and could not be decoded"},
  };
}

// One engine takes the bad images in turn and then a good one. A decoder state or error left over
// from a failure would spoil the final read.
TEST(OcrEngine, CorruptImagesFailWithAClearMessageAndTheEngineReadsOn) {
  OcrEngine engine;
  for (const auto& c : corrupt_cases()) {
    SCOPED_TRACE(c.name);
    const auto page = engine.recognise(c.bytes);
    // Stops here if a damaged image was read, because the next line asks for an error that a
    // success does not carry.
    ASSERT_FALSE(page);
    EXPECT_EQ(page.error(), c.says);
  }
  const auto after = engine.recognise(page_image(two_lines));
  ASSERT_TRUE(after) << after.error();
  EXPECT_EQ(texts(after.value()), two_lines_words);
}

// What an image declares in its header decides, before anything is decoded: a page past 100
// megapixels is refused with its size, whatever the format and whichever page of a TIFF it is.
TEST(OcrEngine, RefusesAPageImageDeclaringMoreThanItsPixelLimitBeforeDecodingIt) {
  OcrEngine engine;
  const auto png = page_image(two_lines);
  const auto jpeg = page_image(two_lines, ImageFormat::jpeg);
  // `page` counts from 0, as recognise() takes it.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> image;
    int page;
    std::string says;
  };
  // The first two cases pin the limit: 10,000 × 10,001 is 100,010,000 pixels and is refused for
  // its size, while 10,000 × 10,000 is exactly 100,000,000 and goes on to the decoder, which fails
  // because the pixel data still belongs to the small page. The TIFF's second page makes
  // 108,000,000.
  const std::vector<Case> cases = {
      {"png_just_past", velmora_test::declaring_size(png, 10'000, 10'001), 0,
       "ocr: the page image is too large to read (10000 × 10001)"},
      {"png_at_the_limit", velmora_test::declaring_size(png, 10'000, 10'000), 0,
       "ocr: the PNG image is damaged and could not be decoded"},
      {"jpeg", velmora_test::declaring_size(jpeg, 40'000, 30'000), 0,
       "ocr: the page image is too large to read (40000 × 30000)"},
      {"tiff_second_page", velmora_test::tiff_with_large_second_page(12'000, 9'000), 1,
       "ocr: the page image is too large to read (12000 × 9000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto page = engine.recognise(c.image, c.page);
    ASSERT_FALSE(page);
    EXPECT_EQ(page.error(), c.says);
  }
  // This covers the PNG at the limit too: its decoding fails before the engine is set up.
  EXPECT_EQ(engine.initialisations(), 0) << "nothing was read, so the engine was never set up";
  // The same TIFF read at page 0 succeeds, so the size check applies to the page asked for and a
  // large neighbour does not condemn the file.
  const auto small_first = engine.recognise(velmora_test::tiff_with_large_second_page(12'000, 9'000), 0);
  EXPECT_TRUE(small_first) << small_first.error();
}

// A 20,000 × 20,000 page in a file of a few hundred kilobytes: refused at once, the host's peak
// memory barely moved.
TEST(OcrEngine, APixelBombIsRefusedWithoutTakingTheMemoryItDeclares) {
  // Built before the peak is reset, so the memory its own encoding takes is not counted against
  // the engine.
  const auto bomb = velmora_test::blank_bitonal_png(20'000, 20'000);
  // Keeps the file far smaller than the memory limit checked below, so what is measured is
  // decoding and not the input.
  ASSERT_LT(bomb.size(), std::size_t{1} << 20);
  OcrEngine engine;
  const bool measured = velmora_test::reset_peak_resident();
  const auto before = velmora_test::peak_resident_bytes();
  const auto page = engine.recognise(bomb);
  const auto peak = velmora_test::peak_resident_bytes();
  // The readings are dereferenced next, so a system that cannot supply them must end the test
  // here.
  ASSERT_TRUE(measured && before && peak) << "the kernel keeps no peak to read back";
  std::printf("PNG of %zu bytes declaring 20000 × 20000: peak resident rise %.1f MiB\n", bomb.size(),
              (*peak - *before) / 1048576.0);
  // Even at one bit per pixel the page needs 2,500 × 20,000 = 50,000,000 bytes, more than the
  // 33,554,432 allowed, so unpacking it in its smallest form would already fail.
  EXPECT_LT(*peak - *before, std::int64_t{32} << 20);
  ASSERT_FALSE(page);
  EXPECT_EQ(page.error(), "ocr: the page image is too large to read (20000 × 20000)");
}

// Calls count pages from 0 and messages count from 1: asking for index 3 of three pages is
// answered with "no page 4". A PNG counts as an image of one page, so its index 1 is refused in
// the same words.
TEST(OcrEngine, ReadsEachPageOfAMultipageTiffAndRefusesAPageBeyondIt) {
  OcrEngine engine;
  const auto tiff = velmora_test::multipage_tiff({{"Page one for Ada Quist"}, {"Page two for Leeds"}, {"Page three ends"}});
  const std::vector<std::vector<std::string>> expected = {
      {"Page", "one", "for", "Ada", "Quist"}, {"Page", "two", "for", "Leeds"}, {"Page", "three", "ends"}};
  for (int i = 0; i < 3; ++i) {
    const auto page = engine.recognise(tiff, i);
    ASSERT_TRUE(page) << page.error();
    EXPECT_EQ(texts(page.value()), expected[i]) << "page " << i;
  }
  const auto beyond = engine.recognise(tiff, 3);
  ASSERT_FALSE(beyond);
  EXPECT_EQ(beyond.error(), "ocr: the image has no page 4 (it has 3)");
  const auto png_second = engine.recognise(page_image(two_lines), 1);
  ASSERT_FALSE(png_second);
  EXPECT_EQ(png_second.error(), "ocr: the image has no page 2 (it has 1)");
}

// Set-up is lazy and happens once: the count is 0 after construction and stays at 1 after three
// pages.
TEST(OcrEngine, IsSetUpOnceForEveryPage) {
  OcrEngine engine;
  EXPECT_EQ(engine.initialisations(), 0) << "set-up waits for the first page";
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(engine.recognise(page_image({"Page " + std::to_string(i + 1)})));
  EXPECT_EQ(engine.initialisations(), 1);
}

// Points both the working directory and TMPDIR at one empty folder, so a stray file lands there
// whichever way its path was formed.
TEST(OcrEngine, WritesNothingToTheWorkingOrTemporaryFolder) {
  velmora_test::TempDir dir;
  // The working directory belongs to the whole process, so it is kept here to be put back for the
  // tests that follow.
  const fs::path before = fs::current_path();
  velmora_test::ScopedEnv tmp("TMPDIR", dir.path().string());
  fs::current_path(dir.path());
  {
    // The inner scope destroys the engine before the folder is examined, so files written during
    // tear-down would be seen as well.
    OcrEngine engine;
    ASSERT_TRUE(engine.recognise(page_image(two_lines)));
    ASSERT_TRUE(engine.recognise(page_image(two_lines, ImageFormat::tiff)));
    // A PNG signature with almost nothing after it takes the failing path, which must leave no
    // file behind either.
    ASSERT_FALSE(engine.recognise(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}));
  }
  fs::current_path(before);
  EXPECT_TRUE(fs::is_empty(dir.path())) << "a file appeared in " << dir.path();
}

TEST(OcrService, ServesPagesFromManyThreadsWithOneEngine) {
  OcrService service;
  std::vector<std::promise<Result<OcrPage>>> answers(3);
  std::vector<std::thread> senders;
  for (int i = 0; i < 3; ++i) {
    // `i` is captured by value because the loop changes it while the thread may still be starting.
    senders.emplace_back([&, i] {
      service.submit(page_image({"Invoice " + std::to_string(100 + i) + " for Ada Quist"}),
                     [&answers, i](Result<OcrPage> page) { answers[i].set_value(std::move(page)); });
    });
  }
  for (auto& t : senders) t.join();
  for (int i = 0; i < 3; ++i) {
    // The wait is bounded, so a reply that never comes fails the test instead of hanging it.
    auto future = answers[i].get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const auto page = future.get();
    ASSERT_TRUE(page) << page.error();
    // The number ties a reply to its sender: slot 1 must hold "Invoice 101", so replies handed to
    // the wrong callback would be caught.
    EXPECT_EQ(texts(page.value()), (std::vector<std::string>{"Invoice", std::to_string(100 + i), "for", "Ada", "Quist"}));
  }
}

}  // namespace
}  // namespace velmora_red_lib
