// The sky, the clouds, the backdrop strips and the stars.
#include <gtest/gtest.h>

#include "env_fixture.h"

namespace zandri::envtest {
namespace {

TEST(TintFade, StepCountsBetweenTints) {
  struct Case {
    const char* to;
    int clouds, backdrop;
  };
  for (const Case& c : {Case{"night", 72, 71}, Case{"clouds", 72, 61}, Case{"day", 1, 1}}) {
    EnvWorld w;
    w.env->load_environment("w");
    w.run_ms(8000);  // the load's own tint is done
    w.env->clouds().fade_to(c.to);
    w.env->mtns().fade_to(c.to);
    if (c.clouds == 1) {
      EXPECT_FALSE(w.env->clouds().tint().running()) << "re-tinting to the shown tint starts no timer";
    }
    w.run_ms(100.0 * c.clouds + 200);
    EXPECT_EQ(w.env->clouds().tint().steps(), c.clouds) << c.to;
    EXPECT_EQ(w.env->mtns().tint().steps(), c.backdrop) << c.to;
    EXPECT_FALSE(w.env->clouds().tint().running());
    EXPECT_EQ(w.env->clouds().clouds().back().color, cloud_tint(c.to));
    EXPECT_EQ(w.env->mtns().images().back().color, backdrop_tint(c.to));
  }
}

TEST(TintFade, ANewFadeStartsFromTheColourReached) {
  EnvWorld w;
  w.env->load_environment("w");
  w.run_ms(8000);
  w.env->clouds().fade_to("night");
  w.run_ms(1000);
  const double reached = w.env->clouds().clouds().front().color[0];
  EXPECT_GT(reached, 0.28);
  EXPECT_LT(reached, 1.0);
  w.env->clouds().fade_to("day");
  w.run_ms(100.0 * 72);
  EXPECT_EQ(w.env->clouds().tint().steps(), static_cast<int>(std::lround((1.0 - reached) * 100)) + 0);
}

TEST(Sky, LoadedAtDuskShowsTheDuskSkyAndFadesTheCloudySkyForTheWeather) {
  for (const char* weather : {"clear", "snow"}) {
    EnvWorld w;
    w.write_store(std::string(R"({"phase":"full","time":"dusk","sunStep":40,"weather":")") + weather + "\"}");
    w.env->load_environment("w");
    for (const char* s : SkyBox::kPhases)
      EXPECT_FLOAT_EQ(w.env->sky().image(s)->alpha, std::string(s) == "dusk" ? 1 : 0) << s;
    EXPECT_FLOAT_EQ(w.env->sky().image("clouds")->alpha, 0);
    w.run_ms(1000);
    EXPECT_NEAR(w.env->sky().image("clouds")->alpha, std::string(weather) == "snow" ? 0.7f : 0.f, 1e-4)
        << weather;
  }
}

TEST(Sky, PhaseChangeCrossFadesTheSkyInEightSecondsAndTintsForThePhase) {
  EnvWorld w;
  w.write_store(R"({"phase":"full","time":"day","sunStep":90,"weather":"rain"})");
  w.env->load_environment("w");
  // The dusk reported by the first step (91) is overwritten by the load; step 92 reports it again.
  w.run_ms(Solar::kStepMs + 20);
  ASSERT_EQ(w.env->get_time(), "dusk");
  w.run_ms(4000);
  EXPECT_NEAR(w.env->sky().image("dusk")->alpha, 0.5f, 0.02f);
  w.run_ms(4100);
  EXPECT_FLOAT_EQ(w.env->sky().image("dusk")->alpha, 1);
  EXPECT_FLOAT_EQ(w.env->sky().image("day")->alpha, 0);
  // In rain the phase change still tints for the phase, not with the grey of the clouds.
  w.run_ms(8000);
  EXPECT_EQ(w.env->clouds().clouds().front().color, cloud_tint("dusk"));
}

TEST(Clouds, DriftLeftAFrameStepAndComeBackOnTheRight) {
  EnvWorld w;
  w.env->load_environment("w");
  auto& cloud = *w.env->clouds().clouds().front().img;
  cloud.x = 200;
  w.env->run_envo(1.0 / 60.0);
  EXPECT_NEAR(cloud.x, 200 - 0.05 + 1.0 / 60.0, 1e-4);
  cloud.x = -100 - cloud.contentWidth() / 2 - 1;  // right edge just left of left - 100
  w.env->run_envo(1.0 / 60.0);
  EXPECT_NEAR(cloud.x, 480 + cloud.contentWidth(), 1e-3);
  EXPECT_EQ(w.env->clouds().clouds().size(), 8u);
}

TEST(Backdrop, CopiesTouchAndOnlyTheCentreCopySwaps) {
  EnvWorld w;
  w.env->load_environment("w");
  Mtns& m = w.env->mtns();
  ASSERT_EQ(m.images().size(), 8u);
  auto box = [&](size_t i) { return m.images()[i].img->contentBounds(); };
  EXPECT_NEAR(box(0).xMax, box(1).xMin, 1e-3);
  EXPECT_NEAR(m.images()[0].img->x, 0, 1e-6);
  m.move_background(0);
  EXPECT_NEAR(m.images()[0].img->x, 0, 1e-6);
  // Walking left (the backdrop moves right, 2 x speed a frame) until the centre copy's left edge
  // comes into view: its other copy goes edge to edge on its left and becomes the centre.
  const float start = m.images()[6].img->x;
  m.move_background(5.5);
  EXPECT_NEAR(m.images()[6].img->x, start + 0.16f, 1e-4);
  int frames = 0;
  while (m.copies()[6].center && frames < 100000) {
    m.move_background(1);
    ++frames;
  }
  ASSERT_FALSE(m.copies()[6].center);
  EXPECT_TRUE(m.copies()[7].center);
  // Edge to edge; the placed copy then takes its own step of the frame, so they overlap by that step.
  EXPECT_NEAR(box(7).xMax, box(6).xMin, 0.17);
  EXPECT_GE(box(7).xMax, box(6).xMin);
  EXPECT_TRUE(m.copies()[0].center);  // the slow strip has not come that far
}

TEST(Stars, NightStartsThemAndDayEndsTheirBursts) {
  EnvWorld w;
  w.write_store(R"({"phase":"full","time":"night","weather":"clear"})");
  w.env->load_environment("w");
  w.run_ms(3000);
  ASSERT_GT(w.parts.live_particles(), 0u);
  w.env->set_day();
  w.run_ms(6500);
  EXPECT_EQ(w.parts.live_particles(), 0u);  // the last stars lived out their lives
  w.env->change_weather("night");
  w.run_ms(1000);
  EXPECT_GT(w.parts.live_particles(), 0u);
}

// Drawn over the sky's layer, the stars fade with the cloudy sky to what shows of them through it,
// and come back with clear weather.
TEST(Stars, ShowThroughTheCloudySkyAsMuchAsItLetsThrough) {
  EnvWorld w;
  w.write_store(R"({"phase":"full","time":"night","weather":"rain"})");
  w.env->load_environment("w");
  w.run_ms(1200);
  const float cloudy = w.env->sky().image("clouds")->alpha;
  EXPECT_NEAR(cloudy, SkyBox::kCloudyAlpha, 1e-4);
  EXPECT_NEAR(w.env->stars().group()->alpha, 1 - cloudy, 1e-4);
  w.env->change_weather("clear");
  w.run_ms(500);
  EXPECT_NEAR(w.env->stars().group()->alpha, 1 - w.env->sky().image("clouds")->alpha, 0.02f) << "half way";
  w.run_ms(700);
  EXPECT_FLOAT_EQ(w.env->stars().group()->alpha, 1);
}

}  // namespace
}  // namespace zandri::envtest
