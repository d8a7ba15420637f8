/*
 * Jobs pass from the pushing threads through a mutex-guarded deque to one worker, which takes them
 * from the front until stopping_ ends its loop.
 */
#include "command_queue.hpp"

#include <utility>

namespace velmora_red_lib::platform {

// worker_ is declared last, so the mutex, deque and flags exist before run() uses them.
CommandQueue::CommandQueue() : worker_([this] { run(); }) {}

CommandQueue::~CommandQueue() {
  stop();
  join();
}

void CommandQueue::push(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    pending_.push_back(std::move(job));
  }
  wake_.notify_one();
}

bool CommandQueue::stop() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
  pending_.clear();
  wake_.notify_one();
  return running_job_;
}

void CommandQueue::join() {
  if (worker_.joinable()) worker_.join();
}

void CommandQueue::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    std::function<void()> job = std::move(pending_.front());
    pending_.pop_front();
    running_job_ = true;
    // Unlocked while the job runs, so push() and stop() need not wait for it and a job may itself
    // push.
    lock.unlock();
    try {
      job();
    } catch (...) {
      // The job's own reply is its business; the queue only keeps going for the ones behind it.
    }
    lock.lock();
    running_job_ = false;
  }
}

}  // namespace velmora_red_lib::platform
