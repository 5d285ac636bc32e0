// The per-frame listener, the 300 ms and one-second timers and the pause gate.
#include <gtest/gtest.h>

#include <algorithm>

#include "core_rig.h"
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
  CoreRig rig;
  rig.start_world("Order");
  rig.core->drop_item(DropSpec{.name = "dirt", .levelPosX = 10 * 32 - 16, .levelPosY = 20 * 32 - 16});
  ASSERT_EQ(rig.core->rules()->drop_list().drps().size(), 1u);
  const drop_ref loose = rig.core->rules()->drop_list().drps()[0];
  const int age = loose->des_cnt;
  plant(rig, 12);
  const int ticks = second_ticks(rig);
  rig.trace.calls.clear();
  const int digests = rig.core->gui_core()->digest_count();
  const int weather_seconds = rig.env.clear_seconds() + rig.env.bad_seconds();
  rig.core->secondTimer();
  EXPECT_EQ(rig.core->gui_core()->digest_count(), digests + 1) << "a hunger step";
  // One second of the weather.
  EXPECT_EQ(rig.env.clear_seconds() + rig.env.bad_seconds(), weather_seconds + 1);
  EXPECT_EQ(loose->des_cnt, age + 1) << "the loose items age a second";
  EXPECT_EQ(second_ticks(rig), ticks + 1) << "the saplings grow a second";
  const std::vector<std::string> order = {"mobs.random_action", "mobs.listen_player"};
  EXPECT_EQ(rig.trace.calls, order);

  // A dead player gets no hunger steps; a sandbox world has no reactions to the player.
  rig.core->saved_stats()->player_health = 0;
  rig.core->world_d().mode = "sandbox";
  rig.trace.calls.clear();
  const int steps = rig.core->gui_core()->digest_count();
  rig.core->secondTimer();
  EXPECT_EQ(rig.core->gui_core()->digest_count(), steps);
  EXPECT_FALSE(rig.trace.has("mobs.listen_player"));
  EXPECT_TRUE(rig.trace.has("mobs.random_action"));
}

TEST(CoreLoop, CullingWidensTheBoundsAndWaitsForThem) {
  struct Mobs : StandinMobs {
    using StandinMobs::StandinMobs;
    void cull_mobs(int l, int r, int t, int b) override { got = {l, r, t, b}; }
    CellBounds got;
  };
  CoreRig fresh({.mobs = [](World& w) { return std::make_unique<Mobs>(w); }});
  fresh.start_world("Cull");
  auto* mobs = dynamic_cast<Mobs*>(fresh.core->core_mob());
  ASSERT_NE(mobs, nullptr);
  auto b = *fresh.tiles.getCullingBounds();
  EXPECT_EQ(mobs->got, (CellBounds{b.left - 3, b.right + 3, b.top - 3, b.bottom + 3}));

  // Before the first drawn view there are no bounds: nothing is culled.
  fresh.tiles.unload_map("Cull");
  fresh.trace.calls.clear();
  fresh.core->cull_world();
  EXPECT_TRUE(fresh.trace.calls.empty());
}

TEST(CoreLoop, FrameDeltaAndTheFirstFrameAfterAPause) {
  struct Mobs : StandinMobs {
    using StandinMobs::StandinMobs;
    void run_mobs(double dt) override { deltas.push_back(dt); }
    std::vector<double> deltas;
  };
  CoreRig r2({.mobs = [](World& w) { return std::make_unique<Mobs>(w); }});
  r2.start_world("Delta");
  auto* p = dynamic_cast<Mobs*>(r2.core->core_mob());
  ASSERT_NE(p, nullptr);
  ASSERT_FALSE(p->deltas.empty());
  // The first frame after the loop started got the time since the app started.
  EXPECT_GT(p->deltas.front(), 0.5);
  r2.core->game_paused = true;
  r2.run_ms(1000);
  r2.core->game_paused = false;
  p->deltas.clear();
  r2.frame();
  ASSERT_EQ(p->deltas.size(), 1u);
  EXPECT_NEAR(p->deltas[0], 1.0 / 60, 1e-6);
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
