/*
 * Carries a set of buttons from opening to removal. open_group() makes the empty group that
 * add_bar() needs, add_bar() adds a button and starts its slide in, and slide_out() sends the
 * buttons off and ends in remove_now(). The running slides are kept in tweens_, so that either way
 * out can cancel them.
 */
#include "menus/main/button_screen.h"

#include "menus/main/front_end.h"

namespace zandri {

WidgetRef ButtonScreen::button(const std::string& key) const {
  for (const auto& b : buttons_)
    if (b->name == key) return b;
  return nullptr;
}

void ButtonScreen::open_group() {
  // A screen still open, perhaps in the middle of sliding out, is removed first, so its buttons do
  // not remain beside the new ones.
  if (is_open()) remove_now();
  leaving_ = false;
  buttons_.clear();
  tweens_.clear();
  group_ = front_.engine.graphics.newGroup(front_.engine.stage());
}

WidgetRef ButtonScreen::add_bar(const Bar& bar, float x0, float x1, float y, double delay) {
  WidgetSpec spec;
  spec.name = bar.key;
  spec.text = bar.key;
  spec.bttn_img = bar.img;
  spec.bttn_imgPrss = bar.pressed;
  spec.bttn_scale = bar.scale;
  spec.size = bar.size;
  spec.color = eng::Color{1, 1, 1, 1};
  spec.shadow_color = eng::Color{0, 0, 0, 1};
  spec.offSetY = bar.offSetY;
  spec.presses = bar.presses;
  // The listener outlives the caller's Bar, so it takes a copy of the key.
  const std::string key = bar.key;
  spec.listener = [this, key](eng::Event&) { on_press(key); };
  auto w = front_.widgets.gen_text(spec);
  w->group->x = x0;
  w->group->y = y;
  group_->insert(w->group);
  buttons_.push_back(w);
  eng::TweenParams p;
  p.props.x = x1;
  p.time = 1000;
  p.delay = delay;
  p.easing = eng::Easing::inSine;
  tweens_.push_back(front_.transitions.to(w->group, p));
  return w;
}

void ButtonScreen::slide_out(float x, const std::vector<std::pair<std::string, double>>& delays,
                             const std::string& last, std::function<void()> done) {
  leaving_ = true;
  // Slides in that are running or still waiting are stopped, or they would pull the same x against
  // the slides out.
  for (auto& t : tweens_) front_.transitions.cancel(t);
  tweens_.clear();
  for (auto& b : buttons_) b->destroy = true;
  eng::GroupRef g = group_;
  for (const auto& [key, delay] : delays) {
    auto b = button(key);
    if (!b) continue;
    eng::TweenParams p;
    p.props.x = x;
    p.time = 1000;
    p.delay = delay;
    p.easing = eng::Easing::inOutBack;
    // Only this button's slide removes the screen, so it should be the one that ends last: with
    // delays of 0, 100 and 200, the one of 200 ends at 1200 ms. If `last` is not in the delays or
    // has no button, neither the removal nor `done` happens.
    if (key == last) {
      p.onComplete = [this, g, done] {
        // If the screen was opened again during the slide, group_ is a new group, and this old
        // callback must leave it alone.
        if (group_ != g) return;
        remove_now();
        if (done) done();
      };
    }
    tweens_.push_back(front_.transitions.to(b->group, p));
  }
}

void ButtonScreen::remove_now() {
  // Cancelled before the group goes, so no slide is left moving a removed button.
  for (auto& t : tweens_) front_.transitions.cancel(t);
  tweens_.clear();
  for (auto& b : buttons_) b->destroy = true;
  front_.widgets.clean_objects();
  buttons_.clear();
  if (group_) group_->removeSelf();
  leaving_ = false;
}

}  // namespace zandri
