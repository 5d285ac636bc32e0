/*
 * Checks the easing curves and the transitions that use them to move an object's fields or feed a
 * value to a function over time. Time comes only from advance(), which takes the clock's absolute
 * time in milliseconds. A transition starts at the time of the last advance, waits out its delay,
 * follows its curve and then runs its onComplete once. Cancelled transitions, and those whose
 * object or owner has gone, end without that call. The handle that to() returns serves to pause,
 * resume, cancel or look up a single transition.
 */
#include "engine/transitions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"

namespace {

using eng::Easing;
using eng::Transitions;
using eng::Tween;
using eng::TweenParams;

// Stands in for a display object: the fields and the removed() test that transitions use.
struct Obj {
  float x = 0, y = 0, xScale = 1, yScale = 1, rotation = 0, alpha = 1;
  // Set by hand to mimic an object that has been removed from display while a shared_ptr still
  // holds it.
  bool gone = false;
  bool removed() const { return gone; }
};

// Sets x alone, so the other fields of the object stay untouched. No easing is named, and the
// tests count on the default being linear.
TweenParams move_x(float to, double time, double delay = 0) {
  TweenParams p;
  p.props.x = to;
  p.time = time;
  p.delay = delay;
  return p;
}

TEST(Easing, EndPointsOfEveryCurve) {
  // Walks the enum by number up to continuousLoop, so a curve declared after that one would not be
  // tested.
  for (int i = 0; i <= static_cast<int>(Easing::continuousLoop); ++i) {
    const auto c = static_cast<Easing>(i);
    SCOPED_TRACE(std::string(eng::easing_name(c)));
    EXPECT_EQ(eng::easing_from_name(eng::easing_name(c)), c);
    EXPECT_NEAR(eng::ease(c, 0), 0, 1e-6);
    // continuousLoop goes out and back, so it ends at 0 where the others end at 1.
    EXPECT_NEAR(eng::ease(c, 1), c == Easing::continuousLoop ? 0 : 1, 1e-6);
    // Just inside the ends the curves stay close to them (no jump at either end).
    EXPECT_NEAR(eng::ease(c, 1e-4f), 0, 2e-2);
    EXPECT_NEAR(eng::ease(c, 1 - 1e-4f), c == Easing::continuousLoop ? 0 : 1, 2e-2);
  }
  EXPECT_FALSE(eng::easing_from_name("wobble"));
}

TEST(Easing, ShapesAtTheMiddle) {
  struct Case {
    Easing curve;
    float t, want;
  };
  // Some of these worked out: inQuad is 0.5 squared, inSine is 1 - cos(45 degrees), and outExpo is
  // 1 - 2^-5 = 0.96875.
  const Case cases[] = {
      {Easing::linear, 0.25f, 0.25f},    {Easing::inQuad, 0.5f, 0.25f},
      {Easing::outQuad, 0.5f, 0.75f},    {Easing::inOutQuad, 0.5f, 0.5f},
      {Easing::inSine, 0.5f, 0.29289f},  {Easing::inOutCirc, 0.5f, 0.5f},
      {Easing::inOutBack, 0.5f, 0.5f},   {Easing::continuousLoop, 0.5f, 1.0f},
      {Easing::outExpo, 0.5f, 0.96875f},
  };
  for (const auto& c : cases) EXPECT_NEAR(eng::ease(c.curve, c.t), c.want, 1e-4) << eng::easing_name(c.curve);
  // The back curves overshoot.
  EXPECT_LT(eng::ease(Easing::inOutBack, 0.1f), 0);
  EXPECT_GT(eng::ease(Easing::inOutBack, 0.9f), 1);
}

TEST(Transitions, ToMovesAlongTheCurveAndCompletesOnce) {
  Transitions tr;
  auto o = std::make_shared<Obj>();
  o->x = 10;
  int done = 0;
  TweenParams p = move_x(110, 1000);
  p.props.alpha = 0;
  p.onComplete = [&] { ++done; };
  tr.to(o, p);
  tr.advance(250);
  // A quarter of the way from 10 to 110.
  EXPECT_FLOAT_EQ(o->x, 35);
  EXPECT_FLOAT_EQ(o->alpha, 0.75f);
  EXPECT_FLOAT_EQ(o->y, 0);  // untouched
  // This advance overshoots the end by 200 ms, yet the fields must land exactly on their targets.
  tr.advance(1200);
  EXPECT_FLOAT_EQ(o->x, 110);
  EXPECT_FLOAT_EQ(o->alpha, 0);
  tr.advance(1300);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tr.size(), 0u);
}

