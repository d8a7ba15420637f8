#pragma once
// Page pictures decoded and compressed with Leptonica; the only file of the writer that speaks to it.

#include <cstdint>
#include <span>

#include "lib/core/result.hpp"
#include "lib/pdfout/page_image.hpp"

namespace velmora_red_lib::pdfout {

/// What a page picture holds, measured on its grey values.
struct PageLook {
  double midtone_fraction = 0;  // pixels neither near black nor near white
  double colour_fraction = 0;   // pixels whose channels differ visibly
};

/// The encoding a page gets from its look: a page that is all ink and paper is bilevel, a page
/// with colour is colour JPEG, anything else grey JPEG.
PageEncoding choose_encoding(const PageLook& look);

/// Decodes a PNG or JPEG page picture and compresses it in the encoding its look calls for.
/// Fails with one line of text.
Result<EncodedPage> encode_page(std::span<const std::uint8_t> encoded, int dpi);

/// The same, forcing `encoding`.
Result<EncodedPage> encode_page_as(std::span<const std::uint8_t> encoded, int dpi, PageEncoding encoding);

}  // namespace velmora_red_lib::pdfout
