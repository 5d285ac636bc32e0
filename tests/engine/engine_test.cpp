/*
 * Steps an engine by hand and reads one log to prove the order within a frame and the length of a
 * step. Three steps of 1000/60 ms make 50 ms: the timer fires in frame 3, before enterFrame, which
 * already sees the transition halfway.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace {

TEST(Engine, AFrameFiresTimersMovesTransitionsThenSendsEnterFrame) {
  testutil::TempDir dir;
  eng::EngineOptions o;
  o.documents = dir.path;
  o.resources = testutil::resources();
  o.seed = 3;
  eng::Engine e(std::move(o));
  EXPECT_EQ(e.platform(), "Win");
  auto r = e.graphics.newRect(e.stage(), 0, 0, 10, 10);
  std::string log;
  e.timers.start(50, [&](const eng::TimerEvent&) { log += "timer@" + std::to_string(e.frame()) + " "; });
  eng::TweenParams p;
  p.props.x = 100;
  p.time = 100;
  e.transitions.to(r, p);
  e.runtime.addEventListener("enterFrame", [&](eng::Event&) {
    if (e.frame() == 3) log += "frame3 x=" + std::to_string(static_cast<int>(r->x)) + " ";
    return false;
  });
  for (int i = 0; i < 6; ++i) e.step();
  EXPECT_EQ(log, "timer@3 frame3 x=50 ");
  EXPECT_NEAR(e.now(), 100, 1e-9);
  EXPECT_FLOAT_EQ(r->x, 100);
  // The same seed gives the same numbers.
  eng::EngineOptions o2;
  o2.documents = dir.path;
  o2.resources = testutil::resources();
  o2.seed = 3;
  eng::Engine e2(std::move(o2));
  // Neither building the engine nor its setup draws from the generator, so its first number equals
  // that of a bare one.
  EXPECT_EQ(e2.random.range(1, 1000000), eng::Random(3).range(1, 1000000));
}

}  // namespace
