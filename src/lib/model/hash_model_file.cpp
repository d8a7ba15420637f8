// The only file that speaks to OpenSSL.
#include <memory>
#include <vector>

#include <openssl/evp.h>

#include "lib/core/utf8.hpp"
#include "lib/model/model_gate.hpp"
#include "lib/model/sha256.hpp"
#include "platform/file.hpp"

namespace velmora_red_lib {
namespace {

// Lets unique_ptr release the OpenSSL context with the function that matches EVP_MD_CTX_new.
struct DigestFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Writes the high half of each byte first: 0xA3 becomes "A3", and a 32-byte digest becomes 64
// characters. check_model compares this text exactly, so a pin has to use upper-case letters too.
std::string upper_hex(const unsigned char* bytes, unsigned int count) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(count * 2);
  for (unsigned int i = 0; i < count; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace

struct Sha256::Impl {
  // Has to stay declared before `good`, whose initialiser uses it; members are initialised in
  // declaration order.
  std::unique_ptr<EVP_MD_CTX, DigestFree> context{EVP_MD_CTX_new()};
  bool good = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
};

Sha256::Sha256() : impl_(std::make_unique<Impl>()) {}
// Defined here because Impl is a complete type only after its definition above.
Sha256::~Sha256() = default;

bool Sha256::update(const void* data, std::size_t size) {
  // A failure sticks: later updates are skipped and finish gives no digest, so a hash with bytes
  // missing is never returned. An empty update changes nothing.
  if (impl_->good && size > 0) impl_->good = EVP_DigestUpdate(impl_->context.get(), data, size) == 1;
  return impl_->good;
}

std::optional<std::string> Sha256::finish() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!impl_->good || EVP_DigestFinal_ex(impl_->context.get(), digest, &length) != 1) return std::nullopt;
  impl_->good = false;  // finished: no more updates
  return upper_hex(digest, length);
}

Result<std::string> hash_model_file(const std::filesystem::path& path) { return hash_model_file(path, {}); }

Result<std::string> hash_model_file(const std::filesystem::path& path, const HashProgress& on_progress) {
  // Only a regular file is read: a pipe would wait for a writer forever and a device such as
  // /dev/zero never ends. Either would hold the command thread, and every command behind it.
  auto opened = platform::open_regular_for_reading(path);
  if (!opened) return fail("open " + display_form(path) + ": " + opened.error().message());
  return hash_model_file(opened.value(), on_progress);
}

// Reads from where the file stands, so it needs one freshly opened to cover the whole content. The
// file stays open, which lets check_model hand it on.
Result<std::string> hash_model_file(platform::OpenFile& file, const HashProgress& on_progress) {
  Sha256 sha;
  std::vector<unsigned char> buffer(hash_read_size);
  std::uint64_t total = 0;
  for (;;) {
    const auto count = file.read(buffer.data(), buffer.size());
    if (!count) return fail("read: " + count.error().message());
    if (count.value() == 0) break;
    if (!sha.update(buffer.data(), count.value())) return fail(std::string("read: SHA-256 update failed"));
    total += count.value();
    // Reports the running total, not the piece: reads of 10 and 5 bytes report 10, then 15. An
    // empty file reports nothing.
    if (on_progress) on_progress(total);
  }

  auto digest = sha.finish();
  if (!digest) return fail(std::string("read: SHA-256 is not available"));
  return *std::move(digest);
}

}  // namespace velmora_red_lib
