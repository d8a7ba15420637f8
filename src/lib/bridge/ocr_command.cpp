#include "lib/bridge/ocr_command.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "lib/core/base64.hpp"
#include "lib/ocr/ocr_service.hpp"

namespace velmora_red_lib {
namespace {

using ojson = nlohmann::ordered_json;

CommandReply argument_error(std::string_view why, std::string_view name = "image") {
  return {false, "invalid args `" + std::string(name) + "` for command `" + std::string(ocr_page_command) + "`: " +
                     std::string(why)};
}

// One decimal is all a confidence is worth, and it keeps the reply short.
double rounded(float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; }

}  // namespace

ojson to_json(const OcrPage& page) {
  ojson words = ojson::array();
  for (const auto& w : page.words) {
    words.push_back(ojson{{"text", w.text},
                          {"conf", rounded(w.confidence)},
                          {"box", {w.left, w.top, w.right, w.bottom}},
                          {"line", w.line},
                          {"para", w.para}});
  }
  return ojson{{"width", page.width},
               {"height", page.height},
               {"meanConfidence", rounded(page.mean_confidence)},
               {"words", std::move(words)}};
}

void dispatch_ocr_page(OcrService& service, const nlohmann::json& args, std::function<void(CommandReply)> reply) {
  const auto it = args.is_object() ? args.find("image") : args.end();
  if (!args.is_object() || it == args.end()) return reply(argument_error("missing required key"));
  if (!it->is_string()) return reply(argument_error("expected base64 text of an image"));
  auto bytes = decode_base64(it->get_ref<const std::string&>());
  if (!bytes) return reply(argument_error("not base64 text"));
  int page = 0;
  if (const auto p = args.find("page"); p != args.end() && !p->is_null()) {
    if (!p->is_number_integer() || p->get<std::int64_t>() < 0 || p->get<std::int64_t>() > 100000)
      return reply(argument_error("expected a page number from 0", "page"));
    page = static_cast<int>(p->get<std::int64_t>());
  }
  service.submit(std::move(*bytes), page, [reply = std::move(reply)](Result<OcrPage> page) {
    if (page) return reply(CommandReply{true, to_json(page.value())});
    reply(CommandReply{false, page.error()});
  });
}

}  // namespace velmora_red_lib
