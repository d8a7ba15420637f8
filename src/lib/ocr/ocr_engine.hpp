#pragma once
// Tesseract behind a small seam: one engine, set up on first use and reused for every page.
// Not thread-safe: OcrService keeps it on one thread.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "lib/core/result.hpp"
#include "lib/ocr/ocr_page.hpp"

namespace velmora_red_lib {

/// The resolution assumed for an image that does not state its own.
inline constexpr int ocr_default_dpi = 300;
/// The most pixels a page image may declare. An A4 page at 600 dpi is 35 megapixels; a small file
/// can declare far more, and decoding it would take gigabytes, so the size is read from the image's
/// header and the image refused before it is decoded.
inline constexpr std::int64_t ocr_max_pixels = 100'000'000;

class OcrEngine {
public:
  OcrEngine();
  ~OcrEngine();
  OcrEngine(const OcrEngine&) = delete;
  OcrEngine& operator=(const OcrEngine&) = delete;

  /// Reads an encoded page image (PNG, JPEG, TIFF) held in memory; `page` picks the page of a
  /// multi-page TIFF (from 0; other images have only page 0). Nothing touches the disk but the
  /// language data read at set-up. Fails with one line of text, also for an image that declares more
  /// than `ocr_max_pixels` (before it is decoded).
  Result<OcrPage> recognise(std::span<const std::uint8_t> encoded, int page = 0);

  /// How many times the engine was set up (once, however many pages it reads).
  int initialisations() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora_red_lib
