#pragma once
// Single-use permits the host hands the page: a token is 32 random bytes (64 lower-case hexadecimal
// digits), compared in constant time, good for one use, and void once its lifetime has passed. Each
// token carries a grant, what it lets the page do. Thread-safe: tokens may be issued on one thread
// and redeemed on another.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace velmora_red_lib {

namespace detail {

inline constexpr std::size_t token_bytes = 32;
using TokenSecret = std::array<std::uint8_t, token_bytes>;

/// The secret as 64 lower-case hexadecimal digits.
std::string token_text(const TokenSecret& secret);
/// The secret of a token's text; none when it is not 64 lower-case hexadecimal digits.
std::optional<TokenSecret> token_secret(std::string_view text);
/// The first eight bytes, which find an entry but prove nothing.
std::uint64_t token_selector(const TokenSecret& secret);
/// Every byte is looked at whatever the others hold, so the time taken tells nothing about how
/// much of a guess was right.
bool same_secret(const TokenSecret& a, const TokenSecret& b);

}  // namespace detail

template <class Grant>
class SingleUseTokens {
public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  /// Fills the span with unpredictable bytes; false when the system could not.
  using RandomFill = std::function<bool(std::span<std::uint8_t>)>;

  SingleUseTokens(RandomFill random, Clock clock, std::chrono::steady_clock::duration lifetime)
      : random_(std::move(random)), clock_(std::move(clock)), lifetime_(lifetime) {}

  /// A fresh token for `grant`, or none when no random bytes could be had.
  std::optional<std::string> issue(Grant grant) {
    Entry entry{{}, std::move(grant), {}};
    std::lock_guard lock(mutex_);
    const auto now = clock_();
    forget_expired(now);
    std::uint64_t key = 0;
    do {
      if (!random_(entry.secret)) return std::nullopt;
      key = detail::token_selector(entry.secret);
    } while (entries_.contains(key));
    entry.expires = now + lifetime_;
    std::string token = detail::token_text(entry.secret);
    entries_.emplace(key, std::move(entry));
    return token;
  }

  /// The grant of a live token, which is spent by this call; none for a token that is unknown,
  /// malformed, already spent or expired.
  std::optional<Grant> redeem(std::string_view token) {
    const std::optional<detail::TokenSecret> secret = detail::token_secret(token);
    if (!secret) return std::nullopt;
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(detail::token_selector(*secret));
    if (it == entries_.end() || !detail::same_secret(it->second.secret, *secret)) return std::nullopt;
    if (clock_() >= it->second.expires) {
      entries_.erase(it);
      return std::nullopt;
    }
    Grant grant = std::move(it->second.grant);
    entries_.erase(it);
    return grant;
  }

  /// Tokens issued and neither spent nor known to be expired.
  std::size_t outstanding() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }

private:
  struct Entry {
    detail::TokenSecret secret;
    Grant grant;
    std::chrono::steady_clock::time_point expires;
  };
  void forget_expired(std::chrono::steady_clock::time_point now) {
    std::erase_if(entries_, [now](const auto& item) { return now >= item.second.expires; });
  }

  RandomFill random_;
  Clock clock_;
  std::chrono::steady_clock::duration lifetime_;
  mutable std::mutex mutex_;
  // Keyed by the token's first eight bytes, which only find the entry; the whole token must then
  // match in constant time.
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace velmora_red_lib
