/*
 * Checks text one UTF-8 sequence at a time: sequence_length judges the bytes at an offset,
 * first_invalid_utf8 stops where it answers 0, and lossy_utf8 puts in a replacement there and goes
 * on. Both loops advance by at least one byte per round, so they end.
 */
#include "lib/core/utf8.hpp"

namespace velmora_red_lib {
namespace {

// Length of the well-formed sequence starting at `i`, or 0 (RFC 3629: no overlongs, no surrogates).
std::size_t sequence_length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  const std::size_t left = s.size() - i;
  // The bounds check comes first, so a sequence cut off by the end of the text fails without a
  // read past it.
  const auto cont = [&](std::size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return i + k < s.size() && byte(i + k) >= lo && byte(i + k) <= hi;
  };
  if (b0 < 0x80) return 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) return left >= 2 && cont(1) ? 2 : 0;
  // Some lead bytes narrow the second byte: E0 80 80 would be overlong, ED A0 80 a surrogate, and
  // F4 90 80 80 lies above U+10FFFF.
  if (b0 == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  if (b0 == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  if (b0 >= 0xE1 && b0 <= 0xEF) return cont(1) && cont(2) ? 3 : 0;
  if (b0 == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (b0 >= 0xF1 && b0 <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  if (b0 == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  return 0;
}

}  // namespace

std::optional<std::size_t> first_invalid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = sequence_length(text, i);
    if (n == 0) return i;
    i += n;
  }
  return std::nullopt;
}

std::string lossy_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = sequence_length(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Skips a single byte, so the cut-off pair E2 82 becomes two replacement characters.
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string display_form(const std::filesystem::path& path) { return lossy_utf8(path.native()); }

}  // namespace velmora_red_lib
