// Messages from the page: every one is read into a command or refused with a reason, the deepest too.

#include <gtest/gtest.h>

#include <string>

#include "lib/bridge/page_message.hpp"

namespace velmora_red_lib {
namespace {

using nlohmann::json;

// {"cmd":"server_status","args":{"deep":…}} with the message `depth` levels deep in all.
std::string nested_message(std::size_t depth, std::string_view open = "{\"a\":", std::string_view close = "}") {
  // The outer object and `args` are levels 1 and 2 and the innermost {} is the last, so the loops
  // add depth - 3 levels: 61 for a depth of 64. Depths under 3 still give 3.
  std::string text = R"({"cmd":"server_status","args":{"deep":)";
  for (std::size_t i = 3; i < depth; ++i) text += open;
  text += "{}";
  for (std::size_t i = 3; i < depth; ++i) text += close;
  return text + "}}";
}

const std::string too_deep = "bridge: a message may nest no more than 64 levels";

TEST(PageMessage, ADeeplyNestedMessageIsRefusedWithAReasonHoweverDeep) {
  struct Case {
    const char* name;
    std::string text;
  };
  // 65 levels is the smallest depth refused. The unclosed text is malformed as well, yet must get
  // the depth error, so depth is judged ahead of syntax.
  for (const Case& c : {
           Case{"one past the limit", nested_message(65)},
           Case{"10,000 levels", nested_message(10'000)},
           Case{"100,000 levels", nested_message(100'000)},
           Case{"1,000,000 levels of arrays", nested_message(1'000'000, "[", "]")},
           Case{"unclosed", std::string(200'000, '[')},
       }) {
    SCOPED_TRACE(c.name);
    const auto message = read_page_message(c.text);
    ASSERT_FALSE(message);
    EXPECT_EQ(message.error(), too_deep);
  }
  EXPECT_EQ(json::parse(too_deep_reply()), (json{{"ok", false}, {"error", too_deep}}));
}

// Together with the refusal at 65 this pins the limit at 64 inclusive.
TEST(PageMessage, AMessageAtTheLimitIsReadAndItsArgumentsCopySafely) {
  const auto message = read_page_message(nested_message(64));
  ASSERT_TRUE(message) << message.error();
  EXPECT_EQ(message.value().command, "server_status");
  const json copy = message.value().args;  // what a deeper message could not survive
  EXPECT_EQ(copy, message.value().args);
}

TEST(PageMessage, DepthCountsOnlyObjectsAndArraysNotBracketsInStrings) {
  EXPECT_EQ(json_depth(R"("[[[[")", 64), 0u);
  // The escaped quote does not end the string, so the brackets around it stay text. What counts is
  // the object, the array and the array within it: 3.
  EXPECT_EQ(json_depth(R"({"a":"}}}{{{[[\"[[","b":[1,[2]]})", 64), 3u);
  EXPECT_EQ(json_depth(std::string(1'000'000, '['), 64), 65u) << "the scan stops one past the limit";
  const std::string bracketed_text = std::string(R"({"cmd":"complete_local","args":{"system":")") +
                                     std::string(100'000, '{') + R"(","user":"x"}})";
  const auto message = read_page_message(bracketed_text);
  ASSERT_TRUE(message) << message.error();
  EXPECT_EQ(message.value().args.at("system").get<std::string>().size(), 100'000u);
}

TEST(PageMessage, MalformedMessagesAreRefusedAndLoneSurrogatesMended) {
  const std::string malformed = "bridge: a message must be an object with a string \"cmd\" and an object \"args\"";
  // Covers a wrong top-level type, a missing or non-string `cmd`, an `args` that is no object, and
  // broken JSON; one message serves them all.
  for (const char* text : {"null", "[]", R"({"args":{}})", R"({"cmd":5})", R"({"cmd":"x","args":[]})", "{"}) {
    const auto message = read_page_message(text);
    ASSERT_FALSE(message) << text;
    EXPECT_EQ(message.error(), malformed) << text;
  }
  const auto mended = read_page_message(R"({"cmd":"x","args":{"t":"a\ud800b"}})");
  ASSERT_TRUE(mended) << mended.error();
  // The lone surrogate becomes U+FFFD, in UTF-8 EF BF BD. The literal is split because "b" is a
  // hex digit and would be read as part of the escape before it.
  EXPECT_EQ(mended.value().args.at("t"), "a\xEF\xBF\xBD" "b");
  // A missing `args` is read as an empty object, whereas an `args` of the wrong type is refused
  // above.
  const auto no_args = read_page_message(R"({"cmd":"server_status"})");
  ASSERT_TRUE(no_args);
  EXPECT_EQ(no_args.value().args, json::object());
}

}  // namespace
}  // namespace velmora_red_lib
