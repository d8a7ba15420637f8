/*
 * Turns one encoded page picture into the stream bytes and values that a PDF image needs. The
 * picture passes a signature check, is decoded to plain pixels on white, is measured for colour
 * and grey, and is then converted and compressed as that measurement suggests; a caller may also
 * name the encoding and skip the measuring. Each function here that the header offers and that
 * calls into Leptonica silences its messages first, so failures reach the caller only as return
 * values.
 */
#include "lib/pdfout/image_encoding.hpp"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace velmora_red_lib::pdfout {
namespace {

// A text page drawn with smoothing has grey only along its glyphs' edges; past this share of grey
// away from any edge it holds shading or a picture, which a 1-bit page would ruin.
constexpr double most_flat_midtones_for_bilevel = 0.005;
// Both bounds are exclusive: a grey of 65 to 223 counts as a midtone.
constexpr int near_black = 64;
constexpr int near_white = 224;
// A few coloured pixels (a logo's rim, a coloured link) do not make a colour page.
constexpr double least_colour_for_colour = 0.002;
// Grey at or below this becomes ink on a bilevel page.
constexpr int ink_threshold = 170;
constexpr int jpeg_quality = 80;

// The message level is global to Leptonica and requests may come from several threads, so it is
// set exactly once.
void quiet_leptonica() {
  static std::once_flag once;
  std::call_once(once, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

// pixDestroy wants the pointer's address so that it can null it; here it nulls the by-value
// parameter, which is enough.
struct PixDeleter {
  void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

struct CidDeleter {
  void operator()(L_COMP_DATA* cid) const { l_CIDataDestroy(&cid); }
};
using CidPtr = std::unique_ptr<L_COMP_DATA, CidDeleter>;

// Sizes are compared first, so an empty or short span is refused without reading past its end.
// Other formats Leptonica could read stop here too.
bool known_image(std::span<const std::uint8_t> b) {
  static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
  return (b.size() >= sizeof png && std::equal(std::begin(png), std::end(png), b.begin())) ||
         (b.size() >= sizeof jpeg && std::equal(std::begin(jpeg), std::end(jpeg), b.begin()));
}

// Flattened on white: a transparent canvas is paper.
PixPtr decode(std::span<const std::uint8_t> encoded) {
  PixPtr pix(pixReadMem(encoded.data(), encoded.size()));
  if (!pix) return nullptr;
  // Palette indices are replaced by real grey or colour samples before anything looks at depth or
  // brightness. The conversion can fail, hence the null test on the next step.
  if (pixGetColormap(pix.get()) != nullptr) pix.reset(pixRemoveColormap(pix.get(), REMOVE_CMAP_BASED_ON_SRC));
  if (pix && pixGetDepth(pix.get()) == 32 && pixGetSpp(pix.get()) == 4) {
    // Leptonica keeps red in the top byte and alpha in the lowest, so this value is white.
    PixPtr flat(pixAlphaBlendUniform(pix.get(), 0xffffff00));
    pix = std::move(flat);
  }
  return pix;
}

// Samples the grey copy for flat midtones, and the original pixels for colour. A grey 128 between
// black and white neighbours is a smoothed edge and is not counted; a 128 surrounded by 128s is.
PageLook measure(Pix* pix) {
  PageLook look;
  PixPtr gray(pixConvertTo8(pix, 0));
  if (!gray) return look;
  const l_int32 w = pixGetWidth(gray.get());
  const l_int32 h = pixGetHeight(gray.get());
  const l_int32 wpl = pixGetWpl(gray.get());
  const l_uint32* data = pixGetData(gray.get());
  // Rows are padded to whole 32-bit words, so a row starts at y times the words per line, not y
  // times the width.
  const auto at = [&](l_int32 x, l_int32 y) { return static_cast<int>(GET_DATA_BYTE(data + static_cast<std::size_t>(y) * wpl, x)); };
  const auto mid = [](int v) { return v > near_black && v < near_white; };
  std::size_t flat = 0;
  // The outermost pixels lack a neighbour and are skipped; a picture under three pixels wide or
  // high counts none.
  for (l_int32 y = 1; y + 1 < h; ++y)
    for (l_int32 x = 1; x + 1 < w; ++x)
      if (mid(at(x, y)) && mid(at(x - 1, y)) && mid(at(x + 1, y)) && mid(at(x, y - 1)) && mid(at(x, y + 1))) ++flat;
  // The share is of all pixels, border included: 5000 flat ones in 1000 by 1000 give 0.005, still
  // within the bilevel limit.
  const double total = static_cast<double>(w) * h;
  look.flat_midtone_fraction = total > 0 ? static_cast<double>(flat) / total : 0;
  // Shallower pictures have no colour channels and keep a colour share of 0. Multiplying the two
  // fractions gives a share of the whole page: if 10% of the pixels are looked at and 5% of those
  // are coloured, the result is 0.005, enough for a colour page.
  if (pixGetDepth(pix) == 32) {
    l_float32 pixel_fraction = 0;
    l_float32 colour_fraction = 0;
    // Every pixel not near black or white is looked at; colour_fraction is the share of those that are coloured.
    if (pixColorFraction(pix, 20, 248, 30, 1, &pixel_fraction, &colour_fraction) == 0)
      look.colour_fraction = static_cast<double>(pixel_fraction) * colour_fraction;
  }
  return look;
}

Result<EncodedPage> compress(Pix* pix, int dpi, PageEncoding encoding) {
  PixPtr ready;
  l_int32 type = L_JPEG_ENCODE;
  switch (encoding) {
    case PageEncoding::bilevel_g4:
      ready.reset(pixConvertTo1(pix, ink_threshold));
      type = L_G4_ENCODE;
      break;
    case PageEncoding::jpeg_gray:
      ready.reset(pixConvertTo8(pix, 0));
      break;
    case PageEncoding::jpeg_color:
      ready.reset(pixConvertTo32(pix));
      break;
  }
  if (!ready) return fail(std::string("pdf: the page picture could not be converted for ") + to_string(encoding));
  pixSetResolution(ready.get(), dpi, dpi);
  L_COMP_DATA* raw = nullptr;
  // The quality applies to JPEG only; G4 is lossless and gets 0. On success the result belongs to
  // this function, and CidPtr takes it over at once.
  if (pixGenerateCIData(ready.get(), type, type == L_JPEG_ENCODE ? jpeg_quality : 0, 0, &raw) != 0 || raw == nullptr)
    return fail(std::string("pdf: the page picture could not be compressed as ") + to_string(encoding));
  CidPtr cid(raw);
  EncodedPage page;
  page.encoding = encoding;
  // The bytes are copied because the compressed data is freed with cid on return.
  page.data.assign(cid->datacomp, cid->datacomp + cid->nbytescomp);
  page.width = cid->w;
  page.height = cid->h;
  page.dpi = dpi;
  // image_entries turns this into /BlackIs1; if the two disagreed, the page would show inverted.
  page.black_is_1 = type == L_G4_ENCODE && cid->minisblack != 0;
  return page;
}

}  // namespace

// Colour is tested first, since thin coloured text has few flat midtones and would otherwise lose
// its colour as a 1-bit page. With colour at 0.001, a flat share of 0.004 gives G4 and 0.02 gives
// grey JPEG.
PageEncoding choose_encoding(const PageLook& look) {
  if (look.colour_fraction >= least_colour_for_colour) return PageEncoding::jpeg_color;
  if (look.flat_midtone_fraction <= most_flat_midtones_for_bilevel) return PageEncoding::bilevel_g4;
  return PageEncoding::jpeg_gray;
}

std::string to_string(PageEncoding encoding) {
  switch (encoding) {
    case PageEncoding::bilevel_g4: return "1-bit CCITT G4";
    case PageEncoding::jpeg_gray: return "grey JPEG";
    case PageEncoding::jpeg_color: return "colour JPEG";
  }
  return "unknown";
}

// The packed buffer comes from Leptonica's allocator and goes back through lept_free once copied.
// An empty optional lets write_pdf store the data uncompressed instead.
std::optional<std::vector<std::uint8_t>> flate_compress(std::string_view data) {
  quiet_leptonica();
  size_t size = 0;
  l_uint8* packed = zlibCompress(reinterpret_cast<const l_uint8*>(data.data()), data.size(), &size);
  if (packed == nullptr) return std::nullopt;
  std::vector<std::uint8_t> out(packed, packed + size);
  lept_free(packed);
  return out;
}

Result<EncodedPage> encode_page_as(std::span<const std::uint8_t> encoded, int dpi, PageEncoding encoding) {
  quiet_leptonica();
  if (!known_image(encoded)) return fail(std::string("pdf: a page picture is neither PNG nor JPEG"));
  PixPtr pix = decode(encoded);
  if (!pix) return fail(std::string("pdf: a page picture could not be decoded"));
  return compress(pix.get(), dpi, encoding);
}

// Measuring happens after flattening, so transparent areas count as white paper when the encoding
// is chosen.
Result<EncodedPage> encode_page(std::span<const std::uint8_t> encoded, int dpi) {
  quiet_leptonica();
  if (!known_image(encoded)) return fail(std::string("pdf: a page picture is neither PNG nor JPEG"));
  PixPtr pix = decode(encoded);
  if (!pix) return fail(std::string("pdf: a page picture could not be decoded"));
  return compress(pix.get(), dpi, choose_encoding(measure(pix.get())));
}

}  // namespace velmora_red_lib::pdfout
