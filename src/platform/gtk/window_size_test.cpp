/*
 * Checks the opening size for a table of screens, with 1480 by 940 wanted and 960 by 600 as the
 * minimum.
 */
#include "window_size.hpp"

#include <gtest/gtest.h>

namespace {

using velmora_red_lib::platform::fit_to_work_area;
using velmora_red_lib::platform::WindowSize;

struct FitCase {
  const char* name;
  WindowSize work_area;
  WindowSize opened;
};

class FitToWorkArea : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToWorkArea, OpensWithinTheScreen) {
  EXPECT_EQ(fit_to_work_area({1480, 940}, GetParam().work_area, {960, 600}), GetParam().opened);
}

// On the 800 by 500 screen the width is cut to 800 and then raised to 960, so the minimum wins
// over the screen.
INSTANTIATE_TEST_SUITE_P(
    Screens, FitToWorkArea,
    ::testing::Values(FitCase{"roomy", {2560, 1400}, {1480, 940}},
                      FitCase{"laptop_1440x900_with_a_panel", {1440, 868}, {1440, 868}},
                      FitCase{"only_shorter", {1920, 900}, {1480, 900}},
                      FitCase{"smaller_than_the_minimum", {800, 500}, {960, 600}},
                      FitCase{"unknown", {0, 0}, {1480, 940}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
