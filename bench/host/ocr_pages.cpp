// Reads page images through the host's OCR path (the OCR thread, the engine set up once, the reply
// as the page receives it) and prints, as JSON, each page's reply and the time the whole run took.
// The OCR benchmark sets this beside the `tesseract` program on the same images.
//   ocr_pages page-01.png page-02.png …

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/bridge/ocr_upload.hpp"
#include "lib/ocr/ocr_service.hpp"

int main(int argc, char** argv) {
  using namespace velmora_red_lib;
  std::vector<std::vector<std::uint8_t>> images;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    images.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto start = std::chrono::steady_clock::now();
  OcrService service;
  nlohmann::ordered_json pages = nlohmann::ordered_json::array();
  for (auto& image : images) {
    std::promise<CommandReply> reply;
    auto answer = reply.get_future();
    // As a page posted to its upload path is read.
    read_posted_page(service, OcrUploadGrant{0}, std::move(image), [&reply](CommandReply answer) { reply.set_value(std::move(answer)); });
    // The reply as it would leave for the page: serialised to text.
    pages.push_back(nlohmann::ordered_json::parse(to_reply_json(answer.get())));
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s\n", nlohmann::ordered_json{{"ms", ms}, {"pages", pages}}.dump().c_str());
  return 0;
}
