#include "engine/input.h"

#include <SDL.h>

#include <cmath>

namespace eng {

Input::Input(Stage& stage, Runtime& runtime, std::function<double()> clock)
    : stage_(stage), runtime_(runtime), clock_(std::move(clock)) {}

void Input::collect(const ObjectRef& o, float x, float y, const std::string& event,
                    std::vector<ObjectRef>& out) const {
  if (!o || o->removed()) return;
  bool shown = o->isVisible && o->alpha > 0;
  if (!shown && !o->isHitTestable) return;
  if (auto g = std::dynamic_pointer_cast<Group>(o)) {
    // Where a group's mask hides it, neither it nor its children take the touch.
    if (g->mask() && g->maskCoverage(x, y) <= 0) return;
    const auto kids = g->children();  // a copy: listeners run later, but keep the walk simple
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) collect(*it, x, y, event, out);
  }
  if (!o->hasListener(event)) return;
  bool is_stage = o.get() == &stage_;
  if (is_stage || o->contentBounds().contains(x, y)) out.push_back(o);
}

std::vector<ObjectRef> Input::hitTest(float x, float y, const std::string& event) const {
  std::vector<ObjectRef> out;
  if (overlay_) collect(overlay_->shared_from_this(), x, y, event, out);
  collect(stage_.shared_from_this(), x, y, event, out);
  return out;
}

void Input::deliver(Event& e) {
  if (auto f = stage_.focus(e.id); f && e.name == "touch") {
    e.target = f;
    f->dispatchEvent(e);
    return;
  }
  for (auto& o : hitTest(e.x, e.y, e.name)) {
    if (o->removed()) continue;
    e.target = o;
    if (o->dispatchEvent(e)) return;
  }
}

void Input::touch(const std::string& phase, float x, float y, int id) {
  if (phase == "began") starts_[id] = {x, y};
  Point start = starts_.count(id) ? starts_[id] : Point{x, y};
  Event e;
  e.name = "touch";
  e.phase = phase;
  e.x = x;
  e.y = y;
  e.xStart = start.x;
  e.yStart = start.y;
  e.id = id;
  e.time = clock_ ? clock_() : 0;
  bool ending = phase == "ended" || phase == "cancelled";
  if (ending) starts_.erase(id);
  deliver(e);
  if (phase == "ended" && std::fabs(x - start.x) <= tapDistance && std::fabs(y - start.y) <= tapDistance) {
    Event t;
    t.name = "tap";
    t.x = x;
    t.y = y;
    t.xStart = start.x;
    t.yStart = start.y;
    t.id = id;
    t.numTaps = 1;
    t.time = e.time;
    deliver(t);
  }
}

bool Input::key(const std::string& name, const std::string& phase) {
  Event e;
  e.name = "key";
  e.keyName = name;
  e.phase = phase;
  e.time = clock_ ? clock_() : 0;
  return runtime_.dispatchEvent(e);
}

std::string key_name(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>(k));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>(k));
  if (k >= SDLK_F1 && k <= SDLK_F12) return "f" + std::to_string(k - SDLK_F1 + 1);
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return "back";
    case SDLK_SPACE:
      return "space";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "enter";
    case SDLK_BACKSPACE:
      return "deleteBack";
    case SDLK_DELETE:
      return "deleteForward";
    case SDLK_TAB:
      return "tab";
    case SDLK_LSHIFT:
      return "leftShift";
    case SDLK_RSHIFT:
      return "rightShift";
    case SDLK_LCTRL:
      return "leftControl";
    case SDLK_RCTRL:
      return "rightControl";
    case SDLK_LALT:
      return "leftAlt";
    case SDLK_RALT:
      return "rightAlt";
    case SDLK_MINUS:
      return "-";
    case SDLK_EQUALS:
      return "=";
    case SDLK_PERIOD:
      return ".";
    case SDLK_COMMA:
      return ",";
    default:
      return "";
  }
}

}  // namespace eng
