#pragma once
// One thread that runs the page's commands one at a time, in the order they arrived, so that
// a model hash or a long completion never holds the window's thread. No GUI here.
//
//   push(job) ──► [pending …] ──► worker thread: job(); next job(); …
//   stop(): pending jobs are dropped; a job already running finishes on its own.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace velmora_red_lib::platform {

class CommandQueue {
public:
  CommandQueue();
  ~CommandQueue();  // stop(), then waits for a running job
  CommandQueue(const CommandQueue&) = delete;
  CommandQueue& operator=(const CommandQueue&) = delete;

  /// Queues a job behind every job queued before it (thread-safe). Ignored after stop().
  /// A job should not throw; one that does is abandoned and the queue goes on.
  void push(std::function<void()> job);

  /// Takes no more jobs and drops those not yet started (thread-safe). Returns whether a job
  /// is running at this moment, i.e. whether join() would have to wait for it.
  bool stop();

  /// Waits for the worker to end; call once, after stop(), from a thread that is not the worker.
  void join();

private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> pending_;
  bool stopping_ = false;
  bool running_job_ = false;
  std::thread worker_;
};

}  // namespace velmora_red_lib::platform
