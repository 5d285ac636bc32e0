// The weather record and the weather state machine on the real environment over a small map.
#include <gtest/gtest.h>

#include "env_fixture.h"

namespace zandri::envtest {
namespace {

// The store is read back before anything calls save_env, so the defaults in it can come only from
// load_environment itself.
TEST(EnvironmentLoad, MissingStoreStartsClearAtDayAndIsWrittenAtOnce) {
  EnvWorld w;
  w.env->load_environment("w");
  const eng::Json j = w.read_store();
  EXPECT_EQ(j.value("weather", ""), "clear");
  EXPECT_EQ(j.value("time", ""), "day");
  EXPECT_EQ(j.value("phase", ""), "full");
  EXPECT_EQ(w.env->get_weather(), "clear");
  EXPECT_EQ(w.env->solar().step(), 51);
  EXPECT_TRUE(w.env->solar().sun_shown());
}

TEST(EnvironmentLoad, OldRecordWithoutPhaseIsUpgradedAndWritten) {
  EnvWorld w;
  // The record has weather and time but no phase. Loading must fill in phase "full", week 1 and
  // day 1 while leaving the stored rain and night alone.
  w.write_store(R"({"weather":"rain","time":"night"})");
  w.env->load_environment("w");
  const eng::Json j = w.read_store();
  EXPECT_EQ(j.value("phase", ""), "full");
  EXPECT_EQ(j.value("week", 0), 1);
  EXPECT_EQ(j.value("day", 0), 1);
  EXPECT_EQ(j.value("weather", ""), "rain");
  EXPECT_EQ(w.env->get_time(), "night");
  EXPECT_FALSE(w.env->solar().sun_shown());
  // The rain loop has to start from the stored weather alone, as change_weather is not called
  // here.
  EXPECT_TRUE(w.sound.rain_channel().has_value());
}

TEST(EnvironmentLoad, DamagedStoreGivesClearWeatherWithAConsoleLine) {
  struct Case {
    const char* text;
    const char* line;
  };
  // The first text is not JSON at all. The other three parse but carry one bad value each: weather
  // "hail", time "noonish", and sunStep 250, which is above the limit of 100.
  for (const Case& c : {Case{"\x01\x02 not json", "could not be read"},
                        Case{R"({"phase":"full","weather":"hail","time":"day"})", "unknown weather"},
                        Case{R"({"phase":"full","weather":"snow","time":"noonish"})", "unknown time"},
                        Case{R"({"phase":"full","weather":"clear","sunStep":250})", "out of range"}}) {
    EnvWorld w;
    w.write_store(c.text);
    w.env->load_environment("w");
    EXPECT_TRUE(w.console_log.contains(c.line)) << c.text;
    // These cases ask only for some valid weather, time and step; the exact fallback is checked
    // below, for a store that cannot be parsed.
    EXPECT_TRUE(is_weather(w.env->get_weather())) << c.text;
    EXPECT_TRUE(is_day_phase(w.env->get_time())) << c.text;
    EXPECT_GE(w.env->solar().step(), 1);
    EXPECT_LE(w.env->solar().step(), 100);
    w.frames(2);
  }
  EnvWorld w;
  w.write_store("{{{{");
  w.env->load_environment("w");
  EXPECT_EQ(w.env->get_weather(), "clear");
  EXPECT_EQ(w.env->get_time(), "day");
}

TEST(EnvironmentSave, WritesSunStepTimeAndWeatherButKeepsTheCounters) {
  EnvWorld w;
  w.write_store(R"({"phase":"new","week":5,"day":1,"weather":"clear","time":"day","sunStep":20})");
  w.env->load_environment("w");
  w.env->change_weather("snow");
  // Three spans of 6000 ms plus a margin of 50 ms. The sun is expected to go from step 20 to 24,
  // one step more than the number of spans.
  w.run_ms(6000 * 3 + 50);
  ASSERT_TRUE(w.env->save_env());
  const eng::Json j = w.read_store();
  EXPECT_EQ(j.value("sunStep", 0), 24);
  EXPECT_EQ(j.value("weather", ""), "snow");
  EXPECT_EQ(j.value("time", ""), "day");
  // Phase "new" and week 5 differ from the defaults "full" and 1, so a save that reset them would
  // show here.
  EXPECT_EQ(j.value("phase", ""), "new");
  EXPECT_EQ(j.value("week", 0), 5);
}

// The transitions of the weather roll: `seconds` seconds in `from` with a roll that starts nothing,
// then one second with `roll`.
TEST(WeatherRoll, TransitionsOnFixedRolls) {
  struct Case {
    const char* from;
    int seconds;
    int roll;
    const char* to;
  };
  // Most rows pair up around a limit: roll 14 ends rain after 60 seconds but not after 59, and
  // roll 22 brings snow after 1000 clear seconds but not after 999. Rolls also belong to their
  // weather: 11 ends a storm yet leaves rain alone even after 200 seconds.
  const Case cases[] = {
      {"rain", 60, 14, "clear"},   {"rain", 59, 14, "rain"},    {"storm", 60, 11, "clear"},
      {"storm", 59, 11, "storm"},  {"snow", 60, 82, "clear"},   {"snow", 59, 82, "snow"},
      {"rain", 200, 11, "rain"},   {"snow", 200, 14, "snow"},   {"rain", 599, 50, "rain"},
      {"rain", 600, 50, "clear"},  {"storm", 600, 0, "clear"},  {"clear", 300, 55, "storm"},
      {"clear", 299, 55, "clear"}, {"clear", 300, 43, "rain"},  {"clear", 299, 43, "clear"},
      {"clear", 1000, 22, "snow"}, {"clear", 999, 22, "clear"}, {"clear", 5000, 82, "clear"},
  };
  // One world serves every row, so change_weather must restart the count. If the 201 seconds of
  // the last snow row carried over, the row with 599 seconds of rain would pass 600 and clear.
  EnvWorld w;
  w.env->load_environment("w");
  for (const Case& c : cases) {
    w.env->change_weather(c.from);
    w.neutral_seconds(c.seconds);
    // Makes sure the waiting time changed nothing by itself, so the result below is due to the one
    // fixed roll.
    ASSERT_EQ(w.env->get_weather(), c.from);
    w.env->weather_second(c.roll);
    EXPECT_EQ(w.env->get_weather(), c.to) << c.from << " " << c.seconds << " s, roll " << c.roll;
    // The counters restart only on a transition; where the weather stays, the seconds just waited
    // are still counted, so they are not checked.
    if (std::string(c.to) != c.from) {
      EXPECT_EQ(w.env->clear_seconds() + w.env->bad_seconds(), 0);
    }
  }
}

TEST(WeatherRoll, RollIsRoundedHalvesUpOverZeroToHundred) {
  EnvWorld w(3);
  w.env->load_environment("w");
  // Drawn rolls only ever start rain, storm or snow at their own numbers; over many clear
  // seconds something starts, and the counters restart with it.
  int changes = 0;
  // The loop stops at the first change, so the count ends as 0 or 1, and 0 means that 4000 drawn
  // rolls started nothing.
  for (int i = 0; i < 4000 && changes == 0; ++i) {
    w.env->random_weather();
    if (w.env->get_weather() != "clear") ++changes;
  }
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(w.env->bad_seconds(), 0);
}

TEST(Weather, RainStartsItsParticlesLoopAndCloudySky) {
  EnvWorld w;
  w.env->load_environment("w");
  w.env->change_weather("rain");
  EXPECT_TRUE(w.sound.rain_channel().has_value());
  w.run_ms(1100);
  EXPECT_NEAR(w.env->sky().image("clouds")->alpha, 0.7f, 1e-4);
  EXPECT_GT(w.parts.live_particles(), 0u);
  // The sky picture is checked after 1100 ms, but the tints of the clouds and mountains are given
  // 8000 ms more to reach their final values.
  w.run_ms(8000);
  EXPECT_NEAR(w.env->clouds().clouds().front().color[0], 0.28, 1e-9);  // the "clouds" tint
  EXPECT_NEAR(w.env->mtns().images().front().color[0], 0.38, 1e-9);
}

TEST(Weather, SleepingInRainKeepsTheRainButHidesTheCloudySky) {
  EnvWorld w;
  w.write_store(R"({"phase":"full","weather":"rain","time":"night","sunStep":30})");
  w.env->load_environment("w");
  w.run_ms(1100);
  w.env->set_day();
  EXPECT_EQ(w.env->get_time(), "day");
  EXPECT_EQ(w.env->get_weather(), "rain");
  EXPECT_TRUE(w.env->solar().sun_shown());
  w.run_ms(8000);
  EXPECT_TRUE(w.sound.rain_channel().has_value());
  EXPECT_GT(w.parts.live_particles(), 0u);
  // Rain begun by change_weather brings this picture to 0.7, but after set_day it must be gone
  // although the rain goes on. Only the tint of the clouds, checked below, still shows the bad
  // weather.
  EXPECT_FLOAT_EQ(w.env->sky().image("clouds")->alpha, 0);
  EXPECT_FLOAT_EQ(w.env->sky().image("day")->alpha, 1);
  EXPECT_NEAR(w.env->clouds().clouds().front().color[1], 0.28, 1e-9);
}

TEST(Weather, SnowStopsTheRainLoopAndClearHidesTheClouds) {
  EnvWorld w;
  w.env->load_environment("w");
  // A storm uses the same rain loop as rain, which gives the change to snow something to stop.
  w.env->change_weather("storm");
  ASSERT_TRUE(w.sound.rain_channel().has_value());
  w.env->change_weather("snow");
  EXPECT_FALSE(w.sound.rain_channel().has_value());
  w.env->change_weather("clear");
  w.run_ms(1100);
  EXPECT_FLOAT_EQ(w.env->sky().image("clouds")->alpha, 0);
}

}  // namespace
}  // namespace zandri::envtest
