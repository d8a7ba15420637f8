#include "lib/pdfout/pdfout_service.hpp"

#include <memory>
#include <utility>

#include "lib/ocr/ocr_engine.hpp"

namespace velmora_red_lib::pdfout {
namespace {

PdfOutService::Writer leptonica_writer() {
  // Shared so the std::function stays copyable; only the writer thread ever calls it.
  auto engine = std::make_shared<std::unique_ptr<OcrEngine>>();
  return [engine](const PdfJob& job) {
    ReadWords read;
    if (job.searchable) {
      if (!*engine) *engine = std::make_unique<OcrEngine>();
      read = [engine](std::span<const std::uint8_t> image) { return (*engine)->recognise(image); };
    }
    return write_redacted_pdf(job.pages, read);
  };
}

}  // namespace

PdfOutService::PdfOutService() : PdfOutService(leptonica_writer()) {}

PdfOutService::PdfOutService(Writer write) : write_(std::move(write)), worker_([this] { run(); }) {}

PdfOutService::~PdfOutService() {
  stop();
  if (worker_.joinable()) worker_.join();
}

void PdfOutService::submit(PdfJob job, Done done) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    pending_.push_back({std::move(job), std::move(done)});
  }
  wake_.notify_one();
}

bool PdfOutService::stop() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
  pending_.clear();
  wake_.notify_one();
  return writing_;
}

void PdfOutService::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    Request request = std::move(pending_.front());
    pending_.pop_front();
    writing_ = true;
    lock.unlock();
    Result<RedactedPdf> result = fail(std::string("pdf: the file could not be written"));
    try {
      result = write_(request.job);
    } catch (const std::exception& error) {
      result = fail("pdf: " + std::string(error.what()));
    }
    request.job = {};  // the pictures live no longer than their file's writing
    try {
      request.done(std::move(result));
    } catch (...) {
      // The requester's reply is its own business; the files behind it still get theirs.
    }
    lock.lock();
    writing_ = false;
  }
}

}  // namespace velmora_red_lib::pdfout
