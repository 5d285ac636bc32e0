// The storm's lightning and thunder, the weather particles, and what is left after the world goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "env_fixture.h"

namespace zandri::envtest {
namespace {

int thunder_plays(const EnvWorld& w) {
  const auto& p = w.audio->plays();
  return static_cast<int>(
      std::count_if(p.begin(), p.end(), [](const auto& x) { return x.channel == sound_channels::thunder; }));
}

// Attempts until a bolt is shown.
void strike(EnvWorld& w) {
  const int before = w.env->weather_fx().strikes();
  for (int i = 0; i < 10000 && w.env->weather_fx().strikes() == before; ++i)
    w.env->weather_fx().lightningStrike();
  ASSERT_EQ(w.env->weather_fx().strikes(), before + 1);
}

TEST(Lightning, OneAttemptInThirtySixStrikes) {
  EnvWorld w(11);
  w.env->load_environment("w");
  w.env->change_weather("storm");
  for (int i = 0; i < 7200; ++i) w.env->weather_fx().lightningStrike();
  EXPECT_GT(w.env->weather_fx().strikes(), 200 - 60);
  EXPECT_LT(w.env->weather_fx().strikes(), 200 + 60);
}

TEST(Lightning, OnlyStormSecondsAttemptIt) {
  EnvWorld w(5);
  w.env->load_environment("w");
  for (const char* weather : {"rain", "snow", "clear"}) {
    w.env->change_weather(weather);
    w.neutral_seconds(400);
  }
  EXPECT_EQ(w.env->weather_fx().strikes(), 0);
  w.env->change_weather("storm");
  w.neutral_seconds(400);
  EXPECT_GT(w.env->weather_fx().strikes(), 0);
}

TEST(Lightning, BoltThenFlashThenBothGo) {
  EnvWorld w;
  w.env->load_environment("w");
  w.env->change_weather("storm");
  strike(w);
  EXPECT_EQ(w.env->weather_fx().bolts(), 1u);
  w.frames(2);
  EXPECT_EQ(w.env->weather_fx().flashes(), 0u);
  w.frames(2);  // 50 ms after the bolt
  EXPECT_EQ(w.env->weather_fx().flashes(), 1u);
  w.run_ms(400);
  EXPECT_EQ(w.env->weather_fx().flashes(), 0u);
  EXPECT_EQ(w.env->weather_fx().bolts(), 0u);
  EXPECT_EQ(w.env->weather_fx().layer()->numChildren(), 1u);  // the storm's emitter group
}

TEST(Lightning, WeatherChangeBetweenBoltAndFlashCancelsFlashAndThunder) {
  EnvWorld w;
  w.sound_settings["effects"] = "on";
  w.env->load_environment("w");
  w.env->change_weather("storm");
  // Many bolts, each cleared right after: no flash and no thunder ever follows.
  for (int i = 0; i < 40; ++i) {
    strike(w);
    w.frames(1);
    w.env->change_weather(i % 2 ? "storm" : "rain");
    EXPECT_EQ(w.env->weather_fx().bolts(), 0u);
    w.frames(6);
    EXPECT_EQ(w.env->weather_fx().flashes(), 0u);
  }
  EXPECT_EQ(thunder_plays(w), 0);
  // Left alone, flashes come, and thunder with one of them in ten.
  w.env->change_weather("storm");
  for (int i = 0; i < 60; ++i) {
    strike(w);
    w.frames(30);
  }
  EXPECT_GT(thunder_plays(w), 0);
  EXPECT_LT(thunder_plays(w), 20);
}

TEST(WeatherParticles, RemovedEmitterLeavesItsLastParticlesFalling) {
  EnvWorld w;
  w.env->load_environment("w");
  w.env->change_weather("rain");
  w.run_ms(500);
  ASSERT_GT(w.parts.live_particles(), 0u);
  w.env->change_weather("clear");
  w.frames(1);
  EXPECT_GT(w.parts.live_particles(), 0u);
  w.run_ms(1500);  // the rain's lifespan is 1400 ms
  EXPECT_EQ(w.parts.live_particles(), 0u);
}

TEST(EnvironmentRemoval, NothingActsAfterTheWorldIsLeft) {
  EnvWorld w;
  const size_t timers = w.engine.timers.size();
  w.env->load_environment("w");
  w.env->change_weather("storm");
  w.env->change_weather("night");  // tints, sky fades and the stars under way
  w.env->fade_world(3000, "wake", [] {});
  w.frames(3);
  strike(w);  // a flash pending
  w.env->remove_environment();
  EXPECT_EQ(w.engine.timers.size(), timers);
  EXPECT_EQ(w.engine.transitions.size(), 0u);
  EXPECT_EQ(w.engine.stage().numChildren(), 0u);
  const int thunder = thunder_plays(w);
  w.run_ms(10000);
  EXPECT_EQ(thunder_plays(w), thunder);
  EXPECT_EQ(w.engine.stage().numChildren(), 0u);
  // The calls of a running world do nothing on a removed environment.
  w.env->run_envo(0.016);
  w.env->random_weather();
  w.env->change_weather("rain");
  w.env->move_mtns(3);
  EXPECT_EQ(w.engine.timers.size(), timers);
}

}  // namespace
}  // namespace zandri::envtest
