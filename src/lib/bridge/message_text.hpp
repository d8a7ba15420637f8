#pragma once
// The text of a message from the page, made fit to parse before anything reads it.

#include <string>
#include <string_view>

namespace velmora_red_lib {

/// The JSON text of a page message with every lone UTF-16 surrogate in its strings replaced by
/// U+FFFD, so any string the page holds reaches its command. A surrogate may come written as an
/// escape ("\ud800") or as the three bytes a unit-by-unit conversion gives it (ED A0 80); a high
/// surrogate directly followed by a low one is a pair and stays the character it encodes. Bytes
/// that are not UTF-8 otherwise become U+FFFD as well. The JSON structure is left as it is.
std::string with_lone_surrogates_replaced(std::string_view json);

}  // namespace velmora_red_lib
