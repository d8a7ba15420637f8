// The engine's answers are read within bounds: a failed status is not read past its head, a
// successful body is capped, and an answer cut off at the token limit is a failure.

#include <gtest/gtest.h>

#include "lib/engine/complete_local.hpp"
#include "lib/engine/http_client.hpp"
#include "lib/engine/server_manager.hpp"
#include "local_http_server.hpp"

namespace velmora_red_lib {
namespace {

using velmora_test::LocalHttpServer;

// What a server may push into the loopback's buffers before the client has read any of it.
constexpr std::size_t buffer_slack = std::size_t{16} << 20;
// Where an endless body ends if the client never stops reading: far past every bound above.
constexpr std::size_t endless = std::size_t{512} << 20;

const std::string endless_head = "Connection: close\r\nContent-Type: application/json\r\n";

struct EndlessCase {
  std::string name;
  std::string status_line;
  std::string body_start;
  std::string error;
  friend void PrintTo(const EndlessCase& c, std::ostream* os) { *os << c.name; }
};

class EndlessAnswer : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessAnswer, IsCutShort) {
  const auto& c = GetParam();
  LocalHttpServer server(c.status_line + "\r\n" + endless_head, c.body_start, ' ', endless);
  const auto reply = complete_local("system", "user", std::nullopt, std::nullopt, server.port());
  ASSERT_FALSE(reply) << reply.value().size();
  EXPECT_EQ(reply.error(), c.error);
  EXPECT_LT(server.body_bytes_sent(), completion_body_limit + buffer_slack);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, EndlessAnswer,
    ::testing::Values(
        EndlessCase{"status_503_is_not_read", "HTTP/1.1 503 Service Unavailable", "{\"error\":\"",
                    "local model http 503 Service Unavailable"},
        EndlessCase{"status_500_is_not_read", "HTTP/1.1 500 Internal Server Error", "",
                    "local model http 500 Internal Server Error"},
        EndlessCase{"status_200_is_capped", "HTTP/1.1 200 OK", "{\"choices\":[{\"message\":{\"content\":\"",
                    "bad model response: the answer is larger than 4 MiB"}),
    [](const auto& info) { return info.param.name; });

// The client holds at most the cap of an endless body, so memory stays bounded by it.
TEST(HttpBodyCap, HoldsNoMoreThanTheCap) {
  LocalHttpServer server("HTTP/1.1 200 OK\r\n" + endless_head, "", 'x', endless);
  constexpr std::size_t cap = std::size_t{1} << 20;
  const auto answer = http_request({true, "/v1/chat/completions", "{}", std::chrono::seconds(60), server.port(), cap});
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().kind, HttpFailure::Kind::too_large);
  EXPECT_EQ(answer.error().text, "the answer is larger than 1 MiB");
  EXPECT_LE(answer.error().received, cap);
  EXPECT_LT(server.body_bytes_sent(), cap + buffer_slack);
}

TEST(HttpBodyCap, AnnouncedLengthOverTheCapIsRefusedBeforeTheBody) {
  LocalHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n" + endless_head, "", 'x', endless);
  const auto answer = http_request({true, "/v1/chat/completions", "{}", std::chrono::seconds(60), server.port(), 1024});
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().kind, HttpFailure::Kind::too_large);
  EXPECT_EQ(answer.error().received, 0u);
  EXPECT_LT(server.body_bytes_sent(), buffer_slack);
}

// A health answer is its status: a 2xx whose body never ends is still healthy, and answers at once.
TEST(HealthProbe, EndlessHealthyBodyIsHealthyAndNotReadToTheEnd) {
  LocalHttpServer server("HTTP/1.1 200 OK\r\n" + endless_head, "", 'x', endless);
  EXPECT_TRUE(probe_health(server.port()));
  EXPECT_LT(server.body_bytes_sent(), buffer_slack);
}

// ---- what an answer's body says ----

