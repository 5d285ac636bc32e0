// The break animation: dig times and drop decisions by the game's own catalogue, and the dig in a
// running world from the first crack to the removal.
#include "game/animated/break_anim.h"

#include <gtest/gtest.h>

#include "../routines/rules_area.h"
#include "game/game_content.h"

namespace zandri {
namespace {

// One row of the dig table: plan_dig gets block, item and mode and must answer with the last two
// fields. The time is for one of ten stages, so stone by hand takes 6 seconds.
struct dig_case {
  const char* block;
  const char* item;
  const char* mode;
  double stage_ms;
  bool drop;
};

class DigTable : public ::testing::TestWithParam<dig_case> {};

// googletest needs a distinct name for each row of a suite, so two rows may not share block, item
// and mode. The first row becomes stone_hand_survival.
std::string case_name(const ::testing::TestParamInfo<dig_case>& info) {
  return std::string(info.param.block) + "_" + info.param.item + "_" + info.param.mode;
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// dig_case; without it a failing row prints as raw bytes.
void PrintTo(const dig_case& c, std::ostream* os) {
  *os << c.block << " / " << c.item << " / " << c.mode;
}

// The game's content on a headless engine, without a world.
struct Content {
  testutil::TempDir dir;
  // Members are built in this order and destroyed in reverse: the engine needs the folder's path,
  // the content needs the engine, and the catalogue needs the content's tables.
  eng::Engine engine{
      eng::EngineOptions{.headless = true, .documents = dir.path, .resources = testutil::resources()}};
  GameContent content{engine};
  block_catalogue cat{content.dt, content.td, content.md};
  Content() { engine.console.set_echo(false); }
};

TEST_P(DigTable, StageTimeAndDropDecision) {
  Content c;
  const dig_case& d = GetParam();
  dig_plan p = plan_dig(c.cat, d.block, d.item, d.mode, "off");
  // The rows are rounded to two decimals, so the plan must round too. They fit hardness x 500
  // without the best class of tool, and hardness x 150 over 1, 3, 5, 7 or 11 for a wood, stone,
  // iron, diamond or gold one: stone by diamond pickaxe is 1.2 x 150 / 7 = 25.71. Shears on web
  // give 0.8 x 300 = 240.
  EXPECT_NEAR(p.stage_ms, d.stage_ms, 1e-9);
  EXPECT_EQ(p.drop, d.drop);
}

// Stone: hardness 1.2, best class pickaxe, drops at every tier but hand and shears. Web: 0.8, shears.
// Dirt: 0.3, shovel. Leaves: 0.1, shears. Bedrock: 100, pickaxe, never drops.
INSTANTIATE_TEST_SUITE_P(
    Survival, DigTable,
    ::testing::Values(dig_case{"stone", "hand", "survival", 600, false},
                      dig_case{"stone", "wood_pickaxe", "survival", 180, true},
                      dig_case{"stone", "stone_pickaxe", "survival", 60, true},
                      dig_case{"stone", "iron_pickaxe", "survival", 36, true},
                      dig_case{"stone", "diamond_pickaxe", "survival", 25.71, true},
                      dig_case{"stone", "gold_pickaxe", "survival", 16.36, true},
                      dig_case{"stone", "wood_shovel", "survival", 600, true},  // not the best class
                      dig_case{"stone", "shears", "survival", 600, false},      // tier 7 flag is 0
                      dig_case{"web", "shears", "survival", 240, true},
                      dig_case{"web", "diamond_pickaxe", "survival", 400, true},
                      dig_case{"dirt", "wood_shovel", "survival", 45, true},
                      dig_case{"dirt", "hand", "survival", 150, true},
                      // Not tools: the tier word "planks" digs at the hand's speed (no endless dig).
                      dig_case{"leaves_oak", "planks_oak", "survival", 50, true},
                      dig_case{"leaves_oak", "stick", "survival", 50, true},
                      dig_case{"leaves_oak", "hand", "survival", 50, true},
                      dig_case{"bedrock", "diamond_pickaxe", "survival", 2142.86, false}),
    case_name);

// Here hardness and tool play no part: the rows expect a flat 0.1 ms and a drop, even for bedrock
// and for stone by hand, which yield nothing in survival.
INSTANTIATE_TEST_SUITE_P(CreativeAndSandbox, DigTable,
                         ::testing::Values(dig_case{"stone", "hand", "creative", 0.1, true},
                                           dig_case{"stone", "diamond_pickaxe", "creative", 0.1, true},
                                           dig_case{"bedrock", "hand", "creative", 0.1, true},
                                           dig_case{"web", "wood_shovel", "sandbox", 0.1, true},
                                           dig_case{"stone", "planks_oak", "sandbox", 0.1, true}),
                         case_name);

TEST(DigPlan, TierWordsAndTheDropEntryTheyRead) {
  EXPECT_EQ(tier_word("stone_pickaxe"), "stone");
  EXPECT_EQ(tier_word("dye_powder_red"), "dye");
  EXPECT_EQ(tier_word("shears"), "shears");
  EXPECT_EQ(tier_word("stick"), "hand");
  Content c;
  // Gold digs faster than diamond but reads drop entry 5; diamond reads entry 6.
  ItemRecord r;
  r.key = "diamond_only";
  r.id = 251;
  r.hardness = 1;
  r.best = "pickaxe";
  // Entries are counted from 1 in tier order, so the single 1 at index 5 is entry 6, the diamond
  // one; gold is tier 5 and finds the 0 at index 4.
  r.drops = std::array<int, 7>{0, 0, 0, 0, 0, 1, 0};
  // The catalogue was built before this record is added, so the plans below also need it to see
  // later additions to the table.
  c.content.dt.data.add(r, eng::Json::object());
  EXPECT_FALSE(plan_dig(c.cat, "diamond_only", "gold_pickaxe", "survival", "off").drop);
  EXPECT_TRUE(plan_dig(c.cat, "diamond_only", "diamond_pickaxe", "survival", "off").drop);
  EXPECT_EQ(plan_dig(c.cat, "diamond_only", "gold_pickaxe", "survival", "off").tier, 5);
  EXPECT_DOUBLE_EQ(plan_dig(c.cat, "stone", "hand", "survival", "on").stage_ms, 0.5);
}

using rulestest::Area;

TEST(BreakAnim, TenStagesThenToolWearCountAndRemoval) {
  Area a;
  a.hold("wood_pickaxe");
  a.set(2, 3, 4, "coal_ore");
  PlayerRecord& rec = *a.core().saved_stats();
  *rec.ore("coal_ore") = OreCounter{0, 5};
  // The map must be created before the next line can index it. With the mined count at 0, the
  // record is ready to count this cell's ore once.
  rec.check_list.emplace();
  (*rec.check_list)[tile_key(a.col(3), a.row(4), 2)] = a.id("coal_ore");
  const break_anim& brk = a.rules().breaking();
  a.rules().destroy(a.col(3), a.row(4), 0, 0, 2);
  ASSERT_TRUE(brk.digging());
  const double stage = brk.dig().stage_ms;
  EXPECT_GT(stage, 100);
  EXPECT_FLOAT_EQ(brk.localGroup()->alpha, 1);
  EXPECT_FLOAT_EQ(brk.localGroup()->x, static_cast<float>(a.centre(3, 4).x));
  EXPECT_FLOAT_EQ(brk.localGroup()->y, static_cast<float>(a.centre(3, 4).y));
  a.frames(static_cast<int>(stage / (1000.0 / 60)) + 1);
  EXPECT_EQ(brk.cnt(), 1);
  EXPECT_FLOAT_EQ(brk.break_tbl()[0]->alpha, 1);
  EXPECT_FLOAT_EQ(brk.break_tbl()[1]->alpha, 0);
  // Dig sounds every 140 ms on the material channel while it runs.
  EXPECT_GE(a.plays_on(sound_channels::material, "stone"), 1);
  // One stage per stage time: each next stage shows within a frame or two of it.
  const int per_stage = static_cast<int>(stage / (1000.0 / 60));
  for (int k = 2; k <= 9; ++k) {
    int n = 0;
    // The cap turns a stuck dig into a failed check instead of an endless loop.
    while (brk.cnt() != k && n < 3 * per_stage) {
      a.frames(1);
      ++n;
    }
    EXPECT_EQ(brk.cnt(), k);
    // Frames are whole, so a stage may come slightly early or late: at 180 ms per_stage would be
    // 10, and 9 to 12 frames pass.
    EXPECT_GE(n, per_stage - 1) << "stage " << k;
    EXPECT_LE(n, per_stage + 2) << "stage " << k;
  }
  EXPECT_EQ(a.name_at(2, 3, 4), "coal_ore");
  // Read while the ninth stage shows and the block still stands, because the end of the tenth
  // removes it and wears the tool.
  const int wear = a.core().grid_core()->get_barPlayer()[0].wear;
  a.frames(static_cast<int>(stage / (1000.0 / 60)) + 2);
  EXPECT_EQ(brk.cnt(), 0);
  EXPECT_FALSE(brk.digging());
  EXPECT_FLOAT_EQ(brk.localGroup()->alpha, 0);
  EXPECT_EQ(a.at(2, 3, 4), 0);
  EXPECT_EQ(a.core().grid_core()->get_barPlayer()[0].wear, wear + 1);  // the tool wore
  EXPECT_EQ((*rec.ore("coal_ore"))->mined, 1);                         // the block was counted
  EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"coal"}));
  // The dig sound stops with the removal.
  const int plays = a.plays_on(sound_channels::material);
  // Half a second is over three times the 140 ms between dig sounds, so a timer left running would
  // be counted.
  a.frames(30);
  EXPECT_EQ(a.plays_on(sound_channels::material), plays);
}

