#pragma once
// Single-use permits to read one dropped file. The page learns a token per file from the drop's
// manifest and fetches the bytes from the app's own scheme with it.
//
// A drop's tokens live and die as one set:
//
//   listing ──hand_over──▶ handed over ──(every token spent)──▶ gone
//   (no clock)              │  each fetch keeps the set for another lifetime
//                           └──(a lifetime with no fetch)──▶ expired: every token left is void
//
// The clock starts when the page takes the manifest, not while the host is still listing, so a
// drop that takes long to list loses nothing. Expiry is swept lazily from a queue ordered by
// deadline: issuing a token costs the same whatever else is outstanding. Thread-safe: tokens are
// issued on the listing thread and redeemed on the window's.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lib/core/single_use_tokens.hpp"
#include "platform/file.hpp"
#include "platform/folder.hpp"

namespace velmora_red_lib::drop {

/// What a token lets the page read: one file below a folder held open since the drop was listed,
/// and only while it is still the file that was listed.
struct DropGrant {
  std::shared_ptr<const platform::OpenFolder> base;  // the folder the item was dropped from
  std::string below;                                 // "case/minutes/june.txt"
  platform::FileIdentity listed;
};

class DropTokens {
public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using RandomFill = std::function<bool(std::span<std::uint8_t>)>;
  using SetId = std::uint64_t;

  /// How long a handed-over drop waits for the page's next fetch.
  static constexpr std::chrono::minutes default_lifetime{10};

  explicit DropTokens(RandomFill random, Clock clock = std::chrono::steady_clock::now,
                      std::chrono::steady_clock::duration lifetime = default_lifetime);

  /// A new, empty set for one drop; its tokens do not expire before it is handed over.
  SetId open_set();
  /// A fresh token in `set` for `grant`; none when no random bytes could be had or the set is gone.
  std::optional<std::string> issue(SetId set, DropGrant grant);
  /// The page has the set's manifest: its lifetime starts now.
  void hand_over(SetId set);
  /// The grant of a live token, which is spent by this call; none for a token that is unknown,
  /// malformed, already spent or expired.
  std::optional<DropGrant> redeem(std::string_view token);
  /// Tokens issued and neither spent nor known to be expired.
  std::size_t outstanding() const;

private:
  using TimePoint = std::chrono::steady_clock::time_point;
  struct Entry {
    detail::TokenSecret secret;
    DropGrant grant;
    SetId set;
  };
  struct Set {
    std::vector<std::uint64_t> keys;  // every token issued in the set, spent or not
    std::size_t live = 0;
    std::optional<TimePoint> deadline;  // none until handed over
  };
  struct Due {
    TimePoint when;
    SetId set;
    bool operator>(const Due& other) const { return when > other.when; }
  };

  void sweep(TimePoint now);
  void expire(SetId set);
  void spend(std::unordered_map<std::uint64_t, Entry>::iterator entry);

  RandomFill random_;
  Clock clock_;
  std::chrono::steady_clock::duration lifetime_;
  mutable std::mutex mutex_;
  SetId next_set_ = 1;
  std::unordered_map<std::uint64_t, Entry> entries_;  // by the token's first eight bytes
  std::unordered_map<SetId, Set> sets_;
  // A set's entry may be older than its deadline (a fetch moved it on): it is then queued again.
  std::priority_queue<Due, std::vector<Due>, std::greater<Due>> due_;
};

/// The granted file, opened below its held folder without following a link, if it is still the
/// file that was listed (same device, inode and size); otherwise the reason it is refused.
Result<platform::OpenFile, std::string> open_granted(const DropGrant& grant);

}  // namespace velmora_red_lib::drop
