#pragma once
// A message from the page, from its JSON text to a command and its arguments, or the reason it is
// refused. Every message gets one or the other, however it is built: a message nested deeper than
// `page_message_max_depth` is refused from its text before it is parsed, since copying, printing or
// comparing such a value recurses once per level and a deep enough one ends the host.
//
// WebKit itself drops a message nested some tens of thousands of levels deep without settling the
// page's promise (its structured clone gives up, and the host never hears of it), so the same limit
// also holds in the page: `page_message_guard_script` wraps the handler's postMessage before any page
// script runs and answers a message past the limit with the very reply the host would give.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lib/core/result.hpp"

namespace velmora_red_lib {

/// The deepest a message may nest, counting the message object as 1 and each object or array inside
/// it as one more. A command's arguments are an object of plain values: 2, at most a few more.
inline constexpr std::size_t page_message_max_depth = 64;

struct PageMessage {
  std::string command;
  nlohmann::json args;  // an object
};

/// The command and arguments of a message's JSON text; else the one-line reason it is refused.
Result<PageMessage> read_page_message(std::string_view json_text);

/// How deep the JSON text nests its objects and arrays (0 for a bare value), scanning no further than
/// one level past `limit`.
std::size_t json_depth(std::string_view json_text, std::size_t limit);

/// The reply text of a message nested too deeply.
std::string too_deep_reply();

/// The script run in the page before its own scripts: the bridge handler's postMessage answers a
/// message nested past the limit at once with `too_deep_reply()`, and hands every other to the host.
std::string page_message_guard_script(std::string_view handler_name);

}  // namespace velmora_red_lib
