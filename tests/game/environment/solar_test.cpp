// The sun and moon on their arc, the day phases they report and the moon's phases through the week.
#include <gtest/gtest.h>

#include "data/sheet_data.h"
#include "env_fixture.h"

namespace zandri::envtest {
namespace {

// Lets n sun steps pass on the transitions alone (no frames), fast.
void sun_steps(EnvWorld& w, int n) {
  for (int i = 0; i < n; ++i) w.engine.transitions.advance(w.engine.transitions.now_ms() + Solar::kStepMs);
}

TEST(Solar, NewWorldMovesFromNoonAndReportsNothingBeforeStep91) {
  EnvWorld w;
  w.env->load_environment("w");
  const Solar& s = w.env->solar();
  ASSERT_EQ(s.arc().size(), 100u);
  EXPECT_EQ(s.arc()[49].y, 86);  // the top of the arc, just below the bars
  EXPECT_EQ(s.arc().front(), (CurvePoint{0, 320}));
  EXPECT_EQ(s.arc().back(), (CurvePoint{480, 320}));
  EXPECT_EQ(s.step(), 51);
  EXPECT_FLOAT_EQ(s.sun()->x, static_cast<float>(s.arc()[49].x));
  sun_steps(w, 39);
  EXPECT_EQ(s.step(), 90);
  EXPECT_EQ(w.env->state().solarY, "day");
  sun_steps(w, 1);
  EXPECT_EQ(s.step(), 91);
  EXPECT_EQ(w.env->state().solarY, "dusk");
}

// The arc keeps its points where the sun and the moon are clear of the top band (62 points of hot
// bar and bars, and the disc's 24 below them); the points under it come down just clear, no further.
TEST(Solar, TheArcRunsBelowTheTopBand) {
  struct Case {
    ScreenMetrics screen;
    int lowered;  // points moved down to the band's edge
  };
  const Case cases[] = {
      {{0, 480, 0, 320, 240, 160}, 43},      // landscape 480 by 320: the top comes down from 30 to 86
      {{-20, 500, -20, 340, 240, 160}, 29},  // letterboxed: from 40 to 66
      {{0, 480, 0, 600, 240, 300}, 0},       // tall enough: the arc as it is, its top at 170
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.bot);
    const ScreenMetrics& sc = c.screen;
    CurveSpec spec;
    spec.anchorPoints = {{sc.left, sc.bot}, {sc.mid_x, -260}, {sc.right, sc.bot}};
    spec.curveSegments = Solar::kArcPoints;
    const auto plain = renderCurve(spec).pathPoints;
    const auto arc = Solar::make_arc(sc);
    ASSERT_EQ(arc.size(), plain.size());
    const double edge = sc.top + Solar::kHudBand + Solar::kDiscClear;
    int lowered = 0;
    for (size_t i = 0; i < arc.size(); ++i) {
      EXPECT_EQ(arc[i].x, plain[i].x);
      if (plain[i].y < edge) {
        EXPECT_EQ(arc[i].y, edge) << i;
        ++lowered;
      } else {
        EXPECT_EQ(arc[i].y, plain[i].y) << i;
      }
    }
    EXPECT_EQ(lowered, c.lowered);
  }
}

// From a record saved at the end of the night: the sun rises at once, then day, dusk and night
// follow at the frames the game core runs, with the phases' lengths.
TEST(Solar, DayLasts534SecondsAndDusk66) {
  EnvWorld w;
  w.write_store(R"({"phase":"full","week":1,"day":1,"weather":"clear","time":"dawn","sunStep":100})");
  w.env->load_environment("w");
  EXPECT_EQ(w.env->solar().step(), 1);  // wrapped: the sun is shown
  EXPECT_TRUE(w.env->solar().sun_shown());
  std::vector<std::pair<std::string, double>> changes;
  std::string last = w.env->get_time();
  const int hook = w.engine.addFrameHook([&](double) {
    if (w.env->get_time() != last) {
      last = w.env->get_time();
      changes.push_back({last, w.engine.now()});
    }
  });
  w.run_ms(610000);
  w.engine.removeFrameHook(hook);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].first, "day");
  EXPECT_EQ(changes[1].first, "dusk");
  EXPECT_EQ(changes[2].first, "night");
  EXPECT_NEAR(changes[1].second - changes[0].second, 534000, 40);
  EXPECT_NEAR(changes[2].second - changes[1].second, 66000, 40);
}

