/*
 * Turns touches into a thumb offset from the stick's centre and draws the stick when there is
 * something to draw on. `touch` is the entry point: a press or drag goes through `follow`, which
 * sets `tx_` and `ty_`, and a release glides both back to zero. `place` copies the offset to the
 * thumb image after each change.
 */
#include "libs/joystick.h"

#include <algorithm>

namespace zandri {

void joy_stick::newStick(const StickOptions& o, eng::Graphics* gfx, eng::Group* parent, eng::Stage* stage) {
  // Stops the glides and removes the picture of an earlier stick, so calling this again does not
  // leave two on screen.
  remove();
  o_ = o;
  stage_ = stage;
  tx_ = ty_ = 0;
  focus_ = false;
  shown_ = true;
  life_ = std::make_shared<int>(0);
  // Without graphics the stick still works: `touch` can be called directly and the offset is
  // tracked, with no picture.
  if (!gfx || !parent) return;
  group_ = gfx->newGroup(*parent);
  group_->x = static_cast<float>(o.x);
  group_->y = static_cast<float>(o.y);
  const auto b = static_cast<float>(o.borderSize);
  gfx->newImageRect(*group_, "textures/global_gui/joystick/round_background.png", b, b);
  gfx->newImageRect(*group_, "textures/global_gui/joystick/round_border.png", b, b);
  gfx->newImage(*group_, "textures/global_gui/joystick/dir_accent.png");
  const auto t = static_cast<float>(o.thumbSize);
  thumb_ = gfx->newImageRect(*group_, "textures/global_gui/joystick/direction_key.png", t, t);
  group_->xScale = group_->yScale = static_cast<float>(o.scale);
  group_->name = "joystick";
  group_->addEventListener("touch", [this](eng::Event& e) { return touch(e.phase, e.x, e.y, e.id); });
}

void joy_stick::remove() {
  transitions_.cancel(glide_x_);
  transitions_.cancel(glide_y_);
  if (group_) group_->removeSelf();
  group_.reset();
  thumb_.reset();
}

void joy_stick::set_shown(bool shown) {
  shown_ = shown;
  if (group_) {
    group_->alpha = shown ? 1.0f : 0.0f;
    group_->isVisible = shown;
  }
}

void joy_stick::place() {
  if (thumb_) {
    thumb_->x = static_cast<float>(tx_);
    thumb_->y = static_cast<float>(ty_);
  }
}

// The thumb lies inside the scaled group, so the distance is divided by the scale. With centre 60,
// scale 2 and border 100, a touch at x = 200 gives 70, held to 50. Each axis is limited on its
// own, so the reach is a square.
void joy_stick::follow(double x, double y) {
  const double edge = o_.borderSize / 2;
  const double s = o_.scale > 0 ? o_.scale : 1;
  tx_ = std::clamp((x - o_.x) / s, -edge, edge);
  ty_ = std::clamp((y - o_.y) / s, -edge, edge);
  place();
}

bool joy_stick::touch(const std::string& phase, double x, double y, int touch_id) {
  if (!shown_) return false;
  if (phase == "began") {
    // A glide still running from the last release would pull the thumb back to the centre under
    // the new touch.
    transitions_.cancel(glide_x_);
    transitions_.cancel(glide_y_);
    if (stage_ && group_) stage_->setFocus(group_, touch_id);
    focus_ = true;
    follow(x, y);
  } else if (phase == "moved" && focus_) {
    follow(x, y);
  } else if ((phase == "ended" || phase == "cancelled") && focus_) {
    if (stage_) stage_->releaseFocus(touch_id);
    focus_ = false;
    eng::TweenParams p;
    p.time = 100;
    std::weak_ptr<const void> owner = life_;
    // Starts from the current offset and updates `tx_` at each step, so the offset itself fades to
    // zero over the glide, not just the picture.
    glide_x_ = transitions_.value(
        static_cast<float>(tx_), 0,
        [this](float v) {
          tx_ = v;
          place();
        },
        p, owner);
    glide_y_ = transitions_.value(
        static_cast<float>(ty_), 0,
        [this](float v) {
          ty_ = v;
          place();
        },
        p, owner);
  }
  // A visible stick consumes the touch even when it ignores it, such as a move that did not begin
  // on it.
  return true;
}

}  // namespace zandri
