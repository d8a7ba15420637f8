// Paths to post page images to: issued per image, good once, and every refusal answered clearly.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "lib/bridge/ocr_upload.hpp"

namespace velmora_red_lib {
namespace {

using nlohmann::json;

// Predictable in place of random: 1, 2, 3 and onwards. The counter is static, so later calls, in
// other tests too, continue where the last one stopped and successive tokens differ. It wraps from
// 255 to 0, so the sequence repeats after 256 bytes.
bool counting_random(std::span<std::uint8_t> out) {
  static std::uint8_t next = 1;
  for (auto& b : out) b = next++;
  return true;
}

// Checks the whole path, prefix and exactly 64 lowercase hex digits, then cuts the prefix off,
// because `redeem` takes the token alone.
std::string token_of(const CommandReply& reply) {
  EXPECT_TRUE(reply.ok) << reply.value.dump();
  const std::string path = reply.value.at("path").get<std::string>();
  EXPECT_TRUE(std::regex_match(path, std::regex("/ocr/[0-9a-f]{64}"))) << path;
  return path.substr(ocr_upload_prefix.size());
}

// Two paths are held at once and redeemed in reverse order, so using one must leave the other
// valid. The first was issued without a page and must come back as page 0.
TEST(OcrUpload, IssuesAPathPerImageThatCarriesItsPageAndIsGoodOnce) {
  OcrUploads uploads(counting_random, std::chrono::steady_clock::now, ocr_upload_lifetime);
  const std::string first = token_of(issue_ocr_upload(uploads, json::object()));
  const std::string third = token_of(issue_ocr_upload(uploads, json{{"page", 2}}));
  EXPECT_NE(first, third);
  EXPECT_EQ(uploads.outstanding(), 2u);

  const auto grant = uploads.redeem(third);
  ASSERT_TRUE(grant.has_value());
  EXPECT_EQ(grant->page, 2);
  EXPECT_FALSE(uploads.redeem(third).has_value()) << "a path is good for one post";
  EXPECT_EQ(uploads.redeem(first)->page, 0);
}

// A negative number, a number in a string, a fraction, and arguments that are not an object all
// get the same refusal.
TEST(OcrUpload, RefusesPagesThatAreNotPageNumbers) {
  OcrUploads uploads(counting_random, std::chrono::steady_clock::now, ocr_upload_lifetime);
  for (const json& args : {json{{"page", -1}}, json{{"page", "2"}}, json{{"page", 1.5}}, json::array()}) {
    const CommandReply reply = issue_ocr_upload(uploads, args);
    EXPECT_FALSE(reply.ok) << args.dump();
    EXPECT_EQ(reply.value, "invalid args `page` for command `ocr_upload`: expected a page number from 0");
  }
  // A refused request must not leave a path behind that could be redeemed later.
  EXPECT_EQ(uploads.outstanding(), 0u);
}

// When the generator reports failure, no path is issued, since its buffer cannot be relied on to
// hold anything random.
TEST(OcrUpload, SaysSoWhenNoRandomBytesCanBeHad) {
  OcrUploads uploads([](std::span<std::uint8_t>) { return false; }, std::chrono::steady_clock::now, ocr_upload_lifetime);
  const CommandReply reply = issue_ocr_upload(uploads, json::object());
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.value, "ocr: no random bytes for an upload path could be had");
}

TEST(OcrUpload, LapsesWhenLeftUnused) {
  auto now = std::chrono::steady_clock::time_point{};
  // The clock reads `now` by reference, so the test moves time forward without waiting.
  OcrUploads uploads(counting_random, [&now] { return now; }, ocr_upload_lifetime);
  const std::string token = token_of(issue_ocr_upload(uploads, json::object()));
  // Moves to exactly the lifetime, not past it: the end itself already counts as lapsed.
  now += ocr_upload_lifetime;
  EXPECT_FALSE(uploads.redeem(token).has_value());
}

TEST(OcrUpload, AnswersEachRefusalWithItsStatusAndAReplyText) {
  struct Case {
    UploadRefused why;
    int status;
    const char* error;
  };
  for (const Case& c : {
           Case{UploadRefused::not_post, 405, "ocr: a page image is sent with POST"},
           Case{UploadRefused::unknown_token, 403, "ocr: this upload path is unknown, used or expired"},
           Case{UploadRefused::no_body, 400, "ocr: the request carried no page image"},
           Case{UploadRefused::too_large, 413, "ocr: the page image is larger than 64 MiB"},
       }) {
    EXPECT_EQ(http_status(c.why), c.status);
    // Compared as parsed JSON, so key order and spacing in the reply are free, but an extra field
    // would fail.
    EXPECT_EQ(json::parse(refusal_reply(c.why)), (json{{"ok", false}, {"error", c.error}}));
  }
}

}  // namespace
}  // namespace velmora_red_lib
