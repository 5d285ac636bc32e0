// Headless runs of the game binary: one taps through the whole front end and back out with the back
// key, taking a shot of every screen (kept in the build tree under e2e_shots/frontend/); one walks
// the front end in each of the five languages (e2e_shots/languages/<language>/); one makes a world of
// each type and shoots it at its starting zoom and at both ends of the zoom slider
// (e2e_shots/worlds/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/run_game.h"
#include "e2e/shots.h"
#include "engine/files.h"
#include "engine/json.h"
#include "test_util.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWalkScript = R"(wait-ms 1900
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
  eng::Files::write(docs / "worlds/Home/map/Home.json", R"({"width":1})");
  fs::copy_file(testutil::resources() / "textures/logo/intro.png", docs / "worlds/Home/map/world_shot.jpg");

  std::string script = kWalkScript;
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
    if (!before.empty()) {
      EXPECT_GT(testutil::changed_points(before, px), 100) << shot << ": a new screen";
    }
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

// Options, the language (its row on the language screen at LANGY), then every screen in it, a long
// name typed into the new-world form.
constexpr const char* kLanguageWalk = R"(wait-ms 4300
tap 195 260
wait-ms 2400
tap 135 205
wait-ms 1200
tap 240 LANGY
wait-ms 200
shot SHOTS/01_language.png
key up back
wait-ms 2400
shot SHOTS/02_options.png
key up back
wait-ms 1600
shot SHOTS/03_main_menu.png
tap 240 205
wait-ms 1600
shot SHOTS/04_new_or_load.png
tap 240 245
wait-ms 3000
shot SHOTS/05_world_list.png
key up back
wait-ms 2400
tap 240 205
wait-ms 1200
text A very long name for a world of mine in the hills
wait 2
shot SHOTS/06_new_world.png
key up back
wait-ms 1600
key up back
wait-ms 1600
tap 195 260
wait-ms 2400
tap 345 205
wait-ms 1200
shot SHOTS/07_video.png
key up back
wait-ms 2400
tap 240 240
wait-ms 1200
shot SHOTS/08_credits.png
key up back
wait-ms 2400
key up back
wait-ms 1600
tap 285 260
wait-ms 1200
shot SHOTS/09_texture_packs.png
key up back
wait-ms 1600
shot SHOTS/10_back_on_play.png
)";

struct Language {
  const char* name;
  int row;  // the row's y on the language screen
};
void PrintTo(const Language& l, std::ostream* os) {
  *os << l.name;
}

struct FrontendInLanguage : ::testing::TestWithParam<Language> {};

TEST_P(FrontendInLanguage, WalksEveryScreen) {
  const Language lang = GetParam();
  testutil::TempDir dir;
  const fs::path shots = fs::path(ZANDRI_BINARY).parent_path() / "e2e_shots" / "languages" / lang.name;
  fs::remove_all(shots);
  fs::create_directories(shots);
  const fs::path docs = dir.path / "docs";
  fs::create_directories(docs / "game_Pref");
  fs::create_directories(docs / "worlds/Home/map");
  eng::Files::write(docs / "game_Pref/saves_list.json", R"({"Home":"save"})");
  eng::Files::write(docs / "worlds/Home/map/Home.json", R"({"width":1})");
  fs::copy_file(testutil::resources() / "textures/logo/intro.png", docs / "worlds/Home/map/world_shot.jpg");
  std::string script = kLanguageWalk;
  script.replace(script.find("LANGY"), 5, std::to_string(lang.row));
  ASSERT_EQ(testutil::run_game(dir.path, docs, shots, script, "walk"), 0)
      << eng::Files::read(dir.path / "walk.err").value_or("");
  for (const char* shot : {"01_language", "02_options", "03_main_menu", "04_new_or_load", "05_world_list",
                           "06_new_world", "07_video", "08_credits", "09_texture_packs", "10_back_on_play"}) {
    const fs::path p = shots / (std::string(shot) + ".png");
    EXPECT_GT(fs::exists(p) ? fs::file_size(p) : 0, 10000u) << shot;
  }
  const auto settings = eng::parse_json(eng::Files::read(docs / "game_Pref/game_opt.json").value_or(""));
  ASSERT_TRUE(settings);
  EXPECT_EQ((*settings)["language"], lang.name);
}

