/*
 * Sends commands by name with JSON arguments through a Dispatcher and checks the reply, which is
 * either a value or a failure. Arguments are checked first, and a bad one must be refused before
 * the command touches any file. File commands then also need a path that was remembered in
 * PickedPaths beforehand, which the tests do by hand in place of the save dialog. The closing
 * tests turn replies into the JSON text with its ok, value and error keys.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "lib/bridge/dispatcher.hpp"
#include "lib/engine/server_manager.hpp"
#include "lib/model/model_gate.hpp"
#include "test_support.hpp"

namespace velmora_red_lib {
namespace {

using nlohmann::json;
using velmora_test::ScopedEnv;
using velmora_test::slurp;
using velmora_test::TempDir;
using velmora_test::write_file;
namespace fs = std::filesystem;

// The dispatcher is built from the three state objects and therefore declared after them, since
// members are constructed in declaration order. It works on the same PickedPaths object as the
// tests, so a path remembered later still counts.
class DispatcherTest : public ::testing::Test {
protected:
  ServerState server;
  ModelGate gate;
  PickedPaths picked;
  Dispatcher dispatcher{server, gate, picked};
  TempDir dir;
};

// ---- argument errors: the body never runs ----

struct ArgCase {
  std::string name;
  std::string command;
  json args;
  std::string argument;  // the argument the error must name
  friend void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.name; }
};

class DispatcherArguments : public DispatcherTest, public ::testing::WithParamInterface<ArgCase> {};

TEST_P(DispatcherArguments, RejectsNamingArgumentAndCommand) {
  const auto& c = GetParam();
  const std::string target = (dir / "target.bin").string();
  // With the target already allowed, a refusal can come only from the bad argument and not from
  // the path check.
  picked.remember(target);
  json args = c.args;
  // The table's "p" is a placeholder for a path inside the temporary folder. A path that is
  // missing or not a string stays as it is, because that is the error under test.
  if (args.is_object() && args.contains("path") && args["path"].is_string()) args["path"] = target;

  const auto reply = dispatcher.dispatch(c.command, args);
  ASSERT_FALSE(reply.ok);
  ASSERT_TRUE(reply.value.is_string());
  const auto message = reply.value.get<std::string>();
  // The backticks are part of the search, so a longer name that merely contains the argument does
  // not pass.
  EXPECT_NE(message.find("`" + c.argument + "`"), std::string::npos) << message;
  EXPECT_NE(message.find("`" + c.command + "`"), std::string::npos) << message;
  // The target was never created, so its existence would mean that a write command ran in spite of
  // the bad argument.
  EXPECT_FALSE(fs::exists(target)) << "the body ran";
}

// Whole-valued floats are refused as well: 3.0 fails just like 2.5. The too-big limit is 2^63, one
// more than a signed 64-bit integer can hold. For bytes, both ends of the range are crossed, with
// -1 and 256.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatcherArguments,
    ::testing::Values(
        ArgCase{"verify_missing", "model_check", json::object(), "verify"},
        ArgCase{"verify_string", "model_check", {{"verify", "true"}}, "verify"},
        ArgCase{"verify_null", "model_check", {{"verify", nullptr}}, "verify"},
        ArgCase{"system_missing", "complete_local", {{"user", "u"}}, "system"},
        ArgCase{"user_number", "complete_local", {{"system", "s"}, {"user", 3}}, "user"},
        ArgCase{"grammar_number", "complete_local", {{"system", "s"}, {"user", "u"}, {"grammar", 1}}, "grammar"},
        ArgCase{"max_tokens_fraction", "complete_local", {{"system", "s"}, {"user", "u"}, {"maxTokens", 2.5}}, "maxTokens"},
        ArgCase{"max_tokens_whole_float", "complete_local", {{"system", "s"}, {"user", "u"}, {"maxTokens", 3.0}}, "maxTokens"},
        ArgCase{"max_tokens_too_big", "complete_local",
                {{"system", "s"}, {"user", "u"}, {"maxTokens", 9223372036854775808ull}}, "maxTokens"},
        ArgCase{"max_tokens_string", "complete_local", {{"system", "s"}, {"user", "u"}, {"maxTokens", "5"}}, "maxTokens"},
        ArgCase{"read_path_missing", "read_text_file", json::object(), "path"},
        ArgCase{"write_contents_missing", "write_text_file", {{"path", "p"}}, "contents"},
        ArgCase{"write_contents_array", "write_text_file", {{"path", "p"}, {"contents", json::array()}}, "contents"},
        ArgCase{"write_path_number", "write_text_file", {{"path", 7}, {"contents", "c"}}, "path"},
        ArgCase{"bytes_missing", "write_binary_file", {{"path", "p"}}, "bytes"},
        ArgCase{"bytes_above_255", "write_binary_file", {{"path", "p"}, {"bytes", {1, 256}}}, "bytes"},
        ArgCase{"bytes_negative", "write_binary_file", {{"path", "p"}, {"bytes", {-1}}}, "bytes"},
        ArgCase{"bytes_fraction", "write_binary_file", {{"path", "p"}, {"bytes", {1.5}}}, "bytes"},
        ArgCase{"bytes_string_element", "write_binary_file", {{"path", "p"}, {"bytes", {"a"}}}, "bytes"},
        ArgCase{"bytes_not_array", "write_binary_file", {{"path", "p"}, {"bytes", "AAEC"}}, "bytes"}),
    [](const auto& info) { return info.param.name; });

// Three things are wrong here: system and user are missing and maxTokens is a fraction. The error
// must name system, whatever the caller happened to send.
TEST_F(DispatcherTest, FirstBadArgumentInTableOrderIsReported) {
  const auto reply = dispatcher.dispatch("complete_local", {{"maxTokens", 2.5}});
  ASSERT_FALSE(reply.ok);
  EXPECT_NE(reply.value.get<std::string>().find("`system`"), std::string::npos);
}

TEST_F(DispatcherTest, FractionMessageSaysFraction) {
  const auto reply = dispatcher.dispatch("complete_local", {{"system", "s"}, {"user", "u"}, {"maxTokens", 2.5}});
  EXPECT_EQ(reply.value, "invalid args `maxTokens` for command `complete_local`: expected a signed 64-bit integer or "
                         "null, got a fraction");
}

// A missing key and a value of the wrong type get different messages. For the byte list the
// message adds the position, counted from zero: in {7, 300} the bad element is at index 1.
TEST_F(DispatcherTest, MissingAndIllTypedMessages) {
  EXPECT_EQ(dispatcher.dispatch("model_check", json::object()).value,
            "invalid args `verify` for command `model_check`: missing required key");
  EXPECT_EQ(dispatcher.dispatch("model_check", {{"verify", "yes"}}).value,
            "invalid args `verify` for command `model_check`: expected a boolean, got a string");
  EXPECT_EQ(dispatcher.dispatch("write_binary_file", {{"path", "p"}, {"bytes", {7, 300}}}).value,
            "invalid args `bytes` for command `write_binary_file`: expected an array of integers from 0 to 255, got "
            "300 at index 1");
}

// A bad element is named by its kind and index; the page's data is never printed back.
TEST_F(DispatcherTest, BadByteElementsAreNamedNotPrinted) {
  // The small integer -1 is shown as a number, but the largest unsigned 64-bit value is just
  // called an integer. Strings, objects and arrays are described by kind alone, so "secret" must
  // not turn up in the message.
  const std::vector<std::pair<json, std::string>> cases = {
      {-1, "-1"},
      {2.5, "a fraction"},
      {"secret text", "a string"},
      {json::object({{"k", "secret"}}), "an object"},
      {json::array({"secret"}), "an array"},
      {nullptr, "null"},
      {true, "a boolean"},
      {json(std::numeric_limits<std::uint64_t>::max()), "an integer"},
  };
  for (const auto& [element, named] : cases) {
    // Two valid bytes come first, so the element under test is at index 2 in each round.
    const auto reply = dispatcher.dispatch("write_binary_file", {{"path", "p"}, {"bytes", {1, 2, element}}});
    EXPECT_EQ(reply.value, "invalid args `bytes` for command `write_binary_file`: expected an array of integers from "
                           "0 to 255, got " + named + " at index 2")
        << element.type_name();
  }
}

// Nested 100,000 deep, on a thread with the usual 8 MiB stack: refused, not a stack overflow.
TEST_F(DispatcherTest, DeeplyNestedArgumentIsRefusedWithoutRecursion) {
  constexpr std::size_t depth = 100'000;
  // The bytes array holds a single element, itself an array nested 100,000 levels deep. That is
  // why the error speaks of an array at index 0.
  const std::string text = R"({"path":"p","bytes":[)" + std::string(depth, '[') + std::string(depth, ']') + "]}";
  std::optional<CommandReply> reply;
  // The parsed value lives inside the lambda, so parsing, dispatching and destroying it all happen
  // on the limited stack. Handling that recursed once per level could overflow it.
  const auto run = [&] {
    const json args = json::parse(text);
    reply = dispatcher.dispatch("write_binary_file", args);
  };
  velmora_test::run_on_stack(std::size_t{8} << 20, run);
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->ok);
  EXPECT_EQ(reply->value, "invalid args `bytes` for command `write_binary_file`: expected an array of integers from 0 "
                          "to 255, got an array at index 0");
}

// Names are compared exactly: a capital letter or a trailing space makes a known command unknown.
// The empty name is rejected in the same form, with nothing between the backticks.
TEST_F(DispatcherTest, UnknownCommandsAreRejectedCaseSensitively) {
  for (const auto* name : {"nope", "Model_Check", "model_check ", ""}) {
    const auto reply = dispatcher.dispatch(name, json::object());
    EXPECT_FALSE(reply.ok) << name;
    EXPECT_EQ(reply.value, "unknown command `" + std::string(name) + "`");
  }
}

// An array is refused even when it is empty, unlike null, which the next test shows to be
// accepted.
TEST_F(DispatcherTest, ArgumentsMustBeAnObject) {
  const auto reply = dispatcher.dispatch("server_status", json::array());
  EXPECT_FALSE(reply.ok);
}

// Null stands for an empty set of arguments, so a caller need not send an object to a command that
// takes none.
TEST_F(DispatcherTest, NullArgumentsServeCommandsWithoutArguments) {
  ScopedEnv no_engine("VELMO_LLAMA_SERVER", std::nullopt);
  const auto reply = dispatcher.dispatch("engine_locations", nullptr);
  ASSERT_TRUE(reply.ok);
  EXPECT_EQ(reply.value["port"], 49331);
}

// ---- file commands through the bridge: only paths picked in the save dialog ----

TEST_F(DispatcherTest, WriteTextToPickedPathWrites) {
  const std::string path = (dir / "saved.txt").string();
  // Has to come before the dispatch, or the write would be refused.
  picked.remember(path);
  const auto reply = dispatcher.dispatch("write_text_file", {{"path", path}, {"contents", "hello"}});
  ASSERT_TRUE(reply.ok) << reply.value.dump();
  EXPECT_TRUE(reply.value.is_null());
  EXPECT_EQ(slurp(path), "hello");
}

TEST_F(DispatcherTest, WriteBinaryToPickedPathWritesBytes) {
  const std::string path = (dir / "saved.zip").string();
  picked.remember(path);
  const auto reply = dispatcher.dispatch("write_binary_file", {{"path", path}, {"bytes", {0, 80, 255}}});
  ASSERT_TRUE(reply.ok) << reply.value.dump();
  // The length is given because the first byte is zero, and a plain C string would end there. The
  // values 0, 80 and 255 are 00, 50 and FF in hexadecimal.
  EXPECT_EQ(slurp(path), std::string("\x00\x50\xFF", 3));
}

TEST_F(DispatcherTest, ReadTextOfPickedPathReads) {
  const std::string path = (dir / "saved.txt").string();
  write_file(path, "content");
  picked.remember(path);
  const auto reply = dispatcher.dispatch("read_text_file", {{"path", path}});
  ASSERT_TRUE(reply.ok);
  EXPECT_EQ(reply.value, "content");
}

struct UnpickedCase {
  std::string command;
  json extra;
  // First word of the refusal, the same one the command uses for its file errors.
  std::string verb;
  friend void PrintTo(const UnpickedCase& c, std::ostream* os) { *os << c.command; }
};

class DispatcherUnpicked : public DispatcherTest, public ::testing::WithParamInterface<UnpickedCase> {};

TEST_P(DispatcherUnpicked, RefusesInTheCommandsOwnFailureForm) {
  const std::string path = (dir / "elsewhere.txt").string();
  write_file(path, "keep");
  // Another path is remembered so that the list is not empty. The refusal then shows that this
  // path was looked for and not found.
  picked.remember((dir / "other.txt").string());
  json args = GetParam().extra;
  args["path"] = path;
  const auto reply = dispatcher.dispatch(GetParam().command, args);
  ASSERT_FALSE(reply.ok);
  EXPECT_EQ(reply.value, GetParam().verb + " " + path + ": not a path chosen in the save dialog");
  // For the write commands this proves that the refusal came before the file was opened for
  // writing and emptied.
  EXPECT_EQ(slurp(path), "keep");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DispatcherUnpicked,
    ::testing::Values(UnpickedCase{"write_text_file", {{"contents", "x"}}, "write"},
                      UnpickedCase{"write_binary_file", {{"bytes", {1}}}, "write"},
                      UnpickedCase{"read_text_file", json::object(), "read"}),
    [](const auto& info) { return info.param.command; });

// A path is allowed only as the very string that was remembered. The spelling through "sub/.."
// would lead to the same file once normalized, yet it is refused, and picking a file gives no
// access to its folder.
TEST_F(DispatcherTest, PickedPathsMatchExactlyNotByFolderOrSpelling) {
  const std::string path = (dir / "a.txt").string();
  picked.remember(path);
  EXPECT_TRUE(picked.allows(path));
  EXPECT_FALSE(picked.allows(dir.path().string()));
  EXPECT_FALSE(picked.allows((dir / "sub" / ".." / "a.txt").string()));
  EXPECT_FALSE(picked.allows(path + "x"));
}

// The path passes the picked check, so the failure comes from the file system: the parent folder
// does not exist, and the write must not create it.
TEST_F(DispatcherTest, FileFailureOfPickedPathIsTheWriteMessage) {
  const std::string path = (dir / "missing-folder" / "a.txt").string();
  picked.remember(path);
  const auto reply = dispatcher.dispatch("write_text_file", {{"path", path}, {"contents", "x"}});
  ASSERT_FALSE(reply.ok);
  EXPECT_EQ(reply.value, "write " + path + ": No such file or directory");
}

// ---- model_check through the bridge uses the process's folders and the build's pin ----

TEST_F(DispatcherTest, ModelCheckReadsTheRoamingFolder) {
  ScopedEnv data("XDG_DATA_HOME", dir.path().string());
  // The model file exists but is empty, so it is found and then fails verification. The hash
  // reported as found must be the SHA-256 of no bytes at all.
  write_file(dir / "Velmora Red" / "models" / "gemma-4-E2B_q4_0-it.gguf", "");
  const auto reply = dispatcher.dispatch("model_check", {{"verify", true}});
  ASSERT_TRUE(reply.ok);
  EXPECT_EQ(reply.value["found"], true);
  EXPECT_EQ(reply.value["path"], (dir / "Velmora Red" / "models" / "gemma-4-E2B_q4_0-it.gguf").string());
  EXPECT_EQ(reply.value["verdict"]["state"], "mismatch");
  EXPECT_EQ(reply.value["verdict"]["found"], velmora_test::sha256_empty);
  EXPECT_EQ(reply.value["searched"].size(), 3u);
}

// ---- reply text ----

TEST(ReplyJson, SuccessAndFailureShapes) {
  EXPECT_EQ(to_reply_json({true, nullptr}), R"({"ok":true,"value":null})");
  EXPECT_EQ(to_reply_json({true, "text"}), R"({"ok":true,"value":"text"})");
  EXPECT_EQ(to_reply_json({false, "read x: gone"}), R"({"ok":false,"error":"read x: gone"})");
  // An ordered object keeps the order of insertion. A plain json object sorts its keys and would
  // put error before kind.
  nlohmann::ordered_json record;
  record["kind"] = "spawn";
  record["error"] = "e";
  EXPECT_EQ(to_reply_json({false, record}), R"({"ok":false,"error":{"kind":"spawn","error":"e"}})");
}

// The byte E9 opens a three-byte sequence, but a colon follows, so that one byte is replaced and
// the colon stays. By default the JSON library throws when it writes invalid UTF-8, which would
// leave the page without a reply.
TEST(ReplyJson, InvalidUtf8BecomesReplacementCharacter) {
  EXPECT_EQ(to_reply_json({false, std::string("open /m\xE9: gone")}), "{\"ok\":false,\"error\":\"open /m\xEF\xBF\xBD: gone\"}");
}

}  // namespace
}  // namespace velmora_red_lib
