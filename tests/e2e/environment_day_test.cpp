// Headless runs of the game binary through a day and a night of a Grasmere world: the world is made
// from the front end, then loaded again at dawn, noon, dusk and night and in rain, storm and snow, its
// weather store set before each load. The shots stay in the build tree under e2e_shots/environment/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/run_game.h"
#include "engine/files.h"
#include "picture.h"

namespace environment_day_test {

namespace fs = std::filesystem;
using testutil::Picture;
using testutil::Pixel;

// Main menu, play, new world, the name, Grasmere, "Create", and the world running.
constexpr const char* kCreate = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 205
wait-ms 1200
text Day
wait 2
tap 147 153
wait 2
tap 314 260
wait-ms 8000
shot SHOTS/00_created.png
)";

// Play, load, the world, "Load World", and WAIT seconds of the world before the shot.
constexpr const char* kLoad = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 245
wait-ms 3000
tap 240 97
wait 2
tap 165 265
wait-ms 6000
wait-ms WAIT
shot SHOTS/NAME.png
)";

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
  testutil::TempDir dir;
  const fs::path docs = dir.path / "docs";
  const fs::path shots = fs::path(ZANDRI_BINARY).parent_path() / "e2e_shots" / "environment";
  fs::remove_all(shots);
  fs::create_directories(shots);
  ASSERT_EQ(testutil::run_game(dir.path, docs, shots, kCreate, "create"), 0)
      << eng::Files::read(dir.path / "create.err").value_or("");
  const fs::path store = docs / "worlds/Day/world_data/weather_data.json";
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
    std::string script = kLoad;
    script.replace(script.find("WAIT"), 4, std::to_string(s.wait_ms));
    script.replace(script.find("NAME"), 4, s.name);
    ASSERT_EQ(testutil::run_game(dir.path, docs, shots, script, s.name), 0)
        << eng::Files::read(dir.path / (std::string(s.name) + ".err")).value_or("");
  }

  auto sky = [&](const char* name) {
    Picture pic(shots / (std::string(name) + ".png"));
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
