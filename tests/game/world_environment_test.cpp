// The environment in a world started from the front end: the sky behind the map and in the
// thumbnail, the weather kept by the save, the sun and the weather held by the pause gate,
// nothing left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "game/environment/environment.h"
#include "game/world_fixture.h"
#include "picture.h"

namespace {

using testutil::Picture;
using testutil::Pixel;
using worldtest::World;

zandri::Environment& env_of(World& w) {
  return w.app->world().environment();
}

bool dark(Pixel p) {
  return p.r < 24 && p.g < 24 && p.b < 24;
}

// Leaves the world through its save and enters it again from the same store.
void leave(World& w) {
  w.core().save_world(true);
  w.frames(120);
  ASSERT_FALSE(w.core().started());
}
void enter_again(World& w, const std::string& name) {
  w.app->world().init_build(name, false, std::nullopt);
  for (int i = 0; i < 60 * 20 && !(w.core().started() && !w.app->world().build().running()); ++i) w.frames(1);
  ASSERT_TRUE(w.core().started());
  w.frames(30);
}

TEST(WorldEnvironment, TheSkyIsDrawnBehindTheMapAndInTheThumbnail) {
  World w;
  w.start("Sky");
  ASSERT_TRUE(env_of(w).loaded());
  EXPECT_EQ(w.core().get_time(), "day");

  const auto shot = w.game.docs / "sky.png";
  ASSERT_TRUE(w.engine().capture(shot.string()));
  Picture screen(shot);
  ASSERT_TRUE(screen.ok());
  // The top of the view is open sky above the surface the player stands on.
  const int area = 480 * 40;
  EXPECT_EQ(screen.count(0, 0, 480, 40, dark), 0) << screen.at(10, 10);
  EXPECT_GT(screen.count(0, 0, 480, 40, [](Pixel p) { return p.b > p.r; }), area / 2) << screen.at(10, 10);

  const auto thumb = w.game.docs / "worlds/Sky/map/world_shot.jpg";
  ASSERT_TRUE(std::filesystem::exists(thumb));
  Picture small(thumb);
  ASSERT_TRUE(small.ok());
  // Below the health bars and left of the tree: sky and the far hills.
  EXPECT_EQ(small.count(0, 35, 100, 60, dark), 0) << small.at(10, 40);
  EXPECT_GT(small.count(0, 35, 100, 60, [](Pixel p) { return p.b > p.r; }), 100 * 25 / 2) << small.at(10, 40);
}

TEST(WorldEnvironment, TheWeatherAndTheTimeComeBackAfterASaveAndALoad) {
  World w;
  w.start("Wet");
  env_of(w).change_weather("rain");
  env_of(w).change_weather("night");
  ASSERT_EQ(w.core().get_weather(), "rain");
  leave(w);
  EXPECT_FALSE(env_of(w).loaded());
  enter_again(w, "Wet");
  EXPECT_EQ(w.core().get_weather(), "rain");
  EXPECT_EQ(w.core().get_time(), "night");
}

TEST(WorldEnvironment, ThePauseGateHoldsTheSunAndReleasesIt) {
  World w;
  w.start("Sun");
  zandri::Solar& sun = env_of(w).solar();
  w.frames(60 * 7);  // past one sun step
  w.core().game_paused = true;
  w.frames(2);
  const int step = sun.step();
  const float x = sun.sun()->x, y = sun.sun()->y;
  w.frames(60 * 13);  // two steps' worth
  EXPECT_EQ(sun.step(), step);
  EXPECT_EQ(sun.sun()->x, x);
  EXPECT_EQ(sun.sun()->y, y);

  w.core().game_paused = false;
  w.frames(60 * 13);
  EXPECT_NE(sun.step(), step);
  EXPECT_NE(sun.sun()->x, x);
}

// Every weather particle on screen, by identity, with where it is.
std::map<const eng::DisplayObject*, std::pair<float, float>> weather_particles(World& w) {
  std::map<const eng::DisplayObject*, std::pair<float, float>> out;
  const eng::Group* layer = env_of(w).weather_fx().layer();
  if (!layer) return out;
  for (const auto& emitter : layer->children())
    if (auto* g = dynamic_cast<const eng::Group*>(emitter.get()))
      for (const auto& p : g->children()) out[p.get()] = {p->x, p->y};
  return out;
}

// Rain, snow and a storm stand still behind the pause menu, none falls in and none dies out, and
// they fall on when the game resumes. A weather picked while paused waits as well.
TEST(WorldEnvironment, ThePauseGateHoldsTheWeatherParticles) {
  World w;
  w.start("Still");
  for (const char* weather : {"rain", "snow", "storm"}) {
    SCOPED_TRACE(weather);
    env_of(w).change_weather(weather);
    w.frames(60 * 2);
    w.core().game_paused = true;
    w.frames(2);
    const auto held = weather_particles(w);
    ASSERT_FALSE(held.empty());
    w.frames(60 * 4);
    EXPECT_EQ(weather_particles(w), held);

    w.core().game_paused = false;
    w.frames(30);
    const auto after = weather_particles(w);
    int moved = 0;
    for (const auto& [p, at] : after) moved += held.contains(p) && held.at(p) != at;
    EXPECT_GT(moved, 0);
    EXPECT_GT(after.size(), 0u);
  }

  w.core().game_paused = true;
  w.frames(2);
  env_of(w).change_weather("clear");
  w.frames(60 * 3);  // the storm's last particles wait too
  const auto before = weather_particles(w);
  env_of(w).change_weather("rain");
  w.frames(60 * 2);
  EXPECT_EQ(weather_particles(w), before);
  w.core().game_paused = false;
  w.frames(60);
  EXPECT_NE(weather_particles(w), before);
}

// A world left from the pause menu leaves no hold on the next world's weather.
TEST(WorldEnvironment, WeatherAfterAWorldLeftWhilePausedFalls) {
  World w;
  w.start("Left");
  env_of(w).change_weather("rain");
  w.frames(60);
  w.core().game_paused = true;
  w.frames(2);
  leave(w);
  enter_again(w, "Left");
  ASSERT_EQ(w.core().get_weather(), "rain");
  w.frames(60 * 2);
  const auto a = weather_particles(w);
  ASSERT_FALSE(a.empty());
  w.frames(10);
  EXPECT_NE(weather_particles(w), a);
}

// The world fade through the core: without a mode the world waits for the whole fade, with one it
// runs on under the overlay; either way the overlay goes and the world runs after 6100 ms.
TEST(WorldEnvironment, TheFadeLetsTheWorldRunAgain) {
  World w;
  w.start("Fade");
  for (const char* mode : {"", "wake"}) {
    SCOPED_TRACE(mode);
    w.core().fade_level(3000, mode);
    w.frames(60);
    EXPECT_TRUE(env_of(w).fade().active());
    EXPECT_EQ(w.core().game_paused, std::string(mode).empty());
    w.frames(60 * 6);  // 6100 ms in all
    EXPECT_FALSE(env_of(w).fade().active());
    EXPECT_FALSE(w.core().game_paused);
  }
}

TEST(WorldEnvironment, LeavingTheWorldLeavesNoEnvironmentBehind) {
  World w;
  size_t shell_timers = 0;  // what the front end runs before any world
  w.start("Storm", "Grasmere", [&](zandri::App& app) { shell_timers = app.engine.timers.size(); });
  env_of(w).change_weather("storm");
  env_of(w).change_weather("night");
  w.frames(60 * 3);
  ASSERT_TRUE(env_of(w).loaded());
  leave(w);
  EXPECT_FALSE(env_of(w).loaded());
  EXPECT_EQ(env_of(w).weather_fx().bolts(), 0u);
  EXPECT_EQ(env_of(w).weather_fx().flashes(), 0u);
  EXPECT_LE(w.engine().timers.size(), shell_timers);
  // A minute in the menu: no flash, thunder or weather comes back.
  const size_t tweens = w.engine().transitions.size();
  w.frames(60 * 60);
  EXPECT_LE(w.engine().timers.size(), shell_timers);
  EXPECT_EQ(w.engine().transitions.size(), tweens);
  EXPECT_FALSE(env_of(w).loaded());
}

}  // namespace
