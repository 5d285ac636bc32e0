#include "game/player/death_menu.h"

#include "game/game_core.h"
#include "game/interface/interface_modules.h"
#include "game/world.h"

namespace zandri {

DeathMenu::~DeathMenu() {
  eng_.transitions.cancel(pulse_);
  if (group_) group_->removeSelf();
}

void DeathMenu::create_deathMenu(const std::string&) {
  if (world_.state.current_screen == kScreen) return;
  // An open furnace hands its contents back to the world first: the overlay takes the current screen,
  // and a furnace left open would be out of the world's furnaces when the world is next saved.
  if (auto* ui = world_.core.interface()) ui->item_screens.furnace_screen.kill_group();
  world_.state.current_screen = kScreen;
  world_.core.cancel_digOp();
  group_ = eng_.graphics.newGroup(eng_.stage());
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
      world_.sound.play("buttonSound", std::nullopt);
      kill_group();
    }
    return true;  // nothing behind the overlay receives a touch
  });
  eng::TextOptions o;
  o.text = world_.settings.text("youDied").value_or("youDied");
  o.font = "fonts/font_main.ttf";  // the game's main font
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
  if (!open()) return;
  eng_.transitions.cancel(pulse_);
  if (text_) text_->removeSelf();
  group_->removeSelf();
  group_.reset();
  text_.reset();
  tint_.reset();
  world_.state.current_screen = "game";
  if (respawn_) respawn_();
}

}  // namespace zandri
