// Page reading and the other commands on their own threads: neither waits for the other, and posted
// pages are read one at a time, each answered.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "lib/bridge/command_router.hpp"
#include "lib/bridge/ocr_upload.hpp"
#include "lib/engine/server_manager.hpp"
#include "lib/model/model_gate.hpp"
#include "lib/ocr/ocr_service.hpp"

namespace velmora_red_lib {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// A serial command thread like the window's.
class SerialThread {
public:
  SerialThread() : worker_([this] { run(); }) {}
  // Jobs already queued still run, since the worker leaves only when the queue is empty, and join
  // waits for them. The flag is set under the lock so that the worker cannot miss it between
  // testing its condition and falling asleep.
  ~SerialThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
  void push(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Waking with an empty queue can only mean stopping.
      if (jobs_.empty()) return;
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      // The job runs without the lock, so push() stays free to queue more work meanwhile, even
      // from within the job.
      lock.unlock();
      job();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  // Declared last, so the mutex, the queue and the flag exist before the thread starts to use
  // them.
  std::thread worker_;
};

// A page reader that holds each page until the test lets it go, and counts overlaps.
class GatedRecogniser {
public:
  // Records the call first and then waits at the gate before looking at the image, so empty and
  // faulty pages are held like the others.
  Result<OcrPage> operator()(std::span<const std::uint8_t> image, int page = 0) {
    last_page_ = page;
    const int now = ++active_;
    int seen = most_;
    // Raises most_ to now unless another call has stored as much already. A failed exchange
    // reloads seen, and the loop ends once seen has reached now.
    while (now > seen && !most_.compare_exchange_weak(seen, now)) {}
    ++started_;
    std::unique_lock lock(mutex_);
    open_.wait(lock, [this] { return released_; });
    --active_;
    if (image.empty()) return fail(std::string("ocr: the page image is empty"));
    // Stands in for an engine that throws. The empty check has to come first, or there would be no
    // image[0] to read.
    if (image[0] == '!') throw std::runtime_error("engine fault");
    // The image's own bytes become the text of the one word, so a test can recognise its page in
    // the reply.
    OcrPage read{100, 50, {{std::string(image.begin(), image.end()), 91.26f, 1, 2, 30, 12, 0, 0}}, 91.26f};
    return read;
  }
  // Opens the gate for good: released_ is never reset, so later pages pass straight through.
  void release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    open_.notify_all();
  }
  int started() const { return started_; }
  int last_page() const { return last_page_; }
  int most_at_once() const { return most_; }

private:
  std::mutex mutex_;
  std::condition_variable open_;
  bool released_ = false;
  // The page starts at -1 so that a read of page 0 differs from no read at all.
  std::atomic<int> active_{0}, most_{0}, started_{0}, last_page_{-1};
};

// Joins a real dispatcher, router and page service to the gated reader. The order of the members
// matters, as they are destroyed in reverse: router, command_thread and ocr go before the
// recogniser and dispatcher they use.
class CommandRouterTest : public ::testing::Test {
protected:
  ServerState server;
  ModelGate gate;
  PickedPaths picked;
  Dispatcher dispatcher{server, gate, picked};
  GatedRecogniser recogniser;
  OcrService ocr{[this](std::span<const std::uint8_t> image, int page) { return recogniser(image, page); }};
  SerialThread command_thread;
  CommandRouter router{dispatcher, [this](CommandRouter::Job job) { command_thread.push(std::move(job)); }};

  std::future<CommandReply> send(std::string command, json args) {
    // The callback may run after this function has returned, so it shares ownership of the
    // promise. The shared pointer also keeps the lambda copyable, which std::function requires.
    auto promise = std::make_shared<std::promise<CommandReply>>();
    auto future = promise->get_future();
    router.route(std::move(command), std::move(args), [promise](CommandReply reply) { promise->set_value(std::move(reply)); });
    return future;
  }
  /// A page image as posted to its upload path.
  std::future<CommandReply> post(std::string_view image, int page = 0) {
    auto promise = std::make_shared<std::promise<CommandReply>>();
    auto future = promise->get_future();
    // Posted pages go straight to the page service and do not pass through the router.
    read_posted_page(ocr, OcrUploadGrant{page}, std::vector<std::uint8_t>(image.begin(), image.end()),
                     [promise](CommandReply reply) { promise->set_value(std::move(reply)); });
    return future;
  }

