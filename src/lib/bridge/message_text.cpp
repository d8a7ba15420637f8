/*
 * Makes a page message valid UTF-8 in one walk over its text, followed by a pass through
 * lossy_utf8 for other malformed bytes. Surrogates are looked for in two forms, as escapes and as
 * raw bytes, and a pair counts only when both halves have the same form; a mixed pair becomes two
 * replacements.
 */
#include "lib/bridge/message_text.hpp"

#include <algorithm>
#include <optional>

#include "lib/core/utf8.hpp"

namespace velmora_red_lib {
namespace {

// Each form is replaced in kind: an escape by an escape, raw bytes by raw bytes.
constexpr std::string_view replacement_escape = "\\ufffd";
constexpr std::string_view replacement_bytes = "\xEF\xBF\xBD";

bool is_high(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code unit of a "\uXXXX" escape starting at `at`, or none.
std::optional<unsigned> escaped_unit(std::string_view s, std::size_t at) {
  if (at + 6 > s.size() || s[at] != '\\' || s[at + 1] != 'u') return std::nullopt;
  unsigned unit = 0;
  for (std::size_t k = at + 2; k < at + 6; ++k) {
    const char c = s[k];
    unit <<= 4;
    if (c >= '0' && c <= '9') unit |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') unit |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') unit |= static_cast<unsigned>(c - 'A' + 10);
    else return std::nullopt;
  }
  return unit;
}

// The surrogate written as three bytes (ED A0..BF 80..BF) starting at `at`, or none.
std::optional<unsigned> encoded_surrogate(std::string_view s, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  if (at + 3 > s.size() || byte(at) != 0xED || byte(at + 1) < 0xA0 || byte(at + 1) > 0xBF || byte(at + 2) < 0x80 ||
      byte(at + 2) > 0xBF)
    return std::nullopt;
  // ED A0 80 gives 0xD000 | (0x20 << 6) | 0, which is 0xD800.
  return 0xD000u | ((byte(at + 1) & 0x3Fu) << 6) | (byte(at + 2) & 0x3Fu);
}

// Writes the four-byte form only, so the code point must lie from 0x10000 to 0x10FFFF, as
// surrogate pairs do.
void append_utf8(std::string& out, unsigned code_point) {
  out += static_cast<char>(0xF0 | (code_point >> 18));
  out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
  out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (code_point & 0x3F));
}

}  // namespace

std::string with_lone_surrogates_replaced(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size();) {
    if (json[i] == '\\') {
      const std::optional<unsigned> unit = escaped_unit(json, i);
      if (unit && is_high(*unit)) {
        // May start past the end of the text; escaped_unit checks the length first and then
        // answers none.
        const std::optional<unsigned> next = escaped_unit(json, i + 6);
        if (next && is_low(*next)) {
          out.append(json.substr(i, 12));
          i += 12;
        } else {
          out.append(replacement_escape);
          i += 6;
        }
      } else if (unit && is_low(*unit)) {
        out.append(replacement_escape);
        i += 6;
      } else {
        // Any other escape, "\\" among them, is copied whole, so its second character is never read as the start of one.
        out.append(json.substr(i, std::min<std::size_t>(unit ? 6 : 2, json.size() - i)));
        i += unit ? 6 : 2;
      }
      continue;
    }
    if (const std::optional<unsigned> unit = encoded_surrogate(json, i)) {
      const std::optional<unsigned> next = is_high(*unit) ? encoded_surrogate(json, i + 3) : std::nullopt;
      if (next && is_low(*next)) {
        // For D83D and DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600, so six bytes become four.
        append_utf8(out, 0x10000 + ((*unit - 0xD800) << 10) + (*next - 0xDC00));
        i += 6;
      } else {
        out.append(replacement_bytes);
        i += 3;
      }
      continue;
    }
    out += json[i];
    ++i;
  }
  return lossy_utf8(out);
}

}  // namespace velmora_red_lib
