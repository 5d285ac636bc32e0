// Whole worlds on a headless engine: created behind the loading screen, played, saved, left and
// loaded again.
#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "game/player/player.h"
#include "game/visit/visit.h"
#include "test_util.h"

using namespace zandri;

namespace {

// One engine and one Visit over a fresh temporary documents folder, with a fixed seed. Members are
// destroyed in reverse order, so the world goes before the engine it was built on, and the folder
// goes last. The menu callback captures this, so an instance must stay where it was constructed.
struct Headless {
  testutil::TempDir dir;
  eng::Engine engine{eng::EngineOptions{
      .headless = true, .documents = dir.path, .resources = testutil::resources(), .seed = 11}};
  std::unique_ptr<Visit> world = std::make_unique<Visit>(engine);
  int menus = 0;
  Headless() {
    engine.console.set_echo(false);
    world->menus().main_menu = [this] { ++menus; };
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  std::filesystem::path file(const std::string& name, const std::string& rel) const {
    return dir.path / "worlds" / name / rel;
  }
};

}  // namespace

TEST(CoreWorldE2E, GrasmereSavedAndLeftHasAThumbnailOfTheWorld) {
  Headless h;
  h.world->init_build("Grasmere", false, "Grasmere");
  h.frames(60 * 6);
  ASSERT_FALSE(h.world->build().running());
  ASSERT_TRUE(h.world->core().started());

  const auto shot = h.file("Grasmere", "map/world_shot.jpg");
  // Any earlier thumbnail has to go first, because the loop below takes the file's appearance as
  // the sign that the new capture was made.
  std::filesystem::remove(shot);
  h.world->core().save_world(true);
  bool sampled = false;
  std::set<std::tuple<int, int, int>> colours;
  // Steps one frame at a time so that the pixels are read right after the step that wrote the
  // file, before a later frame can draw something else.
  for (int i = 0; i < 60 && !sampled; ++i) {
    h.engine.step();
    if (std::filesystem::exists(shot)) {
      // What the capture drew: the world's cells, not the loading screen or an empty stage.
      for (int x = 90; x < 390; x += 15)
        for (int y = 45; y < 275; y += 15) {
          auto p = h.engine.renderer.pixel(x, y);
          // Dividing by 16 merges close shades, so 192 to 207 all count as 12 and slight shading
          // does not pass for a new colour.
          colours.insert({p.r / 16, p.g / 16, p.b / 16});
        }
      sampled = true;
    }
  }
  ASSERT_TRUE(sampled);
  EXPECT_GE(colours.size(), 3u);
  h.frames(60);
  EXPECT_FALSE(h.world->core().started());
  EXPECT_EQ(h.menus, 1);

  auto text = eng::Files::read(shot);
  ASSERT_TRUE(text);
  ASSERT_GT(text->size(), 4u);
  // FF D8 opens every JPEG file. The cast matters because a signed char would hold 0xFF as -1 and
  // fail the comparison.
  EXPECT_EQ(static_cast<unsigned char>((*text)[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>((*text)[1]), 0xD8);
  auto size = h.engine.graphics.imageSize(shot.string(), eng::Dir::Documents);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->first, 320);
  EXPECT_EQ(size->second, 250);
  for (auto f : {"map/Grasmere.json", "world_data/world_data.json", "player_data/player_stats.json",
                 "player_data/player_actionBar.json", "player_data/player_armor.json",
                 "block_data/mbo_data.json", "chest_data/chests_found.json", "world_data/weather_data.json"})
    EXPECT_TRUE(std::filesystem::exists(h.file("Grasmere", f))) << f;
}

TEST(CoreWorldE2E, EachWorldTypePlaysTapsSavesLeavesAndLoads) {
  for (const char* type : {"Flatlands", "Grasmere", "Brairs Glen", "Wandermere"}) {
    SCOPED_TRACE(type);
    Headless h;
    const std::string name = std::string("W ") + type;
    h.world->init_build(name, false, type);
    h.frames(60 * 6);
    ASSERT_TRUE(h.world->core().started());
    // This reference is used again after the world is left and loaded, so the Visit must keep the
    // same core object throughout.
    auto& core = h.world->core();
    const Cell cam{20, 0};
    const auto surface = h.world->tiles().searchVert(cam.col, 12);
    ASSERT_TRUE(surface);
    const int row = *surface;
    // A placed block stays where it was placed through the save and the load.
    const int last = core.num_layers();
    core.update_tile({.layer = last, .tile = 0, .locX = cam.col, .locY = row});
    core.equipped = "cobblestone";
    core.edit_layer = 2;
    // The edit layer must be empty here, or finding a tile afterwards would not prove that it was
    // placed.
    ASSERT_EQ(h.world->tiles().getTileAt(cam.col, row, 2)->tile, 0);
    // The point is the centre of the cell: column 20 gives 20 * 32 - 16 = 624, between its edges
    // at 608 and 640. The same call places a block or digs one, depending on what is equipped.
    core.spawn_destroy(cam.col, row, cam.col * 32 - 16, row * 32 - 16);
    const int placed = h.world->tiles().getTileAt(cam.col, row, 2)->tile;
    EXPECT_EQ(core.dt()->data.name(placed), "cobblestone");
    h.frames(60);
    core.save_world(true);
    h.frames(60);
    ASSERT_FALSE(core.started());

    h.world->init_build(name);
    h.frames(60 * 6);
    ASSERT_TRUE(core.started());
    EXPECT_TRUE(h.world->build().existing());
    EXPECT_EQ(h.world->tiles().getTileAt(cam.col, row, 2)->tile, placed);
    // A pickaxe digs it out again.
    core.equipped = "diamond_pickaxe";
    core.spawn_destroy(cam.col, row, cam.col * 32 - 16, row * 32 - 16);
    // Digging is not checked at once but given 240 steps to finish.
    h.frames(240);
    EXPECT_EQ(h.world->tiles().getTileAt(cam.col, row, 2)->tile, 0);
    // Flatlands is the one type here that runs in sandbox mode, and it has no player.
    EXPECT_EQ(core.world_d().mode, std::string(type) == "Flatlands" ? "sandbox" : "survival");
    EXPECT_EQ(core.player()->has_player(), std::string(type) != "Flatlands");
  }
}
