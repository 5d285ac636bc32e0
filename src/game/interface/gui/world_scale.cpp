/*
 * Turns drags of a knob into the world's zoom and slides the bar that holds it in and out of view.
 * init_worldScale() must run first, since the other methods work from the edges it sets. A drag
 * goes from knob_touch() through apply(), which sets the scale, to place(), which moves the
 * pictures. A tap on the arrow goes through show_zoom() or hide_zoom() to slide(). Positions are
 * kept as plain numbers beside the pictures, so the state also runs with nothing drawn.
 */
#include "game/interface/gui/world_scale.h"

#include <algorithm>

#include "game/game_core.h"
#include "game/world.h"
#include "libs/sound_lib.h"

namespace zandri {

namespace {
// The arrow at rest stands just clear above the info line at the bottom centre.
constexpr double kArrowDown = 21;
}  // namespace

void world_scale::init_worldScale(eng::Group* arrow_parent) {
  destroy_worldScale();
  const auto& s = ui_.scrn;
  row_ = s.bot - 16;
  double width = kBarWidth;
  // The group starts 100 points low: with bot at 320 the row is 304, so the bar stands at 404, off
  // the screen, until slide(0) has run.
  offset_ = 100;
  if (ui_.drawn()) {
    auto& g = *ui_.gfx;
    group_ = g.newGroup(*ui_.stage);
    group_->y = static_cast<float>(offset_);
    if (auto bar = g.newImage(*group_, "textures/global_gui/other/volume_bar.png")) {
      bar->xScale = bar->yScale = 0.5f;
      bar->x = static_cast<float>(s.mid_x);
      bar->y = static_cast<float>(row_);
      width = bar->contentWidth();
    }
    left_ = s.mid_x - width / 2;
    right_ = s.mid_x + width / 2;
    fill_ = g.newImageRect(*group_, "textures/global_gui/other/volume_barFG.png",
                           static_cast<float>(width - 5), 16);
    if (fill_) {
      fill_->anchorX = 0;
      fill_->x = static_cast<float>(left_ + 5);
      fill_->y = static_cast<float>(row_);
      fill_->yScale = 0.35f;
    }
    knob_ = g.newGroup(*group_);
    if (auto k = g.newImage(*knob_, "textures/global_gui/buttons/square_btnPressed.png")) {
      k->xScale = k->yScale = 0.12f;
      knob_w_ = k->contentWidth();
    }
    if (auto z = g.newImage(*knob_, "textures/global_gui/buttons/zoom.png")) z->xScale = z->yScale = 0.13f;
    knob_->addEventListener("touch", [this](eng::Event& e) { return knob_touch(e.phase, e.x, e.id); });
    if (arrow_parent) {
      arrow_ = g.newImage(*arrow_parent, "textures/global_gui/buttons/drop_arrow.png");
      if (arrow_) {
        arrow_->xScale = arrow_->yScale = 0.3f;
        arrow_->rotation = 180;
        arrow_->x = static_cast<float>(s.mid_x);
        arrow_->y = static_cast<float>(s.bot - kArrowDown);
        arrow_->addEventListener("touch", [this](eng::Event& e) {
          if (e.phase == "ended") arrow_tap();
          return true;
        });
      }
    }
  } else {
    left_ = s.mid_x - width / 2;
    right_ = s.mid_x + width / 2;
  }
  // A world scale of 0.75 gives a fill of 0.5 and, on a 200 point bar starting at 140, a knob at
  // 145 + 195 * 0.5 = 242.5.
  fill_scale_ = world_.core.scale() - 0.25;
  knob_x_ = left_ + 5 + (width - 5) * fill_scale_;
  arrow_up_ = false;
  place();
}

void world_scale::place() {
  if (knob_) {
    knob_->x = static_cast<float>(knob_x_);
    knob_->y = static_cast<float>(row_);
  }
  // A world scale of 0.25 or less brings fill_scale_ to zero or below; the floor keeps the
  // picture's scale positive.
  if (fill_) fill_->xScale = static_cast<float>(std::max(0.0001, fill_scale_));
}

void world_scale::slide(double to) {
  // A request during a running slide is dropped, not queued; offset_ takes the new value only when
  // the timer ends.
  if (slide_timer_) return;
  if (group_) {
    eng::TweenParams p;
    p.props.y = static_cast<float>(to);
    p.time = 200;
    ui_.transitions.to(group_, p);
  }
  slide_timer_ = ui_.timers.start(200, [this, to](const eng::TimerEvent&) {
    offset_ = to;
    if (group_) group_->y = static_cast<float>(to);
    slide_timer_ = {};
  });
}

void world_scale::show_zoom() {
  slide(0);
}
void world_scale::hide_zoom() {
  slide(100);
}

void world_scale::destroy_worldScale() {
  // Both callbacks capture this, so neither may stay pending once the object is gone.
  ui_.timers.cancel(slide_timer_);
  ui_.timers.cancel(arrow_timer_);
  slide_timer_ = arrow_timer_ = {};
  if (group_) {
    ui_.transitions.cancel(group_);
    group_->removeSelf();
  }
  // The arrow hangs in the caller's group, so removing group_ does not take it along.
  if (arrow_) {
    ui_.transitions.cancel(arrow_);
    arrow_->removeSelf();
  }
  group_.reset();
  knob_.reset();
  fill_.reset();
  arrow_.reset();
}

bool world_scale::knob_touch(const std::string& phase, double x, int touch_id) {
  if (phase == "began") {
    world_.state.zoom = true;
    if (ui_.stage && knob_) ui_.stage->setFocus(knob_, touch_id);
  } else if (phase == "moved") {
    double kx = x;
    // Keeps the whole knob on the bar: with edges 140 and 340 and a 24 point knob, x runs from 152
    // to 328.
    if (kx - knob_w_ / 2 < left_) kx = left_ + knob_w_ / 2;
    if (kx + knob_w_ / 2 > right_) kx = right_ - knob_w_ / 2;
    knob_x_ = kx;
    apply(kx);
    place();
  } else if (phase == "ended" || phase == "cancelled") {
    if (ui_.stage) ui_.stage->releaseFocus(touch_id);
    world_.state.zoom = false;
  }
  return true;
}

void world_scale::apply(double x) {
  const double L = left_, R = right_;
  // Zero lies 50 points left of the bar, so the left edge gives 0.2, the middle 0.6 and the right
  // edge 1.
  const double v = (x - (L - 50)) / (R - (L - 50));
  // The fill ends under the knob wherever it is, also where the scale no longer changes.
  fill_scale_ = (x - L) / (R - L);
  if (v > 0.25 && v < 0.96) {
    world_.sound.play("buttonSound1", 7);
    world_.core.scale_world1(v);
  }
}

void world_scale::arrow_tap() {
  // arrow_up_ flips only when the timer ends, so a tap before that would read the old side and ask
  // for the same move again.
  if (arrow_timer_) return;
  const auto& s = ui_.scrn;
  const bool up = !arrow_up_;
  if (arrow_) {
    eng::TweenParams p;
    p.props.y = static_cast<float>(up ? s.bot - 32 : s.bot - kArrowDown);
    p.props.rotation = up ? 0.0f : 180.0f;
    p.time = 200;
    ui_.transitions.to(arrow_, p);
  }
  arrow_timer_ = ui_.timers.start(200, [this, up](const eng::TimerEvent&) {
    arrow_up_ = up;
    arrow_timer_ = {};
  });
  if (up) {
    show_zoom();
  } else {
    hide_zoom();
  }
  world_.sound.play("buttonSound");
}

}  // namespace zandri
