#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "lib/bridge/dispatcher.hpp"
#include "lib/engine/complete_local.hpp"

namespace velmora_red_lib {
namespace {

using nlohmann::json;
using velmora_test::EnginePortTest;
using velmora_test::ScopedEnv;
using velmora_test::write_file;

// Allows just these seven lowercase words. The chatty case relies on that: the scripted sentence
// contains "Person", and the reply must come out as "person".
const std::string classify_grammar =
    R"(root ::= "person" | "company" | "brand" | "address" | "place" | "date" | "generic")";

class CompleteLocalTest : public EnginePortTest {
protected:
  // Writes the scenario into the fixture's folder and exports its path. Call it before
  // start_fake_directly, as the tests here do.
  void use_scenario(const json& scenario) {
    const auto path = dir / "scenario.json";
    write_file(path, scenario.dump());
    setenv("VELMO_FAKE_SCENARIO", path.c_str(), 1);
  }
};

// ---- answers and failures, one engine per case ----

struct CompletionCase {
  std::string name;
  // Without a value the test leaves the fault variable alone and the scenario decides the reply.
  std::optional<std::string> fault;  // VELMO_FAKE_FAULT
  std::string user;
  std::optional<std::string> grammar;
  std::optional<std::int64_t> max_tokens;
  bool ok;
  std::string text;  // the reply, or the failure (a prefix when `prefix`)
  bool prefix = false;
  friend void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }
};

class CompleteLocalAgainstStandIn : public CompleteLocalTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompleteLocalAgainstStandIn, AnswersOrFailsWithItsMessage) {
  const auto& c = GetParam();
  // A prompt that matches no entry gets the default "[]". The "long" reply has five words, so a
  // limit of 2 cuts it and a limit of 5 lets it through whole.
  use_scenario({{"default", "[]"},
                {"replies",
                 {{{"match", "Term: \"Acme\""}, {"reply", "company"}},
                  {{"match", "chatty"}, {"reply", "I would say this is a Person, surely"}},
                  {{"match", "long"}, {"reply", "one two three four five"}}}}});
  if (c.fault) setenv("VELMO_FAKE_FAULT", c.fault->c_str(), 1);
  start_fake_directly();
  if (HasFatalFailure()) return;

  const auto reply = complete_local("system text", c.user, c.grammar, c.max_tokens);
  ASSERT_EQ(static_cast<bool>(reply), c.ok) << (reply ? reply.value() : reply.error());
  const std::string got = reply ? reply.value() : reply.error();
  if (c.prefix) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(got.rfind(c.text, 0), 0u) << got;
    EXPECT_GT(got.size(), c.text.size()) << "the client's description is missing";
  } else {
    EXPECT_EQ(got, c.text);
  }
}

// An empty choices list is a failure, while a choice without content is a success with empty text.
// A cut answer is a failure too, not a shortened reply.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompleteLocalAgainstStandIn,
    ::testing::Values(
        CompletionCase{"scenario_reply", std::nullopt, "Context: \"...x...\"\nTerm: \"Acme\"", std::nullopt, 6, true, "company"},
        CompletionCase{"default_reply", std::nullopt, "nothing matches", std::nullopt, std::nullopt, true, "[]"},
        CompletionCase{"grammar_constrains", std::nullopt, "chatty", classify_grammar, 6, true, "person"},
        CompletionCase{"max_tokens_cut", std::nullopt, "long", std::nullopt, 2, false, std::string(cut_off_text)},
        CompletionCase{"max_tokens_enough", std::nullopt, "long", std::nullopt, 5, true, "one two three four five"},
        CompletionCase{"slow_answer", "slow:300", "long", std::nullopt, std::nullopt, true, "one two three four five"},
        CompletionCase{"empty_choices", "empty-choices", "x", std::nullopt, std::nullopt, false,
                       std::string(no_choice_text)},
        CompletionCase{"no_content", "no-content", "x", std::nullopt, std::nullopt, true, ""},
        CompletionCase{"non_json", "non-json", "x", std::nullopt, std::nullopt, false, "bad model response: ", true},
        CompletionCase{"status_500", "status:500", "x", std::nullopt, std::nullopt, false,
                       "local model http 500 Internal Server Error"},
        CompletionCase{"status_503", "status:503", "x", std::nullopt, std::nullopt, false,
                       "local model http 503 Service Unavailable"},
        CompletionCase{"exit_mid_run", "exit", "x", std::nullopt, std::nullopt, false, "local model unreachable: ", true}),
    [](const auto& info) { return info.param.name; });

