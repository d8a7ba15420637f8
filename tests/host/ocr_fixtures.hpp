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

}  // namespace velmora_test
