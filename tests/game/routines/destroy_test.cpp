#include "game/routines/destroy.h"

#include <gtest/gtest.h>

#include "rules_fixture.h"

namespace zandri {
namespace {

TileWriteSpec removal(int c, int r, int layer) {
  TileWriteSpec w;
  w.tile = 0;
  w.locX = c;
  w.locY = r;
  w.layer = layer;
  return w;
}

TEST(Destroy, NaturalBlockSideEffectsInOrder) {
  fake::rules_world w;
  w.map.set(4, 5, 2, 1);
  w.cat.add("wood_chest", {.id = 54, .snd = "wood"});
  w.destroy.destroy_final(removal(4, 5, 2), "stone", true, false);
  const auto& L = w.log;
  int snd = L.at("play_rndm stone"), fog = L.at("destroy_fogArea 4 5"), clear = L.at("update_t 4 5 2 0"),
      copy = L.at("update_t 4 5 1 1"), mark = L.at("remove_bg_mark 4 5 2"), drop = L.at("drop_item stone");
  ASSERT_GE(snd, 0);
  EXPECT_LT(snd, fog);
  EXPECT_LT(fog, clear);
  EXPECT_LT(clear, copy);
  EXPECT_LT(copy, mark);
  EXPECT_LT(mark, drop);
  EXPECT_EQ(w.map.at(4, 5, 2), 0);
  EXPECT_EQ(w.map.at(4, 5, 1), 1);  // the back-wall copy
  EXPECT_EQ(w.lib.emitters(), 1u);  // its crumbs
  ASSERT_EQ(w.game.dropped.size(), 1u);
  EXPECT_TRUE(w.game.dropped[0].pop);
  EXPECT_FLOAT_EQ(*w.game.dropped[0].levelPosX, 112);
  EXPECT_FLOAT_EQ(*w.game.dropped[0].levelPosY, 144);
  EXPECT_EQ(w.drops.drps().size(), 1u);
}

TEST(Destroy, PlacedBlockLeavesNoCopyAndLosesItsMarks) {
  fake::rules_world w;
  w.map.set(4, 5, 2, 1);
  w.game.bg_marks.insert({4, 5, 2});
  w.game.rotations["4_5_2bl"] = {1, -1, 90};
  w.game.rotations["4_5_2rt"] = {1, 1, 0};
  w.destroy.destroy_final(removal(4, 5, 2), "stone", true, false);
  EXPECT_EQ(w.map.at(4, 5, 1), 0);
  EXPECT_TRUE(w.game.bg_marks.empty());
  EXPECT_TRUE(w.game.rotations.empty());
}

TEST(Destroy, BackWallCopyRules) {
  fake::rules_world w;
  w.cat.change("grass_side", [](fake::props& p) { p.bgBlock.reset(); });
  // Grass without a back wall above copies itself; with one it leaves dirt.
  w.map.set(2, 5, 2, 91);
  w.destroy.destroy_final(removal(2, 5, 2), "grass_side", false, false);
  EXPECT_EQ(w.map.at(2, 5, 1), 91);
  w.map.set(3, 5, 2, 91);
  w.map.set(3, 4, 1, 5);
  w.destroy.destroy_final(removal(3, 5, 2), "grass_side", false, false);
  EXPECT_EQ(w.map.at(3, 5, 1), 30);
  // Leaves are on the no-back-wall list.
  w.map.set(6, 5, 2, 124);
  w.destroy.destroy_final(removal(6, 5, 2), "leaves_oak", false, false);
  EXPECT_EQ(w.map.at(6, 5, 1), 0);
  // A block removed from layer 1 leaves no copy; a removal flagged no_bgBlock neither.
  w.map.set(7, 5, 1, 1);
  w.destroy.destroy_final(removal(7, 5, 1), "stone", false, false);
  EXPECT_EQ(w.map.at(7, 5, 1), 0);
  w.map.set(8, 5, 2, 1);
  auto r = removal(8, 5, 2);
  r.no_bgBlock = true;
  w.destroy.destroy_final(r, "stone", false, false);
  EXPECT_EQ(w.map.at(8, 5, 1), 0);
}

TEST(Destroy, CopyOverADifferentBackWallDropsThatWallFirst) {
  fake::rules_world w;
  w.map.set(4, 5, 2, 1);
  w.map.set(4, 5, 1, 5);  // planks the player built behind natural stone
  w.game.bg_marks.insert({4, 5, 1});
  w.destroy.destroy_final(removal(4, 5, 2), "stone", false, false);
  EXPECT_EQ(w.map.at(4, 5, 1), 1);
  ASSERT_EQ(w.game.dropped.size(), 1u);
  EXPECT_EQ(w.game.dropped[0].name, "planks_oak");
  EXPECT_FALSE(w.game.bg_marks.count({4, 5, 1}));
  // The world's own back wall is replaced without a drop: digging never yields two blocks.
  w.game.dropped.clear();
  w.map.set(6, 5, 2, 1);
  w.map.set(6, 5, 1, 5);
  w.destroy.destroy_final(removal(6, 5, 2), "stone", false, false);
  EXPECT_EQ(w.map.at(6, 5, 1), 1);
  EXPECT_TRUE(w.game.dropped.empty());
  // The same copy already there: nothing drops.
  w.game.dropped.clear();
  w.map.set(5, 5, 2, 1);
  w.map.set(5, 5, 1, 1);
  w.destroy.destroy_final(removal(5, 5, 2), "stone", false, false);
  EXPECT_TRUE(w.game.dropped.empty());
}

TEST(Destroy, BedGoesThroughTheBedRemovalOnly) {
  fake::rules_world w;
  w.cat.add("bed_head_side", {.id = 3, .snd = "wood"});
  w.map.set(4, 5, 2, 3);
  w.destroy.destroy_final(removal(4, 5, 2), "bed_head_side", true, false);
  EXPECT_EQ(w.log.lines, (std::vector<std::string>{"play_rndm wood", "break_bed 4 5 bed_head_side"}));
  EXPECT_EQ(w.lib.emitters(), 0u);
}

TEST(Destroy, WhatStoodAboveAndBehindFollows) {
  fake::rules_world w;
  // A plant on top goes without a drop; its own removal runs in turn.
  w.map.set(3, 6, 2, 1);
  w.map.set(3, 5, 2, 40);
  w.destroy.destroy_final(removal(3, 6, 2), "stone", true, false);
  EXPECT_EQ(w.map.at(3, 5, 2), 0);
  EXPECT_EQ(w.game.dropped.size(), 1u);  // the stone only
  // Sand on top falls with what is stacked on it.
  w.map.set(5, 6, 2, 1);
  w.map.set(5, 5, 2, 12);
  w.destroy.destroy_final(removal(5, 6, 2), "stone", false, false);
  EXPECT_TRUE(w.log.has("iterate_dyn 5 5 sand 2"));
  // A torch whose back wall goes falls; a torch above with a wall stays, one without falls.
  w.map.set(7, 6, 1, 1);
  w.map.set(7, 6, 2, 211);
  w.destroy.destroy_final(removal(7, 6, 1), "stone", false, false);
  EXPECT_TRUE(w.log.has("switch_dynamic torch_on 7 6"));
  w.map.set(8, 6, 2, 1);
  w.map.set(8, 5, 2, 211);
  w.map.set(8, 5, 1, 1);
  w.destroy.destroy_final(removal(8, 6, 2), "stone", false, false);
  EXPECT_FALSE(w.log.has("switch_dynamic torch_on 8 5"));
  w.map.set(9, 6, 2, 1);
  w.map.set(9, 5, 2, 211);
  w.destroy.destroy_final(removal(9, 6, 2), "stone", false, false);
  EXPECT_TRUE(w.log.has("switch_dynamic torch_on 9 5"));
  // A log above a removed back wall fells the trunk; a sapling above is killed.
  w.rule.tree = true;
  w.map.set(2, 6, 1, 1);
  w.map.set(2, 5, 1, 131);
  w.destroy.destroy_final(removal(2, 6, 1), "stone", false, false);
  EXPECT_TRUE(w.log.has("kill_tree 2 5"));
  EXPECT_TRUE(w.log.has("destroy_tree 2 5"));
}

TEST(Destroy, SilentRemovalStillEmptiesContainersAndCallsTheBlockRules) {
  fake::rules_world w;
  w.cat.add("wood_chest", {.id = 54, .snd = "wood"});
  w.cat.add("furnace_front_off", {.id = 61, .snd = "stone"});
  w.cat.add("door_wood_lower", {.id = 64, .cls = "door", .snd = "wood"});
  w.cat.add("fence_oak", {.id = 85, .cls = "fence", .snd = "wood"});
  w.cat.add("wheat_stage_3", {.id = 140, .cls = "vegitation", .snd = "ground", .stage = "growing"});
  w.cat.add("melon_side", {.id = 103, .snd = "wood"});
  w.cat.add("tall_top", {.id = 175, .snd = "ground", .db = "top"});
  for (auto [name, id] : std::vector<std::pair<std::string, int>>{{"wood_chest", 54},
                                                                  {"furnace_front_off", 61},
                                                                  {"door_wood_lower", 64},
                                                                  {"fence_oak", 85},
                                                                  {"wheat_stage_3", 140},
                                                                  {"melon_side", 103},
                                                                  {"tall_top", 175},
                                                                  {"torch_on", 211}}) {
    w.map.set(5, 5, 2, id);
    auto r = removal(5, 5, 2);
    r.no_bgBlock = true;
    w.destroy.destroy_final(r, name, false, true);
  }
  EXPECT_EQ(w.log.count_prefix("play_rndm"), 0);
  EXPECT_TRUE(w.game.dropped.empty());
  for (const char* line :
       {"drop_chestContents 5 5", "drop_furnaceContents 5 5", "destroy_door door_wood_lower 5 5",
        "check_fenceDestroy 5 5 4 fence_oak", "remove_crop 5 5", "check_melons melon_side 5 5",
        "update_t 5 6 1 0", "remove_particleTbl 5 5"}) {
    EXPECT_TRUE(w.log.has(line)) << line;
  }
}

TEST(Destroy, StairCellDropsAStairItem) {
  fake::rules_world w;
  w.map.set(4, 5, 2, 5);
  w.map.objs[{4, 5, 2}].stair_msk = true;
  w.destroy.destroy_final(removal(4, 5, 2), "planks_oak", true, false);
  ASSERT_EQ(w.game.dropped.size(), 1u);
  EXPECT_TRUE(w.game.dropped[0].stair_msk);
  ASSERT_EQ(w.drops.drps().size(), 1u);
  EXPECT_TRUE(w.drops.drps()[0]->stair_msk);
}

TEST(Destroy, StartOfABreak) {
  fake::rules_world w;
  w.game.held = "stone_pickaxe";
  // Plants and torches go at once, with their drop, without a dig.
  w.map.set(2, 2, 2, 40);
  w.destroy.destroy(2, 2);
  EXPECT_EQ(w.map.at(2, 2, 2), 0);
  EXPECT_TRUE(w.log.has("drop_item tall_grass"));
  EXPECT_FALSE(w.brk.digging());
  EXPECT_FALSE(w.log.has("damage_tool"));
  // An empty edit layer digs the topmost filled layer.
  w.map.set(3, 3, 1, 1);
  w.destroy.destroy(3, 3, 0, 0, 2);
  EXPECT_TRUE(w.brk.digging());
  EXPECT_EQ(w.brk.dig().tgt_lyr, 1);
  // The bare hand puts out a fire instead.
  w.brk.cancel_dig();
  w.rule.fire = true;
  w.game.held = "hand";
  w.map.set(4, 4, 2, 1);
  w.destroy.destroy(4, 4);
  EXPECT_TRUE(w.log.has("destroy_fire 4 4"));
  EXPECT_FALSE(w.brk.digging());
  // A cell without a tile is not broken.
  w.destroy.destroy(9, 9);
  EXPECT_FALSE(w.brk.digging());
}

}  // namespace
}  // namespace zandri