INSTANTIATE_TEST_SUITE_P(Languages, FrontendInLanguage,
                         ::testing::Values(Language{"english", 94}, Language{"russian", 129},
                                           Language{"portuguese", 164}, Language{"turkish", 199},
                                           Language{"polish", 234}),
                         [](const auto& p) { return std::string(p.param.name); });

// A new world of the type on row TYPEY of the form, shot as it starts, then with the zoom slider's
// knob dragged to its far left (zoomed out) and to its far right (zoomed in); then saved on quitting.
constexpr const char* kWorldZooms = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 205
wait-ms 1200
text World
wait 2
tap 147 TYPEY
wait 2
tap 314 260
wait-ms 8000
shot SHOTS/NAME_1_start.png
tap 240 299
wait 20
touch began 252 304
touch moved 230 304
wait 1
touch moved 200 304
wait 1
touch moved 170 304
wait 1
touch moved 140 304
wait 1
touch moved 100 304
wait 1
touch ended 100 304
wait 10
shot SHOTS/NAME_2_zoomed_out.png
touch began 152 304
touch moved 180 304
wait 1
touch moved 220 304
wait 1
touch moved 260 304
wait 1
touch moved 300 304
wait 1
touch moved 330 304
wait 1
touch moved 360 304
wait 1
touch ended 360 304
wait 10
shot SHOTS/NAME_3_zoomed_in.png
quit
)";

struct WorldType {
  const char* name;
  int row;  // the type's row on the new-world form
};
void PrintTo(const WorldType& t, std::ostream* os) {
  *os << t.name;
}

struct WorldAtZooms : ::testing::TestWithParam<WorldType> {};

TEST_P(WorldAtZooms, ShotAtThreeZoomLevels) {
  const WorldType type = GetParam();
  testutil::TempDir dir;
  const fs::path shots = fs::path(ZANDRI_BINARY).parent_path() / "e2e_shots" / "worlds";
  fs::create_directories(shots);
  const fs::path docs = dir.path / "docs";
  std::string script = kWorldZooms;
  script.replace(script.find("TYPEY"), 5, std::to_string(type.row));
  for (size_t at; (at = script.find("NAME")) != std::string::npos;) script.replace(at, 4, type.name);
  ASSERT_EQ(testutil::run_game(dir.path, docs, shots, script, "world"), 0)
      << eng::Files::read(dir.path / "world.err").value_or("");
  std::vector<std::string> files;
  for (const char* zoom : {"_1_start", "_2_zoomed_out", "_3_zoomed_in"}) {
    const fs::path p = shots / (std::string(type.name) + zoom + ".png");
    EXPECT_GT(fs::exists(p) ? fs::file_size(p) : 0, 10000u) << p;
    files.push_back(eng::Files::read(p).value_or(""));
  }
  EXPECT_NE(files[0], files[1]);
  EXPECT_NE(files[1], files[2]);
  // The last scale the knob applied is kept with the world: near the top of the range.
  const auto record =
      eng::parse_json(eng::Files::read(docs / "worlds/World/world_data/world_data.json").value_or(""));
  ASSERT_TRUE(record);
  EXPECT_GT((*record)["current_scale"].get<double>(), 0.9);
}

INSTANTIATE_TEST_SUITE_P(Types, WorldAtZooms,
                         ::testing::Values(WorldType{"flatlands", 128}, WorldType{"grasmere", 153},
                                           WorldType{"brairs_glen", 178}, WorldType{"wandermere", 203}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