struct ReplyCase {
  std::string name;
  std::string body;
  bool ok;
  std::string text;  // the reply or the failure
  friend void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }
};

class CompletionReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(CompletionReply, IsTheContentOrAFailure) {
  const auto reply = read_completion_reply(GetParam().body);
  ASSERT_EQ(static_cast<bool>(reply), GetParam().ok) << (reply ? reply.value() : reply.error());
  EXPECT_EQ(reply ? reply.value() : reply.error(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, CompletionReply,
    ::testing::Values(
        ReplyCase{"stopped", R"({"choices":[{"finish_reason":"stop","message":{"content":"[\"Ada\"]"}}]})", true,
                  "[\"Ada\"]"},
        ReplyCase{"no_finish_reason", R"({"choices":[{"message":{"content":"x"}}]})", true, "x"},
        ReplyCase{"cut_at_token_limit",
                  R"({"choices":[{"finish_reason":"length","message":{"content":"[\"Alexandra"}}]})", false,
                  std::string(cut_off_text)},
        ReplyCase{"cut_with_empty_content", R"({"choices":[{"finish_reason":"length","message":{"content":""}}]})",
                  false, std::string(cut_off_text)},
        ReplyCase{"empty_choices", R"({"choices":[]})", false, std::string(no_choice_text)},
        ReplyCase{"missing_choices", R"({"object":"chat.completion"})", false, std::string(no_choice_text)},
        ReplyCase{"choices_not_an_array", R"({"choices":{"message":{"content":"x"}}})", false,
                  std::string(no_choice_text)},
        ReplyCase{"choice_not_an_object", R"({"choices":["x"]})", false, std::string(no_choice_text)},
        ReplyCase{"answer_not_an_object", R"(["x"])", false, std::string(no_choice_text)},
        ReplyCase{"message_without_content", R"({"choices":[{"finish_reason":"stop","message":{}}]})", true, ""},
        ReplyCase{"content_not_a_string", R"({"choices":[{"message":{"content":7}}]})", true, ""}),
    [](const auto& info) { return info.param.name; });

// An answer that is not JSON may carry the document the model was shown: the error names what
// failed and where, never a word of the answer.
struct NotJsonCase {
  const char* name;
  std::string body;
  std::string expected;
  friend void PrintTo(const NotJsonCase& c, std::ostream* os) { *os << c.name; }
};

class CompletionReplyNotJson : public ::testing::TestWithParam<NotJsonCase> {};

TEST_P(CompletionReplyNotJson, NamesTheFailureWithoutQuotingTheAnswer) {
  const auto reply = read_completion_reply(GetParam().body);
  ASSERT_FALSE(reply);
  EXPECT_EQ(reply.error(), GetParam().expected);
  for (const char* piece : {"Jane", "Doe", "078-05-1120", "1120", "SSN", "choices"}) {
    EXPECT_EQ(reply.error().find(piece), std::string::npos) << piece << " quoted in: " << reply.error();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CompletionReplyNotJson,
    ::testing::Values(
        NotJsonCase{"plain_text", "\"Jane Doe, SSN 078-05-1120, lives at 4 Elm Row\"...",
                    "bad model response: the answer is not JSON (it breaks off at byte 48)"},
        NotJsonCase{"prose", "Jane Doe, SSN 078-05-1120",
                    "bad model response: the answer is not JSON (it breaks off at byte 1)"},
        NotJsonCase{"cut_inside_a_string", R"({"choices":[{"message":{"content":"Jane Doe, SSN 078-05-1120)",
                    "bad model response: the answer is not JSON (it breaks off at byte 61)"},
        NotJsonCase{"text_after_the_value", R"({"choices":[]} Jane Doe, SSN 078-05-1120)",
                    "bad model response: the answer is not JSON (it breaks off at byte 16)"},
        NotJsonCase{"empty", "", "bad model response: the answer is not JSON (it breaks off at byte 1)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora_red_lib
