// The only file that speaks to Tesseract and Leptonica.

#include "lib/ocr/ocr_engine.hpp"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <mutex>
#include <optional>
#include <utility>

namespace velmora_red_lib {
namespace {

// Resolutions below this are what cameras and screenshots claim by default, not a scan's.
constexpr int least_believable_dpi = 100;

// Leptonica reports bad input on stderr as well as in its return value; the return value is enough.
void quiet_leptonica() {
  static std::once_flag once;
  std::call_once(once, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

struct PixDeleter {
  void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

bool blank(const char* text) {
  for (const char* c = text; *c != '\0'; ++c)
    if (!std::isspace(static_cast<unsigned char>(*c))) return false;
  return true;
}

// The encodings a scan comes in, told by their first bytes; anything else is refused before
// a decoder sees it.
std::string_view image_kind(std::span<const std::uint8_t> b) {
  const auto starts = [&](std::initializer_list<std::uint8_t> magic) {
    return b.size() >= magic.size() && std::equal(magic.begin(), magic.end(), b.begin());
  };
  if (starts({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return "PNG";
  if (starts({0xFF, 0xD8, 0xFF})) return "JPEG";
  if (starts({'I', 'I', 42, 0}) || starts({'M', 'M', 0, 42})) return "TIFF";
  return {};
}

// Pages of a TIFF, read from its chain of image directories in memory (never from a file).
int tiff_pages(std::span<const std::uint8_t> encoded) {
  FILE* stream = fmemopen(const_cast<std::uint8_t*>(encoded.data()), encoded.size(), "rb");
  if (stream == nullptr) return 1;
  l_int32 count = 1;
  if (tiffGetCount(stream, &count) != 0 || count < 1) count = 1;
  std::fclose(stream);
  return count;
}

// The width and height page `page_index` declares in its header, read without decoding it; none
// when the header cannot be read (the decoder then says the image is damaged).
std::optional<std::pair<std::int64_t, std::int64_t>> declared_size(std::span<const std::uint8_t> b,
                                                                   std::string_view kind, int page_index) {
  l_int32 w = 0, h = 0, bps = 0, spp = 0, res = 0, cmap = 0, format = 0;
  const bool read = kind == "TIFF"
                        ? readHeaderMemTiff(b.data(), b.size(), page_index, &w, &h, &bps, &spp, &res, &cmap, &format) == 0
                        : pixReadHeaderMem(b.data(), b.size(), &format, &w, &h, &bps, &spp, &cmap) == 0;
  if (!read || w <= 0 || h <= 0) return std::nullopt;
  return std::pair<std::int64_t, std::int64_t>{w, h};
}

}  // namespace

struct OcrEngine::Impl {
  tesseract::TessBaseAPI api;
  bool ready = false;
  int initialisations = 0;
  std::string init_error;

  bool ensure_ready() {
    if (ready) return true;
    if (!init_error.empty()) return false;
    ++initialisations;
    // Tesseract's progress notes go nowhere; nothing about a page is written anywhere.
    api.SetVariable("debug_file", "/dev/null");
    if (api.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0) {
      init_error = "the English recognition data could not be loaded (is tesseract-ocr-eng installed?)";
      return false;
    }
    api.SetVariable("debug_file", "/dev/null");
    api.SetPageSegMode(tesseract::PSM_AUTO);
    ready = true;
    return true;
  }
};

OcrEngine::OcrEngine() : impl_(std::make_unique<Impl>()) { quiet_leptonica(); }
OcrEngine::~OcrEngine() {
  if (impl_->ready) impl_->api.End();
}

int OcrEngine::initialisations() const { return impl_->initialisations; }

Result<OcrPage> OcrEngine::recognise(std::span<const std::uint8_t> encoded, int page_index) {
  if (encoded.empty()) return fail(std::string("ocr: the page image is empty"));
  const std::string_view kind = image_kind(encoded);
  if (kind.empty()) return fail(std::string("ocr: not a PNG, JPEG or TIFF image"));
  const int pages = kind == "TIFF" ? tiff_pages(encoded) : 1;
  if (page_index < 0 || page_index >= pages) {
    return fail("ocr: the image has no page " + std::to_string(page_index + 1) + " (it has " + std::to_string(pages) + ")");
  }
  if (const auto size = declared_size(encoded, kind, page_index);
      size && size->first * size->second > ocr_max_pixels) {
    return fail("ocr: the page image is too large to read (" + std::to_string(size->first) + " × " +
                std::to_string(size->second) + ")");
  }
  PixPtr pix(kind == "TIFF" ? pixReadMemTiff(encoded.data(), encoded.size(), page_index)
                            : pixReadMem(encoded.data(), encoded.size()));
  if (!pix) return fail("ocr: the " + std::string(kind) + " image is damaged and could not be decoded");

  if (!impl_->ensure_ready()) return fail("ocr: " + impl_->init_error);
  auto& api = impl_->api;

  OcrPage page;
  page.width = static_cast<int>(pixGetWidth(pix.get()));
  page.height = static_cast<int>(pixGetHeight(pix.get()));
  api.SetImage(pix.get());
  const int dpi = static_cast<int>(pixGetXRes(pix.get()));
  api.SetSourceResolution(dpi >= least_believable_dpi ? dpi : ocr_default_dpi);
  if (api.Recognize(nullptr) != 0) {
    api.Clear();
    return fail(std::string("ocr: recognition failed on this page"));
  }

  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  double confidence_sum = 0;
  int line = -1, para = -1;
  if (it) {
    do {
      if (it->IsAtBeginningOf(tesseract::RIL_PARA)) ++para;
      if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) ++line;
      std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
      if (!text || blank(text.get())) continue;
      int left = 0, top = 0, right = 0, bottom = 0;
      it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom);
      const float confidence = it->Confidence(tesseract::RIL_WORD);
      page.words.push_back({text.get(), confidence, left, top, right, bottom, line < 0 ? 0 : line, para < 0 ? 0 : para});
      confidence_sum += confidence;
    } while (it->Next(tesseract::RIL_WORD));
  }
  it.reset();
  api.Clear();
  if (!page.words.empty()) page.mean_confidence = static_cast<float>(confidence_sum / page.words.size());
  return page;
}

}  // namespace velmora_red_lib
