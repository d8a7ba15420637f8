/*
 * Turns the words of an OCR page into PDF text operators, one string per word, placed and
 * stretched to fit its pixel box. Each word is first converted to UTF-16, and the number of code
 * units then sets both the hex string and the stretch. No state is kept between calls.
 */
#include "lib/pdfout/text_layer.hpp"

#include <cstdio>

namespace velmora_red_lib::pdfout {
namespace {

// The glyph advance of the layer's font, in thousandths of an em (its /DW).
constexpr double glyph_advance = 0.5;
// Where the baseline sits in a word's box, from its bottom, as a share of the box's height: enough
// for descenders, so a selection covers the letters rather than sitting under them.
constexpr double baseline_rise = 0.2;

void append_number(std::string& out, double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  out += buffer;
}

}  // namespace

std::u16string utf16_of(const std::string& utf8) {
  std::u16string out;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    char32_t c = s[i];
    std::size_t extra = 0;
    if (c < 0x80) extra = 0;
    else if ((c & 0xE0) == 0xC0) { c &= 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { c &= 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { c &= 0x07; extra = 3; }
    else { out.push_back(u'\uFFFD'); ++i; continue; }
    // Checked before any continuation byte is read, so a sequence cut off at the end never reads
    // past the text.
    bool good = i + extra < n;
    for (std::size_t k = 1; good && k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) good = false;
      else c = (c << 6) | (s[i + k] & 0x3F);
    }
    // Only the lead byte is skipped, so a valid character after it survives: E2 41 gives U+FFFD,
    // then "A".
    if (!good || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    i += extra + 1;
    // Surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string text_layer_operators(const OcrPage& page, int dpi) {
  std::string out;
  if (page.words.empty() || dpi <= 0) return out;
  const double to_points = 72.0 / dpi;
  const double page_height = page.height * to_points;
  out += "BT\n3 Tr\n";
  for (const OcrWord& word : page.words) {
    const std::u16string units = utf16_of(word.text);
    // Skipping empty boxes also keeps the size and natural width above zero for the division
    // below.
    if (units.empty() || word.right <= word.left || word.bottom <= word.top) continue;
    const double height = (word.bottom - word.top) * to_points;
    const double width = (word.right - word.left) * to_points;
    const double size = height;
    const double natural = units.size() * glyph_advance * size;
    // At 144 dpi, a four-unit word 100 by 40 pixels is 50 by 20 points; its natural width is 40,
    // so the stretch is 125 percent.
    const double stretch = natural > 0 ? 100.0 * width / natural : 100.0;
    const double x = word.left * to_points;
    // Pixels count down from the top, PDF points up from the bottom, hence the subtraction.
    const double y = page_height - word.bottom * to_points + baseline_rise * height;
    out += text_layer_font;
    out += ' ';
    append_number(out, size);
    out += " Tf ";
    append_number(out, stretch);
    out += " Tz 1 0 0 1 ";
    append_number(out, x);
    out += ' ';
    append_number(out, y);
    out += " Tm <";
    char hex[5];
    for (char16_t u : units) {
      std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(u));
      out += hex;
    }
    out += "> Tj\n";
  }
  out += "ET\n";
  return out;
}

}  // namespace velmora_red_lib::pdfout
