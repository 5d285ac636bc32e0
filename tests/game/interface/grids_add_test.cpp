// The add rule of the hot bar and the backpack, the room query, consuming, crafting and the totals.
#include <gtest/gtest.h>

#include <algorithm>

#include "live_world.h"

namespace {

using ifacetest::LiveWorld;
using zandri::Rgb3;

// Slots count from 1, as the grids do: 1 to 9 in the hot bar, 1 to 30 in the backpack. The same
// type lays items in and states what is expected. In an expectation with count 0 the item name is
// not used, because the slot is then compared with "none".
struct Fill {
  int slot;
  std::string item;
  int count;
};

// One row of the add rule table: what lies in the grids, what is added, and what must be found
// afterwards. Slots that are not listed in want_bar or want_pack are not checked, so a case must
// list each slot it cares about. unplaced is the expected return value of add_toBar, the part of
// count that found no room.
struct AddCase {
  const char* name;
  std::vector<Fill> bar;   // hot-bar slots filled first
  std::vector<Fill> pack;  // backpack slots filled first
  std::string item;
  int count;
  std::vector<Fill> want_bar;  // slots checked afterwards (count 0: empty)
  std::vector<Fill> want_pack;
  int unplaced;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const AddCase& c, std::ostream* os) {
  *os << c.name;
}

// Joins the running world fixture with the case table; each case gets its own fresh world.
class AddRule : public LiveWorld, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddRule, PlacesByTheRule) {
  const auto& tc = GetParam();
  start_empty();
  // spawn_item takes the item first, then the slot and the count, while Fill holds the slot first.
  // The last two arguments are wear and tint.
  for (const auto& f : tc.bar) bar().spawn_item(f.item, f.slot, f.count, 0, std::nullopt);
  for (const auto& f : tc.pack) pack().spawn_item(f.item, f.slot, f.count, 0, std::nullopt);
  // The bar and the backpack share this one call: what the bar cannot take goes on to the
  // backpack, and what neither takes is returned.
  EXPECT_EQ(grids().add_toBar(tc.item, tc.count, 0, std::nullopt), tc.unplaced);
  for (const auto& f : tc.want_bar) {
    EXPECT_EQ(b(f.slot).numberOf, f.count) << "bar slot " << f.slot;
    EXPECT_EQ(b(f.slot).taken, f.count ? f.item : "none") << "bar slot " << f.slot;
  }
  for (const auto& f : tc.want_pack) {
    EXPECT_EQ(p(f.slot).numberOf, f.count) << "backpack slot " << f.slot;
    EXPECT_EQ(p(f.slot).taken, f.count ? f.item : "none") << "backpack slot " << f.slot;
  }
}

std::vector<Fill> full_bar(const std::string& item, int count) {
  std::vector<Fill> v;
  for (int i = 1; i <= 9; ++i) v.push_back({i, item, count});
  return v;
}
std::vector<Fill> full_pack(const std::string& item, int count) {
  std::vector<Fill> v;
  for (int i = 1; i <= 30; ++i) v.push_back({i, item, count});
  return v;
}

// The numbers follow from a stack size of 64. In StackBelowSizeFirst, slot 4 takes 4 of the 10
// dirt and the first empty slot takes 6. In BackpackStackThenEmpty, the started stack takes 14 of
// 40 and slot 1 gets 26. The closing lambda turns the case name into the test name, so names must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddRule,
    ::testing::Values(
        AddCase{"OverflowIntoNextEmpty", {}, {}, "dirt", 70, {{1, "dirt", 64}, {2, "dirt", 6}}, {}, 0},
        AddCase{"StackBelowSizeFirst",
                {{4, "dirt", 60}},
                {},
                "dirt",
                10,
                {{4, "dirt", 64}, {1, "dirt", 6}},
                {},
                0},
        AddCase{"FullBarGoesToBackpackWhole",
                full_bar("stone", 64),
                {},
                "dirt",
                40,
                {{1, "stone", 64}},
                {{1, "dirt", 40}},
                0},
        AddCase{"BackpackStackThenEmpty",
                full_bar("stone", 64),
                {{4, "dirt", 50}},
                "dirt",
                40,
                {},
                {{4, "dirt", 64}, {1, "dirt", 26}},
                0},
        AddCase{
            "NoRoomAnywhereReportsAll", full_bar("stone", 64), full_pack("dirt", 64), "dirt", 12, {}, {}, 12},
        AddCase{"PartlyPlacedReportsRest",
                full_bar("stone", 64),
                [] {
                  auto v = full_pack("stone", 64);
                  // Index 29 is slot 30, since the vector counts from 0. This stack of 60 is the
                  // only room left, so it takes 4 of the 10 dirt and 6 are reported back.
                  v[29] = {30, "dirt", 60};
                  return v;
                }(),
                "dirt",
                10,
                {},
                {{30, "dirt", 64}},
                6},
        AddCase{"OldEggIdStacksAsItsKind", {{2, "wolf", 3}}, {}, "eggWolf", 2, {{2, "wolf", 5}}, {}, 0}),
    [](const ::testing::TestParamInfo<AddCase>& tp) { return std::string(tp.param.name); });

