// The per-frame listener, the 300 ms and one-second timers and the pause gate.
#include <gtest/gtest.h>

#include <algorithm>

#include "core_rig.h"
#include "game/player/player.h"
#include "game/processes/world_processes.h"
#include "game/routines/block_rules.h"

using namespace coretest;

namespace {
// A sapling planted on a stone floor at the column: it counts the world's second ticks.
void plant(CoreRig& rig, int col) {
  for (int r = 16; r <= 19; ++r) rig.put(col, r, 2, 0);
  rig.put(col, 20, 2, 203);
  ASSERT_TRUE(rig.core->processes()->trees.plant_tree("sapling_oak", col, 20));
}
// The growth count of the calf put away (rows of the mobs far out of view), or -1.
double calf_growth(CoreRig& rig) {
  for (const StoredMob& m : *rig.mobs().put_away())
    if (m.name == "cow" && m.age == "baby") return m.gcnt.value_or(0);
  return -1;
}
int second_ticks(CoreRig& rig) {
  const auto& saplings = rig.core->processes()->trees.saplings();
  EXPECT_EQ(saplings.size(), 1u);
  return saplings.empty() ? -1 : saplings[0].tenths * 11 + saplings[0].count;
}
}  // namespace

TEST(CoreLoop, PauseGateCancelsAndRecreatesTheSecondTimer) {
  CoreRig rig;
  rig.start_world("Gate");
  ASSERT_TRUE(rig.core->second_timer_exists());

  rig.core->game_paused = true;
  rig.frame();
  EXPECT_FALSE(rig.core->second_timer_exists());
  EXPECT_FALSE(rig.core->physicsActive);

  // While paused: no second ticks, the sun holds its step, the 300 ms timer runs on (a water
  // source flows down into the empty cell below it).
  plant(rig, 12);
  for (int r = 17; r <= 19; ++r) rig.put(10, r, 2, 0);
  rig.put(10, 20, 2, 203);
  WorldProcessesModule& procs = *rig.core->processes();
  ASSERT_TRUE(procs.fluids.spawn_fmeta("bucket_water", 10, 18, true, FlowGroup{1LL}));
  const int seconds = second_ticks(rig);
  const int sun = rig.env.solar().step();
  rig.run_ms(13000);
  EXPECT_EQ(second_ticks(rig), seconds);
  EXPECT_EQ(rig.env.solar().step(), sun);
  EXPECT_TRUE(procs.fluids.record(10, 19)) << "the water flowed while paused";

  rig.core->game_paused = false;
  rig.frame();
  EXPECT_TRUE(rig.core->second_timer_exists());
  EXPECT_TRUE(rig.core->physicsActive);
  // The interval starts again at the resume: the next second tick comes a full second later.
  rig.run_ms(980);
  EXPECT_EQ(second_ticks(rig), seconds);
  rig.run_ms(40);
  EXPECT_EQ(second_ticks(rig), seconds + 1);
  // The sun moves on again.
  rig.run_ms(13000);
  EXPECT_NE(rig.env.solar().step(), sun);
}

TEST(CoreLoop, SecondTickOrderAndItsModeRules) {
  CoreRig rig({.player = [](GameCore& c) {
    return std::make_unique<Player>(c.world(), c.ctx().engine, c.tile_e());
  }});
  rig.start_world("Order");
  // A cross cow beside the player, who holds its food: it takes no idle steps of its own. A calf
  // put away far off grows with the mobs' seconds.
  const PlayerRecord* ps = rig.core->saved_stats();
  Mob* cow = rig.spawn("cow", ps->playerX + 100, ps->playerY);
  ASSERT_NE(cow, nullptr);
  cow->mood = "hostile";
  rig.core->equipped = cow->food;
  rig.mobs().store().add_mob(StoredMob{.name = "cow", .px = 9000, .py = 900, .age = "baby", .gcnt = 1});
  rig.core->drop_item(DropSpec{.name = "dirt", .levelPosX = 10 * 32 - 16, .levelPosY = 20 * 32 - 16});
  ASSERT_EQ(rig.core->rules()->drop_list().drps().size(), 1u);
  const drop_ref loose = rig.core->rules()->drop_list().drps()[0];
  const int age = loose->des_cnt;
  plant(rig, 12);
  const int ticks = second_ticks(rig);
  const int digests = rig.core->gui_core()->digest_count();
  const int weather_seconds = rig.env.clear_seconds() + rig.env.bad_seconds();
  rig.core->secondTimer();
  EXPECT_EQ(rig.core->gui_core()->digest_count(), digests + 1) << "a hunger step";
  // One second of the weather.
  EXPECT_EQ(rig.env.clear_seconds() + rig.env.bad_seconds(), weather_seconds + 1);
  EXPECT_EQ(loose->des_cnt, age + 1) << "the loose items age a second";
  EXPECT_EQ(second_ticks(rig), ticks + 1) << "the saplings grow a second";
  EXPECT_EQ(calf_growth(rig), 2) << "a second of the mobs";
  EXPECT_EQ(cow->dir, "left") << "the cow turns to its food";
  EXPECT_EQ(cow->animation, "walk");

  // A dead player gets no hunger steps; a sandbox world has no reactions to the player.
  rig.core->saved_stats()->player_health = 0;
  rig.core->world_d().mode = "sandbox";
  cow->dir = "none";
  cow->animation = "stand";
  const int steps = rig.core->gui_core()->digest_count();
  rig.core->secondTimer();
  EXPECT_EQ(rig.core->gui_core()->digest_count(), steps);
  EXPECT_EQ(calf_growth(rig), 3);
  EXPECT_EQ(cow->animation, "stand") << "no reaction to the player";
}

