// The on-screen stick: a border and a thumb that follows the finger within a square and glides back
// to the centre when released. Offsets are in the stick's own units (before its scale).
#pragma once

#include <optional>
#include <string>

#include "engine/display.h"
#include "engine/graphics.h"
#include "engine/timers.h"
#include "engine/transitions.h"

namespace zandri {

struct StickOptions {
  double x = 0, y = 0;
  double thumbSize = 120;
  double borderSize = 350;
  double scale = 1;  // the scale the whole stick is shown at
};

class joy_stick {
 public:
  joy_stick(eng::Transitions& transitions, eng::Timers& timers)
      : transitions_(transitions), timers_(timers) {}
  ~joy_stick() { remove(); }

  // Builds the stick (drawn when graphics and a parent are given).
  void newStick(const StickOptions& o, eng::Graphics* gfx = nullptr, eng::Group* parent = nullptr,
                eng::Stage* stage = nullptr);
  void remove();
  // A touch on the stick, in content points; every touch is consumed.
  bool touch(const std::string& phase, double x, double y, int touch_id = 1);

  double thumb_x() const { return tx_; }
  double thumb_y() const { return ty_; }
  bool focus() const { return focus_; }
  // Shown sticks take touches; hidden ones are transparent and take none.
  void set_shown(bool shown);
  bool shown() const { return shown_; }
  const StickOptions& options() const { return o_; }
  eng::GroupRef group() const { return group_; }

 private:
  void follow(double x, double y);
  void place();

  eng::Transitions& transitions_;
  eng::Timers& timers_;
  StickOptions o_;
  double tx_ = 0, ty_ = 0;
  bool focus_ = false;
  bool shown_ = true;
  eng::Tween glide_x_, glide_y_;
  eng::Stage* stage_ = nullptr;
  eng::GroupRef group_;
  eng::ObjectRef thumb_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace zandri
