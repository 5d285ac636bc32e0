// A headless run of the game binary that taps through the whole front end and back out with the
// back key, taking a shot of every screen (kept in the build tree under e2e_shots/frontend/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/shots.h"
#include "engine/files.h"
#include "engine/json.h"
#include "test_util.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScript = R"(wait-ms 1900
shot SHOTS/01_splash.png
wait-ms 2400
shot SHOTS/02_main_menu.png
tap 240 205
wait-ms 1600
shot SHOTS/03_new_or_load.png
tap 240 245
wait-ms 3000
shot SHOTS/04_world_list.png
key up back
wait-ms 2400
tap 240 205
wait-ms 1200
text My World
wait 2
shot SHOTS/05_new_world.png
key up back
wait-ms 1600
key up back
wait-ms 1600
tap 195 260
wait-ms 2400
shot SHOTS/06_options.png
tap 135 205
wait-ms 1200
shot SHOTS/07_language.png
tap 240 234
wait-ms 200
shot SHOTS/08_language_polish.png
key up back
wait-ms 2400
shot SHOTS/09_options_polish.png
tap 135 205
wait-ms 1200
tap 240 94
wait-ms 200
key up back
wait-ms 2400
tap 345 205
wait-ms 1200
tap 240 195
wait 2
alert 1
wait 2
shot SHOTS/10_video.png
key up back
wait-ms 2400
tap 240 240
wait-ms 1200
shot SHOTS/11_credits.png
key up back
wait-ms 2400
key up back
wait-ms 1600
tap 285 260
wait-ms 1200
tap 240 163
wait 2
shot SHOTS/12_texture_packs.png
key up back
wait-ms 1600
shot SHOTS/13_back_on_play.png
key up back
wait-ms 1600
shot SHOTS/99_after_quit.png
)";

TEST(FrontendWalkthrough, TapsThroughEveryScreenAndBackOut) {
  testutil::TempDir dir;
  const fs::path shots = fs::path(ZANDRI_BINARY).parent_path() / "e2e_shots" / "frontend";
  fs::remove_all(shots);
  fs::create_directories(shots);
  const fs::path docs = dir.path / "docs";
  // One saved world with a thumbnail, for the world list.
  fs::create_directories(docs / "game_Pref");
  fs::create_directories(docs / "worlds/Home/map");
  eng::Files::write(docs / "game_Pref/saves_list.json", R"({"Home":"save"})");
  fs::copy_file(testutil::resources() / "textures/logo/intro.png", docs / "worlds/Home/map/world_shot.jpg");

  std::string script = kScript;
  for (size_t at; (at = script.find("SHOTS")) != std::string::npos;) script.replace(at, 5, shots.string());
  const fs::path script_file = dir.path / "walk.txt";
  std::ofstream(script_file) << script;
  const std::string cmd = std::string(ZANDRI_BINARY) + " --headless --seed 5 --documents " + docs.string() +
                          " --resources " + testutil::resources().string() + " --script " +
                          script_file.string() + " 2>" + (dir.path / "err.txt").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << eng::Files::read(dir.path / "err.txt").value_or("");

  // Each shot shows a drawn screen, and each differs from the one before: every tap moved on.
  testutil::ShotReader reader(docs);
  std::vector<int> before;
  for (const char* shot : {"01_splash", "02_main_menu", "03_new_or_load", "04_world_list", "05_new_world",
                           "06_options", "07_language", "08_language_polish", "09_options_polish", "10_video",
                           "11_credits", "12_texture_packs", "13_back_on_play"}) {
    const auto px = reader.brightness(shots / (std::string(shot) + ".png"));
    ASSERT_FALSE(px.empty()) << shot;
    EXPECT_GT(testutil::levels(px), 4u) << shot << ": a drawn screen, not a flat one";
    if (!before.empty()) EXPECT_GT(testutil::changed_points(before, px), 100) << shot << ": a new screen";
    before = px;
  }
  // The back key on the play screen quit the game before the last shot.
  EXPECT_FALSE(fs::exists(shots / "99_after_quit.png"));
  const auto settings = eng::parse_json(eng::Files::read(docs / "game_Pref/game_opt.json").value_or(""));
  ASSERT_TRUE(settings);
  EXPECT_EQ((*settings)["language"], "english");
  EXPECT_EQ((*settings)["draw_mode"], "nearest");
  EXPECT_EQ((*settings)["texture"], "rarud_u");
  EXPECT_EQ(eng::Files::read(docs / "game_Pref/saves_list.json"), R"({"Home":"save"})");
}

}  // namespace
