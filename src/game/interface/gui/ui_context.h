// What the interface modules are built on: the engine's timers, transitions and random numbers, the
// settings they read and write, and, when the overlay is drawn, the graphics factories and the group
// it goes into. Without graphics the modules keep and report their state and draw nothing.
#pragma once

#include <string>

#include "engine/display.h"
#include "engine/graphics.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "game/interface/ui_settings.h"

namespace zandri {

// The edges of the view in content points.
struct ScreenEdges {
  double left = 0, right = 480, top = 0, bot = 320;
  double mid_x = 240, mid_y = 160;
  double width() const { return right - left; }
};

struct UiContext {
  eng::Timers& timers;
  eng::Transitions& transitions;
  eng::Random& random;
  UiSettings& settings;
  ScreenEdges scrn;
  eng::Graphics* gfx = nullptr;
  eng::Stage* stage = nullptr;      // the overlay's parent and the holder of touch focus
  eng::Runtime* runtime = nullptr;  // key events
  bool drawn() const { return gfx != nullptr && stage != nullptr; }
};

// An invisible object that takes touches: the picture at the given size, or a plain box of that size
// when the picture is missing.
inline eng::ObjectRef hit_box(eng::Graphics& g, eng::Group& parent, const std::string& file, float w,
                              float h) {
  eng::ObjectRef o = g.newImageRect(parent, file, w, h);
  if (!o) o = g.newRect(parent, 0, 0, w, h);
  o->alpha = 0;
  o->isHitTestable = true;
  return o;
}

}  // namespace zandri