TEST(BreakAnim, CancelKeepsTheStageAndANewDigStartsFromZero) {
  Area a;
  a.core().equipped = "none";  // the bare hand: 600 ms stages on stone
  a.set(2, 2, 2, "stone");
  a.rules().destroy(a.col(2), a.row(2), 0, 0, 2);
  // A 600 ms stage is 36 frames; two more pass the end of the fourth, well before the fifth at
  // 180.
  a.frames(4 * 36 + 2);
  EXPECT_EQ(a.rules().dig_stage(), 4);
  a.rules().cancel_dig();
  EXPECT_EQ(a.rules().dig_stage(), 4);
  EXPECT_FLOAT_EQ(a.rules().breaking().localGroup()->alpha, 0);
  // Ten seconds is more than the 6 a full dig takes here, so one that ran on unseen would have
  // removed the stone.
  a.frames(600);
  EXPECT_EQ(a.name_at(2, 2, 2), "stone");
  a.rules().destroy(a.col(2), a.row(2), 0, 0, 2);
  EXPECT_EQ(a.rules().dig_stage(), 0);
}

TEST(BreakAnim, CreativeDigsEndInTenShortStagesAndStillWear) {
  Area a;
  a.set_mode("creative");
  a.hold("wood_pickaxe");
  a.set(2, 2, 2, "bedrock");  // a block that never drops in survival
  a.rules().destroy(a.col(2), a.row(2), 0, 0, 2);
  EXPECT_NEAR(a.rules().breaking().dig().stage_ms, 0.1, 1e-9);
  a.frames(10);
  EXPECT_EQ(a.at(2, 2, 2), 0);
  EXPECT_EQ(a.core().grid_core()->get_barPlayer()[0].wear, 1);
  EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"bedrock"}));
}

