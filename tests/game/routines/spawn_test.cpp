// Placing in a running world: an item becomes a block with its marks, a fluid, a door, a bed, a
// falling block, a torch or a thrown item, and leaves the hot bar only when that happened.
#include <gtest/gtest.h>

#include "rules_area.h"

namespace {

using rulestest::Area;
using rulestest::n;
using namespace zandri;

TEST(Spawn, StaticBlockWithItsMarkSoundAndItemUse) {
  Area a;
  a.hold("stone", 3);
  a.place(a.place_at("stone", 3, 3));
  EXPECT_EQ(a.name_at(2, 3, 3), "stone");
  EXPECT_TRUE(a.marked(2, 3, 3));
  EXPECT_EQ(a.plays_on(sound_channels::material, "stone"), 1);
  EXPECT_EQ(a.in_bar("stone"), 2);
  EXPECT_FALSE(a.rotation_row(2, 3, 3, "bl"));  // unrotated, unmirrored: no row
  // Creative takes nothing; a tree's cells neither, and they make no sound.
  a.set_mode("creative");
  a.place(a.place_at("stone", 4, 3));
  a.set_mode("survival");
  auto tree_cell = a.place_at("planks_oak", 5, 3);
  tree_cell.from_tap = false;
  tree_cell.noSound = true;
  a.place(tree_cell);
  EXPECT_EQ(a.in_bar("stone"), 2);
  EXPECT_EQ(a.plays_on(sound_channels::material, "wood"), 0);
  EXPECT_EQ(a.name_at(2, 5, 3), "planks_oak");
}

TEST(Spawn, BackWallRules) {
  Area a;
  a.hold("door_wood_lower", 2);
  a.frames(100);  // the slot's own name shows and fades first: messages are not queued
  a.place(a.place_at("door_wood_lower", 2, 2, 1));  // a block without a back-wall form
  a.frames(10);
  EXPECT_EQ(a.core().gui_core()->info_text(), "You may not place this here.");
  EXPECT_EQ(a.at(1, 2, 2), 0);
  EXPECT_EQ(a.in_bar("door_wood_lower"), 2);
  EXPECT_EQ(a.plays_on(sound_channels::material), 0);
  a.place(a.place_at("stone", 2, 2, 1));
  EXPECT_EQ(a.name_at(1, 2, 2), "stone");
  EXPECT_TRUE(a.marked(1, 2, 2));  // a back wall the player built is marked as such
}

TEST(Spawn, GrassUnderAPlacedBlockTurnsToDirt) {
  Area a;
  a.set(2, 3, 4, "grass_side");
  a.set(2, 5, 4, "grass_side_snowed");
  a.place(a.place_at("stone", 3, 3));
  a.place(a.place_at("stone", 5, 3));
  EXPECT_EQ(a.name_at(2, 3, 4), "dirt");
  EXPECT_EQ(a.name_at(2, 5, 4), "dirt");
}

TEST(Spawn, StairsRotationAndFlip) {
  Area a;
  a.place(a.place_at("stair_planks_oak", 2, 2));
  TileObj* stair = a.object(2, 2, 2);
  ASSERT_TRUE(stair && stair->obj);
  EXPECT_TRUE(stair->stair_msk);
  EXPECT_TRUE(stair->obj->mask());
  EXPECT_EQ(a.rotation_row(2, 2, 2, "rt"), (RotateValue{RotationRow{a.id("stair_planks_oak"), 1, 0}}));
  a.core().rotation = 90;
  a.core().flip = -0.7;
  a.place(a.place_at("stone", 3, 2));
  EXPECT_EQ(a.rotation_row(2, 3, 2, "bl"), (RotateValue{RotationRow{a.id("stone"), -1, 90}}));
  TileObj* turned = a.object(2, 3, 2);
  ASSERT_TRUE(turned && turned->obj);
  EXPECT_FLOAT_EQ(turned->obj->rotation, 90);
  EXPECT_FLOAT_EQ(turned->obj->xScale, -1);
}

TEST(Spawn, CatalogueLayerWinsForTheTileButNotForTheMarks) {
  Area a;
  a.core().rotation = 180;
  a.place(a.place_at("fence_oak", 2, 2, 2));
  EXPECT_EQ(a.name_at(4, 2, 2), "fence_oak");
  EXPECT_EQ(a.at(2, 2, 2), 0);
  EXPECT_TRUE(a.marked(2, 2, 2));
  EXPECT_FALSE(a.rotation_row(2, 2, 2, "bl"));  // no tile object on the edit layer
}

TEST(Spawn, TorchesFallWithoutABackWallAndLightTnt) {
  Area a;
  a.hold("torch_on", 5);
  // Without a back wall it falls from the tapped point, and leaves the hot bar.
  a.place(a.place_at("torch_on", 2, 2));
  EXPECT_EQ(a.at(2, 2, 2), 0);
  EXPECT_EQ(a.rules().torches().falling().size(), 1u);
  EXPECT_EQ(a.in_bar("torch_on"), 4);
  a.set(1, 3, 2, "stone");
  a.place(a.place_at("torch_on", 3, 2));
  EXPECT_EQ(a.name_at(2, 3, 2), "torch_on");
  EXPECT_EQ(a.in_bar("torch_on"), 3);
  // Beside TNT it lights the TNT instead of standing, and is used up.
  a.set(2, 5, 2, "tnt_side");
  a.set(1, 4, 2, "stone");
  a.place(a.place_at("torch_on", 4, 2));
  EXPECT_EQ(a.at(2, 4, 2), 0);
  EXPECT_EQ(a.in_bar("torch_on"), 2);
  EXPECT_GT(a.rules().tnt().pending(), 0u);
}

TEST(Spawn, DoorsBedsAndFallingBlocksAreTakenOnlyWhenPlaced) {
  Area a;
  a.set(2, 2, 1, "stone");  // no room for the upper part
  a.hold("door_wood", 2);
  a.place(a.place_at("door_wood", 2, 2));
  EXPECT_EQ(a.at(2, 2, 2), 0);
  EXPECT_EQ(a.in_bar("door_wood"), 2);

  a.hold("bed", 1);
  a.place(a.place_at("bed", 2, 2));  // nothing under either half
  EXPECT_EQ(a.at(2, 2, 2), 0);
  EXPECT_EQ(a.in_bar("bed"), 1);

  // A falling block leaves the hot bar when it starts to fall; one without an image does not.
  ItemRecord ghost;
  ghost.key = "ghost_sand";
  ghost.id = 251;
  ghost.type = "dynamic_block";
  ghost.stk = 64;
  a.add_block(ghost);
  a.hold("ghost_sand", 2);
  a.place(a.place_at("ghost_sand", 2, 2));
  EXPECT_EQ(a.in_bar("ghost_sand"), 2);
  EXPECT_TRUE(a.rules().falling().blocks().empty());
  a.hold("sand", 2);
  a.place(a.place_at("sand", 2, 2));
  EXPECT_EQ(a.in_bar("sand"), 1);
  ASSERT_EQ(a.rules().falling().blocks().size(), 1u);
  EXPECT_TRUE(a.rules().falling().blocks()[0]->placed);
}

TEST(Spawn, BucketsAndThrownItems) {
  Area a;
  a.hold("bucket_water");
  a.place(a.place_at("bucket_water", 2, 2));
  const auto poured = a.procs().fluids.get_fluidData(a.col(2), a.row(2));
  ASSERT_TRUE(poured);
  EXPECT_EQ(poured->name, "water_still");
  EXPECT_TRUE(poured->source);
  EXPECT_EQ(a.in_bar("bucket_water"), 0);  // the water was poured: the bucket is empty
  EXPECT_TRUE(a.drops().empty());
  // An empty bucket on a source fills; elsewhere it goes on as a thrown item.
  ASSERT_TRUE(a.procs().fluids.spawn_fmeta("bucket_water", a.col(3), a.row(2), true, FlowGroup{3LL}));
  a.hold("bucket_empty");
  a.place(a.place_at("bucket_empty", 3, 2));
  EXPECT_FALSE(a.procs().fluids.get_fluidData(a.col(3), a.row(2)));
  EXPECT_TRUE(a.drops().empty());
  a.place(a.place_at("bucket_empty", 3, 2));
  ASSERT_EQ(a.drops().size(), 1u);
  EXPECT_EQ(a.drops()[0]->name, "bucket_empty");
  EXPECT_TRUE(a.drops()[0]->collide);
  EXPECT_FALSE(a.drops()[0]->vx.has_value());  // thrown, not popped
  EXPECT_FLOAT_EQ(a.drops()[0]->px(), static_cast<float>(a.centre(3, 2).x));
  a.place(a.place_at("sheep", 5, 2));  // a spawn egg is thrown
  EXPECT_EQ(a.drops().back()->name, "sheep");
  a.place(a.place_at("no_such_item", 6, 2));
  EXPECT_EQ(a.drops().size(), 2u);
}

}  // namespace
