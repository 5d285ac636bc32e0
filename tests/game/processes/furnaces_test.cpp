// Closed furnaces smelting on the 300 ms tick in a real world, with their lit front near the view.
#include <gtest/gtest.h>

#include "processes_world.h"
#include "save/tile_key.h"

using namespace processtest;

namespace {

FurnaceRecord furnace(Land& l, int c, int r, int input, int fuel, int fuel_left, int output = 0) {
  FurnaceRecord f;
  f.column = l.col(c);
  f.row = l.row(r);
  f.input = input > 0 ? "iron_ore" : "none";
  f.input_count = input;
  f.fuel = fuel > 0 ? "coal" : "none";
  f.fuel_count = fuel;
  f.fuel_ticks_left = fuel_left;
  f.ticks_per_fuel = 80;  // 24 s of coal over 300 ms
  f.output = output > 0 ? "iron_ingot" : "none";
  f.output_count = output;
  return f;
}

// A window far from every furnace, and one around them all.
void tick(Land& l, int n, bool in_view = false) {
  for (int i = 0; i < n; ++i) {
    if (in_view)
      l.pm().furnaces.burn_meta(l.col(0), l.col(30), l.row(0), l.row(30));
    else
      l.pm().furnaces.burn_meta(-100, -90, -100, -90);
  }
}

}  // namespace

TEST(Furnaces, ThreeItemsSmeltIn75TicksAndTheFuelKeepsItsRemainingTicks) {
  Land l;
  l.pm().furnaces.add_data(furnace(l, 6, 6, 3, 1, 100));
  tick(l, 74);
  auto f = *l.pm().furnaces.get_furn(l.col(6), l.row(6));
  EXPECT_EQ(f.output_count, 2);
  EXPECT_EQ(f.input_ticks, 24);
  tick(l, 1);
  f = *l.pm().furnaces.get_furn(l.col(6), l.row(6));
  EXPECT_EQ(f.output_count, 3);
  EXPECT_EQ(f.output, "iron_ingot");
  EXPECT_EQ(f.input, "none");
  EXPECT_EQ(f.fuel, "coal");
  EXPECT_EQ(f.fuel_count, 1);
  EXPECT_EQ(f.fuel_ticks_left, 25);
  tick(l, 10);
  EXPECT_EQ(l.pm().furnaces.get_furn(l.col(6), l.row(6))->fuel_ticks_left, 25);
}

TEST(Furnaces, TheLastFuelItemBurnsOutAndAHalfSmeltedItemStays) {
  Land l;
  l.pm().furnaces.add_data(furnace(l, 6, 6, 5, 1, 30));
  tick(l, 40);
  const auto f = *l.pm().furnaces.get_furn(l.col(6), l.row(6));
  EXPECT_EQ(f.fuel, "none");
  EXPECT_EQ(f.fuel_count, 0);
  EXPECT_EQ(f.output_count, 1);
  EXPECT_EQ(f.input_count, 4);
  EXPECT_EQ(f.input_ticks, 5);
}

TEST(Furnaces, TheLitFrontShowsOnlyWhileSmeltingInsideTheWindow) {
  Land l;
  l.pm().furnaces.add_data(furnace(l, 6, 6, 2, 1, 200));
  l.pm().furnaces.add_data(furnace(l, 8, 6, 2, 0, 0));         // no fuel
  l.pm().furnaces.add_data(furnace(l, 10, 6, 2, 1, 200, 64));  // output full
  tick(l, 1);
  EXPECT_TRUE(l.pm().furnaces.overlays().empty());  // far from the view it smelts unseen
  EXPECT_EQ(l.pm().furnaces.get_furn(l.col(6), l.row(6))->input_ticks, 1);
  tick(l, 1, true);
  ASSERT_EQ(l.pm().furnaces.overlays().size(), 1u);
  EXPECT_EQ(l.pm().furnaces.overlays()[0].col, l.col(6));
  l.pm().furnaces.cull_furnaces(-100, -90, -100, -90);
  EXPECT_TRUE(l.pm().furnaces.overlays().empty());
  // The last input done: the input goes and so does the lit front.
  tick(l, 48, true);
  EXPECT_EQ(l.pm().furnaces.get_furn(l.col(6), l.row(6))->input, "none");
  EXPECT_TRUE(l.pm().furnaces.overlays().empty());
}

TEST(Furnaces, RecordsComeBackAfterASaveAndABrokenFurnaceDropsItsSlots) {
  Land l;
  l.pm().furnaces.add_data(furnace(l, 6, 6, 3, 2, 40, 1));
  l.pm().furnaces.add_data(furnace(l, 9, 6, 1, 1, 10));
  tick(l, 7);
  const auto before = *l.pm().furnaces.store().table();
  l.pm().furnaces.save_furn(l.w.core().world_name());
  l.pm().furnaces.clean_metaFurn();
  l.pm().furnaces.init_furnData(l.w.core().world_name());
  EXPECT_EQ(*l.pm().furnaces.store().table(), before);

  // A broken furnace drops its three slots and its record goes.
  l.w.core().drop_furnaceContents(l.col(6), l.row(6));
  EXPECT_FALSE(l.pm().furnaces.get_furn(l.col(6), l.row(6)));
}
