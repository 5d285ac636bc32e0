// Easing curves for transitions: each maps the elapsed fraction t (0..1) of a transition to the
// fraction of the change applied. Every curve gives 0 at t = 0 and 1 at t = 1, except
// `continuousLoop`, which goes to the end value at the half and back to the start.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class Easing {
  linear,
  inQuad,
  outQuad,
  inOutQuad,
  inSine,
  outSine,
  inOutSine,
  inExpo,
  outExpo,
  inOutExpo,
  inCirc,
  outCirc,
  inOutCirc,
  inBack,   // overshoots below the start before it moves
  outBack,  // overshoots past the end and settles
  inOutBack,
  continuousLoop,
};

float ease(Easing curve, float t);
// The curve of the given name ("linear", "inOutBack", ...); nothing for an unknown name.
std::optional<Easing> easing_from_name(std::string_view name);
std::string_view easing_name(Easing curve);

}  // namespace eng
