#pragma once
// What the redacted PDF is made of: one picture per page, already redacted in the interface, and the
// form each picture takes inside the file.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora_red_lib::pdfout {

/// One page as the interface drew it: an encoded image (PNG or JPEG) at `dpi`.
struct PageImage {
  std::vector<std::uint8_t> encoded;
  int dpi = 200;
};

/// How a page picture is stored: text and line art as 1-bit CCITT G4, photos and grey pages as JPEG.
enum class PageEncoding { bilevel_g4, jpeg_gray, jpeg_color };

std::string to_string(PageEncoding encoding);

/// A page picture compressed for the file: the stream bytes and the image dictionary's values.
struct EncodedPage {
  PageEncoding encoding = PageEncoding::bilevel_g4;
  std::vector<std::uint8_t> data;
  int width = 0;   // pixels
  int height = 0;  // pixels
  int dpi = 200;
  bool black_is_1 = false;  // G4 only: how the coder's photometry reads
};

}  // namespace velmora_red_lib::pdfout
