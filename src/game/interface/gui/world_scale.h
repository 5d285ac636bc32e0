// The zoom slider: a knob on a bar at the bottom centre that sets the world's zoom, hidden below the
// screen edge until the zoom arrow slides it up.
#pragma once

#include <optional>

#include "engine/objects.h"
#include "game/interface/gui/ui_context.h"

namespace zandri {

struct World;

class world_scale {
 public:
  // The bar's shown width, the knob's, when the overlay is not drawn.
  static constexpr double kBarWidth = 200;
  static constexpr double kKnobWidth = 24;

  world_scale(UiContext& ui, World& world) : ui_(ui), world_(world) {}
  ~world_scale() { destroy_worldScale(); }

  void init_worldScale(eng::Group* arrow_parent);
  void show_zoom();
  void hide_zoom();
  void destroy_worldScale();
  // A touch on the knob.
  bool knob_touch(const std::string& phase, double x, int touch_id = 1);
  // The end of a touch on the zoom arrow.
  void arrow_tap();

  double offset() const { return offset_; }
  bool sliding() const { return static_cast<bool>(slide_timer_); }
  bool arrow_up() const { return arrow_up_; }
  bool arrow_moving() const { return static_cast<bool>(arrow_timer_); }
  double knob_x() const { return knob_x_; }
  double fill_scale() const { return fill_scale_; }
  double bar_left() const { return left_; }
  double bar_right() const { return right_; }

 private:
  void slide(double to);
  void apply(double x);
  void place();

  UiContext& ui_;
  World& world_;
  double left_ = 0, right_ = 0, row_ = 0, knob_w_ = kKnobWidth;
  double knob_x_ = 0, fill_scale_ = 0, offset_ = 100;
  bool arrow_up_ = false;
  eng::Timer slide_timer_, arrow_timer_;
  eng::GroupRef group_, knob_;
  eng::ImageRef fill_, arrow_;
};

}  // namespace zandri
