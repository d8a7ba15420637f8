#include "lib/ocr/ocr_service.hpp"

#include <memory>
#include <utility>

#include "lib/ocr/ocr_engine.hpp"

namespace velmora_red_lib {

namespace {

OcrService::Recogniser tesseract_recogniser() {
  // Shared so the std::function stays copyable; only the OCR thread ever calls it.
  auto engine = std::make_shared<OcrEngine>();
  return [engine](std::span<const std::uint8_t> image, int page) { return engine->recognise(image, page); };
}

}  // namespace

OcrService::OcrService() : OcrService(tesseract_recogniser()) {}

OcrService::OcrService(Recogniser recognise) : recognise_(std::move(recognise)), worker_([this] { run(); }) {}

OcrService::~OcrService() {
  stop();
  if (worker_.joinable()) worker_.join();
}

void OcrService::submit(std::vector<std::uint8_t> image, int page, Done done) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    pending_.push_back({std::move(image), page, std::move(done)});
  }
  wake_.notify_one();
}

bool OcrService::stop() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
  pending_.clear();
  wake_.notify_one();
  return reading_;
}

void OcrService::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    Request request = std::move(pending_.front());
    pending_.pop_front();
    reading_ = true;
    lock.unlock();
    Result<OcrPage> result = fail(std::string("ocr: the page could not be read"));
    try {
      result = recognise_(request.image, request.page);
    } catch (const std::exception& error) {
      result = fail("ocr: " + std::string(error.what()));
    }
    request.image = {};  // the page image lives no longer than its reading
    try {
      request.done(std::move(result));
    } catch (...) {
      // The requester's reply is its own business; the pages behind it still get theirs.
    }
    lock.lock();
    reading_ = false;
  }
}

}  // namespace velmora_red_lib
