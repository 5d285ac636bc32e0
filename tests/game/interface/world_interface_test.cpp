// The real interface inside running worlds on a headless engine: the game core makes the touch
// layer, controls, overlay and grids when the world's modules start; touches and keys go through the
// display tree to the game core, the tile engine and the world rules; the hot bar and backpack are
// saved with the world and come back when it is loaded.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/interface/grids/world_drop.h"
#include "live_world.h"

using namespace zandri;

namespace {

struct InterfaceWorld : ifacetest::LiveWorld {
  double bar_x(int slot) { return action_bar::cell_x(ScreenEdges{}, slot); }
  // The cell the newest loose item lies in.
  Cell newest_drop() {
    EXPECT_FALSE(loose().empty());
    return cell_at(loose().back()->px(), loose().back()->py());
  }
};

TEST_F(InterfaceWorld, SandboxWorldRunsTheRealInterface) {
  start("Sand", "Flatlands");
  ASSERT_NE(core().interface(), nullptr);
  auto& ui = hub();
  // The world context reaches the very modules the touches and keys drive.
  EXPECT_EQ(core().world().controls, &ui.controls);
  EXPECT_EQ(core().world().overlay, &ui.gui);
  EXPECT_EQ(core().world().grids, &ui.grids);
  EXPECT_EQ(ui.gui.mode_text(), core().ctx().settings.text("sandbox").value_or("sandbox") + " Mode");
  EXPECT_FALSE(ui.controls.group_shown()) << "sandbox hides the d-pad and the buttons";
  EXPECT_FALSE(log.contains("cannot")) << "every overlay picture loads";

  // The stick pans the camera while it is held right and down.
  const float gx = te().main_group->x, gy = te().main_group->y;
  engine.touch("began", 72, 248);
  engine.touch("moved", 100, 268);
  frames(20);
  engine.touch("ended", 100, 268);
  frames(20);
  EXPECT_LT(te().main_group->x, gx - 50);
  EXPECT_LT(te().main_group->y, gy - 50);
  // Keys steer only a player: in sandbox they move nothing.
  const float px = te().main_group->x;
  engine.key("d", "down");
  frames(5);
  engine.key("d", "up");
  EXPECT_FLOAT_EQ(te().main_group->x, px);

  // A hot-bar cell selects its slot and its item becomes the held one.
  core().add_toInv("dirt", 20, 0, std::nullopt);
  core().add_toInv("wood_pickaxe", 1, 3, std::nullopt);
  tap(bar_x(1), ui.gui.origin()[1]);
  EXPECT_EQ(core().equipped, "dirt");
  EXPECT_DOUBLE_EQ(ui.gui.frame().selection_x(), bar_x(1));

  // A tap on an empty cell of the world places there: the cell under the finger on layer 3.
  const auto cell = te().screenToLoc(240, 120, 3);
  ASSERT_TRUE(cell);
  ASSERT_EQ(te().getTileAt(cell->col, cell->row, 2)->tile, 0u);
  tap(240, 120);
  frames(5);
  EXPECT_EQ(static_cast<int>(te().getTileAt(cell->col, cell->row, 2)->tile), *core().dt()->data.id("dirt"));
  EXPECT_EQ(te().getTileAt(cell->col + 1, cell->row, 2)->tile, 0u) << "only the cell under the finger";

  // With the pickaxe a tap on the ground breaks it.
  tap(bar_x(2), ui.gui.origin()[1]);
  EXPECT_EQ(core().equipped, "wood_pickaxe");
  auto filled = [&](float y) {
    auto c = te().screenToLoc(240, y, 3);
    auto t = c ? te().getTileAt(c->col, c->row, 2) : std::nullopt;
    return t && t->tile != 0;
  };
  // The ground below the dirt just placed.
  auto below_dirt = [&](float y) { return te().screenToLoc(240, y, 3)->row > cell->row; };
  float ground_y = 130;
  while (ground_y < 280 && !(filled(ground_y) && below_dirt(ground_y))) ground_y += 4;
  ground_y += 8;
  ASSERT_TRUE(filled(ground_y));
  const auto dug = te().screenToLoc(240, ground_y, 3);
  const auto beside = te().getTileAt(dug->col + 1, dug->row, 2)->tile;
  ASSERT_NE(beside, 0u);
  tap(240, ground_y);
  frames(30);
  EXPECT_EQ(te().getTileAt(dug->col, dug->row, 2)->tile, 0u) << "the block under the finger is broken";
  EXPECT_EQ(te().getTileAt(dug->col + 1, dug->row, 2)->tile, beside) << "and only that one";

  // The zoom arrow shows the slider; dragging the knob left zooms the map out.
  auto& zoom = ui.gui.zoom();
  const double before = core().scale();
  tap(240, 304);
  frames(20);
  ASSERT_TRUE(zoom.arrow_up());
  const float knob_y = 304;
  engine.touch("began", static_cast<float>(zoom.knob_x()), knob_y);
  EXPECT_TRUE(core().zoom) << "the camera holds still while the knob is held";
  for (double x = zoom.knob_x(); x > zoom.bar_left() + 20; x -= 10)
    engine.touch("moved", static_cast<float>(x), knob_y);
  engine.touch("ended", static_cast<float>(zoom.bar_left() + 20), knob_y);
  EXPECT_FALSE(core().zoom);
  EXPECT_LT(core().scale(), before - 0.2);
  EXPECT_FLOAT_EQ(te().m_scale, static_cast<float>(core().scale()));
}

TEST_F(InterfaceWorld, KeysAndButtonsSteerThePlayer) {
  start("Walk", "Grasmere");
  auto& player = *core().player();
  ASSERT_TRUE(player.has_player());
  EXPECT_TRUE(hub().controls.group_shown());
  auto body = [&player] { return player.core.get_player()->body; };
  const double x0 = body().x;
  engine.key("d", "down");
  EXPECT_EQ(body().dir, "right");
  frames(20);
  EXPECT_GT(body().x, x0 + 8) << "walked right";
  engine.key("d", "up");
  EXPECT_EQ(body().dir, "none");
  frames(30);
  ASSERT_TRUE(player.on_ground());
  engine.key("space", "down");
  frames(3);
  EXPECT_FALSE(player.on_ground()) << "the jump key";
  engine.key("space", "up");
  frames(60);
  engine.key("e", "down");
  frames(1);
  EXPECT_EQ(player.core.get_player()->animation, "place") << "the action key";
  engine.key("e", "up");
  frames(30);
  // The stick held far right steers it; with a player the camera does not pan.
  const double x1 = body().x;
  engine.touch("began", 72, 248);
  engine.touch("moved", 110, 248);
  frames(20);
  EXPECT_EQ(body().dir, "right");
  engine.touch("ended", 110, 248);
  frames(2);
  EXPECT_GT(body().x, x1 + 8) << "the stick walked it right";
}

TEST_F(InterfaceWorld, TheInventoryButtonPausesTheWorldUntilTheScreenCloses) {
  start("Sand", "Flatlands");
  auto& ui = hub();
  // The inventory button opens the inventory, which pauses the world; its close button resumes it.
  tap(480 - 35, 320 - 35);
  EXPECT_EQ(core().current_screen, "player_inv");
  EXPECT_TRUE(core().game_paused);
  const auto close = ui.screens.inventory.close_at();
  tap(close.first, close.second);
  frames(2);
  EXPECT_FALSE(ui.screens.inventory.open());
  EXPECT_EQ(core().current_screen, "game");
  EXPECT_FALSE(core().game_paused);
  // The pause-menu button opens the pause menu, which pauses the world.
  tap(25, ui.gui.origin()[1]);
  EXPECT_EQ(core().current_screen, "game_menu");
  EXPECT_TRUE(core().game_paused);
}

TEST_F(InterfaceWorld, HotBarAndBackpackAreSavedWithTheWorldAndRestored) {
  start("Keep", "Grasmere");
  // Nine kinds fill the hot bar; the rest go to the backpack, with their wear and tint.
  const char* kinds[] = {"dirt",  "cobblestone", "planks_oak", "sand",  "gravel",
                         "glass", "log_oak",     "stone",      "brick", "coal"};
  for (const char* k : kinds) core().add_toInv(k, 7, 0, std::nullopt);
  core().add_toInv("wood_pickaxe", 1, 12, std::nullopt);
  core().add_toInv("wool_colored_white", 3, 0, Rgb3{1, 0.2, 0.2});
  auto bar = core().grid_core()->get_barPlayer();
  auto pack = core().grid_core()->get_invPlayer();
  ASSERT_EQ(bar.size(), 9u);
  ASSERT_EQ(pack.size(), 3u);
  leave();

  start("Keep", std::nullopt);
  EXPECT_EQ(core().grid_core()->get_barPlayer(), bar);
  EXPECT_EQ(core().grid_core()->get_invPlayer(), pack);
  const auto wool =
      std::find_if(pack.begin(), pack.end(), [](const SlotRow& r) { return r.item == "wool_colored_white"; });
  ASSERT_NE(wool, pack.end());
  EXPECT_EQ(wool->tint, (Rgb3{1, 0.2, 0.2}));
  const auto pick =
      std::find_if(pack.begin(), pack.end(), [](const SlotRow& r) { return r.item == "wood_pickaxe"; });
  ASSERT_NE(pick, pack.end());
  EXPECT_EQ(pick->wear, 12);
}

TEST_F(InterfaceWorld, WhatFindsNoSlotFallsIntoTheWorldAsItself) {
  start("Full", "Grasmere");
  // 39 slots of stone stacks (64 each), then 10 more: they fall at the player, as stone.
  for (int i = 0; i < 39; ++i) core().add_toInv("stone", 64, 0, std::nullopt);
  ASSERT_EQ(core().get_inventorySpace("stone"), 0);
  const size_t loose_before = loose().size();
  core().add_toInv("stone", 10, 0, std::nullopt);
  ASSERT_EQ(loose().size(), loose_before + 1);
  EXPECT_EQ(loose().back()->name, "stone");
  EXPECT_EQ(loose().back()->numberOf, 10);
  const auto at = core().player()->player_position();
  ASSERT_TRUE(at);
  EXPECT_EQ(newest_drop().col, static_cast<int>(std::ceil(at->x / 32)));
  // An item the catalogue cannot stack is refused, not dropped.
  core().add_toInv("no_such_item", 2, 0, std::nullopt);
  EXPECT_EQ(loose().size(), loose_before + 1);

  // A stack let go outside the board falls where it was let go, unchanged (not as its drop table).
  drop_at_level(core().world(), MapPoint{100, 200}, "stone", 5, 0, std::nullopt);
  ASSERT_EQ(loose().size(), loose_before + 2);
  EXPECT_EQ(loose().back()->name, "stone");
  EXPECT_EQ(loose().back()->numberOf, 5);
  EXPECT_EQ(newest_drop().col, 4);
  EXPECT_EQ(newest_drop().row, 7);
}

TEST_F(InterfaceWorld, TapsPlaceAndBreakInASandbox) {
  start("Sand", "Flatlands");
  core().add_toInv("dirt", 20, 0, std::nullopt);
  core().add_toInv("wood_pickaxe", 1, 0, std::nullopt);
  const int dirt = *core().dt()->data.id("dirt");
  tap(bar_x(1), hub().gui.origin()[1]);
  const auto sky = te().screenToLoc(240, 150, 3);
  ASSERT_TRUE(sky);
  ASSERT_EQ(te().getTileAt(sky->col, sky->row, 2)->tile, 0u);
  tap(240, 150);
  frames(5);
  EXPECT_EQ(static_cast<int>(te().getTileAt(sky->col, sky->row, 2)->tile), dirt);
  // The pickaxe takes the block away again.
  tap(bar_x(2), hub().gui.origin()[1]);
  tap(240, 150);
  frames(30);
  EXPECT_EQ(te().getTileAt(sky->col, sky->row, 2)->tile, 0u);
  // A drag with a block places along the empty cells on the way.
  tap(bar_x(1), hub().gui.origin()[1]);
  engine.touch("began", 150, 120);
  for (int x = 150; x <= 330; x += 6) {
    engine.touch("moved", static_cast<float>(x), 120);
    engine.step();
  }
  engine.touch("ended", 330, 120);
  frames(5);
  const auto a = te().screenToLoc(150, 120, 3), b = te().screenToLoc(330, 120, 3);
  int placed = 0;
  for (int c = a->col; c <= b->col; ++c)
    placed += static_cast<int>(te().getTileAt(c, a->row, 2)->tile) == dirt;
  EXPECT_GE(placed, 3);
}

}  // namespace
