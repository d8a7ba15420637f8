#include "ocr_fixtures.hpp"

#include <leptonica/allheaders.h>

#include <stdexcept>

namespace velmora_test {

std::vector<std::uint8_t> page_image(const std::vector<std::string>& lines, ImageFormat format, int width,
                                     int height) {
  L_BMF* font = bmfCreate(nullptr, 20);  // compiled-in glyphs: no font file read
  Pix* page = pixCreate(width, height, 8);
  pixSetAll(page);  // white
  int y = 100;
  for (const auto& line : lines) {
    l_int32 overflow = 0;
    pixSetTextline(page, font, line.c_str(), 0x00000000, 60, y, nullptr, &overflow);
    y += 80;
  }
  pixSetResolution(page, 300, 300);
  const l_int32 type = format == ImageFormat::png    ? IFF_PNG
                       : format == ImageFormat::jpeg ? IFF_JFIF_JPEG
                                                     : IFF_TIFF_ZIP;
  l_uint8* data = nullptr;
  size_t size = 0;
  const int failed = pixWriteMem(&data, &size, page, type);
  pixDestroy(&page);
  bmfDestroy(&font);
  if (failed != 0) throw std::runtime_error("the test page could not be encoded");
  std::vector<std::uint8_t> bytes(data, data + size);
  lept_free(data);
  return bytes;
}

}  // namespace velmora_test
