// The transfer rules of a running world's grids with the chest, furnace and armour grids of the
// world.
#include <gtest/gtest.h>

#include "live_world.h"

namespace {

using zandri::Points;
using zandri::Rgb3;

struct SideGrids : ifacetest::LiveWorld {
  std::unique_ptr<zandri::InvCatalogue> cat;

  void SetUp() override {
    start_empty();
    cat = std::make_unique<zandri::InvCatalogue>(*core().dt(), *core().td(), *core().md());
    auto& chest = hub().item_screens.chest;
    auto& furnace = hub().item_screens.furnace;
    // The inventory screen's board; the armour column lies on it.
    core().left_b = 20;
    core().right_b = 380;
    core().top_b = 40;
    core().bottom_b = 280;
    chest.set_shown(false);
    furnace.set_shown(false);
    Points points;
    for (int i = 0; i < 30; ++i) points.push_back({120.0 + 32 * (i % 10), 100.0 + 32 * (i / 10)});
    grids().move_inv(points);
    grids().move_action({{120, 220},
                         {152, 220},
                         {184, 220},
                         {216, 220},
                         {248, 220},
                         {280, 220},
                         {312, 220},
                         {344, 220},
                         {376, 220}});
    grids().add_eventsBar();
    grids().add_eventsPlayer();
  }
  zandri::chest_grid& chest() { return hub().item_screens.chest; }
  zandri::furnace_grid& furnace() { return hub().item_screens.furnace; }
  zandri::armor_grid& armor() { return grids().armor(); }
  void drag_to(zandri::SlotGrid& g, int slot_no, double x, double y) {
    const auto* s = g.slot(slot_no);
    grids().drag(g.side(), slot_no, "began", s->x, s->y);
    grids().drag(g.side(), slot_no, "moved", s->x, s->y);
    ASSERT_TRUE(grids().carrier_touch("ended", x, y));
  }
};

TEST_F(SideGrids, ChestTapsAndDrops) {
  core().current_screen = "chest_gui";
  Points cp;
  for (int i = 0; i < 30; ++i) cp.push_back({120.0 + 32 * (i % 10), 40.0 + 2 * i});
  grids().align_chestLocs(cp);
  grids().add_eventsChest();
  pack().spawn_item("dirt", 1, 3, 0, std::nullopt);
  grids().tap("player", 1);
  EXPECT_EQ(chest().slot(1)->numberOf, 1);
  EXPECT_EQ(p(1).numberOf, 2);
  grids().tap("chest", 1);
  EXPECT_TRUE(chest().slot(1)->empty());
  EXPECT_EQ(b(1).taken, "dirt") << "a chest item goes into the hot-bar add";
  // A chest item with no room anywhere stays.
  for (int i = 1; i <= 9; ++i) bar().spawn_item("stone", i, 64, 0, std::nullopt);
  for (int i = 1; i <= 30; ++i) pack().spawn_item("stone", i, 64, 0, std::nullopt);
  chest().spawn_item("dirt", 2, 5, 0, std::nullopt);
  frames(120);  // earlier messages fade (messages are not queued)
  grids().tap("chest", 2);
  frames(5);
  EXPECT_EQ(info_line(), core().ctx().settings.text("InvFull").value_or("InvFull"));
  EXPECT_EQ(chest().slot(2)->numberOf, 5);
  // The chest's contents are handed out and the grid emptied.
  auto rows = grids().get_chestContents();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(chest().slot(2)->empty());
}

TEST_F(SideGrids, FurnaceSlotsTakeOnlyWhatTheyBurnOrSmelt) {
  core().current_screen = "furnace_gui";
  grids().open_furn(3, 3);
  for (int i = 1; i <= 3; ++i) {
    furnace().slot(i)->x = 300.0f + 40 * i;
    furnace().slot(i)->y = 60;
  }
  const double x1 = furnace().slot(1)->x, x2 = furnace().slot(2)->x, y = 60;
  pack().spawn_item("coal", 1, 10, 0, std::nullopt);
  pack().spawn_item("iron_ore", 2, 4, 0, std::nullopt);
  pack().spawn_item("dirt", 3, 4, 0, std::nullopt);
  drag_to(pack(), 3, x2, y);
  EXPECT_EQ(p(3).numberOf, 4) << "no burn time: back to its slot";
  drag_to(pack(), 1, x2, y);
  EXPECT_EQ(furnace().slot(2)->numberOf, 10);
  // The input slot wants a smelting result that the output allows.
  furnace().spawn_item("stone", 3, 1, 0, std::nullopt);
  drag_to(pack(), 2, x1, y);
  EXPECT_EQ(p(2).numberOf, 4) << "the output holds another result";
  furnace().rm_inv(3);
  drag_to(pack(), 2, x1, y);
  EXPECT_EQ(furnace().slot(1)->numberOf, 4);
  grids().furnace_timer();
  EXPECT_EQ(furnace().counters(1).counter, 1);
  core().current_screen = "game";
  grids().furnace_timer();
  EXPECT_EQ(furnace().counters(1).counter, 1) << "the open furnace cooks only while its screen shows";
  grids().close_furn();
}

TEST_F(SideGrids, ArmourIsWornInItsOwnSlot) {
  armor().align_armor({{60, 100}, {60, 132}, {60, 164}, {60, 196}});
  pack().spawn_item("iron_helmet", 5, 1, 12, std::nullopt);
  drag_to(pack(), 5, 60, 196);  // dropped on the boots slot
  EXPECT_EQ(armor().slot(1)->taken, "iron_helmet");
  EXPECT_EQ(armor().slot(1)->uses, 12);
  EXPECT_TRUE(armor().slot(4)->empty());
  pack().spawn_item("iron_helmet", 6, 1, 0, std::nullopt);
  drag_to(pack(), 6, 60, 196);
  EXPECT_EQ(p(6).taken, "iron_helmet") << "a helmet is worn already";
  // A dye tints a worn piece; on an empty armour slot it does nothing.
  pack().spawn_item("dye_powder_red", 7, 2, 0, std::nullopt);
  drag_to(pack(), 7, 60, 100);
  EXPECT_EQ(armor().slot(1)->color, cat->dye_tint("dye_powder_red"));
  EXPECT_EQ(p(7).numberOf, 1);
  drag_to(pack(), 7, 60, 164);
  EXPECT_EQ(p(7).numberOf, 1);
  // An armour piece dragged off and released on the board goes back on.
  drag_to(armor(), 1, 300, 180);
  EXPECT_EQ(armor().slot(1)->taken, "iron_helmet");
  grids().clear_inv();
  EXPECT_TRUE(armor().slot(1)->empty());
}

}  // namespace
