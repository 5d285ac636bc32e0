// The furnace grid and the furnace screen on a running world: smelting tick by tick, the record taken
// out of the world's furnaces when the screen opens and written back when it closes (with the lit
// block), cooking that goes on across a close and reopen, moves by tap and drag, and the contents
// saved with the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/interface/gui/screens.h"
#include "game/processes/world_processes.h"
#include "live_world.h"

namespace {

using zandri::FurnaceRecord;

struct FurnaceScreen : ifacetest::LiveWorld {
  void SetUp() override { start_empty(); }
  zandri::furnace_grid& furnace() { return hub().item_screens.furnace; }
  zandri::furnace_gui& screen() { return hub().item_screens.furnace_screen; }
  const zandri::slot_box& f(int i) { return *furnace().slot(i); }
  zandri::Furnaces& procs() { return core().processes()->furnaces; }
  void open(int col = 20, int row = 20) { zandri::open_furnace_screen(core().world(), col, row); }
  // Fills the open furnace: input, then fuel.
  void load(const std::string& input, int n_in, const std::string& fuel, int n_fuel) {
    if (n_in) {
      ASSERT_EQ(furnace().add_itemsF(input, n_in, 1), 0);
    }
    if (n_fuel) {
      ASSERT_EQ(furnace().add_itemsF(fuel, n_fuel, 2), 0);
    }
  }
  void cook(int ticks) {
    for (int i = 0; i < ticks; ++i) furnace().cook();
  }
  bool lit(int col, int row) {
    for (const auto& o : procs().overlays())
      if (o.col == col && o.row == row) return true;
    return false;
  }
  void back_key() {
    engine.key("back", "down");
    engine.step();
    engine.key("back", "up");
    engine.step();
  }
};

TEST_F(FurnaceScreen, OneFuelItemBurnsItsTicksAndTheFireGoesOutWithoutFuel) {
  open();
  load("iron_ore", 3, "stick", 1);  // a stick burns 5 ticks
  cook(1);
  EXPECT_TRUE(f(2).empty()) << "the first tick spends a fuel item at once";
  EXPECT_DOUBLE_EQ(furnace().fuel_bar(), 1);
  EXPECT_NEAR(furnace().progress(), 0.05, 1e-9);
  EXPECT_TRUE(screen().fire_shown());
  cook(1);
  EXPECT_FALSE(screen().fire_shown());
  EXPECT_EQ(furnace().counters(1).counter, 1) << "the input keeps its ticks";
  EXPECT_DOUBLE_EQ(furnace().progress(), 0.01);

  screen().kill_group();

  // A new furnace with two sticks: spent on ticks 1 and 6, out on tick 7, no ore done.
  open(21, 20);
  load("iron_ore", 3, "stick", 2);
  std::vector<int> spent;
  int fuel = 2;
  for (int t = 1; t <= 8; ++t) {
    furnace().cook();
    if (f(2).numberOf < fuel) spent.push_back(t);
    fuel = f(2).numberOf;
  }
  EXPECT_EQ(spent, (std::vector<int>{1, 6}));
  EXPECT_EQ(f(1).numberOf, 3);
  EXPECT_TRUE(f(3).empty());
  screen().kill_group();
}

TEST_F(FurnaceScreen, ResultsComeEveryTwentyFiveTicksUntilTheOutputIsFull) {
  open();
  load("iron_ore", 3, "coal", 2);
  cook(24);
  EXPECT_NEAR(furnace().progress(), 0.97, 1e-9);
  EXPECT_TRUE(f(3).empty());
  cook(1);
  EXPECT_EQ(f(3).taken, "iron_ingot");
  EXPECT_DOUBLE_EQ(furnace().progress(), 0.01);
  cook(25);
  EXPECT_EQ(f(3).numberOf, 2);
  EXPECT_EQ(f(1).numberOf, 1);

  // A full output stops the furnace until one result is taken out.
  furnace().update_txt(3, 64);
  cook(5);
  EXPECT_EQ(furnace().counters(1).counter, 0);
  EXPECT_FALSE(screen().fire_shown());
  EXPECT_EQ(f(2).numberOf, 1);
  furnace().use_items("iron_ingot", 1, 3);
  cook(1);
  EXPECT_EQ(furnace().counters(1).counter, 1);
  EXPECT_TRUE(screen().fire_shown());
  screen().kill_group();
}

TEST_F(FurnaceScreen, OpeningTakesTheRecordAndClosingWritesItBackAndLightsTheBlock) {
  procs().add_data(FurnaceRecord{20, 20, "iron_ore", 3, 10, 25, "coal", 2, 4, 8, "iron_ingot", 1});
  open();
  EXPECT_EQ(core().current_screen, "furnace_gui");
  EXPECT_FALSE(core().game_paused) << "the world keeps running";
  EXPECT_NEAR(furnace().progress(), 0.4, 1e-9);
  EXPECT_NEAR(furnace().fuel_bar(), 0.5, 1e-9);
  EXPECT_TRUE(screen().fire_shown());
  EXPECT_EQ(f(3).numberOf, 1);
  EXPECT_FALSE(procs().get_furn(20, 20)) << "the open furnace is the grid's alone";
  cook(2);
  screen().kill_group();
  EXPECT_EQ(procs().get_furn(20, 20),
            (FurnaceRecord{20, 20, "iron_ore", 3, 12, 25, "coal", 2, 2, 8, "iron_ingot", 1}));
  EXPECT_TRUE(lit(20, 20));
  EXPECT_TRUE(f(1).empty() && f(2).empty() && f(3).empty());
  EXPECT_EQ(core().current_screen, "game");

  // Closed without fuel: dark, and an empty furnace keeps a record.
  open();
  furnace().rm_inv(2);
  screen().kill_group();
  EXPECT_FALSE(lit(20, 20));
  open(21, 20);
  screen().kill_group();
  EXPECT_EQ(procs().get_furn(21, 20), (FurnaceRecord{21, 20, "none", 0, 0, 25, "none", 0, 0, 0, "none", 0}));
  EXPECT_EQ(plays_of("furnace_open"), 3);
  EXPECT_EQ(plays_of("furnace_close"), 3);
}

TEST_F(FurnaceScreen, FuelBurningUnderOneTickIsSpentOnePerTickWithoutJamming) {
  eng::Json props = {{"name", "tinder"}, {"burnTime", 120}, {"stk", 64}};
  zandri::ItemRecord rec;
  rec.key = "tinder";
  rec.burnTime = 120;
  rec.stk = 64;
  core().dt()->data.add(rec, props);
  open();
  load("iron_ore", 1, "tinder", 3);
  EXPECT_EQ(furnace().counters(2).limit, 1);
  cook(3);
  EXPECT_TRUE(f(2).empty());
  EXPECT_EQ(furnace().counters(1).counter, 3);
  EXPECT_TRUE(std::isfinite(furnace().fuel_bar()));
  screen().kill_group();
  EXPECT_EQ(procs().get_furn(20, 20)->ticks_per_fuel, 1);

  // A stored furnace without ticks per fuel item opens and burns.
  procs().add_data(FurnaceRecord{22, 20, "iron_ore", 2, 0, 25, "stick", 2, 0, 0, "none", 0});
  open(22, 20);
  EXPECT_TRUE(std::isfinite(furnace().fuel_bar()));
  cook(1);
  EXPECT_EQ(furnace().counters(1).counter, 1);
  screen().kill_group();
}

TEST_F(FurnaceScreen, CookingGoesOnAcrossACloseAndReopenByTheWorldsTick) {
  pack().spawn_item("iron_ore", 1, 2, 0, std::nullopt);
  pack().spawn_item("coal", 2, 2, 0, std::nullopt);
  pack().spawn_item("dirt", 3, 1, 0, std::nullopt);
  open();
  frames(8);
  auto drag = [&](std::pair<double, double> from, std::pair<double, double> to) {
    engine.touch("began", static_cast<float>(from.first), static_cast<float>(from.second));
    engine.step();
    engine.touch("moved", static_cast<float>(from.first + 2), static_cast<float>(from.second));
    engine.step();
    engine.touch("ended", static_cast<float>(to.first), static_cast<float>(to.second));
    engine.step();
  };
  drag(screen().pack_points()[2], screen().furnace_points()[1]);
  EXPECT_EQ(p(3).taken, "dirt") << "dirt does not burn";
  drag(screen().pack_points()[0], screen().furnace_points()[0]);
  drag(screen().pack_points()[1], screen().furnace_points()[1]);
  ASSERT_EQ(f(1).numberOf, 2);
  ASSERT_EQ(f(2).numberOf, 2);
  frames(60 * 3);  // ten ticks of 300 ms
  const int done = furnace().counters(1).counter;
  EXPECT_GE(done, 9);
  back_key();
  EXPECT_EQ(plays_of("furnace_close"), 1);
  frames(60 * 6);  // twenty ticks more in the background
  auto rec = procs().get_furn(20, 20);
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->output, "iron_ingot");
  EXPECT_EQ(rec->output_count, 1);
  open();
  frames(8);
  EXPECT_EQ(f(3).taken, "iron_ingot");
  tap(screen().furnace_points()[2].first, screen().furnace_points()[2].second);
  EXPECT_EQ(b(1).taken, "iron_ingot") << "a tap takes the result to the hot bar";
  EXPECT_TRUE(f(3).empty());
  screen().kill_group();
}

