// The whole game, in-process, started on a saved world whose files were damaged: the game always
// starts, the world loads (or the corrupt-world alert shows and the map stays as it was), and the
// damaged file is kept beside itself as ".bad".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/files.h"
#include "engine/widgets.h"
#include "game/visit/visit.h"
#include "menus/frontend_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Damaged {
  std::string file;  // below the documents folder
  std::string text;
};

// A Grasmere world "Home", made and saved by the game itself, then copied away as the pristine state.
struct SavedWorldGame : ::testing::Test {
  testutil::Game g;
  fs::path pristine = g.dir.path / "pristine";

  void SetUp() override {
    g.start_menu();
    g.frames(2);
    g.app->world().init_build("Home", false, "Grasmere");
    g.frames(60 * 6);
    ASSERT_TRUE(core().started());
    core().save_world(true);
    g.frames(60);
    ASSERT_FALSE(core().started());
    g.stop();
    ASSERT_TRUE(eng::Files::exists(g.docs / "worlds/Home/map/world_shot.jpg"));
    fs::copy(g.docs, pristine, fs::copy_options::recursive);
  }
  zandri::GameCore& core() { return g.app->world().core(); }

  // Back to the saved world, with one file damaged; then the game starts and the world is entered.
  void start_on(const Damaged& d) {
    g.stop();
    fs::remove_all(g.docs);
    fs::copy(pristine, g.docs, fs::copy_options::recursive);
    ASSERT_TRUE(eng::Files::write(g.docs / d.file, d.text));
    g.start_menu();
    g.frames(2);
    g.app->world().init_build("Home");
    g.frames(75);  // past the player's placing
  }
  bool alert_shown() { return g.engine->ui.alert() != nullptr; }
  std::optional<std::string> kept(const std::string& file) {
    return eng::Files::read(g.docs / (file + ".bad"));
  }
  std::optional<std::string> pristine_file(const std::string& file) {
    return eng::Files::read(pristine / file);
  }
};

const std::string kDeep = "{\"a\":" + std::string(20000, '[') + std::string(20000, ']') + "}";

TEST_F(SavedWorldGame, DamagedSettingsOrListStillStartAndEnterTheWorld) {
  const std::string settings = "game_Pref/game_opt.json", list = "game_Pref/saves_list.json";
  const Damaged cases[] = {
      {settings, "{\"language\":\"pol"},
      {settings, "\x89PNG\r\n\x1a\n\x01\x02"},
      {settings, kDeep},
      {settings, "{\"texture\":\"\xff\xfe\"}"},
      {settings, R"({"color":[null,1,1]})"},
      {settings, R"({"color":[1,"a",null]})"},
      {settings, R"({"color":{"r":"x"},"texture":7,"language":[],"musicVol":"loud","jump_loc":{"x":1}})"},
      {list, "{\"Ho"},
      {list, "\x01\x02\x03"},
      {list, "[1,2,3]"},
      {list, kDeep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.text.substr(0, 60));
    start_on(c);
    EXPECT_FALSE(alert_shown());
    ASSERT_TRUE(core().started());
    EXPECT_EQ(core().world_type(), "Grasmere");
    EXPECT_EQ(g.app->settings.save_names(), std::vector<std::string>{"Home"});
    // A file the game could not read whole is kept as it was.
    if (!eng::parse_json(c.text) || c.file == list) {
      EXPECT_EQ(kept(c.file), c.text);
    }
    g.frames(10);
  }
}

TEST_F(SavedWorldGame, DamagedMapShowsTheAlertAndKeepsMapAndThumbnail) {
  const std::string map = "worlds/Home/map/Home.json";
  const std::string original = pristine_file(map).value_or("");
  const Damaged cases[] = {
      {map, original.substr(0, original.size() / 2)},
      {map, "\x01\x02 not a map"},
      {map, "[1,2]"},
      {map, kDeep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    start_on(c);
    EXPECT_TRUE(alert_shown());
    EXPECT_FALSE(core().started());
    g.frames(60);
    EXPECT_EQ(eng::Files::read(g.docs / map), c.text);
    EXPECT_EQ(kept(map), c.text);
    EXPECT_EQ(eng::Files::read(g.docs / "worlds/Home/map/world_shot.jpg"),
              pristine_file("worlds/Home/map/world_shot.jpg"));
  }
}

TEST_F(SavedWorldGame, DamagedWorldRecordLoadsAsTheTypeItWasMadeWith) {
  const std::string record = "world_data/world_data.json";
  const std::string file = "worlds/Home/" + record;
  const Damaged cases[] = {
      {file, "{\"world_name\":\"Ho"},
      {file, "\"text\""},
      {file, R"({"world_type":7,"mode":[],"current_scale":"big"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    start_on(c);
    ASSERT_TRUE(core().started());
    EXPECT_EQ(core().world_type(), "Grasmere");
    EXPECT_EQ(core().world_d().world_type, "Grasmere");
    EXPECT_EQ(kept(file), c.text);
    // The map was loaded, not made again from the template.
    EXPECT_EQ(eng::Files::read(g.docs / "worlds/Home/map/Home.json"),
              pristine_file("worlds/Home/map/Home.json"));
  }
}

}  // namespace
