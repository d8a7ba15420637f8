#include "lib/bridge/ocr_command.hpp"

#include <cmath>
#include <utility>

namespace velmora_red_lib {
namespace {

using ojson = nlohmann::ordered_json;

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

}  // namespace velmora_red_lib