TEST_F(FurnaceScreen, ContentsComeBackWithTheWorldAndADeathHandsThemBackFirst) {
  open();
  load("iron_ore", 5, "coal", 3);
  screen().kill_group();
  open(23, 20);
  load("gold_ore", 2, "stick", 4);
  player().death.create_deathMenu("fall");
  EXPECT_FALSE(screen().is_open());
  EXPECT_EQ(core().current_screen, "death_menu");
  ASSERT_TRUE(procs().get_furn(23, 20));
  EXPECT_EQ(procs().get_furn(23, 20)->input, "gold_ore");
  player().death.kill_group();
  leave();
  start("w", std::nullopt);
  auto rec = procs().get_furn(20, 20);
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->input, "iron_ore");
  open();
  EXPECT_EQ(f(2).taken, "coal");
  EXPECT_EQ(f(1).taken, "iron_ore");
  screen().kill_group();
}

}  // namespace

namespace {

// The board covers the bottom of the view, where the info line shows: while the furnace is open its
// messages (an item's name) show between the backpack's last row and the hot-bar row,
// clear of both, and go back to the bottom when it closes.
TEST_F(FurnaceScreen, TheInfoLineShowsClearOfTheSlotsWhileOpen) {
  const auto bottom = hub().gui.info_place();
  open();
  frames(8);
  core().show_msg("coal");
  frames(10);
  EXPECT_EQ(info_line(), "Coal");
  const auto [x, y] = hub().gui.info_place();
  const double half_box = 16, half_text = 6;  // a backpack box; the line at size 14 shown at 0.7
  double pack_bottom = 0;
  for (const auto& p : screen().pack_points()) pack_bottom = std::max(pack_bottom, p.second + half_box);
  const double bar_top = screen().bar_points().front().second - 100 * 0.35 / 2;
  EXPECT_GT(y - half_text, pack_bottom);
  EXPECT_LT(y + half_text, bar_top);
  EXPECT_GT(x, screen().pack_points().front().first);
  EXPECT_LT(x, screen().pack_points().back().first);
  screen().kill_group();
  EXPECT_EQ(hub().gui.info_place(), bottom);
}

}  // namespace
