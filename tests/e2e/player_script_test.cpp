// A headless run of the game binary: "Grasmere" made through the new-world form starts in survival
// with the player standing on the ground, drawn from the chosen skin at the screen's middle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/json.h"
#include "test_util.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScript = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 205
wait-ms 1200
text Grasmere
wait 2
tap 314 260
wait-ms 6000
wait 120
shot SHOT
quit
)";

// The pixels of the shirt and trousers (blue well above red) in the column the camera keeps the
// player in.
int blue_pixels(eng::Engine& engine, const fs::path& shot) {
  auto img = engine.graphics.newImage(engine.stage(), shot.string(), eng::Dir::Documents);
  if (!img) return -1;
  img->x = 240, img->y = 160;
  engine.renderer.draw(engine.stage(), {0, 0, 0, 1});
  int n = 0;
  for (int x = 220; x < 260; ++x)
    for (int y = 140; y < 260; ++y) {
      auto p = engine.renderer.pixel(x, y);
      if (p.b > p.r + 40) ++n;
    }
  img->removeSelf();
  return n;
}

TEST(PlayerScriptE2E, GrasmereStartsWithThePlayerDrawnFromTheSkin) {
  testutil::TempDir dir;
  const fs::path docs = dir.path / "docs";
  const fs::path shot = fs::path(ZANDRI_BINARY).parent_path() / "e2e_shots" / "player_grasmere.png";
  fs::create_directories(shot.parent_path());
  std::string script = kScript;
  script.replace(script.find("SHOT"), 4, shot.string());
  const fs::path script_file = dir.path / "player.txt";
  std::ofstream(script_file) << script;
  const std::string cmd = std::string(ZANDRI_BINARY) + " --headless --seed 5 --documents " + docs.string() +
                          " --resources " + testutil::resources().string() + " --script " +
                          script_file.string() + " 2>" + (dir.path / "err.txt").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << eng::Files::read(dir.path / "err.txt").value_or("");

  auto record = eng::parse_json(
      eng::Files::read(docs / "worlds" / "Grasmere" / "world_data" / "world_data.json").value_or(""));
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["mode"], "survival");
  auto stats = eng::parse_json(
      eng::Files::read(docs / "worlds" / "Grasmere" / "player_data" / "player_stats.json").value_or(""));
  ASSERT_TRUE(stats);
  EXPECT_NE(stats->value("playerX", 0.0), 0.0);

  ASSERT_TRUE(fs::exists(shot));
  eng::Engine engine(
      eng::EngineOptions{.headless = true, .documents = docs, .resources = testutil::resources()});
  engine.console.set_echo(false);
  EXPECT_GE(blue_pixels(engine, shot), 40);
}

}  // namespace
