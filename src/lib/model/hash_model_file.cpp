// The only file that speaks to OpenSSL.
#include <memory>
#include <vector>

#include <openssl/evp.h>

#include "lib/core/utf8.hpp"
#include "lib/model/model_gate.hpp"
#include "platform/file.hpp"

namespace velmora_red_lib {
namespace {

struct DigestFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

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

Result<std::string> hash_model_file(const std::filesystem::path& path) {
  // Only a regular file is read: a pipe would wait for a writer forever and a device such as
  // /dev/zero never ends. Either would hold the command thread, and every command behind it.
  auto opened = platform::open_regular_for_reading(path);
  if (!opened) return fail("open " + display_form(path) + ": " + opened.error().message());
  platform::OpenFile& file = opened.value();

  std::unique_ptr<EVP_MD_CTX, DigestFree> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
    return fail(std::string("read: SHA-256 is not available"));
  }

  std::vector<unsigned char> buffer(hash_read_size);
  for (;;) {
    const auto count = file.read(buffer.data(), buffer.size());
    if (!count) return fail("read: " + count.error().message());
    if (count.value() == 0) break;
    if (EVP_DigestUpdate(context.get(), buffer.data(), count.value()) != 1) {
      return fail(std::string("read: SHA-256 update failed"));
    }
  }

  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
    return fail(std::string("read: SHA-256 final failed"));
  }
  return upper_hex(digest, length);
}

}  // namespace velmora_red_lib