  // Runs even when a failed assertion left the test early; a page still held at the gate would
  // otherwise never finish.
  void TearDown() override { recogniser.release(); }
};

// Waits up to ten seconds unless told otherwise; a wait of 0ms only polls.
bool ready(std::future<CommandReply>& f, std::chrono::milliseconds wait = 10s) {
  return f.wait_for(wait) == std::future_status::ready;
}

TEST_F(CommandRouterTest, CommandsAnswerWhileAPageIsBeingRead) {
  auto reading = post("Ada");
  // Polls for up to 1000 times 5 ms, about five seconds, until the page is known to be inside the
  // reader. Only then does the command below really compete with it.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 1000 && recogniser.started() == 0; ++i) std::this_thread::sleep_for(5ms);
    return recogniser.started() == 1;
  }());
  auto status = send("server_status", json::object());
  ASSERT_TRUE(ready(status)) << "server_status waited behind the page";
  EXPECT_TRUE(status.get().ok);
  EXPECT_FALSE(ready(reading, 0ms)) << "the page was still held";

  recogniser.release();
  ASSERT_TRUE(ready(reading));
  const auto reply = reading.get();
  ASSERT_TRUE(reply.ok) << reply.value.dump();
  // The confidence of 91.26 is expected as 91.3, rounded to one decimal place.
  EXPECT_EQ(reply.value.dump(),
            R"({"width":100,"height":50,"meanConfidence":91.3,"words":[{"text":"Ada","conf":91.3,"box":[1,2,30,12],"line":0,"para":0}]})");
}

TEST_F(CommandRouterTest, APageIsReadWhileTheCommandThreadIsBusy) {
  std::promise<void> hold;
  auto held = hold.get_future().share();
  // Occupies the command thread until hold is set, so a page that needed this thread could not be
  // answered.
  command_thread.push([held] { held.wait(); });  // a long completion, say
  recogniser.release();
  auto reading = post("Ada");
  ASSERT_TRUE(ready(reading)) << "the page waited behind the command thread";
  EXPECT_TRUE(reading.get().ok);
  // Lets the waiting job end. An early return does so too, because destroying an unset promise
  // also makes its future ready.
  hold.set_value();
}

TEST_F(CommandRouterTest, PagesFromManySendersAreReadOneAtATimeAndAllAnswered) {
  std::vector<std::future<CommandReply>> replies(8);
  std::vector<std::thread> senders;
  std::mutex m;
  for (int i = 0; i < 8; ++i) {
    senders.emplace_back([&, i] {
      auto f = post("Page");
      std::lock_guard lock(m);
      replies[i] = std::move(f);
    });
  }
  // The gate is still closed here, so these joins return only if posting a page does not wait for
  // its reading.
  for (auto& t : senders) t.join();
  for (int i = 0; i < 1000 && recogniser.started() == 0; ++i) std::this_thread::sleep_for(5ms);
  std::this_thread::sleep_for(50ms);  // room for a second reader to start, were there one
  EXPECT_EQ(recogniser.started(), 1) << "a second page started before the first was done";
  recogniser.release();
  for (auto& r : replies) {
    ASSERT_TRUE(ready(r));
    EXPECT_TRUE(r.get().ok);
  }
  EXPECT_EQ(recogniser.started(), 8);
  // The count of starts above covers only the time with the gate closed; this highest overlap
  // covers the whole run, including the pages read after release().
  EXPECT_EQ(recogniser.most_at_once(), 1);
}

TEST_F(CommandRouterTest, FailuresOfTheReaderAreErrorValuesAndLaterPagesStillRead) {
  recogniser.release();
  auto empty = post("");
  auto fault = post("!");  // the reader throws
  // Posted behind the two failures to show that neither an error value nor an exception stops the
  // reading of later pages.
  auto good = post("Ada");
  for (auto* f : {&empty, &fault, &good}) ASSERT_TRUE(ready(*f));
  const auto e = empty.get();
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.value, "ocr: the page image is empty");
  const auto x = fault.get();
  EXPECT_FALSE(x.ok);
  // The reader threw only "engine fault", so the prefix is added on the way to the reply. The
  // empty-image text has it already and must not get it twice.
  EXPECT_EQ(x.value, "ocr: engine fault");
  EXPECT_TRUE(good.get().ok);
}

TEST_F(CommandRouterTest, ThePageNumberOfTheUploadPicksThePageOfTheImage) {
  recogniser.release();
  auto second = post("Ada", 2);
  ASSERT_TRUE(ready(second));
  EXPECT_TRUE(second.get().ok);
  EXPECT_EQ(recogniser.last_page(), 2);
  // Without a number the page is 0, and the change from 2 to 0 shows that the earlier page does
  // not linger.
  auto first = post("Ada");
  ASSERT_TRUE(ready(first));
  EXPECT_EQ(recogniser.last_page(), 0);
}

}  // namespace
}  // namespace velmora_red_lib
