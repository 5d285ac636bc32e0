// A headless run of the game binary: the front end's new-world form creates "Grasmere", the
// loading screen starts it, and the world's folder holds its files and a JPEG thumbnail of the world.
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

// Main menu, play, new world, the name, "Create" (the form's default type is Grasmere), then the
// loading screen's hundred ticks and the thumbnail.
constexpr const char* kScript = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 205
wait-ms 1200
text Grasmere
wait 2
tap 314 260
wait-ms 6000
shot SHOT
)";

TEST(CoreScriptE2E, NewGrasmereFromTheFormHasAThumbnailOfTheWorld) {
  testutil::TempDir dir;
  const fs::path docs = dir.path / "docs";
  const fs::path shot = fs::path(ZANDRI_BINARY).parent_path() / "e2e_shots" / "core_grasmere.png";
  fs::create_directories(shot.parent_path());
  std::string script = kScript;
  script.replace(script.find("SHOT"), 4, shot.string());
  const fs::path script_file = dir.path / "grasmere.txt";
  std::ofstream(script_file) << script;
  const std::string cmd = std::string(ZANDRI_BINARY) + " --headless --seed 5 --documents " + docs.string() +
                          " --resources " + testutil::resources().string() + " --script " +
                          script_file.string() + " 2>" + (dir.path / "err.txt").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << eng::Files::read(dir.path / "err.txt").value_or("");

  const fs::path world = docs / "worlds" / "Grasmere";
  for (const char* f : {"map/Grasmere.json", "world_data/world_data.json", "player_data/player_stats.json",
                        "player_data/player_actionBar.json", "block_data/mb_data.json"})
    EXPECT_TRUE(fs::exists(world / f)) << f;
  auto record = eng::parse_json(eng::Files::read(world / "world_data/world_data.json").value_or(""));
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["world_type"], "Grasmere");
  EXPECT_EQ((*record)["mode"], "survival");
  EXPECT_EQ(eng::parse_json(eng::Files::read(docs / "game_Pref/saves_list.json").value_or(""))
                ->value("Grasmere", ""),
            "save");

  const fs::path thumb = world / "map/world_shot.jpg";
  ASSERT_TRUE(fs::exists(thumb));
  const auto bytes = eng::Files::read(thumb).value_or("");
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);

  // The thumbnail shows the world: ground below, not the loading screen's panel or a blank view.
  eng::Engine engine(
      eng::EngineOptions{.headless = true, .documents = docs, .resources = testutil::resources()});
  engine.console.set_echo(false);
  auto size = engine.graphics.imageSize(thumb.string(), eng::Dir::Documents);
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, (std::pair<int, int>{320, 250}));
  auto img = engine.graphics.newImage(engine.stage(), thumb.string(), eng::Dir::Documents);
  ASSERT_TRUE(img);
  img->x = 240, img->y = 160;
  engine.renderer.draw(engine.stage(), {1, 0, 1, 1});
  std::set<std::tuple<int, int, int>> colours;
  for (int x = 90; x < 390; x += 10)
    for (int y = 40; y < 280; y += 10) {
      auto p = engine.renderer.pixel(x, y);
      colours.insert({p.r / 32, p.g / 32, p.b / 32});
    }
  EXPECT_GE(colours.size(), 4u);
}

}  // namespace
