// The world fade of sleeping: 3000 ms to black, 100 ms black, 3000 ms back, touches held off.
#include <gtest/gtest.h>

#include "env_fixture.h"

namespace zandri::envtest {
namespace {

TEST(FadeWorld, SleepFadeTakes6100MsAndHoldsOffTouches) {
  EnvWorld w;
  w.env->load_environment("w");
  auto under = w.engine.graphics.newRect(w.engine.stage(), 240, 160, 480, 320);
  int touches = 0;
  under->addEventListener("touch", [&](eng::Event&) { return ++touches, true; });
  int resumed = 0;
  ASSERT_TRUE(w.env->fade_world(3000, "wake", [&] { ++resumed; }));
  EXPECT_EQ(resumed, 1) << "with a mode the world runs on under the fade";
  FadeWorld& f = w.env->fade();
  const double start = w.engine.now();
  // Counts from the fade's start, not from the last call, so the frames already run are taken off:
  // at(1500) stops half way down the 3000 ms fade, at alpha 0.5.
  auto at = [&](double ms) { w.run_ms(start + ms - w.engine.now()); };
  auto tap = [&] {
    w.engine.touch("began", 100, 100);
    w.engine.touch("ended", 100, 100);
  };
  at(1500);
  EXPECT_NEAR(f.cover()->alpha, 0.5f, 0.02f);
  tap();
  double black = 0, gone = 0;
  // The 7000 ms limit ends the loop even if the fade never does; gone then stays 0 and fails its
  // check.
  while (f.active() && w.engine.now() - start < 7000) {
    w.frames(1);
    // Zero means not black yet, so only the first fully black frame is timed.
    if (!black && f.cover() && f.cover()->alpha == 1) black = w.engine.now() - start;
    if (f.cover() && f.cover()->alpha < 1 && black) tap();
    if (!f.active()) gone = w.engine.now() - start;
  }
  EXPECT_NEAR(black, 3000, 20);
  EXPECT_NEAR(gone, 6100, 40);
  EXPECT_EQ(touches, 0);
  EXPECT_EQ(resumed, 1);
  // The same tap now counts twice, began and ended, which shows the listener worked and the
  // overlay had held the touches.
  tap();
  EXPECT_EQ(touches, 2);
}

TEST(FadeWorld, WithoutModeTheWorldResumesWhenTheOverlayGoes) {
  EnvWorld w;
  w.env->load_environment("w");
  int resumed = 0;
  w.env->fade_world(500, "", [&] { ++resumed; });
  // The whole fade is 500 + 100 + 500 = 1100 ms: 900 falls in the way back, 1200 after it.
  w.run_ms(900);
  EXPECT_EQ(resumed, 0);
  w.run_ms(300);
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(w.env->fade().active());
}

TEST(FadeWorld, ANewFadeReplacesTheOverlayUnderWay) {
  EnvWorld w;
  w.env->load_environment("w");
  const size_t before = w.engine.stage().numChildren();
  w.env->fade_world(3000, "wake", [] {});
  w.run_ms(1000);
  w.env->fade_world(3000, "wake", [] {});
  // One child more, not two: the first overlay goes at once.
  EXPECT_EQ(w.engine.stage().numChildren(), before + 1);
  EXPECT_FLOAT_EQ(w.env->fade().cover()->alpha, 0);
  w.run_ms(6200);
  EXPECT_EQ(w.engine.stage().numChildren(), before);
}

}  // namespace
}  // namespace zandri::envtest
