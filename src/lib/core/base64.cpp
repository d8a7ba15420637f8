/*
 * Decodes base64 through a 256-entry table built at compile time, collecting six bits per
 * character and emitting a byte whenever eight are held.
 */
#include "lib/core/base64.hpp"

#include <array>

namespace velmora_red_lib {
namespace {

constexpr std::array<std::int8_t, 256> make_table() {
  std::array<std::int8_t, 256> table{};
  // -1 marks a byte outside the alphabet; a leftover zero would read as "A".
  for (auto& v : table) v = -1;
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto table = make_table();

}  // namespace

std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  std::size_t end = text.size();
  int padding = 0;
  while (end > 0 && text[end - 1] == '=' && padding < 2) {
    --end;
    ++padding;
  }
  // One leftover character holds only 6 bits: no whole byte, so the text was cut.
  if (end % 4 == 1) return std::nullopt;
  // Padding may be missing, but when present it must complete a group of four: "QQ==" passes,
  // "QQ=" does not.
  if (padding > 0 && (end + padding) % 4 != 0) return std::nullopt;

  std::vector<std::uint8_t> out;
  out.reserve(end / 4 * 3 + 2);
  std::uint32_t bits = 0;
  int held = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const std::int8_t v = table[static_cast<unsigned char>(text[i])];
    if (v < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    held += 6;
    if (held >= 8) {
      held -= 8;
      // In "QUI=", Q and U bring 12 bits, so 4 stay held and the byte is 0x41; the cast drops
      // older bits.
      out.push_back(static_cast<std::uint8_t>(bits >> held));
    }
  }
  return out;
}

}  // namespace velmora_red_lib
