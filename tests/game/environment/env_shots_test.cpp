// Pictures of the environment over a small map, as a player sees them: dawn, noon, dusk, night with
// the moon and stars, rain, a storm with a bolt, and snow cover. They stay in the test's output folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "env_fixture.h"
#include "picture.h"

namespace zandri::envtest {
namespace {

using testutil::Picture;
using testutil::Pixel;

struct EnvShots : ::testing::Test {
  std::filesystem::path out = testutil::test_output_path();
  void SetUp() override { std::filesystem::create_directories(out); }

  std::filesystem::path shot(EnvWorld& w, const std::string& name) {
    const auto file = out / (name + ".png");
    EXPECT_TRUE(w.engine.capture(file.string())) << file;
    return file;
  }
  static void load_at(EnvWorld& w, const std::string& time, int step, const std::string& weather = "clear") {
    w.write_store(R"({"phase":"full","week":1,"day":1,"time":")" + time + R"(","weather":")" + weather +
                  R"(","sunStep":)" + std::to_string(step) + "}");
    w.load();
  }
  static int brightness(Pixel p) { return p.r + p.g + p.b; }
};

TEST_F(EnvShots, DayPhases) {
  struct Case {
    const char* time;
    int step;
  };
  for (const Case& c : {Case{"dawn", 94}, Case{"day", 50}, Case{"dusk", 94}}) {
    EnvWorld w;
    load_at(w, c.time, c.step);
    w.run_ms(1200);
    Picture pic(shot(w, c.time));
    ASSERT_TRUE(pic.ok());
    const Pixel sky = pic.at(120, 60);
    const Pixel grass = pic.at(240, 162);
    if (std::string(c.time) == "day") {
      EXPECT_GT(sky.b, sky.r) << "a blue day sky";
      // The sun near the top of its arc.
      const auto sun = w.env->solar().sun()->contentBounds();
      EXPECT_GT(brightness(pic.at(static_cast<int>((sun.xMin + sun.xMax) / 2),
                                  static_cast<int>((sun.yMin + sun.yMax) / 2))),
                600);
    } else {
      EXPECT_GT(brightness(pic.at(240, 150)), brightness(pic.at(240, 10)))
          << c.time << ": warm near the horizon";
    }
    EXPECT_GT(brightness(sky), 150) << c.time;
    // The map lies in front of everything: its grass shows green at the ground line.
    EXPECT_GT(grass.g, grass.r + 20) << c.time;
    EXPECT_GT(grass.g, grass.b + 20) << c.time;
  }
}

TEST_F(EnvShots, NightWithMoonAndStars) {
  EnvWorld w;
  load_at(w, "night", 50);  // the moon at the top of its arc
  w.run_ms(4000);
  Picture pic(shot(w, "night"));
  ASSERT_TRUE(pic.ok());
  EXPECT_LT(brightness(pic.at(200, 120)), 160) << "a dark sky";
  const auto moon = w.env->solar().moon()->contentBounds();
  const int lit =
      pic.count(static_cast<int>(moon.xMin), static_cast<int>(moon.yMin), static_cast<int>(moon.xMax),
                static_cast<int>(moon.yMax), [](Pixel p) { return p.r + p.g + p.b > 600; });
  EXPECT_GT(lit, 300) << "the full moon";
  // Stars away from the moon, each a few points of near white.
  const int all = pic.count(0, 0, 480, 200, [](Pixel p) { return p.r + p.g + p.b > 420; });
  const int stars =
      all - pic.count(static_cast<int>(moon.xMin), static_cast<int>(moon.yMin), static_cast<int>(moon.xMax),
                      static_cast<int>(moon.yMax), [](Pixel p) { return p.r + p.g + p.b > 420; });
  EXPECT_GT(stars, 30) << "stars";
}

TEST_F(EnvShots, RainAndStormWithABolt) {
  {
    EnvWorld w;
    load_at(w, "day", 50, "rain");
    w.run_ms(2000);
    Picture pic(shot(w, "rain"));
    ASSERT_TRUE(pic.ok());
    // The cloudy sky greys the day sky, and the drops show over it.
    const Pixel sky = pic.at(180, 110);
    EXPECT_LT(sky.b - sky.r, 60);
    w.env->weather_fx().layer()->isVisible = false;
    Picture dry(shot(w, "rain-layer-hidden"));
    w.env->weather_fx().layer()->isVisible = true;
    int drops = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 480; ++x) drops += !Picture::like(pic.at(x, y), dry.at(x, y), 12);
    EXPECT_GT(drops, 60);
  }
  EnvWorld w;
  load_at(w, "day", 50, "storm");
  w.run_ms(2000);
  Picture before(shot(w, "storm-before-bolt"));
  const int before_bright = before.count(0, 0, 480, 320, [](Pixel p) { return p.r + p.g + p.b > 600; });
  for (int i = 0; i < 2000 && w.env->weather_fx().strikes() == 0; ++i) w.env->weather_fx().lightningStrike();
  ASSERT_EQ(w.env->weather_fx().strikes(), 1);
  w.frames(5);  // the bolt and its flash
  Picture pic(shot(w, "storm"));
  ASSERT_TRUE(pic.ok());
  const int bright = pic.count(0, 0, 480, 320, [](Pixel p) { return p.r + p.g + p.b > 600; });
  EXPECT_GT(bright, before_bright + 200) << "the bolt and the flash light up the view";
}

TEST_F(EnvShots, SnowCover) {
  EnvWorld w;
  load_at(w, "day", 50, "snow");
  for (int i = 0; i < 40; ++i) w.env->check_cover("snow");
  w.tiles->update(1.0 / 60.0);
  w.run_ms(3000);
  Picture pic(shot(w, "snow"));
  ASSERT_TRUE(pic.ok());
  const auto b = *w.tiles->getCullingBounds();
  int snowy = 0;
  for (int c = b.left; c <= b.right; ++c) snowy += w.tile(c, SmallMap{}.ground) == kSnow;
  EXPECT_GT(snowy, 10);
  // The ground row of the picture is mostly white now.
  const auto p = w.tiles->levelToScreenPos(15 * 32 - 16, SmallMap{}.ground * 32 - 28, 2);
  ASSERT_TRUE(p);
  const int white = pic.count(0, static_cast<int>(p->y), 480, static_cast<int>(p->y) + 4,
                              [](Pixel q) { return q.r > 200 && q.g > 200 && q.b > 200; });
  EXPECT_GT(white, 480 * 4 / 2);
}

}  // namespace
}  // namespace zandri::envtest
