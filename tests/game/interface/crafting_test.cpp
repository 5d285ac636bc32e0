// Crafting in a running world: the inventory screen's crafting panel and the crafting table, their
// tiles' availability and maxima from what the hot bar and backpack hold, the craft dialog's choices,
// and what a craft takes and gives, also when the inventory has no room for the result.
#include <gtest/gtest.h>

#include "live_world.h"

#include "game/interface/gui/screens.h"
#include "menus/game/game_menus.h"

namespace {

using zandri::CraftTile;

struct Crafting : ifacetest::LiveWorld {
  void SetUp() override { start_empty(); }
  zandri::inventory_screens& screens() { return hub().screens; }
  zandri::simple_crafting& panel() { return screens().craft; }
  zandri::craft_confirm& dialog() { return screens().confirm; }
  void open(const std::string& kind) { zandri::open_inventory(core().world(), kind); }
  // The category's tab, from 1.
  static int tab_of(const std::string& category) {
    for (int i = 0; i < 6; ++i)
      if (category == zandri::simple_crafting::kCategories[i]) return i + 1;
    return 0;
  }
  // The tile of a result in its category, opened first.
  const CraftTile* tile(const std::string& result) {
    const zandri::Recipe* r = core().world().content.recipes.recipe(result);
    if (!r) return nullptr;
    if (panel().current_tab() != r->cat) panel().press_tab(tab_of(r->cat));
    for (const auto& t : panel().tiles())
      if (t.result == result) return &t;
    return nullptr;
  }
  size_t index_of(const CraftTile* t) { return static_cast<size_t>(t - panel().tiles().data()); }
  int held(const std::string& item) {
    int n = 0;
    for (const auto& [id, count] : bar().get_list())
      if (id == item) n += count;
    for (const auto& [id, count] : pack().get_invl())
      if (id == item) n += count;
    return n;
  }
  void give(const std::string& item, int slot, int count) {
    pack().spawn_item(item, slot, count, 0, std::nullopt);
  }
};

// A recipe table: what the player holds, whether the tile is green and how many it can make, and what
// one batch takes and gives.
TEST_F(Crafting, RecipesAreGreenWithEnoughAndCraftWhatTheyShow) {
  struct Case {
    std::string result;
    std::vector<std::pair<std::string, int>> holds;
    bool available;
    int max;
  };
  const std::vector<Case> cases = {
      {"planks_oak", {{"log_oak", 3}}, true, 12},
      {"stick", {{"planks_oak", 9}}, true, 16},   // 9 of 2 a batch: 4 batches of 4
      {"stick", {{"planks_birch", 2}}, true, 4},  // any planks make sticks
      {"wood_pickaxe", {{"planks_oak", 3}, {"stick", 2}}, true, 1},
      {"stone_pickaxe", {{"cobblestone", 6}, {"stick", 4}}, true, 2},
      {"iron_pickaxe", {{"iron_ingot", 3}, {"stick", 2}}, true, 1},
      {"gold_pickaxe", {{"gold_ingot", 3}, {"stick", 2}}, true, 1},
      {"diamond_pickaxe", {{"diamond", 3}, {"stick", 2}}, true, 1},
      {"furnace_front_off", {{"cobblestone", 8}}, true, 1},
      {"wood_chest", {{"planks_spruce", 8}}, true, 1},
      {"wool_colored_red", {{"wool_colored_white", 2}, {"dye_powder_red", 1}}, true, 1},
      // Too few: one ingredient short, however much there is of the other.
      {"furnace_front_off", {{"cobblestone", 7}}, false, 0},
      {"iron_pickaxe", {{"iron_ingot", 64}, {"stick", 1}}, false, 0},
      {"diamond_pickaxe", {{"stick", 2}}, false, 0},
      {"wool_colored_red", {{"wool_colored_white", 3}}, false, 0},
      // Red wool never stands in for the white wool it is dyed from; another colour may.
      {"wool_colored_red", {{"wool_colored_red", 3}}, false, 0},
      {"wool_colored_red", {{"wool_colored_red", 2}, {"dye_powder_red", 2}}, false, 0},
      {"wool_colored_blue", {{"wool_colored_red", 1}, {"dye_powder_blue", 1}}, true, 1},
      {"bed", {{"wool_colored_red", 3}, {"planks_birch", 3}}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    bar().clear_bar();
    pack().clear_player();
    int slot = 1;
    for (const auto& [id, n] : c.holds) give(id, slot++, n);
    open("complex");
    const CraftTile* t = tile(c.result);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->available, c.available);
    EXPECT_EQ(t->max, c.max);
    const auto before = pack().get_invl();
    panel().tap_tile(index_of(t));
    ASSERT_EQ(dialog().open(), c.available) << "only a green tile opens the dialog";
    if (c.available) {
      const zandri::Recipe& r = *core().world().content.recipes.recipe(c.result);
      dialog().press("craft_one");
      EXPECT_FALSE(dialog().open());
      EXPECT_EQ(core().current_screen, "player_inv");
      EXPECT_EQ(held(c.result), r.qty);
      int taken = 0, had = 0;
      for (const auto& [id, n] : before) had += n;
      for (const auto& [id, n] : pack().get_invl())
        if (id != c.result) taken += n;
      int needs = 0;
      for (const auto& [id, need] : r.ingredients) needs += need;
      EXPECT_EQ(had - taken, needs) << "one batch takes what the recipe needs";
    } else {
      EXPECT_EQ(pack().get_invl(), before) << "nothing is crafted";
      frames(10);
      EXPECT_EQ(info_line(), "Not enough supplies.");
    }
    screens().inventory.kill_group();
  }
}

// Dyeing takes the white wool even when red wool lies in an earlier slot.
TEST_F(Crafting, DyeingTakesWhiteWoolNotTheResultItself) {
  give("wool_colored_red", 1, 5);
  give("wool_colored_white", 2, 2);
  give("dye_powder_red", 3, 1);
  open("complex");
  const CraftTile* t = tile("wool_colored_red");
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->available);
  panel().tap_tile(index_of(t));
  dialog().press("craft_one");
  EXPECT_EQ(held("wool_colored_red"), 6);
  EXPECT_EQ(held("wool_colored_white"), 1);
  EXPECT_EQ(held("dye_powder_red"), 0);
}