TEST_F(LiveWorld, AddedRestKeepsWearAndTint) {
  start_empty();
  const Rgb3 red{1, 0, 0};
  bar().spawn_item("dirt", 1, 60, 0, std::nullopt);
  // Slot 1 has room for 4 of the 10, so 6 open a new stack in slot 2. Only the new stack takes the
  // tint that came with the items.
  EXPECT_EQ(grids().add_toBar("dirt", 10, 0, red), 0);
  EXPECT_EQ(b(1).numberOf, 64);
  EXPECT_FALSE(b(1).color) << "a merged stack keeps the slot's tint";
  EXPECT_EQ(b(2).numberOf, 6);
  EXPECT_EQ(b(2).color, red);

  // A backpack rest carries the tint too.
  for (int i = 1; i <= 9; ++i) bar().spawn_item("stone", i, 64, 0, std::nullopt);
  pack().spawn_item("dirt", 1, 50, 0, std::nullopt);
  // The bar is now all full stone stacks, so the 40 dirt go to the backpack: 14 fill slot 1 up to
  // 64 and 26 go to slot 2.
  EXPECT_EQ(grids().add_toBar("dirt", 40, 0, red), 0);
  EXPECT_EQ(p(2).numberOf, 26);
  EXPECT_EQ(p(2).color, red);
}

TEST_F(LiveWorld, MissingCountOrStackSizeAddsNothing) {
  start_empty();
  // With no count nothing was asked for, so nothing is left over and the result is 0. An unknown
  // item has no stack size, so its whole count of 3 comes back instead.
  EXPECT_EQ(grids().add_toBar("dirt", std::nullopt, 0, std::nullopt), 0);
  EXPECT_EQ(grids().add_toBar("no_such_item", 3, 0, std::nullopt), 3);
  // Events are kept as the name, a colon and the parameters as JSON text, so this string has to
  // match exactly.
  const auto errors =
      std::count(services.events.begin(), services.events.end(), "collect error:{\"name\":\"no_such_item\"}");
  EXPECT_EQ(errors, 1);
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(b(i).empty());
}

// The result is the number of grids with room, not of free slots: 2 when both have some, 1 when
// one has, 0 when neither has.
TEST_F(LiveWorld, RoomQueryCountsEachGrid) {
  start_empty();
  EXPECT_EQ(grids().get_emptySpace("dirt"), 2);
  for (int i = 1; i <= 9; ++i) bar().spawn_item("stone", i, 64, 0, std::nullopt);
  EXPECT_EQ(grids().get_emptySpace("dirt"), 1);
  for (int i = 1; i <= 30; ++i) pack().spawn_item("stone", i, 64, 0, std::nullopt);
  EXPECT_EQ(grids().get_emptySpace("dirt"), 0);
  // Lowering one backpack stack to 63 leaves no empty slot, yet stone has room again.
  pack().update_txt(7, 63);
  EXPECT_EQ(grids().get_emptySpace("stone"), 1) << "a stack below its size is room";
}

