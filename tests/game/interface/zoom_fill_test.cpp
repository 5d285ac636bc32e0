// The zoom slider's fill follows its knob along the whole bar, at the ends where the scale stops
// changing as well.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "game/interface/gui/gui_core.h"
#include "interface_fixture.h"

namespace {

TEST(ZoomFill, FollowsTheKnobToBothEnds) {
  testutil::TempDir tmp;
  eng::Console console;
  console.set_echo(false);
  eng::Files files{tmp.path, tmp.path};
  eng::Timers timers;
  eng::Transitions transitions;
  eng::Random random{7};
  zandri::UiContext ui{timers, transitions, random};
  ifacetest::FakeCore core;
  zandri::SaveStats stats{files, console};
  stats.create_newData("w");
  zandri::gui_core gui{ui, core, stats};
  core.scale_ = 0.5;
  gui.init_core();
  auto& z = gui.zoom();
  const double L = z.bar_left(), R = z.bar_right();
  z.knob_touch("began", z.knob_x());
  for (double x = z.knob_x(); x > L - 40; x -= 3) {
    z.knob_touch("moved", x);
    EXPECT_DOUBLE_EQ(L + z.fill_scale() * (R - L), z.knob_x()) << "dragging left at " << x;
  }
  const size_t applied = core.scales.size();
  for (double x = L; x < R + 40; x += 3) {
    z.knob_touch("moved", x);
    EXPECT_DOUBLE_EQ(L + z.fill_scale() * (R - L), z.knob_x()) << "dragging right at " << x;
  }
  EXPECT_GT(core.scales.size(), applied);
  for (double v : core.scales) EXPECT_TRUE(v > 0.25 && v < 0.96) << "the scale keeps its range: " << v;
  z.knob_touch("ended", R);
}

}  // namespace
