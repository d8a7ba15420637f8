#pragma once
// What reading one page image gives: its words with their boxes and confidences.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora_red_lib {

/// One recognised word. The box is in the image's pixels, origin top left, right and bottom
/// exclusive. `line` and `para` number the word's line and paragraph from 0 in reading order.
struct OcrWord {
  std::string text;  // UTF-8
  float confidence;  // 0 to 100
  int left, top, right, bottom;
  int line;
  int para;
};

struct OcrPage {
  int width = 0;
  int height = 0;
  std::vector<OcrWord> words;
  /// Mean of the words' confidences; 0 for a page without words.
  float mean_confidence = 0;
};

}  // namespace velmora_red_lib
