// The only file that speaks to OpenSSL.
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

#include <openssl/evp.h>

#include "lib/core/utf8.hpp"
#include "lib/model/model_gate.hpp"

namespace velmora_red_lib {
namespace {

std::string system_text(int code) { return std::error_code(code, std::generic_category()).message(); }

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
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
  const auto open_failure = [&](int code) { return fail("open " + display_form(path) + ": " + system_text(code)); };

  // A folder opens for reading on POSIX systems; it is refused here as it is everywhere else.
  std::error_code status_error;
  if (std::filesystem::is_directory(path, status_error)) return open_failure(EISDIR);

  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return open_failure(errno != 0 ? errno : EIO);
  std::setvbuf(file.get(), nullptr, _IONBF, 0);  // read straight into our buffer

  std::unique_ptr<EVP_MD_CTX, DigestFree> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
    return fail(std::string("read: SHA-256 is not available"));
  }

  std::vector<unsigned char> buffer(hash_read_size);
  for (;;) {
    errno = 0;
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file.get());
    if (count > 0 && EVP_DigestUpdate(context.get(), buffer.data(), count) != 1) {
      return fail(std::string("read: SHA-256 update failed"));
    }
    if (count < buffer.size()) {
      if (std::ferror(file.get())) return fail("read: " + system_text(errno != 0 ? errno : EIO));
      if (std::feof(file.get()) || count == 0) break;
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
