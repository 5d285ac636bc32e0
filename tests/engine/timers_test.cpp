#include "engine/timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clock.h"

namespace {

using eng::Timer;
using eng::TimerEvent;
using eng::Timers;

TEST(Clock, VirtualFramesDoNotDrift) {
  eng::Clock c;
  for (int i = 0; i < 60 * 600; ++i) c.advance_frame();
  EXPECT_DOUBLE_EQ(c.now_ms(), 600000.0);
  EXPECT_EQ(c.frames(), 36000);
}

TEST(Clock, RealTimeNeverRunsBackwards) {
  eng::Clock c;
  c.set_now(100);
  c.set_now(50);
  EXPECT_DOUBLE_EQ(c.now_ms(), 100);
}

// Fires in due-time order, then creation order; a repeating timer counts its ticks.
TEST(Timers, OrderAndCounts) {
  Timers t;
  std::vector<std::string> log;
  auto note = [&log](std::string name) {
    return [&log, name](const TimerEvent& e) { log.push_back(name + std::to_string(e.count)); };
  };
  t.start(300, note("b"));
  t.start(100, note("r"), 3);
  t.start(300, note("c"));
  t.start(50, note("f"), Timers::kForever);
  for (double now = 50; now <= 400; now += 50) t.advance(now);
  EXPECT_EQ(log, (std::vector<std::string>{"f1", "r1", "f2", "f3", "r2", "f4", "f5", "b1", "r3", "c1", "f6",
                                           "f7", "f8"}));
  EXPECT_EQ(t.size(), 1u);  // only the endless one is left
}

TEST(Timers, OnTheVirtualClockAFiftyMsTimerTicksEveryThreeFrames) {
  eng::Clock clock;
  Timers t;
  std::vector<std::int64_t> frames;
  t.start(
      50, [&](const TimerEvent&) { frames.push_back(clock.frames()); }, 4);
  for (int i = 0; i < 20; ++i) {
    clock.advance_frame();
    t.advance(clock.now_ms());
  }
  EXPECT_EQ(frames, (std::vector<std::int64_t>{3, 6, 9, 12}));
}

TEST(Timers, AtMostOnceAnAdvanceAndCatchesUpAfterALongFrame) {
  Timers t;
  int n = 0;
  t.start(
      100, [&](const TimerEvent&) { ++n; }, Timers::kForever);
  t.advance(350);  // three periods passed in one go
  EXPECT_EQ(n, 1);
  t.advance(351);
  t.advance(352);
  EXPECT_EQ(n, 3);
  t.advance(353);  // caught up: next due at 400
  EXPECT_EQ(n, 3);
  t.advance(400);
  EXPECT_EQ(n, 4);
}

TEST(Timers, PauseKeepsTheRemainingTime) {
  Timers t;
  int n = 0;
  Timer a = t.start(1000, [&](const TimerEvent&) { ++n; });
  t.advance(400);
  EXPECT_TRUE(t.pause(a));
  EXPECT_FALSE(t.pause(a));
  t.advance(5000);
  EXPECT_EQ(n, 0);
  EXPECT_DOUBLE_EQ(t.remaining_ms(a), 600);
  EXPECT_TRUE(t.resume(a));
  t.advance(5599);
  EXPECT_EQ(n, 0);
  t.advance(5600);
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(t.exists(a));
}

TEST(Timers, HandlesOfEndedTimersAreHarmless) {
  Timers t;
  Timer a = t.start(10, [](const TimerEvent&) {});
  t.advance(10);
  EXPECT_FALSE(t.exists(a));
  EXPECT_FALSE(t.cancel(a));
  EXPECT_FALSE(t.pause(a));
  EXPECT_FALSE(t.resume(a));
  EXPECT_FALSE(t.cancel(Timer{}));
  // A new timer never takes an ended timer's handle.
  Timer b = t.start(10, [](const TimerEvent&) {});
  EXPECT_NE(a, b);
}

TEST(Timers, CallbacksThatCancelOrCreate) {
  Timers t;
  std::vector<std::string> log;
  Timer second;
  // The first cancels itself (a repeating timer) and the second, due at the same time.
  t.start(
      100,
      [&](const TimerEvent& e) {
        log.push_back("first");
        t.cancel(e.source);
        t.cancel(second);
        // Made now with no delay: fires on the next advance, not in this one.
        t.start(0, [&](const TimerEvent&) { log.push_back("made"); });
      },
      Timers::kForever);
  second = t.start(100, [&](const TimerEvent&) { log.push_back("second"); });
  t.advance(100);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  t.advance(101);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "made"}));
  EXPECT_EQ(t.size(), 0u);
}

TEST(Timers, PauseInsideACallbackHoldsALaterTimer) {
  Timers t;
  int later = 0;
  Timer b;
  t.start(100, [&](const TimerEvent&) { t.pause(b); });
  b = t.start(100, [&](const TimerEvent&) { ++later; });
  t.advance(100);
  EXPECT_EQ(later, 0);
  EXPECT_TRUE(t.paused(b));
}

}  // namespace
