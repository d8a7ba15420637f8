#include "lib/bridge/page_message.hpp"

#include <utility>

#include "lib/bridge/dispatcher.hpp"
#include "lib/bridge/message_text.hpp"

namespace velmora_red_lib {
namespace {

constexpr std::string_view malformed_message =
    "bridge: a message must be an object with a string \"cmd\" and an object \"args\"";

std::string too_deep_message() {
  return "bridge: a message may nest no more than " + std::to_string(page_message_max_depth) + " levels";
}

}  // namespace

std::size_t json_depth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0, deepest = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

std::string too_deep_reply() { return to_reply_json(CommandReply{false, too_deep_message()}); }

Result<PageMessage> read_page_message(std::string_view json_text) {
  if (json_depth(json_text, page_message_max_depth) > page_message_max_depth) return fail(too_deep_message());
  // A page string may hold a lone surrogate (text cut between the halves of an emoji); it becomes
  // U+FFFD here, once for every command, instead of making the whole message unreadable.
  nlohmann::json message = nlohmann::json::parse(with_lone_surrogates_replaced(json_text), nullptr, false);
  const bool well_formed = message.is_object() && message.contains("cmd") && message["cmd"].is_string() &&
                           (!message.contains("args") || message["args"].is_object());
  if (!well_formed) return fail(std::string(malformed_message));
  PageMessage out{message["cmd"].get<std::string>(), nlohmann::json::object()};
  if (message.contains("args")) out.args = std::move(message["args"]);
  return out;
}

std::string page_message_guard_script(std::string_view handler_name) {
  const nlohmann::json name = std::string(handler_name);
  const nlohmann::json reply = too_deep_reply();
  // The walk keeps its own stack (the page's would overflow first) and visits an object again only when
  // reached by a longer path, so a value that shares its parts is not walked once per path. The guard
  // is there so every message gets an answer, not to keep anything from the page: the page may wrap
  // it in turn.
  return "(() => {\n"
         "  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[" +
         name.dump() + "];\n" +
         "  if (!handler || typeof handler.postMessage !== 'function') return;\n"
         "  const post = handler.postMessage;\n"
         "  const limit = " + std::to_string(page_message_max_depth) + ";\n" +
         "  const refusal = " + reply.dump() + ";\n" +
         "  const tooDeep = (root) => {\n"
         "    const reached = new Map();\n"
         "    const stack = [[root, 1]];\n"
         "    while (stack.length > 0) {\n"
         "      const [value, depth] = stack.pop();\n"
         "      if (value === null || typeof value !== 'object') continue;\n"
         "      if (depth > limit) return true;\n"
         "      if ((reached.get(value) ?? 0) >= depth) continue;\n"
         "      reached.set(value, depth);\n"
         "      for (const key of Object.keys(value)) stack.push([value[key], depth + 1]);\n"
         "    }\n"
         "    return false;\n"
         "  };\n"
         "  Object.defineProperty(handler, 'postMessage', {\n"
         "    value: function postMessage(message) {\n"
         "      let deep;\n"
         "      try { deep = tooDeep(message); } catch { deep = false; }\n"
         "      return deep ? Promise.resolve(refusal) : post.call(handler, message);\n"
         "    },\n"
         "    writable: true, configurable: true, enumerable: false,\n"
         "  });\n"
         "})();\n";
}

}  // namespace velmora_red_lib
