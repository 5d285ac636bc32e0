// Headless runs of the game binary through a day and a night of a Grasmere world: the world is made
// from the front end, then loaded again at dawn, noon, dusk and night and in rain, storm and snow, its
// weather store set before each load. The shots stay in the build tree under e2e_shots/environment/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/e2e_harness.h"
#include "engine/files.h"
#include "picture.h"

namespace environment_day_test {

namespace fs = std::filesystem;
using testutil::Picture;
using testutil::Pixel;

int brightness(Pixel p) {
  return p.r + p.g + p.b;
}

// The mean colour of the open sky left of the player, below the hot bar.
Pixel sky_of(Picture& pic) {
  int r = 0, g = 0, b = 0, n = 0;
  for (int y = 60; y < 80; y += 2)
    for (int x = 110; x < 200; x += 3) {
      const Pixel p = pic.at(x, y);
      r += p.r, g += p.g, b += p.b, ++n;
    }
  return Pixel{r / n, g / n, b / n, 255};
}

TEST(EnvironmentDayE2E, DawnNoonDuskNightRainStormAndSnowInAGrasmereWorld) {
  e2e::Session session("environment");
  ASSERT_TRUE(session.run(
      e2e::create_script("Day", e2e::WorldType::Grasmere, 8000) + "shot SHOTS/00_created.png\n", "create"));
  const fs::path store = session.world("Day") / "world_data/weather_data.json";
  ASSERT_TRUE(fs::exists(store));

  struct Scene {
    const char* name;
    const char* time;
    int sun_step;
    const char* weather;
    int wait_ms;
  };
  const Scene scenes[] = {
      {"01_dawn", "dawn", 94, "clear", 1000}, {"02_noon", "day", 50, "clear", 1000},
      {"03_dusk", "dusk", 94, "clear", 1000}, {"04_night", "night", 50, "clear", 3000},
      {"05_rain", "day", 50, "rain", 2000},   {"06_storm", "day", 50, "storm", 2000},
      {"07_snow", "day", 50, "snow", 20000},
  };
  for (const Scene& s : scenes) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(eng::Files::write(store, std::string(R"({"phase":"full","week":1,"day":1,"time":")") +
                                             s.time + R"(","weather":")" + s.weather + R"(","sunStep":)" +
                                             std::to_string(s.sun_step) + "}"));
    // The world loaded, and wait_ms of it running before the shot.
    const std::string script =
        e2e::kLoadWorld + ("wait-ms " + std::to_string(s.wait_ms)) + "\nshot SHOTS/" + s.name + ".png\n";
    ASSERT_TRUE(session.run(script, s.name));
  }

  auto sky = [&](const char* name) {
    Picture pic(session.shot(std::string(name) + ".png"));
    EXPECT_TRUE(pic.ok()) << name;
    return pic.ok() ? sky_of(pic) : Pixel{};
  };
  const Pixel noon = sky("02_noon"), night = sky("04_night"), dawn = sky("01_dawn"), dusk = sky("03_dusk");
  EXPECT_GT(noon.b, noon.r) << noon;
  EXPECT_GT(brightness(noon), 450) << noon;
  EXPECT_LT(brightness(night), brightness(noon) / 2) << night;
  EXPECT_GT(brightness(night), 0) << "the night sky is drawn, not left black";
  for (Pixel p : {dawn, dusk}) {
    EXPECT_FALSE(Picture::like(p, noon)) << p;
    EXPECT_FALSE(Picture::like(p, night)) << p;
  }
  // Bad weather greys the day's sky.
  for (const char* name : {"05_rain", "06_storm", "07_snow"}) {
    const Pixel p = sky(name);
    EXPECT_FALSE(Picture::like(p, noon)) << name << " " << p;
  }
}

}  // namespace environment_day_test
