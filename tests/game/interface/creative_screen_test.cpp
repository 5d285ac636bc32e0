// The creative catalogue in a sandbox world: its tabs and their lists, taking items by tap and
// deleting hot-bar stacks, the scrolling list that comes back within its limits, and closing.
#include <gtest/gtest.h>

#include "game/interface/gui/screens.h"
#include "live_world.h"

namespace {

struct Creative : ifacetest::LiveWorld {
  // Both grids are emptied after the start, so the tests can name the exact slot an item lands in,
  // such as stone in slot 1 of the hot bar.
  void SetUp() override {
    start("Sand", "Flatlands");
    bar().clear_bar();
    pack().clear_player();
  }
  zandri::creative_menu& menu() { return hub().item_screens.creative; }
  void tap_box(int i) {
    const auto [x, y] = menu().box_centre(i);
    tap(x, y);
  }
  // Boxes count from 1, as box_centre expects, which leaves 0 free to mean that the open tab does
  // not list the item.
  int box_of(const std::string& item) {
    const auto& items = menu().shown_items();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == item) return static_cast<int>(i) + 1;
    return 0;
  }
};

TEST_F(Creative, TabsShowTheirListsFromTheTop) {
  zandri::open_creative(core().world());
  EXPECT_EQ(core().current_screen, "creative_menu");
  EXPECT_FALSE(core().game_paused);
  EXPECT_EQ(menu().tab(), 1);
  // Pairs of a tab and the length of its list. A change to the catalogue's lists must be matched
  // here.
  const std::vector<std::pair<int, size_t>> sizes{{1, 124}, {2, 57}, {3, 19}, {4, 29},
                                                  {5, 24},  {6, 8},  {7, 16}, {8, 13}};
  for (const auto& [tab, n] : sizes) {
    menu().choose_tab(tab);
    EXPECT_EQ(menu().shown_items().size(), n) << "tab " << tab;
    // Tabs count from 1 but kTabs from 0, so tab 6 reads its list name from kTabs[5].
    EXPECT_EQ(menu().shown_items(), menu().lists().inv.at(zandri::creative_menu::kTabs[tab - 1].list));
  }
  // Eight weapons sit in one row at the top of the panel.
  menu().choose_tab(6);
  frames(30);
  const double top = menu().panel().top;
  for (int i = 1; i <= 8; ++i) {
    EXPECT_NEAR(menu().box_centre(i).second, top + 40, 1.5) << "box " << i;
  }
  EXPECT_DOUBLE_EQ(menu().box_centre(1).second, menu().box_centre(8).second);
}

TEST_F(Creative, TapsGiveOneItemAndDeleteHotBarStacks) {
  zandri::open_creative(core().world());
  frames(2);
  const int stone = box_of("stone");
  ASSERT_GT(stone, 0);
  ASSERT_LE(stone, 16) << "in the first rows, inside the window";
  // Three taps must build one stack of 3 in the first slot, not fill three slots.
  for (int i = 0; i < 3; ++i) tap_box(stone);
  EXPECT_EQ(b(1).taken, "stone");
  EXPECT_EQ(b(1).numberOf, 3);

  // Nine full stacks of another item leave stone neither an empty slot nor a stack to join, so it
  // must go to the backpack.
  for (int i = 1; i <= 9; ++i) bar().spawn_item("dirt", i, 64, 0, std::nullopt);
  tap_box(stone);
  EXPECT_EQ(p(1).taken, "stone") << "the backpack takes it when the hot bar is full";
  // This also overwrites the stone just placed in slot 1, which could otherwise have taken one
  // more.
  for (int i = 1; i <= 30; ++i) pack().spawn_item("dirt", i, 64, 0, std::nullopt);
  frames(120);
  tap_box(stone);
  frames(5);
  EXPECT_EQ(info_line(), core().ctx().settings.text("InvFull").value_or("InvFull"));

  const auto at = bar().slot(4);
  tap(at->x, at->y);
  EXPECT_TRUE(b(4).empty()) << "a tap on a hot-bar slot deletes its stack";
}

TEST_F(Creative, AFlungListComesBackWithinItsLimitsAndATabStartsAtTheTop) {
  zandri::open_creative(core().world());
  frames(2);
  const auto& panel = menu().panel();
  // A fling of 800 points within 50 ms, far more than a slow drag, so the list is still moving
  // when the finger lifts.
  menu().scroll_touch("began", 200, 1000);
  menu().scroll_touch("moved", -600, 1040);
  menu().scroll_touch("ended", -600, 1050);
  EXPECT_LT(menu().velocity(), 0);
  frames(400);
  const int n = static_cast<int>(menu().shown_items().size());
  EXPECT_DOUBLE_EQ(menu().velocity(), 0);
  // The last box may rise to at most 41 points above the bottom edge, and the first may sit at
  // most 41 below the top, so the list cannot come to rest beyond either end.
  EXPECT_GE(menu().box_centre(n).second, panel.bottom - 41);
  EXPECT_LE(menu().box_centre(1).second, panel.top + 41);
  // The list must rest at a scrolled position; otherwise the zero offset after the change of tab
  // would prove nothing.
  EXPECT_LT(menu().offset(), 0);

  menu().choose_tab(2);
  EXPECT_DOUBLE_EQ(menu().offset(), 0);
  EXPECT_LE(menu().box_centre(1).second, panel.top + 41);
}

TEST_F(Creative, BackKeyClosesAndTheHotBarSelectsAgain) {
  bar().spawn_item("stone", 2, 5, 0, std::nullopt);
  zandri::open_creative(core().world());
  frames(2);
  // The press and the release each get their own step, so the engine handles them one after the
  // other.
  engine.key("back", "down");
  engine.step();
  engine.key("back", "up");
  engine.step();
  EXPECT_FALSE(menu().is_open());
  EXPECT_EQ(core().current_screen, "game");
  EXPECT_EQ(plays_of("chestclosed"), 1);
  const auto at = bar().slot(2);
  // While the catalogue is open this tap would delete the stack. After closing it must select the
  // slot and leave all 5 stones.
  tap(at->x, at->y);
  EXPECT_TRUE(b(2).selected);
  EXPECT_EQ(b(2).numberOf, 5);
  const int t0 = static_cast<int>(core().ctx().engine.now());
  frames(10);
  EXPECT_GT(static_cast<int>(core().ctx().engine.now()), t0) << "the world runs on";
}

}  // namespace
