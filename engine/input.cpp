/*
 * Finds who receives each touch, tap and key. `touch` builds the event and `deliver` chooses the
 * receivers: only the overlay while an alert is up, else the object holding the focus of that
 * touch id, else the objects `hitTest` lists, front to back, until one handles it. Keys stop at an
 * alert, then at a focused text for the two editing keys, and otherwise reach the runtime
 * listeners. `starts_` remembers where each touch id began, which links the phases of one touch
 * and decides whether it ends as a tap.
 */
#include "engine/input.h"

#include <SDL.h>

#include <cmath>

namespace eng {

Input::Input(Stage& stage, Runtime& runtime, std::function<double()> clock)
    : stage_(stage), runtime_(runtime), clock_(std::move(clock)) {}

// Appends the listeners under the point, frontmost first: children before their group, and the
// last child before the first, since later children lie on top. A hidden object that is not
// `isHitTestable` takes its whole subtree out of the search.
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
  // The stage hears touches anywhere, even where its contents cover nothing.
  bool is_stage = o.get() == &stage_;
  if (is_stage || o->contentBounds().contains(x, y)) out.push_back(o);
}

std::vector<ObjectRef> Input::hitTest(float x, float y, const std::string& event) const {
  std::vector<ObjectRef> out;
  if (overlay_) collect(overlay_->shared_from_this(), x, y, event, out);
  collect(stage_.shared_from_this(), x, y, event, out);
  return out;
}

void Input::deliver(Event& e, bool modal) {
  if (modal) {
    // An object that took the focus before the alert opened still has to learn that its touch is
    // over. It gets "cancelled" instead of "ended", on a copy, so the overlay still sees the real
    // phase.
    if (auto f = stage_.focus(e.id);
        f && e.name == "touch" && (e.phase == "ended" || e.phase == "cancelled")) {
      Event c = e;
      c.phase = "cancelled";
      c.target = f;
      f->dispatchEvent(c);
    }
    if (!overlay_) return;
    std::vector<ObjectRef> hits;
    collect(overlay_->shared_from_this(), e.x, e.y, e.name, hits);
    for (auto& o : hits) {
      if (o->removed()) continue;
      e.target = o;
      if (o->dispatchEvent(e)) return;
    }
    return;
  }
  // Focus binds touches only, wherever they move; a tap is still hit-tested.
  if (auto f = stage_.focus(e.id); f && e.name == "touch") {
    e.target = f;
    f->dispatchEvent(e);
    return;
  }
  for (auto& o : hitTest(e.x, e.y, e.name)) {
    // An earlier listener may have removed this object; the list keeps it alive but it should no
    // longer hear anything.
    if (o->removed()) continue;
    e.target = o;
    if (o->dispatchEvent(e)) return;
  }
}

void Input::touch(const std::string& phase, float x, float y, int id) {
  // Judged once for the whole touch event: the tap that follows a press on an alert's button must
  // not reach what was behind the alert that button just closed.
  const bool modal = ui_ && ui_->alert();
  if (phase == "began") starts_[id] = {x, y};
  // A phase whose "began" was not seen starts at its own position.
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
  deliver(e, modal);
  // Each axis is judged alone, limit included. A touch from (100, 100) to (104, 97) moved 4 and 3,
  // so it is a tap if `tapDistance` is at least 4. The tap follows even when the touch was
  // handled, but never after "cancelled".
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
    deliver(t, modal);
  }
}

bool Input::key(const std::string& name, const std::string& phase) {
  // While an alert is up, keys count as handled and go no further.
  if (ui_ && ui_->alert()) return true;
  if (auto t = ui_ ? ui_->textFocus() : nullptr; t && (name == "deleteBack" || name == "enter")) {
    // Only the press edits, but the release is consumed as well, so the runtime listeners do not
    // get an "up" without its "down".
    if (phase == "down") {
      if (name == "deleteBack")
        t->deleteBack();
      else
        t->submit();
    }
    return true;
  }
  Event e;
  e.name = "key";
  e.keyName = name;
  e.phase = phase;
  e.time = clock_ ? clock_() : 0;
  return runtime_.dispatchEvent(e);
}

namespace {

struct NamedKey {
  int code;
  const char* name;
};

// The keys with a name of their own; letters, digits and f1 to f12 are named by rule.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_ESCAPE, "back"},
    {SDLK_AC_BACK, "back"},
    {SDLK_SPACE, "space"},
    {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},
    {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},
    {SDLK_RETURN, "enter"},
    {SDLK_KP_ENTER, "enter"},
    {SDLK_BACKSPACE, "deleteBack"},
    {SDLK_DELETE, "deleteForward"},
    {SDLK_TAB, "tab"},
    {SDLK_LSHIFT, "leftShift"},
    {SDLK_RSHIFT, "rightShift"},
    {SDLK_LCTRL, "leftControl"},
    {SDLK_RCTRL, "rightControl"},
    {SDLK_LALT, "leftAlt"},
    {SDLK_RALT, "rightAlt"},
    {SDLK_MINUS, "-"},
    {SDLK_EQUALS, "="},
    {SDLK_PERIOD, "."},
    {SDLK_COMMA, ","},
};

}  // namespace

// SDL codes for letters and digits are their ASCII values, and F1 to F12 are consecutive, so F5
// gives 4 + 1, "f5". Keys outside these rules and the table, such as the keypad digits, give an
// empty name.
std::string key_name(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>(k));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>(k));
  if (k >= SDLK_F1 && k <= SDLK_F12) return "f" + std::to_string(k - SDLK_F1 + 1);
  for (const auto& n : kNamedKeys)
    if (n.code == k) return n.name;
  return "";
}

// Accepts exactly the names `key_name` can return, so the two must change together. "A", "f13" and
// "f01" are refused.
bool is_key_name(const std::string& name) {
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return true;
  for (int f = 1; f <= 12; ++f) {
    std::string key = "f";
    key += std::to_string(f);
    if (name == key) return true;
  }
  for (const auto& n : kNamedKeys)
    if (name == n.name) return true;
  return false;
}

}  // namespace eng
