// Views of the loading screen and the standby overlay that only remember what they were asked to
// show, for tests of the screens' timing without drawing them.
#pragma once

#include <string>
#include <vector>

#include "game/visit/build_world.h"
#include "game/visit/standby.h"

namespace coretest {

using namespace zandri;

// A loading screen that only remembers what it was asked to show.
class RecordingLoadingView : public LoadingView {
 public:
  void show(const std::string& p, const std::string& b, const std::string& t) override {
    pack = p, block = b, title = t, shown = true;
  }
  void to_front() override { ++fronts; }
  bool has_bar() const override { return shown; }
  void set_progress(double v) override { progress = v; }
  void set_line(const std::string& t) override { line = t; }
  void tear_down() override {
    shown = false;
    ++tear_downs;
  }
  std::string pack, block, title, line;
  double progress = 0;
  bool shown = false;
  int fronts = 0, tear_downs = 0;
};

// A standby overlay that only remembers its message and its steps.
class RecordingStandbyView : public StandbyView {
 public:
  void show(const std::string&, const std::string& m) override {
    message = m;
    shown = true;
  }
  void set_progress(double v) override { steps.push_back(v); }
  void remove() override { shown = false; }
  std::string message;
  std::vector<double> steps;
  bool shown = false;
};

}  // namespace coretest
