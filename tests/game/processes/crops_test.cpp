// Crops planted on farmland of a real world, growing stage by stage; stems, fruit, tilling, bone meal.
#include <gtest/gtest.h>

#include "processes_world.h"
#include "save/tile_key.h"

using namespace processtest;

namespace {

// Rows count downward, so kGround - 1 is the cell resting on the soil, where every crop here
// stands. set, name and tile take cells of the test area, while the crop calls take world cells,
// hence l.col and l.row around their arguments.
constexpr int kGround = 10;

void farmland(Land& l, int c) {
  l.set(2, c, kGround, "farmland");
}

}  // namespace

TEST(Crops, ASeedShowsItsStagesAt0_31_62And93Seconds) {
  Land l;
  farmland(l, 6);
  ASSERT_TRUE(l.pm().crops.plant_farm("seeds_wheat", l.col(6), l.row(kGround - 1)));
  EXPECT_EQ(l.name(2, 6, kGround - 1), "wheat_stage_0");
  // Planting also marks the cell in the background data, under a key that carries layer 2; the
  // crop store's own key has no layer.
  EXPECT_TRUE(l.w.core().bg_data().check_bg(tile_key(l.col(6), l.row(kGround - 1), 2)));
  const std::pair<int, const char*> stages[] = {
      {30, "wheat_stage_0"}, {31, "wheat_stage_1"}, {62, "wheat_stage_2"}, {93, "wheat_stage_3"}};
  int t = 0;
  for (auto [at, stage] : stages) {
    // The table holds times since planting, but seconds() advances by a difference: 30, then 1, 31
    // and 31. The first two rows pin the change to the 31st second.
    l.seconds(at - t);
    t = at;
    EXPECT_EQ(l.name(2, 6, kGround - 1), stage) << at;
  }
}

TEST(Crops, TheRecordEndsWithTheLastStageAndComesBackAfterASave) {
  Land l;
  farmland(l, 6);
  farmland(l, 8);
  // A four-stage crop, one stage before its last.
  l.set(2, 6, kGround - 1, "carrots_stage_2");
  // The record is added by hand to start the carrot at a late stage, so it has to name the same
  // stage as the tile set above.
  l.pm().crops.store().add_value(tile_key(l.col(6), l.row(kGround - 1)),
                                 CropRecord{l.col(6), l.row(kGround - 1), "carrots_stage_2", 1, 0});
  ASSERT_TRUE(l.pm().crops.plant_farm("seeds_wheat", l.col(8), l.row(kGround - 1)));
  l.seconds(20);
  // A copy, not a reference: init_grow refills the live table, which would otherwise be compared
  // with itself.
  const auto before = *l.pm().crops.store().table();
  l.pm().crops.save_farm(l.w.core().world_name());
  l.pm().crops.init_grow(l.w.core().world_name());
  EXPECT_EQ(*l.pm().crops.store().table(), before);
  // 20 + 11 makes the 31 seconds of one stage, so the carrot advances only if the time grown
  // before the save was kept.
  l.seconds(11);
  EXPECT_EQ(l.name(2, 6, kGround - 1), "carrots_stage_3");
  EXPECT_FALSE(l.pm().crops.store().table()->count(tile_key(l.col(6), l.row(kGround - 1))));
  EXPECT_TRUE(l.pm().crops.store().table()->count(tile_key(l.col(8), l.row(kGround - 1))));
}

TEST(Crops, ASeedNeverPlantsIntoAnOccupiedCell) {
  Land l;
  farmland(l, 6);
  l.set(2, 6, kGround - 1, "torch_on");
  EXPECT_FALSE(l.pm().crops.plant_farm("seeds_wheat", l.col(6), l.row(kGround - 1)));
  EXPECT_TRUE(l.pm().crops.store().table()->empty());
  // Longer than one 31-second stage, so a crop wrongly recorded here would have had time to
  // replace the torch.
  l.seconds(40);
  EXPECT_EQ(l.name(2, 6, kGround - 1), "torch_on");
}

