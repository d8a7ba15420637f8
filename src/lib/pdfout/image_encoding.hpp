#pragma once
// Page pictures decoded and compressed with Leptonica; the only file of the writer that speaks to it.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lib/core/result.hpp"
#include "lib/pdfout/page_image.hpp"

namespace velmora_red_lib::pdfout {

/// What a page picture holds, measured on its grey values.
struct PageLook {
  /// Pixels neither near black nor near white whose four neighbours are neither either: grey that is
  /// no smoothed edge of ink on paper, but shading or a picture.
  double flat_midtone_fraction = 0;
  double colour_fraction = 0;  // pixels whose channels differ visibly
};

/// The encoding a page gets from its look: a page of ink on paper (its only greys the edges of its
/// glyphs and lines) is bilevel, a page with colour is colour JPEG, anything else grey JPEG.
PageEncoding choose_encoding(const PageLook& look);

/// Decodes a PNG or JPEG page picture and compresses it in the encoding its look calls for.
/// Fails with one line of text.
Result<EncodedPage> encode_page(std::span<const std::uint8_t> encoded, int dpi);

/// `data` compressed for a FlateDecode stream; none when it could not be.
std::optional<std::vector<std::uint8_t>> flate_compress(std::string_view data);

/// The same, forcing `encoding`.
Result<EncodedPage> encode_page_as(std::span<const std::uint8_t> encoded, int dpi, PageEncoding encoding);

}  // namespace velmora_red_lib::pdfout
