// The overlay of a running world drawn by the engine headless: its pictures load, touches find the
// right controls through the display tree, and a shot shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/engine.h"
#include "game/world_fixture.h"

namespace {

struct Drawn : ::testing::Test {
  worldtest::World w;

  void SetUp() override { w.start("Drawn", "Grasmere"); }
  zandri::gui_core& gui() { return w.hub().gui; }
  zandri::core_grid& grids() { return w.hub().grids; }
  eng::Engine& engine() { return w.engine(); }
  double bar_y() { return gui().origin()[1]; }
  void tap(float x, float y) {
    engine().touch("began", x, y);
    engine().step();
    engine().touch("ended", x, y);
    engine().step();
  }
  // The layer-2 tile under a content point.
  int tile_under(float x, float y) {
    zandri::TileEngine& te = w.app->world().tiles();
    auto c = te.screenToLoc(x, y, 3);
    auto t = c ? te.getTileAt(c->col, c->row, 2) : std::nullopt;
    return t ? t->tile : -1;
  }
};

TEST_F(Drawn, PicturesLoadAndTouchesReachTheirControls) {
  EXPECT_FALSE(w.log->contains("cannot")) << "every overlay picture loads";
  grids().add_toBar("dirt", 20, 0, std::nullopt);
  grids().add_toBar("wood_pickaxe", 1, 30, std::nullopt);
  zandri::ScreenEdges edges;

  // A hot-bar cell selects its slot; the selection frame follows and the player holds its item.
  tap(static_cast<float>(zandri::action_bar::cell_x(edges, 2)), static_cast<float>(bar_y()));
  EXPECT_EQ(w.core().equipped, "wood_pickaxe");
  EXPECT_DOUBLE_EQ(gui().frame().selection_x(), zandri::action_bar::cell_x(edges, 2));
  ASSERT_NE(worldtest::held_in(w, "right").image, nullptr) << "in the player's hand";

  // The block-tool backdrop and the corner guards swallow their touches: the held dirt is placed
  // nowhere under them.
  tap(static_cast<float>(zandri::action_bar::cell_x(edges, 1)), static_cast<float>(bar_y()));
  ASSERT_EQ(w.core().equipped, "dirt");
  const float guard_x = static_cast<float>(gui().origin()[2] - 47),
              guard_y = static_cast<float>(bar_y() + 65);
  const int under_guard = tile_under(guard_x, guard_y), under_corner = tile_under(20, 300);
  tap(guard_x, guard_y);
  tap(20, 300);
  w.frames(10);
  EXPECT_EQ(tile_under(guard_x, guard_y), under_guard);
  EXPECT_EQ(tile_under(20, 300), under_corner);
  EXPECT_EQ(worldtest::in_bar(w, "dirt"), 20);

  // The edit-layer button.
  tap(static_cast<float>(gui().origin()[2] - 77), guard_y);
  EXPECT_EQ(w.core().edit_layer, 1);
  // The jump button lifts the player off the ground.
  ASSERT_TRUE(w.player().on_ground());
  engine().touch("began", 432, 224);
  w.frames(3);
  engine().touch("ended", 432, 224);
  EXPECT_FALSE(w.player().on_ground());
  w.frames(60);
  // Keys reach the controls and the player.
  engine().key("d", "down");
  EXPECT_EQ(w.player().core.get_player()->body.dir, "right");
  engine().key("d", "up");

  // The shot shows the health bar green (11 of 18) and the hunger bar orange.
  w.core().world().overlay->damage_health(7);
  w.frames(2);
  const auto shot = w.game.dir.path / "overlay.png";
  ASSERT_TRUE(engine().capture(shot.string()));
  auto count = [this](int r, int g, int b) {
    int n = 0;
    for (int y = 0; y < 320; ++y)
      for (int x = 0; x < 480; ++x) {
        auto p = engine().renderer.pixel(x, y);
        n += std::abs(p.r - r) < 24 && std::abs(p.g - g) < 24 && std::abs(p.b - b) < 24;
      }
    return n;
  };
  EXPECT_GT(count(0, 128, 0), 300) << "the health bar";
  EXPECT_GT(count(204, 102, 26), 300) << "the hunger bar";
  if (const char* keep = std::getenv("ZANDRI_KEEP_SHOTS"))
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / "overlay.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(Drawn, DraggingAStackThroughTheDisplayTree) {
  zandri::Points points;
  for (int i = 0; i < 30; ++i) points.push_back({120.0 + 32 * (i % 10), 100.0 + 32 * (i / 10)});
  for (int i = 0; i < 4; ++i) points.push_back({0, 0});
  for (int i = 0; i < 9; ++i) points.push_back({120.0 + 32 * i, 220});
  grids().move_inv(points);
  grids().add_eventsBar();
  grids().add_eventsPlayer();
  w.core().current_screen = "player_inv";
  grids().backpack().spawn_item("dirt", 1, 12, 0, std::nullopt);
  const int under_pick = tile_under(120, 100), under_drop = tile_under(152, 220);
  engine().touch("began", 120, 100);
  engine().touch("moved", 124, 102);
  EXPECT_TRUE(grids().f_grd().carrying());
  engine().touch("moved", 200, 180);
  if (const char* keep = std::getenv("ZANDRI_KEEP_SHOTS")) {
    grids().bar().spawn_item("wood_pickaxe", 4, 1, 45, std::nullopt);
    grids().backpack().spawn_item("stone", 12, 64, 0, std::nullopt);
    engine().capture((std::filesystem::path(keep) / "drag.png").string());
  }
  engine().touch("ended", 152, 220);  // hot-bar slot 2
  EXPECT_EQ(grids().bar().slot(2)->numberOf, 12);
  EXPECT_TRUE(grids().backpack().slot(1)->empty());
  EXPECT_FALSE(grids().f_grd().carrying());
  w.frames(10);
  EXPECT_EQ(tile_under(120, 100), under_pick) << "no touch of the drag reached the world";
  EXPECT_EQ(tile_under(152, 220), under_drop);
}

}  // namespace