TEST(Transitions, ToTakesItsStartWhenItsDelayEnds) {
  Transitions tr;
  auto o = std::make_shared<Obj>();
  tr.to(o, move_x(100, 100, 500));
  tr.advance(400);
  o->x = 50;  // moved meanwhile
  tr.advance(500);
  EXPECT_FLOAT_EQ(o->x, 50);
  // Halfway from 50 to 100. Had the start been taken when to() was called, x would be 50 here.
  tr.advance(550);
  EXPECT_FLOAT_EQ(o->x, 75);
}

// The mirror of to(): the given values are set inside the call, before any advance, and the object
// then runs back to what it held before.
TEST(Transitions, FromSetsAtOnceAndReturns) {
  Transitions tr;
  auto o = std::make_shared<Obj>();
  o->xScale = o->yScale = 0.2f;
  TweenParams p;
  p.props.xScale = 0.01f;
  p.props.yScale = 0.01f;
  p.time = 1000;
  tr.from(o, p);
  EXPECT_FLOAT_EQ(o->xScale, 0.01f);
  tr.advance(1000);
  EXPECT_FLOAT_EQ(o->xScale, 0.2f);
  EXPECT_FLOAT_EQ(o->yScale, 0.2f);
}

TEST(Transitions, OrderOfCompletionOnTheVirtualClock) {
  // A chain of menu slides: 1000 ms each, the second and third after 200 and 400 ms.
  eng::Clock clock;
  Transitions tr;
  std::vector<std::string> log;
  auto o = std::make_shared<Obj>();
  std::vector<std::shared_ptr<Obj>> buttons;
  for (auto [name, delay] : {std::pair{"play", 0.0}, {"opt", 200.0}, {"textures", 400.0}}) {
    TweenParams p = move_x(-500, 1000, delay);
    p.easing = Easing::inOutBack;
    // The name is copied into the callback, which runs long after this pass of the loop has ended.
    p.onComplete = [&log, n = std::string(name)] { log.push_back(n); };
    // The vector keeps the buttons alive. A transition whose object is destroyed ends without its
    // onComplete, and its name would then be missing from the log.
    buttons.push_back(std::make_shared<Obj>());
    tr.to(buttons.back(), p);
  }
  TweenParams same = move_x(1, 1000);
  same.onComplete = [&] { log.push_back("same"); };
  tr.to(o, same);
  int frames_to_first = 0;
  while (log.empty()) {
    clock.advance_frame();
    tr.advance(clock.now_ms());
    ++frames_to_first;
  }
  // 60 frames are exactly 1000 ms on the virtual clock, so the first end is met on that frame and
  // not one later.
  EXPECT_EQ(frames_to_first, 60);
  while (tr.size() > 0) {
    clock.advance_frame();
    tr.advance(clock.now_ms());
  }
  // "play" and "same" both end at 1000 and complete in the order they were started. The other two
  // end at 1200 and 1400.
  EXPECT_EQ(log, (std::vector<std::string>{"play", "same", "opt", "textures"}));
}

TEST(Transitions, PauseAndResume) {
  Transitions tr;
  auto o = std::make_shared<Obj>();
  Tween t = tr.to(o, move_x(100, 1000));
  tr.advance(500);
  EXPECT_TRUE(tr.pause(t));
  tr.advance(3000);
  EXPECT_FLOAT_EQ(o->x, 50);
  EXPECT_TRUE(tr.resume(t));
  tr.advance(3250);
  // It resumes at 3000 with 500 ms left, and 250 ms later it has covered three quarters of the
  // way.
  EXPECT_FLOAT_EQ(o->x, 75);

  // pause_all / resume_all also hold a transition that is still in its delay.
  auto q = std::make_shared<Obj>();
  tr.to(q, move_x(10, 100, 100));
  tr.pause_all();
  tr.advance(9000);
  EXPECT_FLOAT_EQ(o->x, 75);
  tr.resume_all();
  tr.advance(9100);
  EXPECT_FLOAT_EQ(q->x, 0);  // the delay had all of its 100 ms left
  // The delay ran out at 9100, so this is half of the 100 ms move from 0 to 10.
  tr.advance(9150);
  EXPECT_FLOAT_EQ(q->x, 5);
}