TEST_F(Crafting, TheDialogOffersOneFourOrAllBatches) {
  struct Case {
    int logs;
    std::vector<std::pair<std::string, int>> shown;
  };
  // Planks come four to a log.
  const std::vector<Case> cases = {
      {1, {{"craft_one", 4}}},
      {3, {{"craft_one", 4}, {"craft_all", 12}}},
      {10, {{"craft_one", 4}, {"craft_some", 16}, {"craft_all", 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logs);
    pack().clear_player();
    bar().clear_bar();
    give("log_oak", 1, c.logs);
    open("simple");
    screens().inventory.press_tab("craft");
    const CraftTile* t = tile("planks_oak");
    ASSERT_NE(t, nullptr);
    panel().tap_tile(index_of(t));
    ASSERT_TRUE(dialog().open());
    EXPECT_EQ(core().current_screen, "craft_confirm");
    EXPECT_EQ(dialog().choices(), c.shown);
    // A second tap while the dialog is up opens nothing new; a hidden button crafts nothing.
    panel().tap_tile(index_of(t));
    if (c.shown.size() < 3) dialog().press("craft_some");
    EXPECT_EQ(held("planks_oak"), 0);
    dialog().press(c.shown.back().first);
    EXPECT_EQ(held("planks_oak"), c.shown.back().second);
    EXPECT_EQ(held("log_oak"), c.logs - c.shown.back().second / 4);
    // The panel shows the new availability at once.
    EXPECT_EQ(tile("planks_oak")->available, c.logs * 4 > c.shown.back().second);
    screens().inventory.kill_group();
  }
}

// With no room for the result the ingredients are still taken, and the result falls at the player.
TEST_F(Crafting, AResultWithoutRoomFallsAtThePlayer) {
  for (int i = 1; i <= 9; ++i) bar().spawn_item("dirt", i, 64, 0, std::nullopt);
  for (int i = 1; i <= 30; ++i) give("dirt", i, 64);
  give("log_oak", 30, 2);
  open("simple");
  screens().inventory.press_tab("craft");
  const CraftTile* t = tile("planks_oak");
  ASSERT_TRUE(t && t->available);
  panel().tap_tile(index_of(t));
  dialog().press("craft_one");
  EXPECT_EQ(held("log_oak"), 1);
  EXPECT_EQ(loose_count("planks_oak"), 4) << "the four planks lie at the player, none is lost";
}

TEST_F(Crafting, TheTwoKindsAndTheBackKey) {
  open("simple");
  EXPECT_TRUE(core().game_paused);
  EXPECT_EQ(core().current_screen, "player_inv");
  EXPECT_FALSE(panel().current_tab()) << "the plain inventory opens on the backpack";
  EXPECT_TRUE(pack().shown());
  screens().inventory.press_tab("craft");
  EXPECT_EQ(panel().current_tab(), "blocks");
  EXPECT_FALSE(pack().shown());
  EXPECT_FALSE(panel().tab_shown(6)) << "no weapons without a crafting table";
  for (const auto& t : panel().tiles()) {
    const auto& simple = core().world().content.recipes.simple_recs.at("simple");
    EXPECT_NE(std::find(simple.begin(), simple.end(), t.result), simple.end()) << t.result;
  }
  screens().inventory.press_tab("inventory");
  EXPECT_FALSE(panel().current_tab());
  EXPECT_TRUE(pack().shown());

  ASSERT_NE(menus.current(), nullptr);
  auto& back = menus.current()->back_key;
  back.back();
  EXPECT_EQ(core().current_screen, "game");
  EXPECT_FALSE(core().game_paused);
  EXPECT_FALSE(screens().inventory.open());
  screens().inventory.kill_group();  // a second close does nothing

  give("log_oak", 1, 1);
  open("complex");
  EXPECT_EQ(panel().current_tab(), "blocks");
  EXPECT_TRUE(panel().tab_shown(6));
  EXPECT_FALSE(pack().shown());
  panel().tap_tile(index_of(tile("planks_oak")));
  back.back();
  EXPECT_FALSE(dialog().open());
  EXPECT_EQ(core().current_screen, "player_inv") << "back on the dialog returns to the inventory";
  EXPECT_EQ(held("planks_oak"), 0);
  back.back();
  EXPECT_EQ(core().current_screen, "game");
  // The hot bar selects again in its row.
  bar().spawn_item("stone", 3, 1, 0, std::nullopt);
  grids().tap("bar", 3);
  EXPECT_EQ(core().equipped, "stone");
}

TEST_F(Crafting, ALongListSpringsBackAndATabShowsItsTop) {
  open("complex");
  panel().press_tab(tab_of("blocks"));
  ASSERT_GT(panel().tiles().size(), 12u);
  const float top = panel().list_y();
  // Pulled far down, the list comes back until its first tile is within 30 points of the top.
  eng::Event e;
  e.phase = "began";
  e.y = 150;
  e.time = 0;
  panel().scroll_touch(e);
  e.phase = "moved";
  e.y = 400;
  panel().scroll_touch(e);
  e.phase = "ended";
  e.time = 0;  // ends in the millisecond it began: no glide
  panel().scroll_touch(e);
  EXPECT_EQ(panel().speed(), 0);
  frames(120);
  EXPECT_NEAR(panel().list_y(), top, 1.01);
  // Scrolled up, then a tab: the new list starts at its top.
  e.phase = "began";
  e.y = 150;
  panel().scroll_touch(e);
  e.phase = "moved";
  e.y = 50;
  panel().scroll_touch(e);
  panel().press_tab(tab_of("tools"));
  EXPECT_EQ(panel().list_y(), top);
}

}  // namespace
