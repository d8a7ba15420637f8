/*
 * Runs decode_base64 over a table of texts, each paired with the bytes it must give or with none
 * where it must refuse.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lib/core/base64.hpp"

namespace velmora_red_lib {
namespace {

struct Base64Case {
  std::string name;
  std::string text;
  std::optional<std::vector<std::uint8_t>> bytes;  // none: refused
  // GoogleTest finds this function by argument lookup and shows the case by its name.
  friend void PrintTo(const Base64Case& c, std::ostream* os) { *os << c.name; }
};

class Base64 : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64, DecodesOrRefuses) {
  const auto& c = GetParam();
  // Comparing optionals keeps an empty result apart from a refusal: the empty text must give an
  // empty vector, not none.
  EXPECT_EQ(decode_base64(c.text), c.bytes);
}

using B = std::vector<std::uint8_t>;

// TWFu stands for the values 19, 22, 5 and 46, whose 24 bits regroup into 77, 97 and 110, the
// letters Man. TWE may go without its padding, but TWFuT ends in a single character, whose six
// bits cannot fill a byte.
INSTANTIATE_TEST_SUITE_P(
    Table, Base64,
    ::testing::Values(Base64Case{"empty", "", B{}},
                      Base64Case{"whole_groups", "TWFu", B{'M', 'a', 'n'}},
                      Base64Case{"one_pad", "TWE=", B{'M', 'a'}},
                      Base64Case{"two_pads", "TQ==", B{'M'}},
                      Base64Case{"unpadded_tail", "TWE", B{'M', 'a'}},
                      Base64Case{"plus_and_slash", "+/+/", B{0xFB, 0xFF, 0xBF}},
                      Base64Case{"high_and_zero_bytes", "AP8A", B{0x00, 0xFF, 0x00}},
                      Base64Case{"foreign_character", "TW!u", std::nullopt},
                      Base64Case{"url_safe_alphabet", "-_-_", std::nullopt},
                      Base64Case{"white_space", "TW Fu", std::nullopt},
                      Base64Case{"lone_character", "TWFuT", std::nullopt},
                      Base64Case{"short_padding", "TWFuTQ=", std::nullopt},
                      Base64Case{"padding_in_the_middle", "TQ==TWFu", std::nullopt},
                      Base64Case{"only_padding", "==", std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora_red_lib
