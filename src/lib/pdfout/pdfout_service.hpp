#pragma once
// Redacted PDFs written on a thread of their own, one at a time in arrival order, so the window and
// the command thread stay live while pages are compressed and read for the text layer (a second or
// more a page). The layer's OCR engine is set up on the first searchable file and kept.
//
//   submit(job, done) ──► [pending …] ──► writer thread: done(write(job)); next …
//   stop(): pending jobs are dropped unanswered; a file being written finishes on its own.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "lib/core/result.hpp"
#include "lib/pdfout/redacted_pdf.hpp"

namespace velmora_red_lib::pdfout {

struct PdfJob {
  std::vector<PageImage> pages;
  bool searchable = false;
};

class PdfOutService {
public:
  using Writer = std::function<Result<RedactedPdf>(const PdfJob&)>;
  using Done = std::function<void(Result<RedactedPdf>)>;

  /// Writes with Leptonica, and with Tesseract for searchable files.
  PdfOutService();
  /// Writes with `write` instead, called on the writer thread only.
  explicit PdfOutService(Writer write);
  ~PdfOutService();  // stop(), then waits for a file being written
  PdfOutService(const PdfOutService&) = delete;
  PdfOutService& operator=(const PdfOutService&) = delete;

  /// Queues a file (thread-safe); `done` is called once on the writer thread. Ignored after stop().
  void submit(PdfJob job, Done done);
  /// Takes no more files and drops those not started (thread-safe); whether one is being written.
  bool stop();

private:
  struct Request {
    PdfJob job;
    Done done;
  };
  void run();

  Writer write_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> pending_;
  bool stopping_ = false;
  bool writing_ = false;
  std::thread worker_;
};

}  // namespace velmora_red_lib::pdfout