TEST_F(CompleteLocalTest, NothingListeningIsUnreachable) {
  const auto reply = complete_local("s", "u", std::nullopt, std::nullopt);
  ASSERT_FALSE(reply);
  EXPECT_EQ(reply.error().rfind("local model unreachable: ", 0), 0u) << reply.error();
}

// ---- what reaches the engine: the stand-in echoes the request body ----

struct BodyCase {
  std::string name;
  json args;  // bridge arguments beside system and user
  // Being optional, it separates a missing key from a key that holds an empty string.
  std::optional<json> grammar;  // none: the key must be absent
  json max_tokens;
  friend void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }
};

class CompletionBody : public CompleteLocalTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(CompletionBody, CarriesTheBridgeArguments) {
  ScopedEnv echo("VELMO_FAKE_FAULT", "echo");
  start_fake_directly();
  if (HasFatalFailure()) return;
  PickedPaths picked;
  Dispatcher dispatcher(server, gate, picked);
  json args = GetParam().args;
  // The dash is outside ASCII, so the comparison below also shows that such text survives the trip
  // through the request.
  args["system"] = "sys \u2014 text";
  args["user"] = "user text";

  const auto reply = dispatcher.dispatch("complete_local", args);
  ASSERT_TRUE(reply.ok) << reply.value.dump();
  const auto body = json::parse(reply.value.get<std::string>());
  EXPECT_EQ(body["messages"], json::parse(R"([{"role":"system","content":"sys — text"},{"role":"user","content":"user text"}])"));
  EXPECT_EQ(body["temperature"], 0);
  // The JSON library treats 0 and 0.0 as equal, so the comparison above would not notice a
  // floating-point zero.
  EXPECT_TRUE(body["temperature"].is_number_integer());
  EXPECT_EQ(body["stream"], false);
  EXPECT_EQ(body["max_tokens"], GetParam().max_tokens);
  if (GetParam().grammar) {
    // Must be fatal: body is const, and indexing a const object with a missing key is undefined.
    ASSERT_TRUE(body.contains("grammar"));
    EXPECT_EQ(body["grammar"], *GetParam().grammar);
  } else {
    EXPECT_FALSE(body.contains("grammar"));
  }
}

// Null counts as not given, so the limit falls back to 400. Zero and negative limits are sent
// unchanged, and the large one, 2^53 - 1, must arrive without losing a digit.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CompletionBody,
    ::testing::Values(
        BodyCase{"nothing_given", json::object(), std::nullopt, 400},
        BodyCase{"nulls_given", {{"grammar", nullptr}, {"maxTokens", nullptr}}, std::nullopt, 400},
        BodyCase{"empty_grammar_kept", {{"grammar", ""}}, json(""), 400},
        BodyCase{"grammar_and_one_token", {{"grammar", "root ::= \"a\""}, {"maxTokens", 1}}, json("root ::= \"a\""), 1},
        BodyCase{"zero_passed_through", {{"maxTokens", 0}}, std::nullopt, 0},
        BodyCase{"negative_passed_through", {{"maxTokens", -5}}, std::nullopt, -5},
        BodyCase{"large_integer", {{"maxTokens", 9007199254740991LL}}, std::nullopt, 9007199254740991LL}),
    [](const auto& info) { return info.param.name; });

// Comparing text rather than parsed JSON pins the key order, which a parsed comparison ignores. An
// empty grammar is still a given one, so it adds the key at the end.
TEST(CompletionRequestBody, KeyOrderAndGrammarPresence) {
  EXPECT_EQ(completion_request_body("s", "u", std::nullopt, std::nullopt),
            R"({"messages":[{"role":"system","content":"s"},{"role":"user","content":"u"}],"temperature":0,"max_tokens":400,"stream":false})");
  EXPECT_EQ(completion_request_body("s", "u", std::string(), 6),
            R"({"messages":[{"role":"system","content":"s"},{"role":"user","content":"u"}],"temperature":0,"max_tokens":6,"stream":false,"grammar":""})");
}

TEST(ReasonPhrase, StandardPhrasesAndNoneForUnknownCodes) {
  EXPECT_EQ(reason_phrase(500), "Internal Server Error");
  EXPECT_EQ(reason_phrase(404), "Not Found");
  EXPECT_EQ(reason_phrase(599), "");
}

}  // namespace
}  // namespace velmora_red_lib
