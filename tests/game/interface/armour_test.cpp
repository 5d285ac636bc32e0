// The armour grid in a running world: pieces go on by a drop on their emblem of the inventory
// screen and show on the player and the preview, soften and wear by hits, break, come off by a drag,
// and come back with the world.
#include <gtest/gtest.h>

#include <fstream>

#include "live_world.h"

#include "game/interface/gui/screens.h"

namespace {

struct Armour : ifacetest::LiveWorld {
  void SetUp() override { start_empty(); }
  zandri::armor_grid& armor() { return grids().armor(); }
  zandri::player_inv& inv() { return hub().screens.inventory; }
  // The point of emblem i (1 helmet to 4 boots) and of backpack slot i.
  std::pair<double, double> emblem(int i) { return inv().points()[static_cast<size_t>(29 + i)]; }
  std::pair<double, double> pack_point(int i) { return inv().points()[static_cast<size_t>(i - 1)]; }
  void drag(zandri::SlotGrid& g, int slot, std::pair<double, double> to) {
    const auto* s = g.slot(slot);
    grids().drag(g.side(), slot, "began", s->x, s->y);
    grids().drag(g.side(), slot, "moved", s->x, s->y);
    ASSERT_TRUE(grids().carrier_touch("ended", to.first, to.second));
  }
  // Whether the player's figure shows a piece of the kind.
  bool worn_on_player(const std::string& kind) {
    for (const auto& a : player().core.spine().armor())
      if (a.obj && a.obj->isVisible && zandri::armor_kind_of_part(a.part) == kind) return true;
    return false;
  }
  double health() { return core().saved_stats()->player_health.value_or(0); }
  void hit(double amount) { player().core.hit_player(nullptr, amount, "zombie"); }
};

TEST_F(Armour, APieceGoesOnByItsEmblemSoftensHitsAndComesOff) {
  zandri::open_inventory(core().world(), std::nullopt);
  ASSERT_TRUE(inv().open());
  ASSERT_TRUE(armor().shown());
  pack().spawn_item("iron_chestplate", 4, 1, 0, std::nullopt);
  drag(pack(), 4, emblem(1));  // any emblem: the piece finds its own slot
  EXPECT_EQ(armor().slot(2)->taken, "iron_chestplate");
  EXPECT_TRUE(p(4).empty());
  EXPECT_TRUE(worn_on_player("chestplate"));
  EXPECT_FALSE(worn_on_player("helmet"));
  EXPECT_FALSE(core().world().content.skins.previews().empty()) << "the preview figure stands";
  EXPECT_EQ(grids().get_armor(),
            (std::vector<zandri::worn_armor>{{"chestplate", "iron_chestplate", 0, std::nullopt}}));
  zandri::inventory_screens& s = hub().screens;
  s.inventory.kill_group();
  EXPECT_FALSE(armor().shown());

  // Worn, a hit deals one less and wears the piece by 10, which shows on its bar.
  hub().gui.restore_hud();
  double before = health();
  hit(5);
  EXPECT_EQ(before - health(), 4);
  EXPECT_EQ(armor().slot(2)->uses, 10);
  const int uses = *core().world().content.td.td.find("iron_chestplate")->uses;
  ASSERT_TRUE(armor().slot(2)->bar);
  EXPECT_NEAR(armor().slot(2)->bar->fraction, 1 - 10.0 / uses, 0.006);

  // Taken off onto the backpack, the piece keeps its wear and the next hit deals it all.
  zandri::open_inventory(core().world(), std::nullopt);
  drag(armor(), 2, pack_point(7));
  EXPECT_TRUE(armor().slot(2)->empty());
  EXPECT_EQ(p(7).taken, "iron_chestplate");
  EXPECT_EQ(p(7).uses, 10);
  EXPECT_FALSE(worn_on_player("chestplate"));
  s.inventory.kill_group();
  before = health();
  hit(5);
  EXPECT_EQ(before - health(), 5);
}

TEST_F(Armour, AWornOutPieceBreaksAndLeavesThePlayer) {
  const int uses = *core().world().content.td.td.find("leather_boots")->uses;
  armor().spawn_armor(4, "leather_boots", uses - 5, std::nullopt);
  EXPECT_TRUE(worn_on_player("boots"));
  hit(1);
  EXPECT_TRUE(armor().slot(4)->empty());
  EXPECT_FALSE(worn_on_player("boots"));
  EXPECT_TRUE(grids().get_armor().empty());
}

TEST_F(Armour, WornArmourComesBackWithTheWorld) {
  const zandri::Rgb3 red{0.8, 0.1, 0.1};
  armor().spawn_armor(1, "gold_helmet", 7, red);
  armor().spawn_armor(3, "iron_leggings", 0, std::nullopt);
  leave();
  const auto stored = zandri::SaveInv(engine.files, engine.console).load_armor("w");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), 4u) << "a row for every slot";
  EXPECT_EQ((*stored)[1].item, "none");
  start("w", std::nullopt);
  EXPECT_EQ(
      grids().get_armorPlayer(),
      (std::vector<zandri::ArmorRow>{{"gold_helmet", 1, 7, red}, {"iron_leggings", 3, 0, std::nullopt}}));
  EXPECT_TRUE(worn_on_player("helmet"));
  EXPECT_TRUE(worn_on_player("leggings"));
}

// A damaged row is left out; the rest of the file loads.
TEST_F(Armour, ADamagedRowIsLeftOut) {
  leave();
  const auto file = store_file("player_armor.json");
  std::ofstream(file) << R"([["iron_boots", 4, 3], ["iron_helmet", 9, 0], "junk", ["none", 2, 0]])";
  start("w", std::nullopt);
  EXPECT_EQ(grids().get_armorPlayer(), (std::vector<zandri::ArmorRow>{{"iron_boots", 4, 3, std::nullopt}}));
}

}  // namespace
