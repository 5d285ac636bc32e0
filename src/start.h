// The start script: runs once when the app starts. It prepares the device, cleans up an old save
// layout, brings the settings up, hands over to the front end (or the developer terrain harness),
// applies the draw mode, starts the free edition's services and, while analytics runs, reports the
// time spent in the app when it closes.
#pragma once

#include <memory>

#include "world/build.h"

namespace zandri {

class App;

class Start {
 public:
  explicit Start(App& app);
  ~Start();

  double start_time() const { return start_time_; }
  bool harness_started() const { return harness_started_; }
  // The developer terrain harness, while `random_gen` runs it.
  TerrainHarness* harness() const { return harness_.get(); }
  bool exit_listening() const { return exit_listener_ != 0; }

 private:
  App& app_;
  double start_time_ = 0;
  bool harness_started_ = false;
  int exit_listener_ = 0;
  std::unique_ptr<TerrainHarness> harness_;
  int harness_frames_ = 0, harness_keys_ = 0;
};

}  // namespace zandri
