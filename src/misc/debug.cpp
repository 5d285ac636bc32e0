/*
 * Draws heap use, texture memory and frame rate along the top edge, refreshed by a frame hook that
 * start installs and the destructor removes.
 */
#include "misc/debug.h"

#include <malloc.h>

#include <cmath>

#include "app.h"

namespace zandri {

DebugOverlay::~DebugOverlay() {
  if (hook_) app_.engine.removeFrameHook(hook_);
}

void DebugOverlay::start() {
  if (hook_) return;
  auto& gfx = app_.engine.graphics;
  group_ = gfx.newGroup(app_.engine.stage());
  const auto& s = app_.scrn;
  eng::TextOptions o;
  o.font = eng::kSystemFont;
  o.fontSize = 14;
  o.y = s.top + 8;
  o.x = s.right - 60;
  sm_ = gfx.newText(*group_, o);
  o.x = s.left + 60;
  tm_ = gfx.newText(*group_, o);
  o.x = s.mid_x;
  o.text = "FPS";
  fps_ = gfx.newText(*group_, o);
  count_start_ = app_.engine.now();
  hook_ = app_.engine.addFrameHook([this](double) { memCheck(); });
}

void DebugOverlay::memCheck() {
  ++frames_;
  const double now = app_.engine.now();
  // Counts frames over at least 1000 ms and shows the plain count: 60 frames in 1010 ms read as
  // 60.
  if (now - count_start_ >= 1000) {
    last_count_ = frames_;
    frames_ = 0;
    count_start_ = now;
  }
  const auto heap = mallinfo2();
  // Rounded up, so 1025 bytes show as 2 KB; texture memory is rounded to the nearest 1048576 bytes
  // instead.
  const double kb = std::ceil(static_cast<double>(heap.uordblks) / 1024.0);
  sm_->setText("SM - " + std::to_string(static_cast<long long>(kb)) + " - KB ");
  tm_->setText("TM - " + std::to_string(std::lround(static_cast<double>(app_.engine.graphics.textureBytes()) /
                                                    1048576.0)));
  if (last_count_ >= 0) fps_->setText("FPS - " + std::to_string(last_count_));
  // Repeated per frame because screens opened later would cover the readings.
  group_->toFront();
}

}  // namespace zandri
