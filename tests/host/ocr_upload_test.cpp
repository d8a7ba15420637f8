// Paths to post page images to: issued per image, good once, and every refusal answered clearly.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <vector>

#include "lib/bridge/ocr_upload.hpp"
#include "lib/ocr/ocr_service.hpp"
#include "test_support.hpp"

namespace velmora_red_lib {
namespace {

using nlohmann::json;

bool counting_random(std::span<std::uint8_t> out) {
  static std::uint8_t next = 1;
  for (auto& b : out) b = next++;
  return true;
}

// Checks that the reply is a success and the path has its full expected shape, then strips the
// prefix, because redeeming takes the bare token.
std::string token_of(const CommandReply& reply) {
  EXPECT_TRUE(reply.ok) << reply.value.dump();
  const std::string path = reply.value.at("path").get<std::string>();
  EXPECT_TRUE(std::regex_match(path, std::regex("/ocr/[0-9a-f]{64}"))) << path;
  return path.substr(ocr_upload_prefix.size());
}

// Redeems the later path first, so grants are found by token and not by order of issue. Arguments
// without a `page` stand for page 0.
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

TEST(OcrUpload, RefusesPagesThatAreNotPageNumbers) {
  OcrUploads uploads(counting_random, std::chrono::steady_clock::now, ocr_upload_lifetime);
  // A negative number, a string, a fraction and arguments that are no object at all get the same
  // message.
  for (const json& args : {json{{"page", -1}}, json{{"page", "2"}}, json{{"page", 1.5}}, json::array()}) {
    const CommandReply reply = issue_ocr_upload(uploads, args);
    EXPECT_FALSE(reply.ok) << args.dump();
    EXPECT_EQ(reply.value, "invalid args `page` for command `ocr_upload`: expected a page number from 0");
  }
  // A refused request must not leave a path behind that could still be redeemed.
  EXPECT_EQ(uploads.outstanding(), 0u);
}

TEST(OcrUpload, SaysSoWhenNoRandomBytesCanBeHad) {
  OcrUploads uploads([](std::span<std::uint8_t>) { return false; }, std::chrono::steady_clock::now, ocr_upload_lifetime);
  const CommandReply reply = issue_ocr_upload(uploads, json::object());
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.value, "ocr: no random bytes for an upload path could be had");
}

TEST(OcrUpload, LapsesWhenLeftUnused) {
  // The store reads this variable through the callback, so the test moves time by assignment and
  // never sleeps.
  auto now = std::chrono::steady_clock::time_point{};
  OcrUploads uploads(counting_random, [&now] { return now; }, ocr_upload_lifetime);
  const std::string token = token_of(issue_ocr_upload(uploads, json::object()));
  // Moves the clock by exactly the lifetime: a path has already lapsed at that instant, not just
  // after it.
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
           Case{UploadRefused::busy, 503, "ocr: 4 pages are already waiting to be read; this page was not taken"},
       }) {
    EXPECT_EQ(http_status(c.why), c.status);
    // Compares parsed JSON, so the order of keys in the reply text does not matter.
    EXPECT_EQ(json::parse(refusal_reply(c.why)), (json{{"ok", false}, {"error", c.error}}));
  }
}

// A page engine that reads nothing until it is let go: the slow page the others queue behind.
class HeldEngine {
public:
  // The returned function keeps `this`, so the engine must be declared before the service that
  // calls it and outlive it.
  OcrService::Recogniser recogniser() {
    return [this](std::span<const std::uint8_t>, int) -> Result<OcrPage> {
      std::unique_lock lock(mutex_);
      ++started_;
      changed_.notify_all();
      // Waiting gives up the mutex, which lets wait_started() and release() in. Once released_ is
      // true the predicate holds at once, so later pages pass straight through.
      changed_.wait(lock, [this] { return released_; });
      return OcrPage{};
    };
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Returns false if fewer than `n` pages have started within 15 seconds. The count never falls,
  // so a start that happened before the call is also seen.
  bool wait_started(int n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(15), [&] { return started_ >= n; });
  }

private:
  // Guards both started_ and released_. The two kinds of waiter share one condition variable,
  // which is why the signals use notify_all.
  std::mutex mutex_;
  std::condition_variable changed_;
  int started_ = 0;
  bool released_ = false;
};

// Collects replies from refusals and from finished pages, which may arrive on different threads,
// so both adding and counting take the lock.
struct Answered {
  std::mutex mutex;
  std::vector<std::pair<int, std::string>> replies;
  void add(int status, std::string reply) {
    std::lock_guard lock(mutex);
    replies.emplace_back(status, std::move(reply));
  }
  std::size_t count(int status) {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    for (const auto& r : replies) n += r.first == status;
    return n;
  }
};

