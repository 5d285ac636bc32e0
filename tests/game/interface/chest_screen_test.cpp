// The chest grid and the chest screen on a running world: the add rule and stored rows, moves by tap
// and drag through real touches on the screen, what the chest store keeps when a chest closes, and
// the contents saved with the world.
#include <gtest/gtest.h>

#include "game/interface/gui/screens.h"
#include "live_world.h"
#include "save/save_chest.h"
#include "save/tile_key.h"

namespace {

using zandri::SlotRow;

struct ChestScreen : ifacetest::LiveWorld {
  void SetUp() override { start_empty(); }
  zandri::chest_grid& chest() { return hub().item_screens.chest; }
  zandri::chest_gui& screen() { return hub().item_screens.chest_screen; }
  const zandri::slot_box& c(int i) { return *chest().slot(i); }
  std::optional<std::vector<SlotRow>> stored(int col, int row) {
    return core().chst_save().check_ch(zandri::tile_key(col, row, 2));
  }
  // Opens the chest at the cell and lets the screen's handlers attach.
  void open(int col, int row) {
    zandri::open_chest_screen(core().world(), col, row);
    frames(8);
  }
  void tap_at(const std::pair<double, double>& p) { tap(p.first, p.second); }
  // A finger lifts the stack at `from` and holds it over `to`.
  void lift(const std::pair<double, double>& from, const std::pair<double, double>& to) {
    const auto fx = static_cast<float>(from.first), fy = static_cast<float>(from.second);
    engine.touch("began", fx, fy);
    engine.step();
    engine.touch("moved", fx + 2, fy + 2);
    engine.step();
    engine.touch("moved", static_cast<float>(to.first), static_cast<float>(to.second));
    engine.step();
  }
  void drag(const std::pair<double, double>& from, const std::pair<double, double>& to) {
    lift(from, to);
    engine.touch("ended", static_cast<float>(to.first), static_cast<float>(to.second));
    engine.step();
  }
  void back_key() {
    engine.key("back", "down");
    engine.step();
    engine.key("back", "up");
    engine.step();
  }
};

TEST_F(ChestScreen, GridAddsByTheStackRuleAndReportsWhatFoundNoSlot) {
  const zandri::Rgb3 red{1, 0, 0};
  chest().spawn_item("cobblestone", 3, 60, 0, std::nullopt);
  EXPECT_EQ(chest().add("cobblestone", 10, std::nullopt, 0, red), 0);
  EXPECT_EQ(c(3).numberOf, 64);
  EXPECT_EQ(c(1).numberOf, 6) << "the rest goes to the first empty slot";
  EXPECT_EQ(c(1).color, red);
  for (int i = 1; i <= 30; ++i) chest().spawn_item("dirt", i, 64, 0, std::nullopt);
  EXPECT_EQ(chest().add("sand", 7, std::nullopt, 0, std::nullopt), 7);
  EXPECT_EQ(chest().add("dirt", 2, std::nullopt, 0, std::nullopt), 2) << "full stacks take nothing";
  chest().clear();

  // Stored rows: a count of one shows no text; rows outside the thirty slots and worn-out tools are
  // left out.
  chest().load_items({{"dirt", 7, 1, 0, std::nullopt},
                      {"sand", 8, 5, 0, std::nullopt},
                      {"stone", 31, 4, 0, std::nullopt},
                      {"wood_pickaxe", 9, 1, 100000, std::nullopt}},
                     engine.console);
  EXPECT_EQ(c(7).taken, "dirt");
  EXPECT_EQ(c(7).number_text(), "");
  EXPECT_EQ(c(8).number_text(), "5");
  EXPECT_TRUE(c(9).empty());
  EXPECT_TRUE(log.contains("slot 31"));

  chest().use_items("sand", 6, 8);
  EXPECT_EQ(c(8).numberOf, 5) << "taking more than the slot holds changes nothing";
  chest().use_items("sand", 5, 8);
  EXPECT_TRUE(c(8).empty());
  EXPECT_EQ(grids().get_chestContents().size(), 1u);
  EXPECT_TRUE(grids().get_chestContents().empty()) << "the contents are handed out once";
}

TEST_F(ChestScreen, MovesByTapAndDragAndKeepsTheChestInItsStore) {
  pack().spawn_item("dirt", 1, 5, 0, std::nullopt);
  bar().spawn_item("cobblestone", 1, 3, 0, std::nullopt);
  zandri::open_chest_screen(core().world(), 10, 10);
  EXPECT_EQ(core().current_screen, "chest_gui");
  EXPECT_TRUE(core().game_paused);
  EXPECT_EQ(plays_of("chestopen", 12), 1);
  tap_at(screen().pack_points()[0]);
  EXPECT_EQ(p(1).numberOf, 5) << "taps do nothing in the first 100 ms";
  frames(8);

  tap_at(screen().pack_points()[0]);
  EXPECT_EQ(c(1).taken, "dirt");
  EXPECT_EQ(p(1).numberOf, 4);
  drag(screen().bar_points()[0], screen().chest_points()[4]);
  EXPECT_EQ(c(5).numberOf, 3);
  EXPECT_TRUE(b(1).empty());
  tap_at(screen().chest_points()[4]);
  EXPECT_EQ(c(5).numberOf, 2);
  EXPECT_EQ(b(1).taken, "cobblestone");
  drag(screen().pack_points()[0], screen().chest_points()[0]);
  EXPECT_EQ(c(1).numberOf, 5) << "a stack dropped on the same item joins it";

  back_key();
  EXPECT_FALSE(screen().is_open());
  EXPECT_EQ(core().current_screen, "game");
  EXPECT_FALSE(core().game_paused);
  EXPECT_EQ(plays_of("chestclosed", 12), 1) << "the back key adds no second close sound";
  const std::vector<SlotRow> want{{"dirt", 1, 5, 0, std::nullopt}, {"cobblestone", 5, 2, 0, std::nullopt}};
  EXPECT_EQ(stored(10, 10), want);
  EXPECT_TRUE(c(1).empty()) << "the grid is left empty for the next chest";

  // Another chest is its own; the first opens as it was left.
  open(11, 10);
  EXPECT_TRUE(grids().get_chestContents().empty());
  screen().kill_group();
  open(10, 10);
  EXPECT_EQ(c(5).taken, "cobblestone");
  // Emptied, it leaves the store.
  tap_at(screen().chest_points()[4]);
  tap_at(screen().chest_points()[4]);
  for (int i = 0; i < 5; ++i) tap_at(screen().chest_points()[0]);
  screen().kill_group();
  EXPECT_FALSE(stored(10, 10).has_value());
  EXPECT_EQ(p(1).numberOf + b(2).numberOf, 5) << "the dirt came back";
  screen().kill_group();
  EXPECT_EQ(plays_of("chestclosed", 12), 3) << "a second close does nothing";
}

TEST_F(ChestScreen, ClosedChestTakesNoDropAtItsPlace) {
  open(10, 10);
  const auto at = screen().chest_points()[2];
  screen().kill_group();
  pack().spawn_item("dirt", 1, 5, 0, std::nullopt);
  grids().move_inv({{100, 100}});
  grids().add_eventsPlayer();
  grids().drag("player", 1, "began", 100, 100);
  grids().drag("player", 1, "moved", 100, 100);
  ASSERT_TRUE(grids().carrier_touch("ended", at.first, at.second));
  EXPECT_TRUE(c(3).empty());
  EXPECT_EQ(p(1).numberOf, 5);
}

TEST_F(ChestScreen, ContentsComeBackWithTheWorldAndSurviveTheWindowClosing) {
  open(10, 10);
  chest().add("sand", 12, std::nullopt, 0, std::nullopt);
  screen().kill_group();
  // A chest left open when the game ends is written as it stands.
  open(12, 10);
  chest().add("gravel", 4, std::nullopt, 0, std::nullopt);
  core().save_before_exit();
  EXPECT_FALSE(screen().is_open());
  leave();
  start("w", std::nullopt);
  open(10, 10);
  EXPECT_EQ(c(1).taken, "sand");
  EXPECT_EQ(c(1).numberOf, 12);
  screen().kill_group();
  open(12, 10);
  EXPECT_EQ(c(1).taken, "gravel");
  screen().kill_group();
}

// A stack still under the finger when the window closes goes back to where it came from, and the
// touch's late end moves nothing; one under the finger when the game saves is saved in its slot.
TEST_F(ChestScreen, ACarriedStackIsNeverLostWhenTheWindowClosesOrTheWorldSaves) {
  const auto late_end = [&] {
    engine.touch("ended", 20, 20);  // outside the board: a carried stack would fall into the world
    frames(2);
  };
  pack().spawn_item("dirt", 1, 5, 0, std::nullopt);
  open(10, 10);
  chest().add("sand", 12, std::nullopt, 0, std::nullopt);

  lift(screen().chest_points()[0], screen().pack_points()[3]);
  ASSERT_TRUE(grids().f_grd().carrying());
  back_key();
  late_end();
  EXPECT_EQ(stored(10, 10), (std::vector<SlotRow>{{"sand", 1, 12, 0, std::nullopt}}));
  EXPECT_FALSE(grids().f_grd().carrying());

  open(10, 10);
  lift(screen().pack_points()[0], screen().chest_points()[5]);
  ASSERT_TRUE(grids().f_grd().carrying());
  back_key();
  late_end();
  EXPECT_EQ(p(1).taken, "dirt");
  EXPECT_EQ(p(1).numberOf, 5);

  zandri::open_inventory(core().world(), "simple");
  frames(8);
  const auto at = pack().slot(1);
  lift({at->x, at->y}, {at->x + 60, at->y + 40});
  ASSERT_TRUE(grids().f_grd().carrying());
  core().save_before_exit();
  leave();
  start("w", std::nullopt);
  EXPECT_EQ(p(1).taken, "dirt");
  EXPECT_EQ(p(1).numberOf, 5);
  EXPECT_EQ(loose_count("dirt") + loose_count("sand"), 0) << "nothing fell into the world";
}

TEST_F(ChestScreen, ABuiltInChestRollsItsLootOnceAndKeepsIt) {
  const auto& chests = core().chest_locations();
  ASSERT_FALSE(chests.empty()) << "the world has built-in chests";
  const auto at = chests.front();
  open(at.col, at.row);
  const auto first = chest().get_contents();
  EXPECT_GE(first.size(), 1u);
  EXPECT_LE(first.size(), 7u);
  screen().kill_group();
  open(at.col, at.row);
  EXPECT_EQ(chest().get_contents(), first) << "opened again without changes: the same items";
  // Emptied, it stays empty: the loot is not rolled again.
  chest().clear();
  screen().kill_group();
  open(at.col, at.row);
  EXPECT_TRUE(chest().get_contents().empty());
  screen().kill_group();
}

}  // namespace
