// The game's millisecond clock. The engine advances it once a frame: from the system's tick counter
// in a window, or by exactly 1000/60 ms a frame in headless runs, so that a headless run repeats
// exactly. Timers, transitions and audio read their time from it.
#pragma once

#include <cstdint>

namespace eng {

class Clock {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;

  // Milliseconds since the game started.
  double now_ms() const { return now_; }
  // Frames advanced so far.
  std::int64_t frames() const { return frames_; }

  // Virtual clock: one frame later. The time is computed from the frame count, so it never drifts.
  void advance_frame();
  // Real clock: the frame began at `now_ms` (never earlier than the time before).
  void set_now(double now_ms);

 private:
  double now_ = 0;
  double base_ = 0;  // time at which virtual frame counting (re)started
  std::int64_t frames_ = 0;
  std::int64_t base_frames_ = 0;
};

}  // namespace eng
