/*
 * Darkens and lightens the view by a chain in which each step starts the next: the darkening tween
 * starts the timer, the timer starts the lightening tween, and its end calls finish. A new fade,
 * like the destructor, goes through clean, which cancels the whole chain, so no callback reaches a
 * dropped overlay.
 */
#include "game/environment/fade.h"

namespace zandri {

namespace {

constexpr const char* kBox = "textures/global_gui/inventory/grid_bx.png";

eng::ObjectRef box(EnvironmentDeps& d, eng::Group& g) {
  if (eng::ImageRef img = d.engine.graphics.newImage(g, kBox)) return img;
  // Without the image a plain square does the same.
  return d.engine.graphics.newRect(g, 0, 0, 32, 32);
}

}  // namespace

void FadeWorld::fade_world(double ms, const std::string& mode, std::function<void()> resume) {
  // The earlier overlay goes with its fades; its resume is not owed any more, as this call's is.
  clean();
  group_ = d_.engine.graphics.newGroup(d_.engine.stage());
  auto shield = box(d_, *group_);
  shield->x = d_.screen.mid_x;
  shield->y = d_.screen.mid_y;
  // The plain 32 by 32 square grows to 640 by 640 here, and the cover's to 3200 by 3200.
  shield->xScale = shield->yScale = 20;
  shield->setFillColor(0.1f, 0.1f, 0.1f);
  shield->alpha = 0.8f;
  shield->isHitTestable = true;
  for (const char* ev : {"touch", "tap"}) shield->addEventListener(ev, [](eng::Event&) { return true; });
  cover_ = box(d_, *group_);
  cover_->x = 0;
  cover_->y = 0;
  cover_->xScale = cover_->yScale = 100;
  cover_->setFillColor(0, 0, 0);
  cover_->alpha = 0;

  if (!mode.empty()) {
    if (resume) resume();
  } else {
    resume_ = std::move(resume);
  }
  eng::TweenParams p;
  p.props.alpha = 1;
  p.time = ms;
  p.onComplete = [this, ms] {
    wait_ = d_.engine.timers.start(kBlackMs, [this, ms](const eng::TimerEvent&) { lighten(ms); });
  };
  darken_ = d_.engine.transitions.to(cover_, std::move(p));
}

void FadeWorld::lighten(double ms) {
  if (!cover_) return;
  eng::TweenParams p;
  p.props.alpha = 0;
  p.time = ms;
  p.onComplete = [this] { finish(); };
  lighten_ = d_.engine.transitions.to(cover_, std::move(p));
}

void FadeWorld::finish() {
  // Moved out first because clean empties resume_; called last so that a fade begun inside it is
  // not wiped by this clean.
  auto resume = std::move(resume_);
  resume_ = nullptr;
  clean();
  if (resume) resume();
}

void FadeWorld::clean() {
  d_.engine.transitions.cancel(darken_);
  d_.engine.transitions.cancel(lighten_);
  d_.engine.timers.cancel(wait_);
  darken_ = lighten_ = {};
  wait_ = {};
  resume_ = nullptr;
  if (group_) group_->removeSelf();
  group_.reset();
  cover_.reset();
}

}  // namespace zandri
