// The developer overlay: heap memory, texture memory and the frame rate at the top of the screen,
// for the app's whole life once started (build switch `debug_mode`).
#pragma once

#include <functional>

#include "engine/objects.h"

namespace zandri {

class App;

class DebugOverlay {
 public:
  explicit DebugOverlay(App& app) : app_(app) {}
  ~DebugOverlay();
  void start();
  // The per-frame update.
  void memCheck();
  bool started() const { return hook_ != 0; }
  eng::TextRef sm() const { return sm_; }
  eng::TextRef tm() const { return tm_; }
  eng::TextRef fps() const { return fps_; }
  int last_count() const { return last_count_; }

 private:
  App& app_;
  eng::GroupRef group_;
  eng::TextRef sm_, tm_, fps_;
  int hook_ = 0;
  int frames_ = 0;
  int last_count_ = -1;
  double count_start_ = 0;
};

}  // namespace zandri
