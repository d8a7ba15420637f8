#pragma once
// Single-use permits to read one dropped file. The page learns a token per file from the drop's
// manifest and fetches the bytes from the app's own scheme with it; a token is 32 random bytes
// (64 lower-case hexadecimal digits), compared in constant time, good for one read, and void
// once its lifetime has passed. Thread-safe: tokens are issued off the window's thread and
// redeemed on it.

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

namespace velmora_red_lib::drop {

/// What a token lets the page read.
struct DropGrant {
  std::string path;
  std::uint64_t size;
};

class DropTokens {
public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  /// Fills the span with unpredictable bytes; false when the system could not.
  using RandomFill = std::function<bool(std::span<std::uint8_t>)>;

  /// Long enough for the page to fetch a large drop one file after another.
  static constexpr std::chrono::minutes default_lifetime{10};

  explicit DropTokens(RandomFill random, Clock clock = std::chrono::steady_clock::now,
                      std::chrono::steady_clock::duration lifetime = default_lifetime);

  /// A fresh token for `grant`, or none when no random bytes could be had.
  std::optional<std::string> issue(DropGrant grant);

  /// The grant of a live token, which is spent by this call; none for a token that is unknown,
  /// malformed, already spent or expired.
  std::optional<DropGrant> redeem(std::string_view token);

  /// Tokens issued and neither spent nor known to be expired.
  std::size_t outstanding() const;

private:
  static constexpr std::size_t token_bytes = 32;
  struct Entry {
    std::array<std::uint8_t, token_bytes> secret;
    DropGrant grant;
    std::chrono::steady_clock::time_point expires;
  };
  void forget_expired(std::chrono::steady_clock::time_point now);

  RandomFill random_;
  Clock clock_;
  std::chrono::steady_clock::duration lifetime_;
  mutable std::mutex mutex_;
  // Keyed by the token's first eight bytes, which only find the entry; the whole token must then
  // match in constant time.
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace velmora_red_lib::drop
