/*
 * Converts a token between raw bytes and hexadecimal text, and supplies the lookup key and the
 * comparison for SingleUseTokens. There, issue uses token_selector and token_text, while redeem
 * uses token_secret, token_selector and then same_secret.
 */
#include "lib/core/single_use_tokens.hpp"

namespace velmora_red_lib::detail {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

// Upper-case digits give -1, so each secret has one accepted spelling.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string token_text(const TokenSecret& secret) {
  std::string text;
  text.reserve(token_bytes * 2);
  for (const std::uint8_t byte : secret) {
    text.push_back(hex_digits[byte >> 4]);
    text.push_back(hex_digits[byte & 0x0F]);
  }
  return text;
}

std::optional<TokenSecret> token_secret(std::string_view text) {
  if (text.size() != token_bytes * 2) return std::nullopt;
  TokenSecret secret{};
  for (std::size_t i = 0; i < token_bytes; ++i) {
    const int high = hex_value(text[2 * i]);
    const int low = hex_value(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "a7" gives 10 * 16 + 7 = 167.
    secret[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return secret;
}

std::uint64_t token_selector(const TokenSecret& secret) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i) key = (key << 8) | secret[i];
  return key;
}

bool same_secret(const TokenSecret& a, const TokenSecret& b) {
  // volatile forces each update of the running difference to be carried out, so the loop cannot be
  // shortened to an early exit.
  volatile std::uint8_t difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference = difference | static_cast<std::uint8_t>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace velmora_red_lib::detail
