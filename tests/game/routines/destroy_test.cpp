// Removing a block in a running world: what the map, the back-wall marks, the rotation rows, the
// drops, the sounds and the other world modules see.
#include <gtest/gtest.h>

#include "rules_area.h"

namespace {

using rulestest::Area;
using namespace zandri;

TEST(Destroy, NaturalBlockLeavesItsCopyItsCrumbsItsSoundAndItsDrop) {
  Area a;
  const int last = a.layers();
  a.set(2, 4, 5, "stone");
  a.set(last, 3, 5, GameCore::kFog);  // fog beside the cell lifts
  a.set(last, 4, 4, GameCore::kFog);
  const std::size_t particles = a.rules().particle_lib().live_particles();
  a.remove(2, 4, 5, "stone");
  EXPECT_EQ(a.at(2, 4, 5), 0);
  EXPECT_EQ(a.name_at(1, 4, 5), "stone");  // the back-wall copy
  EXPECT_EQ(a.at(last, 3, 5), 0);
  EXPECT_EQ(a.at(last, 4, 4), 0);
  EXPECT_EQ(a.plays_on(sound_channels::material, "stone"), 1);
  a.frames(1);
  EXPECT_GT(a.rules().particle_lib().live_particles(), particles);  // its crumbs
  ASSERT_EQ(a.drops().size(), 1u);
  EXPECT_EQ(a.drops()[0]->name, "cobblestone");          // by the catalogue's drop row
  EXPECT_NEAR(a.drops()[0]->px(), a.centre(4, 5).x, 2);  // from the cell's centre
  EXPECT_FALSE(a.drops()[0]->onGround);                  // it pops out of the cell
}

TEST(Destroy, PlacedBlockLeavesNoCopyAndLosesItsMarks) {
  Area a;
  a.set(2, 4, 5, "stone");
  a.mark(2, 4, 5, a.id("stone"));
  a.core().rt_data().add_value(tile_key(a.col(4), a.row(5), 2, "bl"), RotationRow{203, -1, 90});
  a.core().rt_data().add_value(tile_key(a.col(4), a.row(5), 2, "rt"), RotationRow{203, 1, 0});
  a.remove(2, 4, 5, "stone");
  EXPECT_EQ(a.at(1, 4, 5), 0);
  EXPECT_FALSE(a.marked(2, 4, 5));
  EXPECT_FALSE(a.rotation_row(2, 4, 5, "bl"));
  EXPECT_FALSE(a.rotation_row(2, 4, 5, "rt"));
}

TEST(Destroy, BackWallCopyRules) {
  Area a;
  // Grass leaves dirt behind it: by its drop row without a back wall above, by the rule with one.
  a.set(2, 2, 5, "grass_side");
  a.remove(2, 2, 5, "grass_side", false);
  EXPECT_EQ(a.name_at(1, 2, 5), "grass_side");
  a.set(2, 3, 5, "grass_side");
  a.set(1, 3, 4, "planks_oak");
  a.remove(2, 3, 5, "grass_side", false);
  EXPECT_EQ(a.name_at(1, 3, 5), "dirt");
  // Leaves are on the no-back-wall list; torches name none.
  a.set(2, 6, 5, "leaves_oak");
  a.remove(2, 6, 5, "leaves_oak", false);
  EXPECT_EQ(a.at(1, 6, 5), 0);
  // A block removed from layer 1 leaves no copy; a removal flagged no_bgBlock neither.
  a.set(1, 7, 5, "stone");
  a.remove(1, 7, 5, "stone", false);
  EXPECT_EQ(a.at(1, 7, 5), 0);
  a.set(2, 8, 5, "stone");
  a.remove(2, 8, 5, "stone", false, false, true);
  EXPECT_EQ(a.at(1, 8, 5), 0);
}

TEST(Destroy, CopyOverADifferentBackWallDropsThatWallFirst) {
  Area a;
  a.set(2, 4, 5, "stone");
  a.set(1, 4, 5, "planks_oak");  // planks the player built behind natural stone
  a.mark(1, 4, 5, a.id("planks_oak"));
  a.remove(2, 4, 5, "stone", false);
  EXPECT_EQ(a.name_at(1, 4, 5), "stone");
  EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"planks_oak"}));
  EXPECT_FALSE(a.marked(1, 4, 5));
  // The world's own back wall is replaced without a drop: digging never yields two blocks.
  a.rules().clean_drops();
  a.set(2, 6, 5, "stone");
  a.set(1, 6, 5, "planks_oak");
  a.remove(2, 6, 5, "stone", false);
  EXPECT_EQ(a.name_at(1, 6, 5), "stone");
  // The same copy already there: nothing drops.
  a.set(2, 5, 5, "stone");
  a.set(1, 5, 5, "stone");
  a.mark(1, 5, 5, a.id("stone"));
  a.remove(2, 5, 5, "stone", false);
  EXPECT_TRUE(a.drops().empty());
}

