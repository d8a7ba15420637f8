/*
 * Keeps the tokens of all drops in three structures behind one mutex: entries by selector, sets
 * that count their live tokens, and a queue of deadlines. The public calls take the lock, and the
 * private helpers rely on it being held. Issuing, handing over and redeeming sweep first, so what
 * they then look up has not expired.
 */
#include "lib/drop/drop_tokens.hpp"

#include <algorithm>

namespace velmora_red_lib::drop {

DropTokens::DropTokens(RandomFill random, Clock clock, std::chrono::steady_clock::duration lifetime)
    : random_(std::move(random)), clock_(std::move(clock)), lifetime_(lifetime) {}

DropTokens::SetId DropTokens::open_set() {
  std::lock_guard lock(mutex_);
  const SetId id = next_set_++;
  sets_.emplace(id, Set{});
  return id;
}

std::optional<std::string> DropTokens::issue(SetId set, DropGrant grant) {
  Entry entry{{}, std::move(grant), set};
  std::lock_guard lock(mutex_);
  sweep(clock_());
  const auto owner = sets_.find(set);
  if (owner == sets_.end()) return std::nullopt;
  std::uint64_t key = 0;
  // The selector is the map key, so a secret whose first eight bytes are already taken is drawn
  // again.
  do {
    if (!random_(entry.secret)) return std::nullopt;
    key = detail::token_selector(entry.secret);
  } while (entries_.contains(key));
  std::string token = detail::token_text(entry.secret);
  entries_.emplace(key, std::move(entry));
  owner->second.keys.push_back(key);
  ++owner->second.live;
  return token;
}

void DropTokens::hand_over(SetId set) {
  std::lock_guard lock(mutex_);
  const TimePoint now = clock_();
  sweep(now);
  const auto it = sets_.find(set);
  if (it == sets_.end()) return;
  if (it->second.live == 0) {
    sets_.erase(it);  // an empty drop: nothing to wait for
    return;
  }
  it->second.deadline = now + lifetime_;
  due_.push({*it->second.deadline, set});
}

std::optional<DropGrant> DropTokens::redeem(std::string_view token) {
  const std::optional<detail::TokenSecret> secret = detail::token_secret(token);
  if (!secret) return std::nullopt;
  std::lock_guard lock(mutex_);
  const TimePoint now = clock_();
  sweep(now);
  const auto it = entries_.find(detail::token_selector(*secret));
  if (it == entries_.end() || !detail::same_secret(it->second.secret, *secret)) return std::nullopt;
  // The page is still fetching this drop: the rest of it waits another lifetime.
  if (auto& deadline = sets_.at(it->second.set).deadline) deadline = std::max(*deadline, now + lifetime_);
  // Moved out first, because spend erases the entry that holds it.
  DropGrant grant = std::move(it->second.grant);
  spend(it);
  return grant;
}

std::size_t DropTokens::outstanding() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

// With a ten-minute lifetime, a set handed over at 0:00 and fetched from at 0:04 is popped at
// 0:10, found due at 0:14 and queued again. The loop ends because whatever it pushes back lies
// after `now`.
void DropTokens::sweep(TimePoint now) {
  while (!due_.empty() && due_.top().when <= now) {
    const Due due = due_.top();
    due_.pop();
    const auto it = sets_.find(due.set);
    if (it == sets_.end()) continue;  // spent before its time
    if (*it->second.deadline > now) {
      due_.push({*it->second.deadline, due.set});
      continue;
    }
    expire(due.set);
  }
}

void DropTokens::expire(SetId set) {
  const auto it = sets_.find(set);
  for (const std::uint64_t key : it->second.keys) {
    const auto entry = entries_.find(key);
    // The key list still names spent tokens, and a freed selector may since have been drawn for
    // another set; comparing the set keeps that newer token alive.
    if (entry != entries_.end() && entry->second.set == set) entries_.erase(entry);
  }
  sets_.erase(it);
}

void DropTokens::spend(std::unordered_map<std::uint64_t, Entry>::iterator entry) {
  const SetId set = entry->second.set;
  entries_.erase(entry);
  const auto owner = sets_.find(set);
  // The set's queue entry stays behind; sweep drops it on finding no such set.
  if (--owner->second.live == 0) sets_.erase(owner);
}

Result<platform::OpenFile, std::string> open_granted(const DropGrant& grant) {
  if (!grant.base) return fail(std::string("no folder"));
  auto opened = grant.base->open_file_below(grant.below);
  if (!opened) return fail(opened.error().message());
  const auto now = opened.value().identity();
  if (!now) return fail(now.error().message());
  // The identity comes from the opened file, so the file compared is the very one returned, even
  // if the name is replaced meanwhile.
  if (now.value().device != grant.listed.device || now.value().inode != grant.listed.inode ||
      now.value().size != grant.listed.size) {
    return fail(std::string("not the file that was dropped"));
  }
  return std::move(opened.value());
}

}  // namespace velmora_red_lib::drop
