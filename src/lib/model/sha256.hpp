#pragma once
// Streaming SHA-256 behind a small seam: the library that computes it appears in one file only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace velmora_red_lib {

class Sha256 {
public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  /// False once any step failed; the digest is then unavailable.
  bool update(const void* data, std::size_t size);
  /// The digest as 64 uppercase hexadecimal digits, or none after a failure.
  std::optional<std::string> finish();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora_red_lib
