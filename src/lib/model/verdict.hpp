#pragma once
// The verdict on one model file, tagged by its state.

#include <string>
#include <string_view>

namespace velmora_red_lib {

struct Verdict {
  enum class State { unchecked, verified, mismatch, unreadable };

  State state = State::unchecked;
  std::string found;  // mismatch: the file's digest, 64 uppercase hex digits
  std::string error;  // unreadable: the open or read failure text

  static Verdict unchecked() { return {}; }
  static Verdict verified() { return {State::verified, {}, {}}; }
  static Verdict mismatch(std::string digest) { return {State::mismatch, std::move(digest), {}}; }
  static Verdict unreadable(std::string text) { return {State::unreadable, {}, std::move(text)}; }

  friend bool operator==(const Verdict&, const Verdict&) = default;
};

/// The tag as it travels: "unchecked", "verified", "mismatch", "unreadable".
std::string_view to_string(Verdict::State state);

}  // namespace velmora_red_lib
