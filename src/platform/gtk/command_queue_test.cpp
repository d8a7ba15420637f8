/*
 * Exercises the queue's ordering, its one-at-a-time running, stopping, and survival of a throwing
 * job. Promises and futures line the test thread up with the worker: a job signals that it has
 * started, then may wait on a Gate until the test has looked. Unless a test joins the worker
 * itself, the queue's destructor does.
 */
#include "command_queue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using velmora_red_lib::platform::CommandQueue;

namespace {

// Blocks the job that waits on it until released.
struct Gate {
  std::promise<void> opened;
  std::shared_future<void> wait = opened.get_future().share();
};

}  // namespace

TEST(CommandQueue, RunsJobsOneAtATimeInArrivalOrderPerProducer) {
  constexpr int producers = 4, per_producer = 200;
  std::mutex seen_mutex;
  std::vector<std::pair<int, int>> seen;
  std::atomic<int> inside{0}, most_inside{0};
  {
    CommandQueue queue;
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
      threads.emplace_back([&, p] {
        for (int i = 0; i < per_producer; ++i) {
          queue.push([&, p, i] {
            const int now = ++inside;
            int best = most_inside.load();
            // Raises the maximum without a lock: a failed exchange reloads best, so the loop ends
            // once now is stored or best is at least as high.
            while (now > best && !most_inside.compare_exchange_weak(best, now)) {
            }
            {
              std::lock_guard lock(seen_mutex);
              seen.emplace_back(p, i);
            }
            --inside;
          });
        }
      });
    }
    for (auto& t : threads) t.join();
    std::promise<void> drained;
    // Pushed after the producers are joined, so it sits behind all 800 jobs; without the wait the
    // destructor would drop those still pending.
    queue.push([&] { drained.set_value(); });
    drained.get_future().wait();
  }
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(producers * per_producer));
  EXPECT_EQ(most_inside.load(), 1);
  // Producers interleave freely, so order is checked only within each one's jobs.
  for (int p = 0; p < producers; ++p) {
    std::vector<int> order;
    for (const auto& [who, i] : seen)
      if (who == p) order.push_back(i);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "producer " << p;
  }
}

TEST(CommandQueue, PushReturnsWhileAJobRunsOnAnotherThread) {
  CommandQueue queue;
  Gate gate;
  std::promise<std::thread::id> ran_on;
  queue.push([&] {
    ran_on.set_value(std::this_thread::get_id());
    gate.wait.wait();
  });
  auto running_thread = ran_on.get_future().get();
  EXPECT_NE(running_thread, std::this_thread::get_id());

  // The caller (the window's thread) is not held by the running job.
  std::promise<void> second;
  queue.push([&] { second.set_value(); });
  auto second_done = second.get_future();
  // The timeout shows the second job still queued while the first holds the worker.
  EXPECT_EQ(second_done.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  gate.opened.set_value();
  second_done.wait();
}

TEST(CommandQueue, StopDropsWaitingJobsAndReportsTheRunningOne) {
  CommandQueue queue;
  Gate gate;
  std::promise<void> started;
  std::atomic<bool> later_ran{false};
  queue.push([&] {
    started.set_value();
    gate.wait.wait();
  });
  queue.push([&] { later_ran = true; });
  // Without this wait stop() could drop the first job before it started and return false.
  started.get_future().wait();
  EXPECT_TRUE(queue.stop());
  queue.push([&] { later_ran = true; });
  gate.opened.set_value();
  // Once the worker has ended no job can run, so later_ran is final.
  queue.join();
  EXPECT_FALSE(later_ran.load());
}

TEST(CommandQueue, StopWhenIdleReportsNothingRunning) {
  CommandQueue queue;
  std::promise<void> done;
  queue.push([&] { done.set_value(); });
  done.get_future().wait();
  // The job has returned, but the worker may not yet have marked itself idle.
  bool busy = true;
  // Calling stop() again only reads the running flag anew, as the queue is already stopped and
  // empty.
  for (int i = 0; i < 1000 && busy; ++i) {
    busy = queue.stop();
    if (busy) std::this_thread::yield();
  }
  EXPECT_FALSE(busy);
}

TEST(CommandQueue, AThrowingJobDoesNotStopTheJobsBehindIt) {
  CommandQueue queue;
  std::promise<void> after;
  queue.push([] { throw std::runtime_error("boom"); });
  queue.push([&] { after.set_value(); });
  // An exception that left the worker's thread function would end the whole program, not just this
  // wait.
  EXPECT_EQ(after.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}
