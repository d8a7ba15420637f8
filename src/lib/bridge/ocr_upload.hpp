#pragma once
// Page images posted as raw bytes to the app's own scheme, instead of as text through the bridge:
//
//   1. postMessage({ cmd: "ocr_upload", args: { page: 0 } })   (`page`, optional: a TIFF's page, from 0)
//        → {"ok":true,"value":{"path":"/ocr/<64 hex digits>"}}
//   2. fetch(path, { method: "POST", body: <the PNG, JPEG or TIFF bytes> })
//        → the reply text: {"ok":true,"value":{width, height, meanConfidence, words}} (ocr_command.hpp)
//          or {"ok":false,"error":"ocr: …"}
//
// A path is good for one post, soon after it was issued, and for no more than `ocr_upload_max_bytes`;
// every other request under /ocr/ is refused with a status and a reply text saying why. No more than
// `ocr_pages_in_flight_max` posted pages wait or are read at once: a post past them is refused before
// its body is taken, so a flood of posts cannot pile page images up in the host's memory.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/bridge/dispatcher.hpp"
#include "lib/core/single_use_tokens.hpp"

namespace velmora_red_lib {

class OcrService;

inline constexpr std::string_view ocr_upload_command = "ocr_upload";
/// Where the page posts an image; the token follows.
inline constexpr std::string_view ocr_upload_prefix = "/ocr/";
/// A gray page at 600 dpi is a few megabytes; nothing a page should read comes near this.
inline constexpr std::size_t ocr_upload_max_bytes = std::size_t{64} << 20;

/// The page reads one page at a time; a few more in flight leave room for a second document.
inline constexpr std::size_t ocr_pages_in_flight_max = 4;

/// What an upload token lets the page post: one image, of which page `page` is read.
struct OcrUploadGrant {
  int page;
};

using OcrUploads = SingleUseTokens<OcrUploadGrant>;

/// The page posts right after asking; a path left unused soon lapses.
inline constexpr std::chrono::minutes ocr_upload_lifetime{2};

/// Reads a posted image on the OCR thread, behind the pages posted before it, for the grant its path
/// carried. `reply` is called once, on the OCR thread, with the reply to the post: the page's words or
/// why they could not be read (or never, after the service stopped).
void read_posted_page(OcrService& service, const OcrUploadGrant& grant, std::vector<std::uint8_t> image,
                      std::function<void(CommandReply)> reply);

/// `ocr_upload`: reads the arguments and issues a path to post one image to.
CommandReply issue_ocr_upload(OcrUploads& uploads, const nlohmann::json& args);

/// Why a request under the upload prefix is not read.
enum class UploadRefused { not_post, unknown_token, no_body, too_large, busy };

/// The HTTP status of a refusal and its reason phrase.
int http_status(UploadRefused why);
const char* http_reason(UploadRefused why);
/// The reply text of a refusal, in the bridge's form: {"ok":false,"error":"ocr: …"}.
std::string refusal_reply(UploadRefused why);

/// Posted pages taken and not yet answered, up to a limit (thread-safe: entered on the window's
/// thread, left on the OCR thread).
class PagesInFlight {
public:
  explicit PagesInFlight(std::size_t limit = ocr_pages_in_flight_max) : limit_(limit) {}
  /// Takes a place; false when all are taken.
  bool try_enter();
  void leave();
  std::size_t count() const;

private:
  mutable std::mutex mutex_;
  std::size_t count_ = 0;
  std::size_t limit_;
};

/// The body of a post, read on demand: none when it runs past `ocr_upload_max_bytes`.
using PostBody = std::function<std::optional<std::vector<std::uint8_t>>()>;
/// The answer to a post: its HTTP status, reason phrase and reply text.
using PostAnswer = std::function<void(int status, const char* reason, std::string reply)>;

/// One request under the upload prefix, from method to answer. Refusals are answered at once, on the
/// calling thread, and the body is taken only once the path and a place in flight are known good;
/// a page read is answered on the OCR thread (or never, after the service stopped).
void receive_posted_page(OcrService& service, OcrUploads& uploads, PagesInFlight& in_flight, bool is_post,
                         std::string_view token, const PostBody& body, PostAnswer answer);

/// The page argument of `ocr_upload`: absent or null is 0; else a page number from 0.
/// False for anything else.
bool parse_page_argument(const nlohmann::json& args, int& page);

}  // namespace velmora_red_lib
