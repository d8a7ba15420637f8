#pragma once
// The searchable layer: the words OCR read on the redacted page picture, written as invisible text
// (render mode 3) over the places they were read, in a font whose every glyph is half an em wide and
// stretched to the word's box, so a search or a selection lands on the word that is seen.

#include <string>

#include "lib/ocr/ocr_page.hpp"

namespace velmora_red_lib::pdfout {

/// The name the content streams use for the layer's font.
inline constexpr const char* text_layer_font = "/FV";

/// Content-stream operators for the words of `page` (read on its picture, in its pixels) at `dpi`;
/// empty when there is no word. Text is written as UTF-16 code units in hexadecimal.
std::string text_layer_operators(const OcrPage& page, int dpi);

/// UTF-16 code units of UTF-8 text; malformed bytes become U+FFFD.
std::u16string utf16_of(const std::string& utf8);

}  // namespace velmora_red_lib::pdfout
