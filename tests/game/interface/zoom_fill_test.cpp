// The zoom slider's fill follows its knob along the whole bar, at the ends where the scale stops
// changing as well, and the map takes each scale the knob gives.
#include <gtest/gtest.h>

#include <set>

#include "live_world.h"

namespace {

using ifacetest::LiveWorld;

TEST_F(LiveWorld, ZoomFillFollowsTheKnobToBothEnds) {
  start();
  auto& z = hub().gui.zoom();
  const double L = z.bar_left(), R = z.bar_right();
  std::set<double> scales;
  z.knob_touch("began", z.knob_x());
  for (double x = z.knob_x(); x > L - 40; x -= 3) {
    z.knob_touch("moved", x);
    EXPECT_DOUBLE_EQ(L + z.fill_scale() * (R - L), z.knob_x()) << "dragging left at " << x;
    scales.insert(core().scale());
  }
  const size_t applied = scales.size();
  for (double x = L; x < R + 40; x += 3) {
    z.knob_touch("moved", x);
    EXPECT_DOUBLE_EQ(L + z.fill_scale() * (R - L), z.knob_x()) << "dragging right at " << x;
    EXPECT_FLOAT_EQ(te().m_scale, static_cast<float>(core().scale())) << "the map takes the scale";
    scales.insert(core().scale());
  }
  EXPECT_GT(scales.size(), applied);
  for (double v : scales) EXPECT_TRUE(v > 0.25 && v < 0.96) << "the scale keeps its range: " << v;
  z.knob_touch("ended", R);
}

}  // namespace