TEST(Solar, MoonPhaseOfTheSeventhAndEighthCountedDay) {
  EnvWorld w;
  w.env->load_environment("w");
  const SheetTable& t = moon_phases();
  EXPECT_EQ(w.env->solar().moon_frame(), t.getFrameIndex("full"));
  // Each day is 200 steps: the step after 100 wraps to the moon, the next wrap counts a day.
  const int to_first_day = 100 - 51 + 1 + 100;
  sun_steps(w, to_first_day + 200 * 5);
  EXPECT_EQ(w.env->solar().moon_frame(), t.getFrameIndex("first_quarter"));
  sun_steps(w, 200);
  EXPECT_EQ(w.env->solar().moon_frame(), t.getFrameIndex("waxing_gibbous"));
  EXPECT_TRUE(w.env->solar().sun_shown());
  sun_steps(w, 200);
  EXPECT_EQ(w.env->solar().moon_frame(), t.getFrameIndex("full"));
  EXPECT_EQ(w.env->solar().week(), 1);
}

TEST(Solar, StoredStepAndPhase) {
  {  // Saved at step 95 at night: the first report (dawn) is overwritten by the load's night.
    EnvWorld w;
    w.write_store(R"({"phase":"full","weather":"clear","time":"night","sunStep":95})");
    w.env->load_environment("w");
    EXPECT_FALSE(w.env->solar().sun_shown());
    EXPECT_EQ(w.env->solar().step(), 96);
    w.frames(2);
    EXPECT_EQ(w.env->get_time(), "night");
    w.run_ms(Solar::kStepMs);
    EXPECT_EQ(w.env->get_time(), "dawn");
    EXPECT_EQ(w.env->solar().step(), 97);
  }
  {  // A stored phase name shows its frame; an unknown one the full moon.
    EnvWorld w;
    w.write_store(R"({"phase":"third_quarter","weather":"clear","time":"night"})");
    w.env->load_environment("w");
    EXPECT_EQ(w.env->solar().moon_frame(), 3);
  }
}

TEST(Solar, SetDayWhilePausedLetsTheSunRun) {
  EnvWorld w;
  w.env->load_environment("w");
  w.env->pause_solar();
  const int before = w.env->solar().step();
  w.run_ms(Solar::kStepMs * 2);
  EXPECT_EQ(w.env->solar().step(), before);  // held by the pause
  w.env->set_day();
  EXPECT_EQ(w.env->solar().step(), 50);
  w.run_ms(Solar::kStepMs + 50);
  EXPECT_EQ(w.env->solar().step(), 51);  // the step under way went on during the pause
}

TEST(Solar, SleepingAtNightShowsTheSunAndTheArcGoesOnFromNoon) {
  EnvWorld w;
  w.write_store(R"({"phase":"full","weather":"clear","time":"night","sunStep":96})");
  w.env->load_environment("w");
  w.frames(1);
  ASSERT_EQ(w.env->solar().step(), 97);
  w.env->set_day();
  w.frames(1);
  EXPECT_TRUE(w.env->solar().sun_shown());
  EXPECT_EQ(w.env->get_time(), "day");
  sun_steps(w, 1);
  EXPECT_EQ(w.env->solar().step(), 51);
  w.run_ms(1100);
  EXPECT_FLOAT_EQ(w.env->sky().image("day")->alpha, 1);
  EXPECT_FLOAT_EQ(w.env->sky().image("night")->alpha, 0);
}

}  // namespace
}  // namespace zandri::envtest
