#pragma once
// Page reading on a thread of its own, so the command thread and the window stay live while a
// page is read (a second or more each). Requests are served one at a time, in arrival order,
// by one engine that is set up once.
//
//   submit(image, done) ──► [pending …] ──► OCR thread: done(recognise(image)); next …
//   stop(): pending requests are dropped unanswered; a page being read finishes on its own.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "lib/core/result.hpp"
#include "lib/ocr/ocr_page.hpp"

namespace velmora_red_lib {

class OcrService {
public:
  /// Reads page `page` (from 0) of an encoded image.
  using Recogniser = std::function<Result<OcrPage>(std::span<const std::uint8_t>, int page)>;
  using Done = std::function<void(Result<OcrPage>)>;

  /// Reads pages with Tesseract (set up on the first page, on the OCR thread).
  OcrService();
  /// Reads pages with `recognise` instead, called on the OCR thread only.
  explicit OcrService(Recogniser recognise);
  ~OcrService();  // stop(), then waits for a page being read
  OcrService(const OcrService&) = delete;
  OcrService& operator=(const OcrService&) = delete;

  /// Queues a page behind every page queued before it (thread-safe). `done` is called on the
  /// OCR thread with the words or the reason they could not be read. Ignored after stop().
  void submit(std::vector<std::uint8_t> image, Done done) { submit(std::move(image), 0, std::move(done)); }
  /// The same for page `page` (from 0) of a multi-page image.
  void submit(std::vector<std::uint8_t> image, int page, Done done);

  /// Takes no more pages and drops those not yet started (thread-safe). Returns whether a page
  /// is being read at this moment.
  bool stop();

private:
  struct Request {
    std::vector<std::uint8_t> image;
    int page;
    Done done;
  };
  void run();

  Recogniser recognise_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> pending_;
  bool stopping_ = false;
  bool reading_ = false;
  std::thread worker_;
};

}  // namespace velmora_red_lib
