/*
 * Pins the exact JSON text of each record. The dumped strings are compared, so the order of keys
 * and the difference between a null field and an absent one both count. Adding, renaming or
 * reordering a field in `to_json` therefore shows up here, even where a JSON parser would accept
 * the change.
 */
#include <gtest/gtest.h>

#include "lib/bridge/records.hpp"

namespace velmora_red_lib {
namespace {

// Takes `ordered_json`, which keeps keys in the order they were added; the plain type would sort
// them and hide a change of order.
std::string text(const nlohmann::ordered_json& value) { return value.dump(); }

// A digest appears only with a mismatch and an error only with an unreadable file; the other two
// states carry nothing but their tag.
TEST(VerdictRecord, CarriesItsTagAndOnlyItsOwnField) {
  EXPECT_EQ(text(to_json(Verdict::unchecked())), R"({"state":"unchecked"})");
  EXPECT_EQ(text(to_json(Verdict::verified())), R"({"state":"verified"})");
  EXPECT_EQ(text(to_json(Verdict::mismatch("AB"))), R"({"state":"mismatch","found":"AB"})");
  EXPECT_EQ(text(to_json(Verdict::unreadable("open x: gone"))), R"({"state":"unreadable","error":"open x: gone"})");
}

// `path` is written as null when no model was found, so a reader can count on the key. The
// searched paths are listed in both outcomes.
TEST(ModelCheckRecord, FieldsInOrderWithNullPathWhenNotFound) {
  ModelCheck missing{false, std::nullopt, Verdict::unchecked(), {"/a", "/b"}};
  EXPECT_EQ(text(to_json(missing)), R"({"found":false,"path":null,"verdict":{"state":"unchecked"},"searched":["/a","/b"]})");
  ModelCheck found{true, "/a", Verdict::verified(), {"/a"}};
  EXPECT_EQ(text(to_json(found)), R"({"found":true,"path":"/a","verdict":{"state":"verified"},"searched":["/a"]})");
}

TEST(ServerStatusRecord, FieldsInOrder) {
  // `running` and `healthy` are given different values so that swapping them would change the
  // text.
  ServerStatus status{true, false, 49331, false, Verdict::verified()};
  EXPECT_EQ(text(to_json(status)),
            R"({"running":true,"healthy":false,"port":49331,"adopted":false,"model":{"state":"verified"}})");
}

// `PrintTo` lets a failing case be shown by its name instead of a dump of its bytes.
struct StartErrorCase {
  std::string name;
  StartError error;
  std::string json;
  friend void PrintTo(const StartErrorCase& c, std::ostream* os) { *os << c.name; }
};

class StartErrorRecord : public ::testing::TestWithParam<StartErrorCase> {};

// The kind decides which fields are written. A `StartError` has members for all kinds, and those
// left at their defaults must stay out: the nobinary text, for example, has no verdict.
TEST_P(StartErrorRecord, TaggedByKindWithItsFields) { EXPECT_EQ(text(to_json(GetParam().error)), GetParam().json); }

INSTANTIATE_TEST_SUITE_P(
    Kinds, StartErrorRecord,
    ::testing::Values(
        StartErrorCase{"nobinary", StartError{.kind = StartError::Kind::nobinary, .looked = {"/x/llama-server", "or set"}},
                       R"({"kind":"nobinary","looked":["/x/llama-server","or set"]})"},
        StartErrorCase{"nomodel",
                       StartError{.kind = StartError::Kind::nomodel, .file = "gemma-4-E2B_q4_0-it.gguf", .searched = {"/m"}},
                       R"({"kind":"nomodel","file":"gemma-4-E2B_q4_0-it.gguf","searched":["/m"]})"},
        StartErrorCase{"refused",
                       StartError{.kind = StartError::Kind::refused, .verdict = Verdict::mismatch("F"), .message = "no"},
                       R"({"kind":"refused","verdict":{"state":"mismatch","found":"F"},"message":"no"})"},
        StartErrorCase{"spawn", StartError{.kind = StartError::Kind::spawn, .error = "Permission denied"},
                       R"({"kind":"spawn","error":"Permission denied"})"}),
    [](const auto& info) { return info.param.name; });

// Here too a missing path is null, and an empty `looked` is still written, as an empty list.
TEST(EngineLocationsRecord, FieldsInOrder) {
  EXPECT_EQ(text(to_json(EngineLocations{49331, std::nullopt, {"or set"}})), R"({"port":49331,"found":null,"looked":["or set"]})");
  EXPECT_EQ(text(to_json(EngineLocations{49331, "/e", {}})), R"({"port":49331,"found":"/e","looked":[]})");
}

// A file the import could not remove is its own field, and only then: the screen tells from its
// absence that nothing was copied.
TEST(ImportFailureRecord, KindAndMessageThenOnlyTheFieldsThatApply) {
  using K = ImportFailure::Kind;
  // Two rules meet in these cases. A digest is written only for a mismatch, so the copy case that
  // sets `found` must drop it. `leftBehind` follows its value: the same copy failure has the key
  // when a path is set and lacks it otherwise.
  const struct {
    const char* what;
    ImportFailure failure;
    const char* json;
  } cases[] = {
      {"mismatch", {.kind = K::mismatch, .message = "m", .found = "AB"}, R"({"kind":"mismatch","message":"m","found":"AB"})"},
      {"digest outside a mismatch", {.kind = K::copy, .message = "m", .found = "AB"}, R"({"kind":"copy","message":"m"})"},
      {"copy removed", {.kind = K::copy, .message = "m"}, R"({"kind":"copy","message":"m"})"},
      {"copy left behind", {.kind = K::copy, .message = "m", .left_behind = "/m/.g.part-1"},
       R"({"kind":"copy","message":"m","leftBehind":"/m/.g.part-1"})"},
      {"space", {.kind = K::space, .message = "m"}, R"({"kind":"space","message":"m"})"},
  };
  for (const auto& c : cases) {
    // Names the case in a failure, since all of them share the one comparison below.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(text(to_json(c.failure)), c.json);
  }
}

}  // namespace
}  // namespace velmora_red_lib
