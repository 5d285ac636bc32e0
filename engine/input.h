// Input: touches delivered top-down through the display tree, taps, keys and the window's events.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/runtime.h"

namespace eng {

class Input {
 public:
  Input(Stage& stage, Runtime& runtime, std::function<double()> clock);

  // A touch in content points. With a focus for the id, the focused object alone gets it; otherwise
  // the objects with "touch" listeners whose bounds contain the point, front-most first, until one
  // returns true. An "ended" close to where the touch began also sends "tap" the same way.
  void touch(const std::string& phase, float x, float y, int id = 1);
  // A key to the runtime "key" listeners; true when one handled it.
  bool key(const std::string& name, const std::string& phase);

  // A layer over the stage (the engine's own widgets) that takes touches before it.
  void setOverlay(Group* overlay) { overlay_ = overlay; }
  // The objects that would get a touch at a point, front-most first.
  std::vector<ObjectRef> hitTest(float x, float y, const std::string& event = "touch") const;

  // How far (content points) a touch may move and still count as a tap.
  float tapDistance = 10;

 private:
  void collect(const ObjectRef& o, float x, float y, const std::string& event,
               std::vector<ObjectRef>& out) const;
  void deliver(Event& e);

  Stage& stage_;
  Group* overlay_ = nullptr;
  Runtime& runtime_;
  std::function<double()> clock_;
  std::map<int, Point> starts_;
};

// The name the game receives for an SDL key code ("back" for Escape, "a", "space", "left" ...);
// empty for keys the game has no name for.
std::string key_name(int sdl_keycode);

}  // namespace eng
