// The accent colour picker's colours: hue across the picture from left to right, from white at the
// top through the full hue in the middle to black at the bottom. The generated picture is painted
// with it and the game mode screen samples it, so what is picked is what the player touched.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace zandri {

inline constexpr int kPickerW = 320, kPickerH = 256;

// The colour at a point of the picture, u and v from 0 to 1 (left to right, top to bottom).
inline std::array<double, 3> picker_colour(double u, double v) {
  u = std::clamp(u, 0.0, 1.0);
  v = std::clamp(v, 0.0, 1.0);
  const double h = u * 6;
  const double x = 1 - std::fabs(std::fmod(h, 2.0) - 1);
  std::array<double, 3> c{};
  switch (std::min(static_cast<int>(h), 5)) {
    case 0:
      c = {1, x, 0};
      break;
    case 1:
      c = {x, 1, 0};
      break;
    case 2:
      c = {0, 1, x};
      break;
    case 3:
      c = {0, x, 1};
      break;
    case 4:
      c = {x, 0, 1};
      break;
    default:
      c = {1, 0, x};
      break;
  }
  for (double& k : c) k = v < 0.5 ? 1 - (1 - k) * (v * 2) : k * (1 - (v - 0.5) * 2);
  return c;
}

}  // namespace zandri
