#include "game/animated/break_anim.h"

#include <gtest/gtest.h>

#include "../routines/rules_fixture.h"

namespace zandri {
namespace {

struct dig_case {
  const char* block;
  const char* item;
  const char* mode;
  double stage_ms;
  bool drop;
};

class DigTable : public ::testing::TestWithParam<dig_case> {};

std::string case_name(const ::testing::TestParamInfo<dig_case>& info) {
  return std::string(info.param.block) + "_" + info.param.item + "_" + info.param.mode;
}

void PrintTo(const dig_case& c, std::ostream* os) {
  *os << c.block << " / " << c.item << " / " << c.mode;
}

TEST_P(DigTable, StageTimeAndDropDecision) {
  fake::rules_world w;
  const dig_case& c = GetParam();
  dig_plan p = plan_dig(w.cat, c.block, c.item, c.mode, "off");
  EXPECT_NEAR(p.stage_ms, c.stage_ms, 1e-9) << c.block << " / " << c.item << " / " << c.mode;
  EXPECT_EQ(p.drop, c.drop) << c.block << " / " << c.item << " / " << c.mode;
}

// Stone: hardness 1, best class pickaxe, drops at every tier but hand and shears.
INSTANTIATE_TEST_SUITE_P(
    Survival, DigTable,
    ::testing::Values(dig_case{"stone", "hand", "survival", 500, false},
                      dig_case{"stone", "wood_pickaxe", "survival", 150, true},
                      dig_case{"stone", "stone_pickaxe", "survival", 50, true},
                      dig_case{"stone", "iron_pickaxe", "survival", 30, true},
                      dig_case{"stone", "diamond_pickaxe", "survival", 21.43, true},
                      dig_case{"stone", "gold_pickaxe", "survival", 13.64, true},
                      dig_case{"stone", "wood_shovel", "survival", 500, true},  // not the best class
                      dig_case{"stone", "shears", "survival", 500, false},      // tier 7 flag is 0
                      dig_case{"web", "shears", "survival", 300, true},
                      dig_case{"web", "diamond_pickaxe", "survival", 500, false},
                      dig_case{"dirt", "wood_shovel", "survival", 75, true},
                      dig_case{"dirt", "hand", "survival", 250, true},
                      // Not tools: the tier word "planks" digs at the hand's speed (no endless dig).
                      dig_case{"leaves_oak", "planks_oak", "survival", 150, true},
                      dig_case{"leaves_oak", "stick", "survival", 150, true},
                      dig_case{"leaves_oak", "hand", "survival", 150, true},
                      dig_case{"nodrops", "diamond_pickaxe", "survival", 500, false}),
    case_name);

INSTANTIATE_TEST_SUITE_P(CreativeAndSandbox, DigTable,
                         ::testing::Values(dig_case{"stone", "hand", "creative", 0.1, true},
                                           dig_case{"stone", "diamond_pickaxe", "creative", 0.1, true},
                                           dig_case{"nodrops", "hand", "creative", 0.1, true},
                                           dig_case{"web", "wood_shovel", "sandbox", 0.1, true},
                                           dig_case{"stone", "planks_oak", "sandbox", 0.1, true}),
                         case_name);

TEST(DigPlan, TierWordsAndTheDropEntryTheyRead) {
  EXPECT_EQ(tier_word("stone_pickaxe"), "stone");
  EXPECT_EQ(tier_word("dye_powder_red"), "dye");
  EXPECT_EQ(tier_word("shears"), "shears");
  EXPECT_EQ(tier_word("stick"), "hand");
  fake::rules_world w;
  // Gold digs faster than diamond but reads drop entry 5; diamond reads entry 6.
  w.cat.change("stone", [](fake::props& p) { p.drops = std::vector<int>{0, 0, 0, 0, 0, 1, 0}; });
  EXPECT_FALSE(plan_dig(w.cat, "stone", "gold_pickaxe", "survival", "off").drop);
  EXPECT_TRUE(plan_dig(w.cat, "stone", "diamond_pickaxe", "survival", "off").drop);
  EXPECT_EQ(plan_dig(w.cat, "stone", "gold_pickaxe", "survival", "off").tier, 5);
  EXPECT_DOUBLE_EQ(plan_dig(w.cat, "stone", "hand", "survival", "on").stage_ms, 0.5);
}

TEST(BreakAnim, TenStagesThenToolWearCountAndRemovalInOrder) {
  fake::rules_world w;
  w.game.held = "wood_pickaxe";
  w.map.set(3, 4, 2, 1);
  w.brk.animate_break(*w.map.getTileAt(3, 4, 2), 3, 4);
  EXPECT_TRUE(w.log.has("dig_effects stone stone"));
  EXPECT_TRUE(w.log.has("player_dig"));
  EXPECT_FLOAT_EQ(w.brk.localGroup()->alpha, 1);
  EXPECT_FLOAT_EQ(w.brk.localGroup()->x, 80);
  EXPECT_FLOAT_EQ(w.brk.localGroup()->y, 112);
  w.now = 0;
  w.timers.advance(150);
  EXPECT_EQ(w.brk.cnt(), 1);
  EXPECT_FLOAT_EQ(w.brk.break_tbl()[0]->alpha, 1);
  w.timers.advance(450);
  EXPECT_EQ(w.brk.cnt(), 2);  // one stage per advance at most
  for (int k = 3; k <= 9; ++k) w.timers.advance(150.0 * k + 1);
  EXPECT_EQ(w.brk.cnt(), 9);
  EXPECT_EQ(w.map.at(3, 4, 2), 1);
  w.timers.advance(1501);
  EXPECT_EQ(w.brk.cnt(), 0);
  EXPECT_FLOAT_EQ(w.brk.localGroup()->alpha, 0);
  EXPECT_EQ(w.map.at(3, 4, 2), 0);
  int stop = w.log.at("stop_digSnd"), stand = w.log.at("player_stand"), wear = w.log.at("damage_tool"),
      count = w.log.at("count_block stone 3 4 2 1"), sound = w.log.at("play_rndm stone");
  ASSERT_GE(stop, 0);
  EXPECT_LT(stop, stand);
  EXPECT_LT(stand, wear);
  EXPECT_LT(wear, count);
  EXPECT_LT(count, sound);
  EXPECT_TRUE(w.log.has("drop_item stone"));
}

TEST(BreakAnim, CancelKeepsTheStageAndANewDigStartsFromZero) {
  fake::rules_world w;
  w.game.held = "none";  // the bare hand: 500 ms stages on stone
  w.map.set(2, 2, 2, 1);
  w.brk.animate_break(*w.map.getTileAt(2, 2, 2), 2, 2);
  for (int k = 1; k <= 4; ++k) w.timers.advance(500.0 * k);
  EXPECT_EQ(w.brk.cnt(), 4);
  w.brk.cancel_dig();
  EXPECT_EQ(w.brk.cnt(), 4);
  EXPECT_FLOAT_EQ(w.brk.localGroup()->alpha, 0);
  w.timers.advance(10000);
  EXPECT_EQ(w.map.at(2, 2, 2), 1);
  w.brk.animate_break(*w.map.getTileAt(2, 2, 2), 2, 2);
  EXPECT_EQ(w.brk.cnt(), 0);
  EXPECT_FALSE(w.log.has("damage_tool"));
}

TEST(BreakAnim, CreativeDigsEndInTenShortStagesAndStillWear) {
  fake::rules_world w;
  w.game.mode_ = "creative";
  w.map.set(2, 2, 2, 77);  // a block without a drops list
  w.brk.animate_break(*w.map.getTileAt(2, 2, 2), 2, 2);
  EXPECT_NEAR(w.brk.dig().stage_ms, 0.1, 1e-9);
  w.frames(10);
  EXPECT_EQ(w.map.at(2, 2, 2), 0);
  EXPECT_TRUE(w.log.has("damage_tool"));
  EXPECT_TRUE(w.log.has("drop_item nodrops"));
}

TEST(BreakAnim, SandboxHasNoPlayerPose) {
  fake::rules_world w;
  w.game.mode_ = "sandbox";
  w.map.set(2, 2, 2, 1);
  w.brk.animate_break(*w.map.getTileAt(2, 2, 2), 2, 2);
  w.frames(10);
  EXPECT_EQ(w.map.at(2, 2, 2), 0);
  EXPECT_FALSE(w.log.has("player_dig"));
  EXPECT_FALSE(w.log.has("player_stand"));
  EXPECT_TRUE(w.log.has("damage_tool"));
}

TEST(BreakAnim, UnknownIdIsLoggedAndNotDug) {
  fake::rules_world w;
  w.game.held = "stone_pickaxe";
  w.brk.animate_break(TileRead{999, 1, 1, 2, 10}, 1, 1);
  EXPECT_TRUE(w.log.has("log_evnt no break id tile=999 tool=stone_pickaxe"));
  EXPECT_FALSE(w.brk.digging());
}

TEST(BreakAnim, MasksFollowClosedDoorsAndStairs) {
  fake::rules_world w;
  w.map.set(1, 1, 2, 1);
  w.map.objs[{1, 1, 2}].isMask = true;
  w.brk.apply_mask("door", *w.map.getTileAt(1, 1, 2));
  EXPECT_EQ(w.game.masks[w.brk.break_tbl()[0].get()], "textures/masks/door_mask.png");
  w.map.objs[{1, 1, 2}].isMask = false;  // an open door cracks unmasked
  w.brk.apply_mask("door", *w.map.getTileAt(1, 1, 2));
  EXPECT_TRUE(w.game.masks.empty());
  w.map.objs[{1, 1, 2}].stair_msk = true;
  w.brk.apply_mask("whatever", *w.map.getTileAt(1, 1, 2));
  EXPECT_EQ(w.game.masks.size(), 10u);
  EXPECT_EQ(w.game.masks[w.brk.break_tbl()[9].get()], "textures/masks/stair_mask.png");
}

}  // namespace
}  // namespace zandri
