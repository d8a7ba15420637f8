/*
 * Checks UTF-8 validation and repair on hand-made byte sequences, and a registry that holds one
 * object per type. Each byte case goes through both the finder and the replacer, so the two must
 * agree on what is invalid.
 */
#include <gtest/gtest.h>

#include "lib/core/state_registry.hpp"
#include "lib/core/utf8.hpp"
#include "lib/engine/server_manager.hpp"
#include "lib/model/model_gate.hpp"

namespace velmora_red_lib {
namespace {

struct Utf8Case {
  std::string name;
  std::string bytes;
  // Offset of the first bad byte, or no value when all bytes are valid.
  std::optional<std::size_t> first_bad;
  std::string lossy;
  friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, FindsTheFirstBadByteAndReplacesEach) {
  EXPECT_EQ(first_invalid_utf8(GetParam().bytes), GetParam().first_bad);
  EXPECT_EQ(lossy_utf8(GetParam().bytes), GetParam().lossy);
}

// U+FFFD, the replacement character, in UTF-8.
const std::string fffd = "\xEF\xBF\xBD";

// Each bad byte gets its own replacement: the three-byte surrogate yields three. A truncated
// sequence is reported where it starts, so "ab" plus two bytes gives 2.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8,
    ::testing::Values(Utf8Case{"ascii", "plain", std::nullopt, "plain"},
                      Utf8Case{"multibyte", "\xE2\x80\x94\xF0\x9F\x98\x80", std::nullopt, "\xE2\x80\x94\xF0\x9F\x98\x80"},
                      Utf8Case{"lone_continuation", "a\x80z", 1, "a" + fffd + "z"},
                      Utf8Case{"overlong", "\xC0\xAF", 0, fffd + fffd},
                      Utf8Case{"surrogate", "\xED\xA0\x80", 0, fffd + fffd + fffd},
                      Utf8Case{"truncated", "ab\xE2\x80", 2, "ab" + fffd + fffd},
                      Utf8Case{"beyond_unicode", "\xF4\x90\x80\x80", 0, fffd + fffd + fffd + fffd}),
    [](const auto& info) { return info.param.name; });

TEST(StateRegistry, AnswersWhatWasRegistered) {
  StateRegistry registry;
  auto& server = registry.manage(std::make_unique<ServerState>());
  auto& gate = registry.manage(std::make_unique<ModelGate>());
  EXPECT_EQ(registry.find<ServerState>(), &server);
  EXPECT_EQ(registry.find<ModelGate>(), &gate);
}

// The registry is not empty here, so the lookup must tell types apart.
TEST(StateRegistry, FindsNothingUnregistered) {
  StateRegistry registry;
  registry.manage(std::make_unique<ModelGate>());
  EXPECT_EQ(registry.find<ServerState>(), nullptr);
}

TEST(StateRegistryDeathTest, SecondRegistrationOfATypeEndsTheProcess) {
  // This style runs the statement in a freshly started copy of the test program instead of a bare
  // fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        StateRegistry registry;
        registry.manage(std::make_unique<ModelGate>());
        registry.manage(std::make_unique<ModelGate>());
      },
      "already registered");
}

}  // namespace
}  // namespace velmora_red_lib