TEST(Crops, AStemGrowsItsFruitAtItsLeftAndTheBrokenFruitTurnsOnlyItsStemBack) {
  Land l;
  farmland(l, 8);
  l.set(2, 7, kGround, "dirt");
  ASSERT_TRUE(l.pm().crops.plant_farm("seeds_melon", l.col(8), l.row(kGround - 1)));
  // The left cell taken: the stem stays and tries again 31 seconds later.
  l.set(2, 7, kGround - 1, "stone");
  l.seconds(31);
  EXPECT_EQ(l.name(2, 8, kGround - 1), "melon_stem_disconnected");
  l.set(2, 7, kGround - 1, 0);
  l.seconds(31);
  EXPECT_EQ(l.name(2, 8, kGround - 1), "melon_stem_connected");
  EXPECT_EQ(l.name(2, 7, kGround - 1), "melon_side");
  EXPECT_TRUE(l.pm().crops.store().table()->empty());

  l.set(2, 7, kGround - 1, 0);
  // Called with the fruit's cell, not the stem's, once that cell is empty; the stem is looked for
  // one column to the right.
  l.pm().crops.check_melons("melon_side", l.col(7), l.row(kGround - 1));
  EXPECT_EQ(l.name(2, 8, kGround - 1), "melon_stem_disconnected");
  // The fruit's return shows that the stem is growing again, although its record had ended with
  // the first fruit.
  l.seconds(31);
  EXPECT_EQ(l.name(2, 7, kGround - 1), "melon_side");

  // Beside a fruit with no stem at its right, nothing changes.
  l.set(2, 12, kGround - 1, "wood_chest");
  // Column 12 is right of the checked cell 11. Both layers are filled so that a change to either
  // would show.
  l.set(1, 12, kGround - 1, "planks_oak");
  l.pm().crops.check_melons("melon_side", l.col(11), l.row(kGround - 1));
  EXPECT_EQ(l.name(2, 12, kGround - 1), "wood_chest");
  EXPECT_EQ(l.name(1, 12, kGround - 1), "planks_oak");
}

TEST(Crops, TillingNeedsAFreeCellAboveAndBoneMealPlantsOnGrass) {
  Land l;
  l.set(2, 6, kGround, "grass_side");
  l.set(2, 8, kGround, "grass_side");
  l.set(2, 8, kGround - 1, "stone");
  l.w.core().create_farmLand(l.col(6), l.row(kGround));
  l.w.core().create_farmLand(l.col(8), l.row(kGround));
  EXPECT_EQ(l.name(2, 6, kGround), "farmland");
  EXPECT_EQ(l.name(2, 8, kGround), "grass_side");

  for (int c = 12; c <= 14; ++c) l.set(2, c, kGround, "grass_side");
  // Column 15 has no ground, and column 14 was already planted by the first call, so only column
  // 16 can reveal a spread from 15.
  l.set(2, 16, kGround, "stone");
  l.pm().crops.grow_grass(l.col(13), l.row(kGround - 1));
  for (int c = 12; c <= 14; ++c) EXPECT_NE(l.tile(1, c, kGround - 1), 0) << c;
  l.pm().crops.grow_grass(l.col(15), l.row(kGround - 1));  // over air: only its own cell
  EXPECT_NE(l.tile(1, 15, kGround - 1), 0);
  EXPECT_EQ(l.tile(1, 16, kGround - 1), 0);
}

TEST(Crops, ADamagedRowIsDroppedWithAConsoleLineAndTheRestLoads) {
  Land l;
  const std::string world = l.w.core().world_name();
  const auto file = l.w.engine().files.doc("worlds/" + world + "/block_data/fm_block.json");
  // One whole row, one cut short with text for a number, and one that is no array. It must be
  // written before init_grow, which reads it.
  ASSERT_TRUE(eng::Files::write(file, R"({"5_9":[5,9,"wheat_stage_2",1,4],"6_9":[6,"nine"],"7_9":"x"})"));
  l.pm().crops.init_grow(world);
  const auto& t = *l.pm().crops.store().table();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t.at("5_9"), (CropRecord{5, 9, "wheat_stage_2", 1, 4}));
  EXPECT_TRUE(l.w.log->contains("fm_block.json"));
}
