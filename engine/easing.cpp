/*
 * Turns linear progress into eased progress and maps curves to and from their names. The ends are
 * settled before a curve is chosen, so the formulas see only t between 0 and 1. Both name lookups
 * scan one table.
 */
#include "engine/easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

// A new curve needs an entry here, a larger array size and a case in ease().
constexpr std::array<std::pair<Easing, std::string_view>, 17> kNames{{
    {Easing::linear, "linear"},
    {Easing::inQuad, "inQuad"},
    {Easing::outQuad, "outQuad"},
    {Easing::inOutQuad, "inOutQuad"},
    {Easing::inSine, "inSine"},
    {Easing::outSine, "outSine"},
    {Easing::inOutSine, "inOutSine"},
    {Easing::inExpo, "inExpo"},
    {Easing::outExpo, "outExpo"},
    {Easing::inOutExpo, "inOutExpo"},
    {Easing::inCirc, "inCirc"},
    {Easing::outCirc, "outCirc"},
    {Easing::inOutCirc, "inOutCirc"},
    {Easing::inBack, "inBack"},
    {Easing::outBack, "outBack"},
    {Easing::inOutBack, "inOutBack"},
    {Easing::continuousLoop, "continuousLoop"},
}};

}  // namespace

float ease(Easing curve, float t) {
  if (t <= 0) return 0;
  // Fixed ends keep the curves exact: the inExpo formula alone would give about 0.001 at t = 0.
  // The loop curve finishes where it began.
  if (t >= 1) return curve == Easing::continuousLoop ? 0.0f : 1.0f;
  switch (curve) {
    case Easing::linear:
      return t;
    case Easing::inQuad:
      return t * t;
    case Easing::outQuad:
      return t * (2 - t);
    case Easing::inOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Easing::inSine:
      return 1 - std::cos(t * kPi / 2);
    case Easing::outSine:
      return std::sin(t * kPi / 2);
    case Easing::inOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Easing::inExpo:
      return std::pow(2.0f, 10 * (t - 1));
    case Easing::outExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Easing::inOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Easing::inCirc:
      return 1 - std::sqrt(1 - t * t);
    case Easing::outCirc: {
      const float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Easing::inOutCirc: {
      const float u = 2 * t;
      if (u < 1) return 0.5f * (1 - std::sqrt(1 - u * u));
      const float v = u - 2;
      return 0.5f * (std::sqrt(1 - v * v) + 1);
    }
    case Easing::inBack:
      // Dips to about -0.1 near t = 0.42 before rising, so results can leave 0..1.
      return t * t * ((kBack + 1) * t - kBack);
    case Easing::outBack: {
      const float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Easing::inOutBack: {
      // Each half is scaled by 0.5; the larger constant keeps the dip at about -0.1, where kBack
      // alone would give about half that.
      const float s = kBack * 1.525f;
      const float u = 2 * t;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      const float v = u - 2;
      return 0.5f * (v * v * ((s + 1) * v + s) + 2);
    }
    case Easing::continuousLoop:
      // Up and back in straight lines: 0.25 gives 0.5, 0.5 gives 1, 0.75 gives 0.5.
      return t < 0.5f ? 2 * t : 2 - 2 * t;
  }
  return t;
}

// The match is exact and case-sensitive; an unknown name gives nothing, whereas easing_name()
// falls back to "linear".
std::optional<Easing> easing_from_name(std::string_view name) {
  for (const auto& [curve, n] : kNames)
    if (n == name) return curve;
  return std::nullopt;
}

std::string_view easing_name(Easing curve) {
  for (const auto& [c, n] : kNames)
    if (c == curve) return n;
  return "linear";
}

}  // namespace eng