TEST(BreakAnim, DigPoseInSurvivalOnlyAndUnknownIdsAreNotDug) {
  for (const char* type : {"Grasmere", "Flatlands"}) {
    Area a(type);
    a.player_back();
    a.set(2, 2, 2, "stone");
    a.core().equipped = "stone_pickaxe";
    a.rules().destroy(a.col(2), a.row(2), 0, 0, 2);
    const bool survival = a.core().mode() == "survival";
    EXPECT_EQ(a.pose() == "dig", survival) << type;
    // At 60 ms a stage the survival dig takes 600 ms, or 36 frames, so 120 frames see it finished
    // and the pose gone.
    a.frames(120);
    EXPECT_EQ(a.at(2, 2, 2), 0) << type;
    EXPECT_NE(a.pose(), "dig") << type;
  }
  Area a;
  a.core().equipped = "stone_pickaxe";
  // A direct call can pass an id that was never placed in the map. The exact list below allows
  // this one event and no other.
  a.rules().breaking().animate_break(TileRead{999, 1, 1, 2, 10}, 1, 1);
  EXPECT_FALSE(a.rules().breaking().digging());
  EXPECT_EQ(a.services.events, (std::vector<std::string>{"no break id tile=999 tool=stone_pickaxe"}));
}

TEST(BreakAnim, MasksFollowClosedDoorsAndStairs) {
  Area a;
  a.set(2, 1, 1, "planks_oak");
  TileObj* obj = a.object(2, 1, 1);
  ASSERT_TRUE(obj && obj->obj);
  const auto& tbl = a.rules().breaking().break_tbl();
  auto& brk = a.rules().breaking();
  // Taken once, before the flags change on the map's tile object, so apply_mask has to find their
  // current values at each call.
  const TileRead ref = *a.tiles().getTileAt(a.col(1), a.row(1), 2);
  obj->isMask = true;
  brk.apply_mask("door", ref);
  EXPECT_TRUE(tbl[0]->mask());
  obj->isMask = false;  // an open door cracks unmasked
  brk.apply_mask("door", ref);
  for (const auto& img : tbl) EXPECT_FALSE(img->mask());
  // The stair flag alone brings the mask back, with isMask still false and an arbitrary name
  // passed. Each crack image also takes the block's rotation.
  obj->stair_msk = true;
  obj->obj->rotation = 180;
  brk.apply_mask("whatever", ref);
  for (const auto& img : tbl) {
    EXPECT_TRUE(img->mask());
    EXPECT_FLOAT_EQ(img->maskRotation, 180);
  }
}

}  // namespace
}  // namespace zandri