TEST(Destroy, BedGoesThroughTheBedRemovalOnly) {
  Area a;
  a.set(2, 4, 5, "bed_head_side");
  a.set(2, 3, 5, "bed_feet_side");
  a.remove(2, 4, 5, "bed_head_side");
  EXPECT_FALSE(a.mobs().get_mob(a.centre(4, 5).x, a.centre(4, 5).y)) << "nothing of the bed reaches the mobs";
  EXPECT_EQ(a.plays_on(sound_channels::material, "cloth"), 1);
  // The beds' module takes both halves and drops one bed; no back wall is left.
  EXPECT_EQ(a.at(2, 4, 5), 0);
  EXPECT_EQ(a.at(2, 3, 5), 0);
  EXPECT_EQ(a.at(1, 4, 5), 0);
  EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"bed"}));
}

TEST(Destroy, WhatStoodAboveAndBehindFollows) {
  Area a;
  using rulestest::n;
  // A plant on top goes without a drop; its own removal runs in turn.
  a.set(2, 3, 6, "stone");
  a.set(2, 3, 5, "flower_rose");
  a.remove(2, 3, 6, "stone");
  EXPECT_EQ(a.at(2, 3, 5), 0);
  EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"cobblestone"}));
  // Sand on top falls with what is stacked on it.
  a.set(2, 5, 6, "stone");
  a.set(2, 5, 5, "sand");
  a.remove(2, 5, 6, "stone", false);
  EXPECT_EQ(a.at(2, 5, 5), 0);
  ASSERT_EQ(a.rules().falling().blocks().size(), 1u);
  EXPECT_EQ(a.rules().falling().blocks()[0]->name, "sand");
  // A torch whose back wall goes falls; a torch above with a wall stays, one without falls.
  a.set(1, 7, 6, "stone");
  a.set(2, 7, 6, "torch_on");
  a.remove(1, 7, 6, "stone", false);
  EXPECT_EQ(a.at(2, 7, 6), 0);
  EXPECT_EQ(a.rules().torches().falling().size(), 1u);
  a.set(2, 8, 6, "stone");
  a.set(2, 8, 5, "torch_on");
  a.set(1, 8, 5, "stone");
  a.remove(2, 8, 6, "stone", false);
  EXPECT_EQ(a.name_at(2, 8, 5), "torch_on");
  a.set(2, 9, 6, "stone");
  a.set(2, 9, 5, "torch_on");
  a.remove(2, 9, 6, "stone", false);
  EXPECT_EQ(a.at(2, 9, 5), 0);
  EXPECT_EQ(a.rules().torches().falling().size(), 2u);
  // A log above a removed back wall fells the trunk a moment later.
  a.set(1, 2, 6, "stone");
  a.set(1, 2, 5, "log_oak");
  a.remove(1, 2, 6, "stone", false);
  EXPECT_EQ(a.name_at(1, 2, 5), "log_oak");
  a.frames(10);
  EXPECT_EQ(a.at(1, 2, 5), 0);
}