TEST(Transitions, CancelOneAllOfAnObjectAndAll) {
  Transitions tr;
  auto a = std::make_shared<Obj>();
  auto b = std::make_shared<Obj>();
  int done = 0;
  TweenParams p = move_x(100, 100);
  p.onComplete = [&] { ++done; };
  Tween t1 = tr.to(a, p);
  TweenParams py = p;
  // Clears the copied x target, so this transition moves y alone and the object carries two
  // separate ones.
  py.props = {};
  py.props.y = 100;
  tr.to(a, py);
  tr.to(b, p);
  EXPECT_TRUE(tr.cancel(t1));
  EXPECT_FALSE(tr.cancel(t1));
  tr.cancel(a);
  // Both transitions of a are gone, the first by its handle and the second by its object. Only b's
  // is left to complete, which is why done ends at 1.
  EXPECT_EQ(tr.size(), 1u);
  tr.advance(100);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(a->x, 0);
  EXPECT_FLOAT_EQ(a->y, 0);
  tr.to(a, p);
  tr.to(b, p);
  tr.cancel_all();
  tr.advance(300);
  EXPECT_EQ(done, 1);
}

TEST(Transitions, RemovedOrDestroyedObjectsEndQuietly) {
  Transitions tr;
  auto a = std::make_shared<Obj>();
  auto b = std::make_shared<Obj>();
  int done = 0;
  TweenParams p = move_x(100, 100);
  p.onComplete = [&] { ++done; };
  Tween ta = tr.to(a, p);
  tr.to(b, p);
  a->gone = true;
  // Drops the test's only reference to b. A transition that kept its object alive would still
  // complete here and raise done.
  b.reset();
  tr.advance(100);
  EXPECT_EQ(done, 0);
  EXPECT_FLOAT_EQ(a->x, 0);
  EXPECT_FALSE(tr.exists(ta));
  EXPECT_FALSE(tr.pause(ta));
}

TEST(Transitions, OnCompleteMayChainCancelAndStartAnew) {
  // A pulse that goes on without end: each step starts the next from its onComplete.
  Transitions tr;
  auto o = std::make_shared<Obj>();
  int steps = 0;
  std::function<void(float)> pulse = [&](float to) {
    TweenParams p;
    p.props.xScale = to;
    p.time = 1000;
    // The target is captured by value, since the parameter is gone when the callback runs. pulse
    // is captured by reference, as it has to call itself.
    p.onComplete = [&, to] {
      ++steps;
      pulse(to == 0.9f ? 0.8f : 0.9f);
    };
    tr.to(o, p);
  };
  o->xScale = 0.8f;
  pulse(0.9f);
  tr.advance(1000);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(tr.size(), 1u);  // the next step waits for the next advance
  EXPECT_FLOAT_EQ(o->xScale, 0.9f);
  tr.advance(1500);
  // The second step began at 1000 from 0.9 and is halfway to 0.8.
  EXPECT_FLOAT_EQ(o->xScale, 0.85f);

  // An onComplete that cancels a transition that would have run later in the same advance.
  Transitions t2;
  auto a = std::make_shared<Obj>();
  auto b = std::make_shared<Obj>();
  Tween tb;
  TweenParams pa = move_x(1, 10);
  pa.onComplete = [&] { t2.cancel(tb); };
  t2.to(a, pa);
  // The callback above holds tb by reference, so it sees the handle assigned here. Being started
  // first, a completes first and cancels b's move before it has written x.
  tb = t2.to(b, move_x(1, 10));
  t2.advance(10);
  EXPECT_FLOAT_EQ(b->x, 0);
}

TEST(Transitions, ValueTransitionsAndTheirOwner) {
  Transitions tr;
  float seen = -1;
  TweenParams p;
  p.time = 200;
  // No object is involved: the function is handed the eased value, 0.5 at half of the 200 ms and 1
  // at the end.
  tr.value(
      0, 1, [&](float v) { seen = v; }, p);
  tr.advance(100);
  EXPECT_FLOAT_EQ(seen, 0.5f);
  tr.advance(200);
  EXPECT_FLOAT_EQ(seen, 1.0f);

  // The owner is a plain int, so only its lifetime matters. Once it is gone the transition is
  // dropped without another call to the function.
  auto owner = std::make_shared<int>(0);
  int calls = 0;
  tr.value(
      0, 1, [&](float) { ++calls; }, p, owner);
  owner.reset();
  tr.advance(300);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tr.size(), 0u);
}

TEST(Transitions, ZeroTimeEndsOnTheNextAdvance) {
  Transitions tr;
  auto o = std::make_shared<Obj>();
  bool done = false;
  TweenParams p = move_x(7, 0);
  p.onComplete = [&] { done = true; };
  tr.to(o, p);
  // Even with no time to run, to() changes nothing itself. The target and the onComplete come with
  // the next advance, though the clock still stands at 0.
  EXPECT_FLOAT_EQ(o->x, 0);
  tr.advance(0);
  EXPECT_FLOAT_EQ(o->x, 7);
  EXPECT_TRUE(done);
}

}  // namespace
