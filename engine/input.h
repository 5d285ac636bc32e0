// Input: touches delivered top-down through the display tree, taps, keys and the window's events.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/runtime.h"
#include "engine/ui.h"

namespace eng {

class Input {
 public:
  Input(Stage& stage, Runtime& runtime, std::function<double()> clock);

  // A touch in content points. With a focus for the id, the focused object alone gets it; otherwise
  // the objects with "touch" listeners whose bounds contain the point, front-most first, until one
  // returns true. An "ended" close to where the touch began also sends "tap" the same way.
  void touch(const std::string& phase, float x, float y, int id = 1);
  // A key to the runtime "key" listeners; true when one (or an alert or the focused field) took it.
  bool key(const std::string& name, const std::string& phase);

  // A layer over the stage (the engine's own widgets) that takes touches before it.
  void setOverlay(Group* overlay) { overlay_ = overlay; }
  // The engine's widgets. While an alert shows, touches reach the overlay alone (an object on the
  // stage holding a touch is told it was cancelled) and keys reach nobody. Otherwise the focused text
  // field takes "deleteBack" and "enter" before the listeners, so Backspace never counts as the back key.
  void setUi(UiFocus* ui) { ui_ = ui; }
  // The objects that would get a touch at a point, front-most first.
  std::vector<ObjectRef> hitTest(float x, float y, const std::string& event = "touch") const;

  // How far (content points) a touch may move and still count as a tap.
  float tapDistance = 10;

 private:
  void collect(const ObjectRef& o, float x, float y, const std::string& event,
               std::vector<ObjectRef>& out) const;
  void deliver(Event& e, bool modal);

  Stage& stage_;
  Group* overlay_ = nullptr;
  UiFocus* ui_ = nullptr;
  Runtime& runtime_;
  std::function<double()> clock_;
  std::map<int, Point> starts_;
};

// The name the game receives for an SDL key code ("back" for Escape, "a", "space", "left" ...);
// empty for keys the game has no name for.
std::string key_name(int sdl_keycode);
// True for a name that key_name gives to some key.
bool is_key_name(const std::string& name);

}  // namespace eng
