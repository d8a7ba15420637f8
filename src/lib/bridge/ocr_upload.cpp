/*
 * Issues upload paths, passes posted images to the OCR service and words the refusals. The page
 * number is checked when the path is issued and travels in the grant, so the post itself carries
 * only the image. The status, phrase and message of a refusal come from three separate switches,
 * which must be extended together.
 */
#include "lib/bridge/ocr_upload.hpp"

#include <cstdint>
#include <utility>

#include "lib/bridge/ocr_command.hpp"
#include "lib/ocr/ocr_service.hpp"

namespace velmora_red_lib {

// The page is set to 0 first, so it has a value even when the argument is refused.
bool parse_page_argument(const nlohmann::json& args, int& page) {
  page = 0;
  const auto p = args.find("page");
  if (p == args.end() || p->is_null()) return true;
  // Accepts 0 to 100000. An unsigned number too big for int64 turns negative in the conversion and
  // is refused too.
  if (!p->is_number_integer() || p->get<std::int64_t>() < 0 || p->get<std::int64_t>() > 100000) return false;
  page = static_cast<int>(p->get<std::int64_t>());
  return true;
}

void read_posted_page(OcrService& service, const OcrUploadGrant& grant, std::vector<std::uint8_t> image,
                      std::function<void(CommandReply)> reply) {
  // The callback owns the reply function because it runs later, on the OCR thread.
  service.submit(std::move(image), grant.page, [reply = std::move(reply)](Result<OcrPage> page) {
    if (page) return reply(CommandReply{true, to_json(page.value())});
    reply(CommandReply{false, page.error()});
  });
}

CommandReply issue_ocr_upload(OcrUploads& uploads, const nlohmann::json& args) {
  int page = 0;
  if (!args.is_object() || !parse_page_argument(args, page)) {
    return {false, "invalid args `page` for command `" + std::string(ocr_upload_command) + "`: expected a page number from 0"};
  }
  const std::optional<std::string> token = uploads.issue(OcrUploadGrant{page});
  if (!token) return {false, "ocr: no random bytes for an upload path could be had"};
  return {true, nlohmann::ordered_json{{"path", std::string(ocr_upload_prefix) + *token}}};
}

int http_status(UploadRefused why) {
  switch (why) {
    case UploadRefused::not_post: return 405;
    case UploadRefused::unknown_token: return 403;
    case UploadRefused::no_body: return 400;
    case UploadRefused::too_large: return 413;
  }
  return 400;
}

const char* http_reason(UploadRefused why) {
  switch (why) {
    case UploadRefused::not_post: return "Method Not Allowed";
    case UploadRefused::unknown_token: return "Forbidden";
    case UploadRefused::no_body: return "Bad Request";
    case UploadRefused::too_large: return "Content Too Large";
  }
  return "Bad Request";
}

std::string refusal_reply(UploadRefused why) {
  std::string message;
  switch (why) {
    case UploadRefused::not_post: message = "ocr: a page image is sent with POST"; break;
    case UploadRefused::unknown_token: message = "ocr: this upload path is unknown, used or expired"; break;
    case UploadRefused::no_body: message = "ocr: the request carried no page image"; break;
    case UploadRefused::too_large:
      // Shifting back by 20 turns the byte limit into MiB, here 64, so the text follows the
      // constant.
      message = "ocr: the page image is larger than " + std::to_string(ocr_upload_max_bytes >> 20) + " MiB";
      break;
  }
  return to_reply_json(CommandReply{false, std::move(message)});
}

}  // namespace velmora_red_lib