TEST_F(LiveWorld, ConsumeTakesBarThenBackpackByGroup) {
  start_empty();
  bar().spawn_item("dirt", 2, 3, 0, std::nullopt);
  bar().spawn_item("dirt", 7, 4, 0, std::nullopt);
  // Slots are emptied in order: 3 come from slot 2 and the other 2 from slot 7, which keeps 2.
  bar().consume("dirt", 5);
  EXPECT_TRUE(b(2).empty());
  EXPECT_EQ(b(7).numberOf, 2);

  // Grouped planks: 2 oak in the bar, then 10 birch in backpack slot 9.
  bar().clear_bar();
  bar().spawn_item("planks_oak", 1, 2, 0, std::nullopt);
  pack().spawn_item("planks_birch", 9, 10, 0, std::nullopt);
  // Oak and birch planks belong to one group, so a need for oak may be met with birch: 2 oak from
  // the bar, then 3 of the 10 birch.
  bar().consume("planks_oak", 5);
  EXPECT_TRUE(b(1).empty());
  EXPECT_EQ(p(9).numberOf, 7);

  // Taking more than there is takes what there is.
  bar().clear_bar();
  pack().clear_player();
  bar().spawn_item("dirt", 1, 3, 0, std::nullopt);
  pack().spawn_item("dirt", 5, 1, 0, std::nullopt);
  bar().consume("dirt", 9);
  EXPECT_TRUE(b(1).empty());
  EXPECT_TRUE(p(5).empty());
}

TEST_F(LiveWorld, CraftTakesIngredientsInProportion) {
  start_empty();
  // The ingredients are read from the game's own recipe data, so the test holds if they change;
  // just the yield of 4 is pinned below.
  const zandri::recipie_data rd{engine.files, engine.console};
  const auto* r = rd.recipe("torch_on");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->qty, 4);
  // Lays in the ingredients of five crafts. Making 8 torches at 4 a craft uses two sets, so three
  // sets must remain.
  for (const auto& [id, need] : r->ingredients) grids().add_toBar(id, need * 5, 0, std::nullopt);
  bar().craft_item("torch_on", 8);
  int torches = 0;
  for (const auto& s : bar().slots()) {
    if (s.taken == "torch_on") torches += s.numberOf;
  }
  EXPECT_EQ(torches, 8);
  for (const auto& [id, need] : r->ingredients) {
    int left = 0;
    for (const auto& s : bar().slots()) {
      if (s.taken == id) left += s.numberOf;
    }
    EXPECT_EQ(left, need * 5 - need * 2) << id;
  }
}

TEST_F(LiveWorld, CraftResultWithoutRoomFallsAtThePlayer) {
  start_empty();
  const zandri::recipie_data rd{engine.files, engine.console};
  const auto* r = rd.recipe("torch_on");
  ASSERT_TRUE(r);
  // With both grids packed with full stone stacks the crafted torches have nowhere to go.
  for (int i = 1; i <= 9; ++i) bar().spawn_item("stone", i, 64, 0, std::nullopt);
  for (int i = 1; i <= 30; ++i) pack().spawn_item("stone", i, 64, 0, std::nullopt);
  bar().craft_item("torch_on", 4);
  frames(2);
  EXPECT_EQ(loose_count("torch_on"), 4);
  const auto at = player().player_position();
  ASSERT_TRUE(at);
  // Just the horizontal distance is checked, within 48 either way; loose items of other kinds are
  // passed over.
  for (const auto& d : loose()) {
    if (d->name == "torch_on") {
      EXPECT_NEAR(d->px(), at->x, 48) << "it falls at the player";
    }
  }
}

TEST_F(LiveWorld, TotalsByGroupBackpackFirst) {
  start_empty();
  pack().spawn_item("planks_oak", 3, 3, 0, std::nullopt);
  bar().spawn_item("planks_birch", 1, 5, 0, std::nullopt);
  bar().spawn_item("dirt", 2, 7, 0, std::nullopt);
  pack().spawn_item("dirt", 1, 1, 0, std::nullopt);
  // The order shows that the backpack is read first: dirt leads from its slot 1, then planks from
  // its slot 3. Had the bar been read first, its birch planks would have led. The birch joins the
  // oak under the group name, 3 + 5 = 8.
  auto totals = grids().compile_inv();
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_EQ(totals[0], (std::pair<std::string, int>{"dirt", 8}));
  EXPECT_EQ(totals[1], (std::pair<std::string, int>{"planks", 8}));
}

TEST_F(LiveWorld, ArrowsCountAndUseHotBarFirst) {
  start_empty();
  bar().spawn_item("arrow", 3, 2, 0, std::nullopt);
  pack().spawn_item("arrow", 1, 5, 0, std::nullopt);
  EXPECT_EQ(grids().get_arrow(), 7);
  // Three single uses take both arrows of the bar, then one from the backpack, leaving 4 of its 5.
  grids().use_specific("arrow", 1);
  grids().use_specific("arrow", 1);
  grids().use_specific("arrow", 1);
  EXPECT_TRUE(b(3).empty());
  EXPECT_EQ(p(1).numberOf, 4);
}

}  // namespace
