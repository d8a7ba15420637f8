// The redacted PDF writer: page pictures in, a new file out, checked with other programs' readers
// (qpdf, pdfimages, pdftotext, pdftoppm).

#include <gtest/gtest.h>

#include <leptonica/allheaders.h>

#include <array>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "lib/ocr/ocr_engine.hpp"
#include "lib/pdfout/image_encoding.hpp"
#include "lib/pdfout/pdf_upload.hpp"
#include "lib/pdfout/pdfout_service.hpp"
#include "lib/pdfout/redacted_pdf.hpp"
#include "lib/pdfout/text_layer.hpp"
#include "ocr_fixtures.hpp"
#include "test_support.hpp"

namespace velmora_red_lib::pdfout {
namespace {

using velmora_test::ImageFormat;
using velmora_test::page_image;
using namespace velmora_test;
namespace fs = std::filesystem;

// Runs a shell command; its standard output and exit status.
std::pair<std::string, int> run(const std::string& command) {
  std::string out;
  // Error output is dropped, so the text returned is purely what the tool prints as its answer.
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  // A status of -1 marks a pipe that could not be opened; the exit status of a finished command
  // lies between 0 and 255.
  if (pipe == nullptr) return {"", -1};
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  // pclose returns a wait status, from which the exit code still has to be extracted.
  const int status = pclose(pipe);
  return {out, WEXITSTATUS(status)};
}

// Takes ownership of `pix` and destroys it, so callers must not use or free the picture after the
// call.
std::vector<std::uint8_t> encode_png(Pix* pix) {
  l_uint8* data = nullptr;
  size_t size = 0;
  pixWriteMem(&data, &size, pix, IFF_PNG);
  std::vector<std::uint8_t> out(data, data + size);
  lept_free(data);
  pixDestroy(&pix);
  return out;
}

// A smooth grey ramp: a photograph as far as the encoder can tell.
std::vector<std::uint8_t> grey_photo(int w = 600, int h = 400) {
  // Grey follows x alone: in a width of 600, column 300 gets 127 and the last column 254.
  // Neighbouring pixels differ by one step at most, so the picture has grey everywhere and no
  // sharp edges.
  Pix* pix = pixCreate(w, h, 8);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixSetPixel(pix, x, y, static_cast<l_uint32>((x * 255) / w));
  return encode_png(pix);
}

std::vector<std::uint8_t> colour_photo(int w = 600, int h = 400) {
  Pix* pix = pixCreate(w, h, 32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      l_uint32 v = 0;
      // Red grows to the right, green grows downwards and blue stays at 128, so the channels
      // differ over nearly the whole picture and it cannot pass for grey.
      composeRGBPixel((x * 255) / w, (y * 255) / h, 128, &v);
      pixSetPixel(pix, x, y, v);
    }
  return encode_png(pix);
}

const std::vector<std::string> ledger_lines = {"Quarterly ledger reconciled before the Friday deadline",
                                               "Invoices matched against every delivery note"};

// The file lives in the test's temporary folder, so `dir` must outlast every use of the returned
// path.
fs::path save(const TempDir& dir, const std::vector<std::uint8_t>& bytes, const std::string& name = "out.pdf") {
  const fs::path path = dir / name;
  write_file(path, std::string(bytes.begin(), bytes.end()));
  return path;
}

// Moves on by one character after a match, so overlapping occurrences count separately.
std::size_t count_of(const std::string& haystack, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

// What an uncompressed, object-stream-free rewrite of the file holds, as qpdf writes it.
std::string qdf_of(const fs::path& pdf, const TempDir& dir) {
  // With streams uncompressed and objects written out singly, dictionary keys can be found by
  // plain text search. If qpdf writes no file the result is empty, which the caller has to check
  // before trusting that a key is absent.
  const fs::path qdf = dir / "qdf.pdf";
  run("qpdf --qdf --object-streams=disable " + pdf.string() + " " + qdf.string());
  return slurp(qdf).value_or("");
}

// `picture` is a plain function pointer, which a lambda without captures converts to. The image is
// drawn when the test runs and not when the cases are registered.
struct EncodingCase {
  const char* name;
  std::vector<std::uint8_t> (*picture)();
  PageEncoding encoding;
  const char* pdfimages_type;
};

class PageEncodings : public ::testing::TestWithParam<EncodingCase> {};

// An empty reader is passed, so no text layer is made and the page picture is examined by itself.
// The writer's own report of the encoding is checked against what pdfimages finds in the file.
TEST_P(PageEncodings, EachPageIsStoredAsItsLookCallsForAndTheFileIsSound) {
  const auto& c = GetParam();
  Result<RedactedPdf> pdf = write_redacted_pdf({PageImage{c.picture(), 200}}, {});
  ASSERT_TRUE(pdf) << pdf.error();
  ASSERT_EQ(pdf.value().encodings, std::vector<PageEncoding>{c.encoding});
  TempDir dir;
  const fs::path path = save(dir, pdf.value().bytes);
  // qpdf exits with 0 only if it has neither errors nor warnings to report.
  EXPECT_EQ(run("qpdf --check " + path.string()).second, 0);
  const std::string listing = run("pdfimages -list " + path.string()).first;
  EXPECT_NE(listing.find(c.pdfimages_type), std::string::npos) << listing;
}

// Grey and colour pages both list as "jpeg", so it is the `encodings` comparison that tells those
// two apart.
INSTANTIATE_TEST_SUITE_P(
    Looks, PageEncodings,
    ::testing::Values(EncodingCase{"text", [] { return page_image(ledger_lines); }, PageEncoding::bilevel_g4, "ccitt"},
                      EncodingCase{"grey", [] { return grey_photo(); }, PageEncoding::jpeg_gray, "jpeg"},
                      EncodingCase{"colour", [] { return colour_photo(); }, PageEncoding::jpeg_color, "jpeg"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RedactedPdf, HasOneRevisionFixedInformationAndNothingButPagesEvenWithItsTextLayer) {
  OcrEngine engine;
  // Refers to the engine above, which must live for as long as the writer may call this.
  const ReadWords read = [&](std::span<const std::uint8_t> image) { return engine.recognise(image); };
  Result<RedactedPdf> pdf =
      write_redacted_pdf({PageImage{page_image(ledger_lines), 200}, PageImage{grey_photo(), 200}}, read);
  ASSERT_TRUE(pdf) << pdf.error();
  TempDir dir;
  const fs::path path = save(dir, pdf.value().bytes);
  const std::string raw(pdf.value().bytes.begin(), pdf.value().bytes.end());
  // An incremental update appends a further end marker, so a single one means the file holds one
  // revision.
  EXPECT_EQ(count_of(raw, "%%EOF"), 1u);
  const std::string qdf = qdf_of(path, dir);
  ASSERT_FALSE(qdf.empty());
  // Keys that would carry history, metadata, attachments, scripts, forms or links. The space added
  // to each keeps a short key such as /AA from matching the start of a longer name.
  for (const char* key : {"/Prev", "/Metadata", "/EmbeddedFiles", "/JavaScript", "/OpenAction", "/AA", "/AcroForm",
                          "/Annots", "/Outlines", "/Names", "/XRefStm"})
    EXPECT_EQ(qdf.find(std::string(key) + " "), std::string::npos) << key;
  EXPECT_EQ(run("qpdf --check " + path.string()).second, 0);
  EXPECT_EQ(run("qpdf --show-npages " + path.string()).first, "2\n");
  const std::string info = run("pdfinfo " + path.string()).first;
  EXPECT_NE(info.find("Producer:        Velmora Redact"), std::string::npos) << info;
  EXPECT_EQ(info.find("CreationDate"), std::string::npos) << info;
  EXPECT_EQ(info.find("Author"), std::string::npos) << info;
}

// Looks for words one by one and not for whole lines, so the spacing and line breaks that
// pdftotext chooses do not matter.
TEST(RedactedPdf, TheSearchableLayerHoldsTheWordsReadOnThePicture) {
  OcrEngine engine;
  const ReadWords read = [&](std::span<const std::uint8_t> image) { return engine.recognise(image); };
  const std::vector<std::string> lines = {"Quarterly ledger reconciled", "before the Friday deadline",
                                          "Invoices matched against", "every delivery note"};
  Result<RedactedPdf> pdf = write_redacted_pdf({PageImage{page_image(lines), 300}}, read);
  ASSERT_TRUE(pdf) << pdf.error();
  TempDir dir;
  const std::string text = run("pdftotext " + save(dir, pdf.value().bytes).string() + " -").first;
  for (const char* word : {"Quarterly", "ledger", "reconciled", "Friday", "deadline", "Invoices", "delivery"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in: " << text;
}

TEST(RedactedPdf, WithoutTheLayerThereIsNoTextAtAll) {
  Result<RedactedPdf> pdf = write_redacted_pdf({PageImage{page_image(ledger_lines), 200}}, {});
  ASSERT_TRUE(pdf) << pdf.error();
  TempDir dir;
  const std::string text = run("pdftotext " + save(dir, pdf.value().bytes).string() + " -").first;
  // pdftotext ends a page with a form feed even when the page has no text, so blanks, newlines and
  // form feeds are ignored.
  EXPECT_EQ(text.find_first_not_of(" \n\f"), std::string::npos) << text;
}

// The page pictures come back as they went in: a render at the picture's resolution matches it.
TEST(RedactedPdf, APageRenderedAtItsResolutionMatchesThePictureItWasMadeFrom) {
  // At 200 dpi, 1400 × 600 pixels make a page of 7 × 3 inches, which rendered at 200 dpi must come
  // back as 1400 × 600.
  const std::vector<std::uint8_t> picture = page_image(ledger_lines, ImageFormat::png, 1400, 600);
  Result<RedactedPdf> pdf = write_redacted_pdf({PageImage{picture, 200}}, {});
  ASSERT_TRUE(pdf) << pdf.error();
  TempDir dir;
  const fs::path path = save(dir, pdf.value().bytes);
  // With -singlefile the output is named render.png, without a page number.
  run("pdftoppm -r 200 -gray -png -singlefile " + path.string() + " " + (dir / "render").string());
  Pix* rendered = pixRead((dir / "render.png").string().c_str());
  ASSERT_NE(rendered, nullptr);
  Pix* original = pixReadMem(picture.data(), picture.size());
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(pixGetWidth(rendered), pixGetWidth(original));
  EXPECT_EQ(pixGetHeight(rendered), pixGetHeight(original));
  Pix* a = pixConvertTo1(original, 170);  // the ink threshold of a bilevel page
  Pix* b = pixConvertTo1(rendered, 128);
  // A renderer smooths edges: ink counts as kept when the other side has ink within a pixel of it.
  const auto strays = [](Pix* from, Pix* near) {
    // A 3 × 3 brick grows the ink by one pixel in each direction. Subtracting the grown picture
    // leaves the ink of `from` that has no counterpart nearby.
    Pix* grown = pixDilateBrick(nullptr, near, 3, 3);
    Pix* stray = pixSubtract(nullptr, from, grown);
    l_int32 n = 0;
    pixCountPixels(stray, &n, nullptr);
    pixDestroy(&grown);
    pixDestroy(&stray);
    return n;
  };
  l_int32 ink = 0;
  pixCountPixels(a, &ink, nullptr);
  // Without a fair amount of ink, two nearly blank pages would agree and the comparison would
  // prove nothing.
  EXPECT_GT(ink, 1000);
  // Both directions are needed: the first finds ink that was lost, the second ink that was added.
  // Together they must stay under half a percent, for example below 100 stray pixels in 20,000.
  const l_int32 differ = strays(a, b) + strays(b, a);
  EXPECT_LT(differ, ink / 200) << differ << " of " << ink;
  for (Pix* p : {rendered, original, a, b}) pixDestroy(&p);
}

TEST(RedactedPdf, FailsWithTheNumberOfThePageThatCannotBeRead) {
  const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  std::vector<std::uint8_t> cut = page_image(ledger_lines);
  // The first third of the PNG keeps its signature and header, so this page looks valid until its
  // pixel data is decoded. The junk has no image signature at all.
  cut.resize(cut.size() / 3);
  for (const auto& bad : {junk, cut}) {
    // The good page comes first, so the error has to name page 2, counted from 1.
    Result<RedactedPdf> pdf = write_redacted_pdf({PageImage{page_image(ledger_lines), 200}, PageImage{bad, 200}}, {});
    ASSERT_FALSE(pdf);
    // A search backwards from position 0 can match just at the start, so this tests the prefix and
    // leaves the reason after it open.
    EXPECT_EQ(pdf.error().rfind("pdf: page 2: ", 0), 0u) << pdf.error();
  }
  EXPECT_EQ(write_redacted_pdf({}, {}).error(), "pdf: there is no page to write");
}

// The first value is the share of grey away from edges, the second the share of colour. Enough
// colour decides for a colour JPEG even where there is hardly any grey; the exact thresholds are
// not fixed here.
TEST(ChooseEncoding, ByTheShareOfGreyAwayFromEdgesAndColour) {
  EXPECT_EQ(choose_encoding({0.001, 0.0}), PageEncoding::bilevel_g4);
  EXPECT_EQ(choose_encoding({0.30, 0.0}), PageEncoding::jpeg_gray);
  EXPECT_EQ(choose_encoding({0.001, 0.2}), PageEncoding::jpeg_color);
  EXPECT_EQ(choose_encoding({0.001, 0.0001}), PageEncoding::bilevel_g4);  // a coloured rim is not a colour page
}

// A dense page of smoothed text has much grey, all of it at the glyphs' edges: still a text page.
TEST(ChooseEncoding, ADensePageOfSmoothedTextIsBilevel) {
  std::vector<std::string> lines;
  for (int i = 0; i < 14; ++i) lines.push_back("ledger invoice delivery warehouse payment quarter");
  const std::vector<std::uint8_t> dense = page_image(lines, ImageFormat::png, 1400, 1900);
  Pix* pix = pixReadMem(dense.data(), dense.size());
  // Halving the pixels goes with 100 dpi below, the same paper size as the full picture at 200
  // dpi.
  Pix* smooth = pixScaleSmooth(pix, 0.5f, 0.5f);  // halved with averaging: every edge turns grey
  // encode_png destroys `smooth`, so the full-size picture is the one left to free.
  Result<RedactedPdf> pdf = write_redacted_pdf({PageImage{encode_png(smooth), 100}}, {});
  pixDestroy(&pix);
  ASSERT_TRUE(pdf) << pdf.error();
  EXPECT_EQ(pdf.value().encodings, std::vector<PageEncoding>{PageEncoding::bilevel_g4});
}

TEST(TextLayer, WordsAreInvisibleHexTextStretchedToTheirBoxes) {
  OcrPage page;
  page.width = 400;
  page.height = 200;
  page.words = {OcrWord{"Mai", 90, 100, 50, 160, 70, 0, 0}, OcrWord{"né", 90, 170, 50, 200, 70, 0, 0}};
  // At 200 dpi a pixel is 0.36 pt: the left edge at 100 px gives 36.00, and the box height of 20
  // px gives the 7.20 font size. "3 Tr" selects the mode that neither fills nor strokes glyphs, so
  // the text can be searched but not seen. Every character becomes four hex digits, M being 004D.
  const std::string ops = text_layer_operators(page, 200);
  EXPECT_NE(ops.find("3 Tr"), std::string::npos);
  EXPECT_NE(ops.find("<004D00610069> Tj"), std::string::npos) << ops;
  EXPECT_NE(ops.find("<006E00E9> Tj"), std::string::npos) << ops;
  // 60 px at 200 dpi is 21.6 pt; three glyphs of half an em at 7.2 pt make 10.8 pt: stretched 200 %.
  EXPECT_NE(ops.find("7.20 Tf 200.00 Tz 1 0 0 1 36.00"), std::string::npos) << ops;
  // A page without words yields no operators at all, not an empty text block.
  EXPECT_EQ(text_layer_operators(OcrPage{}, 200), "");
}

// A character beyond U+FFFF becomes a surrogate pair. A sequence cut off at the end and a byte
// that UTF-8 never uses each become one U+FFFD, so bad input is replaced and not dropped.
TEST(TextLayer, Utf16OfUtf8) {
  EXPECT_EQ(utf16_of("Zoë"), u"Zoë");
  EXPECT_EQ(utf16_of("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(utf16_of("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(utf16_of("\xFF"), u"\uFFFD");
}

TEST(PdfUpload, IssuesAPathForGoodArgumentsAndNamesTheBadOne) {
  // The source gives the same bytes each time, which is enough as a single path is issued; a
  // second good request would draw the same token again.
  SingleUseTokens<PdfUploadGrant> uploads([](std::span<std::uint8_t> b) { for (auto& x : b) x = 7; return true; },
                                          std::chrono::steady_clock::now, pdfout_upload_lifetime);
  const CommandReply good = issue_pdf_upload(uploads, {{"sizes", {10, 20}}, {"dpi", 200}, {"searchable", true}});
  ASSERT_TRUE(good.ok) << good.value.dump();
  EXPECT_EQ(good.value["path"].get<std::string>().rfind("/pdfout/", 0), 0u);
  struct Bad {
    nlohmann::json args;
    const char* names;
  };
  // Each case breaks one argument: no sizes, a size of zero or below, a resolution too low or
  // fractional, a missing flag. For arguments that are no object, `sizes` is the one named.
  for (const Bad& bad : std::vector<Bad>{
           {{{"sizes", nlohmann::json::array()}, {"dpi", 200}, {"searchable", false}}, "`sizes`"},
           {{{"sizes", {0}}, {"dpi", 200}, {"searchable", false}}, "`sizes`"},
           {{{"sizes", {-4}}, {"dpi", 200}, {"searchable", false}}, "`sizes`"},
           {{{"sizes", {4}}, {"dpi", 20}, {"searchable", false}}, "`dpi`"},
           {{{"sizes", {4}}, {"dpi", 200.5}, {"searchable", false}}, "`dpi`"},
           {{{"sizes", {4}}, {"dpi", 200}}, "`searchable`"},
           {nlohmann::json::array(), "`sizes`"},
       }) {
    const CommandReply reply = issue_pdf_upload(uploads, bad.args);
    EXPECT_FALSE(reply.ok) << bad.args.dump();
    EXPECT_NE(reply.value.get<std::string>().find(bad.names), std::string::npos) << reply.value.dump();
  }
  // Just the good request left a path; the refused ones left nothing to redeem.
  EXPECT_EQ(uploads.outstanding(), 1u);
}

TEST(PdfUpload, SplitsTheBodyByTheGrantsSizesAndRefusesABodyThatDisagrees) {
  // The sizes cut the body in order: 3 bytes for the first page, the next 2 for the second.
  // Resolution and searchability hold for the whole job.
  const PdfUploadGrant grant{{3, 2}, 150, true};
  Result<PdfJob> job = split_posted_pages(grant, {1, 2, 3, 4, 5});
  ASSERT_TRUE(job) << job.error();
  ASSERT_EQ(job.value().pages.size(), 2u);
  EXPECT_EQ(job.value().pages[0].encoded, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(job.value().pages[1].encoded, (std::vector<std::uint8_t>{4, 5}));
  EXPECT_EQ(job.value().pages[1].dpi, 150);
  EXPECT_TRUE(job.value().searchable);
  // A body of 4 bytes against 3 + 2 = 5 is refused outright, so no short last page is made from
  // it.
  EXPECT_EQ(split_posted_pages(grant, {1, 2, 3, 4}).error(), "pdf: the post carried 4 bytes where its pages make 5");
}

TEST(PdfOutService, WritesFilesInArrivalOrderOnItsOwnThread) {
  std::vector<std::size_t> seen;
  PdfOutService service([&](const PdfJob& job) -> Result<RedactedPdf> {
    // The number of pages serves as the job's identity, so `seen` records the order in which jobs
    // were written.
    seen.push_back(job.pages.size());
    // The middle job fails on purpose: its error must reach its own callback, and the third job
    // must still be written.
    if (job.pages.size() == 2) return fail(std::string("pdf: two"));
    return RedactedPdf{{'%', 'P'}, {}};
  });
  std::promise<void> last;
  std::vector<std::string> answers;
  for (std::size_t n : {1, 2, 3}) {
    PdfJob job;
    job.pages.resize(n);
    service.submit(std::move(job), [&, n](Result<RedactedPdf> r) {
      answers.push_back(r ? "ok" : r.error());
      // Set after the answer is stored. `seen` and `answers` have no lock, so the wait below is
      // what makes them complete and visible to the test thread; setting the promise earlier would
      // let it read too soon.
      if (n == 3) last.set_value();
    });
  }
  last.get_future().wait();
  EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(answers, (std::vector<std::string>{"ok", "pdf: two", "ok"}));
}

}  // namespace
}  // namespace velmora_red_lib::pdfout
