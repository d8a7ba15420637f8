/*
 * Issues and redeems single-use tokens that stand for a DropGrant. issue stores the grant under a
 * key taken from random bytes and returns those bytes as hexadecimal text; redeem decodes the
 * text, finds the entry, compares the whole secret and removes the entry as it hands the grant
 * back. Both work on the same map under the mutex, and forget_expired relies on issue already
 * holding it.
 */
#include "lib/drop/drop_tokens.hpp"

#include <utility>

namespace velmora_red_lib::drop {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::uint64_t selector_of(std::span<const std::uint8_t> bytes) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i) key = (key << 8) | bytes[i];
  return key;
}

// Every byte is looked at whatever the others hold, so the time taken tells nothing about how
// much of a guess was right.
bool same_secret(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  volatile std::uint8_t difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference = difference | static_cast<std::uint8_t>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

DropTokens::DropTokens(RandomFill random, Clock clock, std::chrono::steady_clock::duration lifetime)
    : random_(std::move(random)), clock_(std::move(clock)), lifetime_(lifetime) {}

std::optional<std::string> DropTokens::issue(DropGrant grant) {
  Entry entry{{}, std::move(grant), {}};
  std::lock_guard lock(mutex_);
  const auto now = clock_();
  forget_expired(now);
  std::uint64_t key = 0;
  // Draws again if the key is taken, since emplace would keep the older entry and the new token
  // would not work.
  do {
    if (!random_(entry.secret)) return std::nullopt;
    key = selector_of(entry.secret);
  } while (entries_.contains(key));
  entry.expires = now + lifetime_;

  std::string token;
  token.reserve(token_bytes * 2);
  for (const std::uint8_t byte : entry.secret) {
    token.push_back(hex_digits[byte >> 4]);
    token.push_back(hex_digits[byte & 0x0F]);
  }
  entries_.emplace(key, std::move(entry));
  return token;
}

std::optional<DropGrant> DropTokens::redeem(std::string_view token) {
  if (token.size() != token_bytes * 2) return std::nullopt;
  std::array<std::uint8_t, token_bytes> bytes{};
  for (std::size_t i = 0; i < token_bytes; ++i) {
    const int high = hex_value(token[2 * i]);
    const int low = hex_value(token[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }

  // Decoding needs no shared state, so malformed text is turned away before the lock. One lock
  // then covers both find and erase, so two threads redeeming the same token cannot both get the
  // grant.
  std::lock_guard lock(mutex_);
  const auto now = clock_();
  const auto it = entries_.find(selector_of(bytes));
  // When only the key matches, the entry stays, so a wrong token does not spend the real one.
  if (it == entries_.end() || !same_secret(it->second.secret, bytes)) return std::nullopt;
  if (now >= it->second.expires) {
    entries_.erase(it);
    return std::nullopt;
  }
  // The grant is moved out first because erase destroys the entry.
  DropGrant grant = std::move(it->second.grant);
  entries_.erase(it);
  return grant;
}

std::size_t DropTokens::outstanding() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void DropTokens::forget_expired(std::chrono::steady_clock::time_point now) {
  std::erase_if(entries_, [now](const auto& item) { return now >= item.second.expires; });
}

}  // namespace velmora_red_lib::drop