TEST(CoreLoop, CullingWidensTheBoundsAndWaitsForThem) {
  CoreRig rig;
  rig.start_world("Cull");
  const auto b = *rig.tiles.getCullingBounds();
  const int mid_col = (b.left + b.right) / 2, mid_row = (b.top + b.bottom) / 2;
  // Cows put away two and three cells out of view on each side: the culling bounds reach three
  // cells further than the view and take in only what lies strictly inside them.
  struct Out {
    const char* side;
    Cell near, far;
  };
  const Out outs[] = {{"left", {b.left - 2, mid_row}, {b.left - 3, mid_row}},
                      {"right", {b.right + 2, mid_row}, {b.right + 3, mid_row}},
                      {"top", {mid_col, b.top - 2}, {mid_col, b.top - 3}},
                      {"bottom", {mid_col, b.bottom + 2}, {mid_col, b.bottom + 3}}};
  std::vector<StoredMob>& away = *rig.mobs().put_away();
  away.clear();
  const size_t live = rig.mobs().mobs().size();
  for (const Out& o : outs)
    for (Cell c : {o.near, o.far}) {
      const MapPoint at = cell_centre(c);
      away.push_back(StoredMob{.name = "cow", .px = at.x, .py = at.y});
    }
  const auto put_away_at = [&away](Cell c) {
    const MapPoint at = cell_centre(c);
    return std::any_of(away.begin(), away.end(),
                       [&](const StoredMob& m) { return m.px == at.x && m.py == at.y; });
  };
  for (size_t i = 0; i < 2 * std::size(outs); ++i) rig.core->cull_world();  // one comes back per cull
  for (const Out& o : outs) {
    SCOPED_TRACE(o.side);
    EXPECT_FALSE(put_away_at(o.near)) << "brought back";
    EXPECT_TRUE(put_away_at(o.far));
  }
  EXPECT_EQ(rig.mobs().mobs().size(), live + std::size(outs));

  // Before the first drawn view there are no bounds: nothing is culled.
  rig.tiles.unload_map("Cull");
  const MapPoint inside = cell_centre(Cell{mid_col, mid_row});
  away.push_back(StoredMob{.name = "cow", .px = inside.x, .py = inside.y});
  rig.core->cull_world();
  EXPECT_TRUE(put_away_at(Cell{mid_col, mid_row}));
}

// A mob in the middle of a climb rises by its rate for the frame's time: with a rate of one pixel a
// second it rises by the frame's delta.
TEST(CoreLoop, FrameDeltaAndTheFirstFrameAfterAPause) {
  CoreRig rig;
  rig.build->init_build("Delta", false, "Grasmere");
  for (int i = 0; i < 100000 && !rig.core->core_mob() && rig.build->running(); ++i) rig.frame();
  ASSERT_NE(rig.core->core_mob(), nullptr);
  ASSERT_FALSE(rig.core->run_active());
  Mob* m = rig.spawn("cow", 40 * 32, 3 * 32);
  ASSERT_NE(m, nullptr);
  m->step_left = 1e9;
  m->step_rate = 0.001;  // px per ms
  const int id = m->id;
  double y = m->y;
  for (int i = 0; i < 100000 && !rig.core->run_active(); ++i) {
    y = m->y;
    rig.frame();
  }
  // The first frame after the loop started got the time since the app started.
  EXPECT_GT(y - m->y, 0.5);
  for (int i = 0; i < 100000 && rig.build->running(); ++i) rig.frame();
  ASSERT_EQ(rig.mobs().find(id), m);
  rig.core->game_paused = true;
  rig.run_ms(1000);
  rig.core->game_paused = false;
  y = m->y;
  rig.frame();
  EXPECT_NEAR(y - m->y, 1.0 / 60, 1e-6);
}

TEST(CoreLoop, DigEffectKeepsOneTimer) {
  CoreRig rig;
  rig.start_world("Dig");
  rig.sound.load_sounds();
  const size_t plays = rig.plays();
  // Each effect is a sound and a burst of the block's crumbs on the particle layer.
  eng::Group* crumbs = rig.tiles.layer_group(rig.core->rules()->block_effects().particle_layer());
  ASSERT_TRUE(crumbs);
  const std::size_t bursts = crumbs->numChildren();
  rig.core->dig_effects("stone", 10, 10, "stone");
  rig.run_ms(70);
  EXPECT_EQ(crumbs->numChildren(), bursts);
  rig.core->dig_effects("stone", 10, 10, "stone");
  rig.run_ms(300);
  // 140 ms after the second call, then every 140 ms: two effects in 300 ms, none from the first.
  EXPECT_EQ(rig.plays() - plays, 2u);
  EXPECT_GT(crumbs->numChildren(), bursts);
  rig.core->stop_digSnd();
  rig.run_ms(500);
  EXPECT_EQ(rig.plays() - plays, 2u);
  rig.core->dig_effects(std::nullopt, 0, 0, "stone");
  rig.run_ms(500);
  EXPECT_EQ(rig.plays() - plays, 2u);
}
