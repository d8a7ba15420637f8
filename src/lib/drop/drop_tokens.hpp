#pragma once
// Single-use permits to read one dropped file. The page learns a token per file from the drop's
// manifest and fetches the bytes from the app's own scheme with it.

#include <chrono>
#include <cstdint>
#include <string>

#include "lib/core/single_use_tokens.hpp"

namespace velmora_red_lib::drop {

/// What a token lets the page read.
struct DropGrant {
  std::string path;
  std::uint64_t size;
};

class DropTokens : public SingleUseTokens<DropGrant> {
public:
  /// Long enough for the page to fetch a large drop one file after another.
  static constexpr std::chrono::minutes default_lifetime{10};

  explicit DropTokens(RandomFill random, Clock clock = std::chrono::steady_clock::now,
                      std::chrono::steady_clock::duration lifetime = default_lifetime)
      : SingleUseTokens(std::move(random), std::move(clock), lifetime) {}
};

}  // namespace velmora_red_lib::drop
