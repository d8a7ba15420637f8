#pragma once
// Page images made in the test: text drawn with Leptonica's built-in bitmap font, encoded in memory.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora_test {

enum class ImageFormat { png, jpeg, tiff };

/// A white page of `width` × `height` pixels with each line drawn below the one before,
/// encoded as `format`. No lines: a blank page.
std::vector<std::uint8_t> page_image(const std::vector<std::string>& lines, ImageFormat format = ImageFormat::png,
                                     int width = 1400, int height = 600);

/// A TIFF of several pages, page i holding the lines of `pages[i]`.
std::vector<std::uint8_t> multipage_tiff(const std::vector<std::vector<std::string>>& pages);

/// A PNG of `width` × `height` pixels of one bit each, all black, with every row really encoded: a
/// 20,000 × 20,000 page takes a few hundred kilobytes, decoded it takes gigabytes.
std::vector<std::uint8_t> blank_bitonal_png(int width, int height);

/// `image` (a PNG or a JPEG) with the width and height its header declares changed, the pixel data
/// left as it was.
std::vector<std::uint8_t> declaring_size(std::vector<std::uint8_t> image, int width, int height);

/// A TIFF of two one-bit pages: a small one, then a blank one of `width` × `height`.
std::vector<std::uint8_t> tiff_with_large_second_page(int width, int height);

}  // namespace velmora_test
