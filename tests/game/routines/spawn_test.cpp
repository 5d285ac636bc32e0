#include "game/routines/spawn.h"

#include <gtest/gtest.h>

#include "rules_fixture.h"

namespace zandri {
namespace {

PlaceSpec at(const std::string& name, int c, int r, int layer = 2) {
  PlaceSpec p;
  p.name = name;
  p.locX = c;
  p.locY = r;
  p.posX = c * 32.0f - 10;
  p.posY = r * 32.0f - 20;
  p.layer = layer;
  return p;
}

TEST(Spawn, StaticBlockWithItsMarkSoundAndItemUse) {
  fake::rules_world w;
  w.placer.spawn_object(at("stone", 3, 3));
  EXPECT_EQ(w.map.at(3, 3, 2), 1);
  EXPECT_TRUE(w.game.has_bg_mark(3, 3, 2));
  EXPECT_EQ(w.log.lines[0], "play_rndm stone");
  EXPECT_EQ(w.log.count_prefix("sub_bar"), 1);
  EXPECT_TRUE(w.game.rotations.empty());  // unrotated, unmirrored: no row
  // Creative takes nothing; a tree's cells neither, and they make no sound.
  w.game.mode_ = "creative";
  w.placer.spawn_object(at("stone", 4, 3));
  w.game.mode_ = "survival";
  auto tree_cell = at("planks_oak", 5, 3);
  tree_cell.from_tap = false;
  tree_cell.noSound = true;
  w.placer.spawn_object(tree_cell);
  EXPECT_EQ(w.log.count_prefix("sub_bar"), 1);
  EXPECT_EQ(w.log.count_prefix("play_rndm wood"), 0);
  EXPECT_EQ(w.map.at(5, 3, 2), 5);
}

TEST(Spawn, BackWallRules) {
  fake::rules_world w;
  w.placer.spawn_object(at("grass_side", 2, 2, 1));  // no `_bg`
  EXPECT_TRUE(w.log.has("show_msg You may not place this here."));
  EXPECT_EQ(w.map.at(2, 2, 1), 0);
  EXPECT_EQ(w.log.count_prefix("sub_bar"), 0);
  EXPECT_EQ(w.log.count_prefix("play_rndm"), 0);
  w.placer.spawn_object(at("stone", 2, 2, 1));
  EXPECT_EQ(w.map.at(2, 2, 1), 1);
  EXPECT_TRUE(w.game.has_bg_mark(2, 2, 1));  // a back wall the player built is marked as such
}

TEST(Spawn, GrassUnderAPlacedBlockTurnsToDirt) {
  fake::rules_world w;
  w.cat.add("grass_side_snowed", {.id = 92, .type = "static"});
  w.map.set(3, 4, 2, 91);
  w.map.set(5, 4, 2, 92);
  w.placer.spawn_object(at("stone", 3, 3));
  w.placer.spawn_object(at("stone", 5, 3));
  EXPECT_EQ(w.map.at(3, 4, 2), 30);
  EXPECT_EQ(w.map.at(5, 4, 2), 30);
}

TEST(Spawn, StairsRotationAndFlip) {
  fake::rules_world w;
  w.cat.add("stair_planks_oak", {.id = 134, .cls = "stair", .snd = "wood", .type = "static"});
  w.placer.spawn_object(at("stair_planks_oak", 2, 2));
  EXPECT_TRUE(w.map.getTileObj(2, 2, 2)->stair_msk);
  EXPECT_EQ(w.game.rotations.at("2_2_2rt"), (RotationRow{134, 1, 0}));
  w.game.rot = 90;
  w.game.flp = -0.7f;
  w.placer.spawn_object(at("stone", 3, 2));
  EXPECT_EQ(w.game.rotations.at("3_2_2bl"), (RotationRow{1, -1, 90}));
  EXPECT_FLOAT_EQ(w.map.getTileObj(3, 2, 2)->rotation, 90);
  EXPECT_FLOAT_EQ(w.map.getTileObj(3, 2, 2)->xScale, -1);
}

TEST(Spawn, CatalogueLayerWinsForTheTileButNotForTheMarks) {
  fake::rules_world w;
  w.cat.add("fence_oak", {.id = 85, .cls = "fence", .snd = "wood", .type = "static", .lyr = 4});
  w.game.rot = 180;
  w.placer.spawn_object(at("fence_oak", 2, 2, 2));
  EXPECT_EQ(w.map.at(2, 2, 4), 85);
  EXPECT_EQ(w.map.at(2, 2, 2), 0);
  EXPECT_TRUE(w.game.has_bg_mark(2, 2, 2));
  EXPECT_TRUE(w.game.rotations.empty());  // no tile object on the edit layer
}

TEST(Spawn, TorchesFallWithoutABackWallAndLightTnt) {
  fake::rules_world w;
  w.placer.spawn_object(at("torch_on", 2, 2));
  EXPECT_TRUE(w.log.has("spawn_torch torch_on"));
  EXPECT_EQ(w.map.at(2, 2, 2), 0);
  EXPECT_EQ(w.log.count_prefix("sub_bar"), 1);
  w.map.set(3, 2, 1, 1);
  w.placer.spawn_object(at("torch_on", 3, 2));
  EXPECT_EQ(w.map.at(3, 2, 2), 211);
  w.rule.tnt = true;
  w.map.set(4, 2, 1, 1);
  w.placer.spawn_object(at("torch_on", 4, 2));
  EXPECT_EQ(w.map.at(4, 2, 2), 0);
  EXPECT_EQ(w.log.count_prefix("sub_bar"), 3);  // the torch is used up
}

TEST(Spawn, DoorsAndBedsAreTakenOnlyWhenPlaced) {
  fake::rules_world w;
  w.cat.add("door_wood", {.snd = "wood", .type = "static"});
  w.cat.add("bed", {.snd = "cloth", .type = "static"});
  w.rule.door_ok = false;
  w.placer.spawn_object(at("door_wood", 2, 2));
  EXPECT_TRUE(w.log.has("create_door 2 2 wood"));
  EXPECT_EQ(w.log.count_prefix("sub_bar"), 0);
  w.rule.door_ok = true;
  w.placer.spawn_object(at("door_wood", 2, 2));
  EXPECT_EQ(w.log.count_prefix("sub_bar"), 1);
  w.game.bed_ok = false;
  w.placer.spawn_object(at("bed", 5, 5));
  EXPECT_TRUE(w.log.has("check_bedBlock 5 5"));
  EXPECT_EQ(w.log.count_prefix("sub_bar"), 1);
  w.game.bed_ok = true;
  w.placer.spawn_object(at("bed", 5, 5));
  EXPECT_EQ(w.log.count_prefix("sub_bar"), 2);
}

TEST(Spawn, BucketsFallingBlocksAndThrownItems) {
  fake::rules_world w;
  w.cat.add("bucket_water", {.type = "static"});
  w.cat.add("bucket_empty", {.type = "dynamic"});
  w.cat.set_mob_food("sheep", "wheat");
  w.placer.spawn_object(at("bucket_water", 2, 2));
  EXPECT_TRUE(w.log.has("spawn_fluid bucket_water 2 2"));
  EXPECT_EQ(w.log.count_prefix("sub_bar"), 0);
  w.game.fluid_ok = true;
  w.placer.spawn_object(at("bucket_empty", 3, 2));
  EXPECT_TRUE(w.game.dropped.empty());
  w.game.fluid_ok = false;  // not a source: the empty bucket goes on as an item
  w.placer.spawn_object(at("bucket_empty", 3, 2));
  ASSERT_EQ(w.game.dropped.size(), 1u);
  EXPECT_FALSE(w.game.dropped[0].pop);
  EXPECT_TRUE(w.game.dropped[0].collide);
  EXPECT_FLOAT_EQ(*w.game.dropped[0].levelPosX, 86);
  w.placer.spawn_object(at("sand", 4, 2));
  EXPECT_TRUE(w.log.has("spawn_dyn sand 4 2 2"));
  w.placer.spawn_object(at("sheep", 5, 2));  // a spawn egg is thrown
  EXPECT_EQ(w.game.dropped.back().name, "sheep");
  w.placer.spawn_object(at("no_such_item", 6, 2));
  EXPECT_EQ(w.game.dropped.size(), 2u);
}

}  // namespace
}  // namespace zandri
