/*
 * Carries a page image from the request for an upload path to the reply text of its post. The
 * grant stored by `issue_ocr_upload` keeps the page number until `receive_posted_page` redeems the
 * token and hands the image to `read_posted_page`. A place in `PagesInFlight` is held from before
 * the body is read until the body is refused or the OCR callback runs. Refusals go through three
 * switches over one enum, so a new reason needs a case in each.
 */
#include "lib/bridge/ocr_upload.hpp"

#include <cstdint>
#include <utility>

#include "lib/bridge/ocr_command.hpp"
#include "lib/ocr/ocr_service.hpp"

namespace velmora_red_lib {

bool parse_page_argument(const nlohmann::json& args, int& page) {
  page = 0;
  const auto p = args.find("page");
  if (p == args.end() || p->is_null()) return true;
  // The range is checked at 64 bits, before the cast: 4294967296 cut to an int would pass as page
  // 0. A float such as 3.0 is refused too.
  if (!p->is_number_integer() || p->get<std::int64_t>() < 0 || p->get<std::int64_t>() > 100000) return false;
  page = static_cast<int>(p->get<std::int64_t>());
  return true;
}

void read_posted_page(OcrService& service, const OcrUploadGrant& grant, std::vector<std::uint8_t> image,
                      std::function<void(CommandReply)> reply) {
  service.submit(std::move(image), grant.page, [reply = std::move(reply)](Result<OcrPage> page) {
    if (page) return reply(CommandReply{true, to_json(page.value())});
    reply(CommandReply{false, page.error()});
  });
}

CommandReply issue_ocr_upload(OcrUploads& uploads, const nlohmann::json& args) {
  int page = 0;
  // The object test must come first: `find` on a JSON array or string gives `end()`, which would
  // read as page 0.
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
    case UploadRefused::busy: return 503;
  }
  // Reached only by a value outside the enum; without a default label the compiler can warn about
  // a missing case.
  return 400;
}

const char* http_reason(UploadRefused why) {
  switch (why) {
    case UploadRefused::not_post: return "Method Not Allowed";
    case UploadRefused::unknown_token: return "Forbidden";
    case UploadRefused::no_body: return "Bad Request";
    case UploadRefused::too_large: return "Content Too Large";
    case UploadRefused::busy: return "Service Unavailable";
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
      // Bytes to MiB: 67108864 >> 20 is 64.
      message = "ocr: the page image is larger than " + std::to_string(ocr_upload_max_bytes >> 20) + " MiB";
      break;
    case UploadRefused::busy:
      message = "ocr: " + std::to_string(ocr_pages_in_flight_max) +
                " pages are already waiting to be read; this page was not taken";
      break;
  }
  return to_reply_json(CommandReply{false, std::move(message)});
}

bool PagesInFlight::try_enter() {
  std::lock_guard lock(mutex_);
  // Test and increment share one lock, so two callers cannot both take the last place.
  if (count_ >= limit_) return false;
  ++count_;
  return true;
}

void PagesInFlight::leave() {
  std::lock_guard lock(mutex_);
  // The count is unsigned: going below zero would wrap to a huge number and `try_enter` would
  // refuse from then on.
  if (count_ > 0) --count_;
}

std::size_t PagesInFlight::count() const {
  std::lock_guard lock(mutex_);
  return count_;
}

void receive_posted_page(OcrService& service, OcrUploads& uploads, PagesInFlight& in_flight, bool is_post,
                         std::string_view token, const PostBody& body, PostAnswer answer) {
  const auto refuse = [&answer](UploadRefused why) { answer(http_status(why), http_reason(why), refusal_reply(why)); };
  if (!is_post) return refuse(UploadRefused::not_post);
  // The token is redeemed before a place is sought, so a post refused as busy needs a new path.
  const std::optional<OcrUploadGrant> grant = uploads.redeem(token);
  if (!grant) return refuse(UploadRefused::unknown_token);
  if (!in_flight.try_enter()) return refuse(UploadRefused::busy);
  std::optional<std::vector<std::uint8_t>> image = body();
  if (!image || image->empty()) {
    // No callback will run for this post, so its place is given back here.
    in_flight.leave();
    return refuse(image ? UploadRefused::no_body : UploadRefused::too_large);
  }
  // `in_flight` is captured by reference and must outlive the queued read. `answer` is moved only
  // here, after the last use of `refuse`, which refers to it.
  read_posted_page(service, *grant, std::move(*image), [&in_flight, answer = std::move(answer)](CommandReply reply) {
    in_flight.leave();
    answer(200, "OK", to_reply_json(reply));
  });
}

}  // namespace velmora_red_lib