TEST(Destroy, SilentRemovalStillEmptiesContainersAndCallsTheBlockModules) {
  Area a;
  using rulestest::n;
  ItemRecord top;
  top.key = "tall_top";
  top.id = 250;
  top.snd = "ground";
  top.db = "top";
  a.add_block(top);
  a.core().chst_save().add_value(tile_key(a.col(5), a.row(5), 2),
                                 std::vector<SlotRow>{SlotRow{.item = "apple", .slot = 1, .count = 3}});
  a.procs().furnaces.add_data(FurnaceRecord{.column = a.col(5),
                                            .row = a.row(5),
                                            .input = "iron_ore",
                                            .input_count = 2,
                                            .fuel = "coal",
                                            .fuel_count = 1});
  a.set(1, 5, 6, "dirt");
  a.rules().add_particleTable(a.col(5), a.row(5), a.id("torch_on"));
  for (const char* name : {"wood_chest", "furnace_front_off", "door_wood_lower", "fence_oak", "wheat_stage_3",
                           "melon_side", "tall_top", "torch_on"}) {
    a.set(2, 5, 5, name);
    a.remove(2, 5, 5, name, false, true, true);
    EXPECT_EQ(a.at(2, 5, 5), 0) << name;
  }
  EXPECT_EQ(a.plays_on(sound_channels::material), 0);
  // The chest's and the furnace's contents fall into the world; nothing else drops.
  std::vector<std::string> names = a.drop_names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"apple", "coal", "iron_ore"}));
  EXPECT_FALSE(a.core().chst_save().check_ch(tile_key(a.col(5), a.row(5), 2)));
  EXPECT_EQ(a.at(1, 5, 6), 0);  // the lower half of a two-cell block
  EXPECT_FALSE(a.procs().furnaces.get_furn(a.col(5), a.row(5))) << "the furnace's record goes with it";
  EXPECT_TRUE(a.rules().torches().entries().empty());  // the torch's particle entry went with it
}

TEST(Destroy, StairCellDropsAStairItem) {
  Area a;
  a.set(2, 4, 5, "planks_oak");
  TileObj* obj = a.object(2, 4, 5);
  ASSERT_TRUE(obj);
  obj->stair_msk = true;
  a.remove(2, 4, 5, "planks_oak");
  ASSERT_EQ(a.drops().size(), 1u);
  EXPECT_TRUE(a.drops()[0]->stair_msk);
  ASSERT_TRUE(a.drops()[0]->img);
  EXPECT_TRUE(a.drops()[0]->img->mask());  // drawn as a stair
}

TEST(Destroy, StartOfABreak) {
  Area a;
  a.hold("stone_pickaxe");
  // Plants and torches go at once, with their drop, without a dig.
  a.set(2, 2, 2, "flower_rose");
  a.rules().destroy(a.col(2), a.row(2), 0, 0, 2);
  EXPECT_EQ(a.at(2, 2, 2), 0);
  EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"flower_rose"}));
  EXPECT_FALSE(a.rules().breaking().digging());
  // An empty edit layer digs the topmost filled layer.
  a.set(1, 3, 3, "stone");
  a.rules().destroy(a.col(3), a.row(3), 0, 0, 2);
  EXPECT_TRUE(a.rules().breaking().digging());
  EXPECT_EQ(a.rules().breaking().dig().tgt_lyr, 1);
  // The bare hand puts out a fire instead.
  a.rules().cancel_dig();
  a.core().equipped = "hand";
  a.set(2, 4, 4, "stone");
  a.procs().fire.create_fire(a.centre(4, 4).x, a.centre(4, 4).y);
  ASSERT_TRUE(a.procs().fire.get_fire(a.col(4), a.row(4)));
  a.rules().destroy(a.col(4), a.row(4), 0, 0, 2);
  EXPECT_FALSE(a.procs().fire.get_fire(a.col(4), a.row(4)));
  EXPECT_FALSE(a.rules().breaking().digging());
  EXPECT_EQ(a.at(2, 4, 4), a.id("stone"));
  // A cell without a tile is not broken.
  a.rules().destroy(a.col(9), a.row(7), 0, 0, 2);
  EXPECT_FALSE(a.rules().breaking().digging());
}

}  // namespace
