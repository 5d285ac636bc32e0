/*
 * Advances time by frame count or by measured time, rebasing so both can mix.
 */
#include "engine/clock.h"

namespace eng {

void Clock::advance_frame() {
  ++frames_;
  now_ = base_ + static_cast<double>(frames_ - base_frames_) * kFrameMs;
}

void Clock::set_now(double now_ms) {
  ++frames_;
  if (now_ms > now_) now_ = now_ms;
  base_ = now_;
  base_frames_ = frames_;
}

}  // namespace eng