// 200 posts of 4 MiB each behind one page that does not finish: only the few in flight are ever
// taken into memory, the rest are refused before their bodies are read, and every post is answered.
TEST(OcrUpload, AFloodOfPostsBehindASlowPageIsRefusedBeforeTheBodiesAreTaken) {
  constexpr int posts = 200;
  constexpr std::size_t page_bytes = std::size_t{4} << 20;
  HeldEngine engine;
  OcrService service(engine.recogniser());
  OcrUploads uploads(counting_random, std::chrono::steady_clock::now, ocr_upload_lifetime);
  PagesInFlight in_flight;
  Answered answered;
  std::atomic<int> bodies_taken{0};
  // Counts how often a body is really asked for; a post refused earlier never gets this far.
  const PostBody body = [&] {
    ++bodies_taken;
    std::vector<std::uint8_t> image(page_bytes);
    for (std::size_t i = 0; i < image.size(); i += 4096) image[i] = static_cast<std::uint8_t>(i >> 12);  // resident
    return std::optional(std::move(image));
  };
  const bool measured = velmora_test::reset_peak_resident();
  const auto before = velmora_test::peak_resident_bytes();

  for (int i = 0; i < posts; ++i) {
    const std::string token = token_of(issue_ocr_upload(uploads, json::object()));
    receive_posted_page(service, uploads, in_flight, true, token, body,
                        [&](int status, const char*, std::string reply) { answered.add(status, std::move(reply)); });
    // Waits until the first page is held inside the engine. From then on nothing can finish before
    // release(), so the number of posts accepted does not depend on timing.
    if (i == 0) ASSERT_TRUE(engine.wait_started(1));
  }
  const auto peak = velmora_test::peak_resident_bytes();

  // The page being read counts too: one in the engine and three behind it. Their bodies make 16
  // MiB, against 800 MiB for the 200 posts.
  constexpr int bound = 4;
  // Where the peak cannot be measured just the memory check is skipped; the counts below still
  // prove the bound.
  if (measured && before && peak) {
    const std::int64_t rise = *peak - *before;
    std::printf("peak resident rise over %d posts of 4 MiB: %.1f MiB\n", posts, rise / 1048576.0);
    EXPECT_LT(rise, std::int64_t{64} << 20) << "the posts' bodies piled up in memory";
  }
  EXPECT_EQ(bodies_taken.load(), bound);
  EXPECT_EQ(in_flight.count(), std::size_t{bound});
  ASSERT_EQ(answered.count(503), std::size_t{posts - bound}) << "every post past the bound is answered at once";
  {
    // The engine is still held, so the first reply can only be a refusal. The scope ends the lock
    // before the next count(), which takes the same mutex and would otherwise block for good.
    std::lock_guard lock(answered.mutex);
    EXPECT_EQ(json::parse(answered.replies.front().second),
              (json{{"ok", false}, {"error", "ocr: 4 pages are already waiting to be read; this page was not taken"}}));
  }

  engine.release();
  ASSERT_TRUE(velmora_test::wait_until([&] { return answered.count(200) == std::size_t{bound}; }));
  // Polled separately from the replies, because a place may be given back a moment after its reply
  // is sent.
  EXPECT_TRUE(velmora_test::wait_until([&] { return in_flight.count() == 0; })) << "a read page gives its place back";
  // One more post after the flood shows that a returned place can be used: the count of 200
  // replies goes from 4 to 5.
  const std::string again = token_of(issue_ocr_upload(uploads, json::object()));
  receive_posted_page(service, uploads, in_flight, true, again, body,
                      [&](int status, const char*, std::string reply) { answered.add(status, std::move(reply)); });
  EXPECT_TRUE(velmora_test::wait_until([&] { return answered.count(200) == std::size_t{bound + 1}; }));
}

// Each refusal comes before the body is taken, and leaves no place in flight behind.
TEST(OcrUpload, RefusedPostsTakeNoBodyAndNoPlace) {
  HeldEngine engine;
  // Let go from the start, so a page that wrongly got through would finish instead of blocking the
  // service.
  engine.release();
  OcrService service(engine.recogniser());
  OcrUploads uploads(counting_random, std::chrono::steady_clock::now, ocr_upload_lifetime);
  PagesInFlight in_flight;
  // In `body`, an empty vector means that nothing was sent and nullopt that the body passed its
  // size bound. Both are learned by asking for the body, so `body_read` is true for those two
  // cases.
  struct Case {
    const char* name;
    bool is_post;
    bool good_token;
    std::optional<std::vector<std::uint8_t>> body;
    int status;
    bool body_read;
  };
  const std::vector<Case> cases = {
      {"a GET", false, true, std::vector<std::uint8_t>{1}, 405, false},
      {"an unknown path", true, false, std::vector<std::uint8_t>{1}, 403, false},
      {"no body", true, true, std::vector<std::uint8_t>{}, 400, true},
      {"a body past the bound", true, true, std::nullopt, 413, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The GET carries a valid token, so its method alone is at fault. The unknown token has the
    // right length but was never issued.
    const std::string token = c.good_token ? token_of(issue_ocr_upload(uploads, json::object())) : std::string(64, 'a');
    bool read = false;
    int status = 0;
    receive_posted_page(service, uploads, in_flight, c.is_post, token, [&] { read = true; return c.body; },
                        [&](int s, const char*, std::string) { status = s; });
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(read, c.body_read);
    // The two cases that do ask for the body must have returned their place by the time the call
    // ends.
    EXPECT_EQ(in_flight.count(), 0u);
  }
}

}  // namespace
}  // namespace velmora_red_lib
