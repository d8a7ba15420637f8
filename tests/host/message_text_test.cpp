/*
 * Checks that a page message holding half of a UTF-16 surrogate pair still reaches its command.
 * Each case runs raw message text through with_lone_surrogates_replaced, parses the result with
 * nlohmann::json, and compares the argument a command would receive. Two further tests set the
 * limits of the mending: a well-formed message keeps its exact bytes, and a malformed escape stays
 * malformed.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "lib/bridge/message_text.hpp"

namespace velmora_red_lib {
namespace {

// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string fffd = "\xEF\xBF\xBD";
const std::string grinning = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16

struct MessageCase {
  std::string name;
  std::string json;      // as the page's message arrives
  std::string argument;  // the string argument the command then gets
  friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
};

class LoneSurrogates : public ::testing::TestWithParam<MessageCase> {};

// Unmended, every lone surrogate below makes the whole message unparsable, and the command never runs.
TEST_P(LoneSurrogates, BecomeReplacementCharactersAndTheMessageParses) {
  // The final false turns exceptions off, so text that does not parse yields a discarded value,
  // which the next assertion reports together with the mended text.
  const nlohmann::json message = nlohmann::json::parse(with_lone_surrogates_replaced(GetParam().json), nullptr, false);
  ASSERT_FALSE(message.is_discarded()) << with_lone_surrogates_replaced(GetParam().json);
  EXPECT_EQ(message["args"]["user"], GetParam().argument);
  EXPECT_EQ(message["cmd"], "complete_local");
}

// Pastes user in as it stands, without escaping, so a case can put raw escapes or bad bytes
// between the quotes. The caller must supply text that is already in JSON's string form.
std::string message(const std::string& user) { return R"({"cmd":"complete_local","args":{"user":")" + user + R"("}})"; }

// A high half (D800 to DBFF) counts as paired only when a low half (DC00 to DFFF) follows
// directly: d83d and de00 give 10000 + (3D << 10) + 200 = 1F600 in hex. In two highs then a low,
// the first high is therefore replaced and the second joins the low. The encoded cases carry the
// same halves as raw bytes, ED A0 BD for D83D and ED B8 80 for DE00. A doubled backslash is a
// literal backslash, so the ud800 after it is plain text.
INSTANTIATE_TEST_SUITE_P(
    Strings, LoneSurrogates,
    ::testing::Values(
        MessageCase{"plain", message("Margaret Tan"), "Margaret Tan"},
        MessageCase{"escaped_pair_kept", message(R"(a\ud83d\ude00b)"), "a" + grinning + "b"},
        MessageCase{"upper_case_pair_kept", message(R"(\uD83D\uDE00)"), grinning},
        MessageCase{"high_at_the_end", message(R"(chunk ends \ud83d)"), "chunk ends " + fffd},
        MessageCase{"low_at_the_start", message(R"(\ude00chunk starts)"), fffd + "chunk starts"},
        MessageCase{"high_before_another_escape", message(R"(\ud83d\u0041)"), fffd + "A"},
        MessageCase{"two_highs_then_a_low", message(R"(\ud83d\ud83d\ude00)"), fffd + grinning},
        MessageCase{"low_then_high", message(R"(\ude00\ud83d)"), fffd + fffd},
        MessageCase{"escaped_backslash_is_not_an_escape", message(R"(\\ud800)"), "\\ud800"},
        MessageCase{"other_escapes_untouched", message(R"(line\n\"quoted\"\t\u00e9)"), "line\n\"quoted\"\t\xC3\xA9"},
        MessageCase{"encoded_lone_surrogate", message("x\xED\xA0\xBDy"), "x" + fffd + "y"},
        MessageCase{"encoded_pair", message("\xED\xA0\xBD\xED\xB8\x80"), grinning},
        MessageCase{"other_bad_bytes", message("a\x80z"), "a" + fffd + "z"}),
    [](const auto& info) { return info.param.name; });

// Combines the near misses: an ordinary escape, a complete pair, and an escaped backslash followed
// by u.
TEST(PageMessageText, LeaveAWellFormedMessageByteForByte) {
  const std::string text = R"({"cmd":"write_text_file","args":{"path":"/tmp/a \u00e9.txt","contents":"\ud83d\ude00 \\u"}})";
  EXPECT_EQ(with_lone_surrogates_replaced(text), text);
}

TEST(PageMessageText, LeaveABrokenEscapeForTheParserToRefuse) {
  // In turn: too few hex digits, a digit that is not hex, and text that ends right after a
  // backslash, where looking ahead for an escape must stop at the end.
  for (const std::string text : {R"({"a":"\ud8"})", R"({"a":"\u12G4"})", "{\"a\":\"\\"}) {
    EXPECT_TRUE(nlohmann::json::parse(with_lone_surrogates_replaced(text), nullptr, false).is_discarded()) << text;
  }
}

}  // namespace
}  // namespace velmora_red_lib
