#pragma once
// The window's opening size: the default, reduced to the screen's work area when that is smaller.

#include <algorithm>

namespace velmora_red_lib::platform {

struct WindowSize {
  int width;
  int height;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

/// `wanted` cut to `work_area` side by side, never below `minimum`; an unknown (empty) work area
/// leaves `wanted` as it is.
constexpr WindowSize fit_to_work_area(WindowSize wanted, WindowSize work_area, WindowSize minimum) {
  const auto fit = [](int want, int area, int least) { return area > 0 ? std::max(least, std::min(want, area)) : want; };
  return {fit(wanted.width, work_area.width, minimum.width), fit(wanted.height, work_area.height, minimum.height)};
}

}  // namespace velmora_red_lib::platform
