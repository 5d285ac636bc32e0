/*
 * Builds the overlay as one group in which a red tint takes the touches and a text swells and
 * shrinks. The current screen name keeps a second overlay from being built over the first. Closing
 * stops the tween, removes the group and drops the references before the screen is handed back and
 * the player respawns.
 */
#include "menus/game/death_menu.h"

namespace zandri {

DeathMenu::~DeathMenu() {
  // The tween goes first because its completion callback captures this. Destruction neither
  // changes the current screen nor respawns the player.
  eng_.transitions.cancel(pulse_);
  if (group_) group_->removeSelf();
}

void DeathMenu::create_deathMenu(const std::string&) {
  if (ports_.current_screen() == kScreen) return;
  ports_.set_current_screen(kScreen);
  ports_.close_furnace();
  ports_.cancel_digOp();
  group_ = eng_.graphics.newGroup(ports_.stage());
  const auto m = eng_.metrics();
  const float cx = m.width / 2, cy = m.height / 2;
  tint_ = eng_.graphics.newImageRect(*group_, "textures/global_gui/inventory/grid_bx.png", 336, 316);
  eng::ObjectRef touch_target;
  if (tint_) {
    tint_->x = cx;
    tint_->y = cy;
    tint_->xScale = tint_->yScale = 5.8f;
    tint_->setFillColor(0.8f, 0, 0);
    tint_->alpha = 0.2f;
    touch_target = tint_;
  } else {
    // Without the image the overlay still covers the screen and takes the touches.
    auto r = eng_.graphics.newRect(*group_, cx, cy, m.width, m.height);
    r->setFillColor(0.8f, 0, 0);
    r->alpha = 0.2f;
    touch_target = r;
  }
  touch_target->isHitTestable = true;
  touch_target->addEventListener("touch", [this](eng::Event& e) {
    if (e.phase == "ended") {
      ports_.button_sound();
      kill_group();
    }
    return true;  // nothing behind the overlay receives a touch
  });
  eng::TextOptions o;
  o.text = ports_.text("youDied");
  o.font = ports_.main_font();
  o.fontSize = 34;
  o.x = cx;
  o.y = cy;
  o.align = eng::TextAlign::Center;
  text_ = eng_.graphics.newText(*group_, o);
  if (text_) {
    text_->xScale = text_->yScale = 0.8f;
    pulse(true);
  }
}

// Each completed tween starts the opposite one: pulse(true) grows the text from 0.8 to 0.9 in a
// second, then pulse(false) takes it back to 0.8. A removed text ends the chain.
void DeathMenu::pulse(bool grow) {
  if (!text_ || text_->removed()) return;
  eng_.transitions.cancel(pulse_);
  eng::TweenParams p;
  const float s = grow ? 0.9f : 0.8f;
  p.props.xScale = s;
  p.props.yScale = s;
  p.time = 1000;
  p.onComplete = [this, grow] { pulse(!grow); };
  pulse_ = eng_.transitions.to(text_, p);
}

void DeathMenu::kill_group() {
  // A tap and the back key can both ask for the close; the second request finds no open group and
  // does not respawn the player again.
  if (!open()) return;
  eng_.transitions.cancel(pulse_);
  if (text_) text_->removeSelf();
  group_->removeSelf();
  group_.reset();
  text_.reset();
  tint_.reset();
  ports_.set_current_screen("game");
  ports_.respawn();
}

}  // namespace zandri
