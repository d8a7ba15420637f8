/*
 * Draws text into Leptonica images and encodes them in memory, so tests need no image files.
 * `draw_page` hands its caller an image to destroy, the Leptonica writers fill a buffer they
 * allocate, and `take` turns that buffer into a vector and frees it. A failed encoding throws,
 * after the image has been released.
 */
#include "ocr_fixtures.hpp"

#include <leptonica/allheaders.h>

#include <stdexcept>

namespace velmora_test {

namespace {

// A white 8-bit page with each line drawn below the one before, stated as 300 dpi.
Pix* draw_page(const std::vector<std::string>& lines, int width, int height) {
  L_BMF* font = bmfCreate(nullptr, 20);  // compiled-in glyphs: no font file read
  Pix* page = pixCreate(width, height, 8);
  // A new image starts as zeros, which is black at 8 bits, so it is set to white before the black
  // text is drawn.
  pixSetAll(page);
  // Lines go at 100, 180, 260 and so on.
  int y = 100;
  for (const auto& line : lines) {
    l_int32 overflow = 0;
    pixSetTextline(page, font, line.c_str(), 0x00000000, 60, y, nullptr, &overflow);
    y += 80;
  }
  pixSetResolution(page, 300, 300);
  bmfDestroy(&font);
  return page;
}

// Takes over `data`: the bytes are copied, then the buffer goes back to Leptonica's own allocator,
// so the caller must not use it again.
std::vector<std::uint8_t> take(l_uint8* data, size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  lept_free(data);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> page_image(const std::vector<std::string>& lines, ImageFormat format, int width,
                                     int height) {
  Pix* page = draw_page(lines, width, height);
  const l_int32 type = format == ImageFormat::png    ? IFF_PNG
                       : format == ImageFormat::jpeg ? IFF_JFIF_JPEG
                                                     : IFF_TIFF_ZIP;
  l_uint8* data = nullptr;
  size_t size = 0;
  const int failed = pixWriteMem(&data, &size, page, type);
  pixDestroy(&page);
  if (failed != 0) throw std::runtime_error("the test page could not be encoded");
  return take(data, size);
}

std::vector<std::uint8_t> multipage_tiff(const std::vector<std::vector<std::string>>& pages) {
  Pixa* pixa = pixaCreate(0);
  for (const auto& lines : pages) {
    Pix* gray = draw_page(lines, 1400, 400);
    // `L_INSERT` gives the new one-bit image to `pixa`, which frees it later, so only the gray
    // page is destroyed here. Values below 128 become black: text at 0 turns on, paper at 255
    // stays off.
    pixaAddPix(pixa, pixThresholdToBinary(gray, 128), L_INSERT);  // fax-like: one bit per pixel
    pixDestroy(&gray);
  }
  l_uint8* data = nullptr;
  size_t size = 0;
  const int failed = pixaWriteMemMultipageTiff(&data, &size, pixa);
  pixaDestroy(&pixa);
  if (failed != 0) throw std::runtime_error("the test TIFF could not be encoded");
  return take(data, size);
}

}  // namespace velmora_test
