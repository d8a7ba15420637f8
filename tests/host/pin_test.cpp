/*
 * Checks only the pinned digest's form; a lowercase hex digit fails too.
 */
#include <gtest/gtest.h>
#include "lib/version.hpp"

TEST(ModelPin, IsSixtyFourUppercaseHexDigits) {
  ASSERT_EQ(velmora_red_lib::model_pin.size(), 64u);
  for (char c : velmora_red_lib::model_pin) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << c;
}
