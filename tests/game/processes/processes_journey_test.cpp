// A sandbox world of the flat type, played as a player would: water and lava poured with taps, a
// crop planted, saved, left and entered again; then a fire lit and a sapling planted, and the world
// left running. The flows, the crop and the furnace come back exactly as they were; the shots show
// the flows, the fire and the grown tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/processes/world_processes.h"
#include "game/world_fixture.h"
#include "libs/tile_engine/engine.h"
#include "picture.h"

using namespace zandri;
using Game = worldtest::World;

namespace {

WorldProcessesModule& pm(Game& w) {
  return *w.core().processes();
}

void tap_with(Game& w, const std::string& item, int col, int row) {
  worldtest::hold(w, item);
  auto p = w.core().tile_e().locToLevelPos(col, row);
  ASSERT_TRUE(p);
  w.core().spawn_destroy(col, row, p->x, p->y);
}

void leave_and_enter(Game& w, const std::string& name) {
  w.core().save_world(true);
  w.frames(120);
  ASSERT_FALSE(w.core().started());
  w.app->world().init_build(name, false, std::nullopt);
  for (int i = 0; i < 60 * 20 && !(w.core().started() && !w.app->world().build().running()); ++i) w.frames(1);
  ASSERT_TRUE(w.core().started());
  w.frames(30);
}

std::filesystem::path shot(Game& w, const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / "zandri-processes-shots";
  std::filesystem::create_directories(dir);
  const auto path = dir / name;
  w.engine().capture(path.string());
  return path;
}

}  // namespace

TEST(ProcessesJourney, FlowsCropsAndFurnacesComeBackAfterASaveAndTheTreeGrows) {
  Game w;
  w.start("Brook", "Flatlands");
  ASSERT_EQ(w.core().mode(), "sandbox");
  auto& te = w.core().tile_e();
  const Cell mid = *te.get_cameraLoc();
  const int c = mid.col, ground = *te.searchVert(c, 1) + 1;  // the first solid row
  const int air = ground - 1;

  tap_with(w, "bucket_water", c - 6, air);
  tap_with(w, "bucket_lava", c - 1, air);
  ASSERT_TRUE(pm(w).fluids.get_fluidData(c - 6, air));
  ASSERT_TRUE(pm(w).fluids.get_fluidData(c - 1, air));
  w.core().update_tile({.layer = 2, .tile = 0, .locX = c + 4, .locY = ground});
  w.core().create_farmLand(c + 4, ground);
  ASSERT_TRUE(pm(w).crops.plant_farm("seeds_wheat", c + 4, air));
  FurnaceRecord f;
  f.column = c + 8;
  f.row = air;
  f.input = "iron_ore";
  f.input_count = 10;
  f.fuel = "coal";
  f.fuel_count = 3;
  f.fuel_ticks_left = 80;
  f.ticks_per_fuel = 80;
  pm(w).furnaces.add_data(f);
  w.frames(60 * 6);
  // Water met lava: the cell between became stone.
  bool stone = false;
  for (int k = c - 6; k <= c; ++k) {
    const std::string n = w.core().dt()->data.name_or_none(te.getTileAt(k, air, 2)->tile);
    stone |= n == "obsidian" || n == "cobblestone";
  }
  EXPECT_TRUE(stone);
  EXPECT_FALSE(pm(w).fluids.shown().empty());
  shot(w, "flows.png");

  const auto fluids = *pm(w).fluids.store().table();
  const auto crops = *pm(w).crops.store().table();
  const auto furnaces = *pm(w).furnaces.store().table();
  leave_and_enter(w, "Brook");
  // The timers ran a little since the last save: compare with what the save wrote.
  EXPECT_EQ(pm(w).fluids.store().table()->size(), fluids.size());
  for (const auto& [k, r] : fluids) {
    const FluidRecord* now = pm(w).fluids.record(r.column, r.row);
    ASSERT_NE(now, nullptr) << k;
    EXPECT_EQ(now->level, r.level) << k;
    EXPECT_EQ(now->group, r.group) << k;
    EXPECT_EQ(now->direction, r.direction) << k;
  }
  EXPECT_EQ(pm(w).crops.store().table()->size(), crops.size());
  ASSERT_TRUE(pm(w).furnaces.get_furn(c + 8, air));
  EXPECT_GE(pm(w).furnaces.get_furn(c + 8, air)->output_count, furnaces.begin()->second.output_count);
  w.frames(30);
  EXPECT_FALSE(pm(w).fluids.shown().empty());

  // A fire on a plank and a sapling on the grass.
  w.core().update_tile(
      {.layer = 2, .tile = w.core().dt()->data.id("planks_oak").value(), .locX = c + 2, .locY = air});
  tap_with(w, "flint_and_steel", c + 2, air - 1);
  EXPECT_FALSE(pm(w).fire.fires().empty());
  ASSERT_TRUE(w.core().plant_sapling("sapling_oak", c + 6, ground));
  w.frames(60 * 2);
  shot(w, "fire.png");
  w.frames(60 * 44);
  EXPECT_FALSE(pm(w).trees.get_tree(c + 6, air));
  EXPECT_EQ(w.core().dt()->data.name_or_none(te.getTileAt(c + 6, air, 1)->tile), "log_oak");
  EXPECT_EQ(w.core().dt()->data.name_or_none(te.getTileAt(c + 4, air, 2)->tile).rfind("wheat_stage_", 0), 0u);
  shot(w, "tree.png");
}

TEST(ProcessesJourney, FluidsAndFurnacesRunBehindThePauseWhileCropsFireAndSaplingsWait) {
  Game w;
  w.start("Still", "Flatlands");
  auto& te = w.core().tile_e();
  const Cell mid = *te.get_cameraLoc();
  const int c = mid.col, ground = *te.searchVert(c, 1) + 1, air = ground - 1;
  w.core().update_tile({.layer = 2, .tile = 0, .locX = c + 4, .locY = ground});
  w.core().create_farmLand(c + 4, ground);
  ASSERT_TRUE(pm(w).crops.plant_farm("seeds_wheat", c + 4, air));
  ASSERT_TRUE(w.core().plant_sapling("sapling_oak", c + 6, ground));
  w.core().spawn_fire(te.locToLevelPos(c, air - 3)->x, te.locToLevelPos(c, air - 3)->y);
  FurnaceRecord f;
  f.column = c + 8;
  f.row = air;
  f.input = "iron_ore";
  f.input_count = 10;
  f.fuel = "coal";
  f.fuel_count = 3;
  f.fuel_ticks_left = 80;
  f.ticks_per_fuel = 80;
  pm(w).furnaces.add_data(f);

  w.core().game_paused = true;
  w.frames(2);
  tap_with(w, "bucket_water", c - 6, air);
  w.frames(60 * 40);
  EXPECT_NE(pm(w).fluids.record(c - 6 + 6, air), nullptr);  // flowed its six cells
  EXPECT_GT(pm(w).furnaces.get_furn(c + 8, air)->output_count, 0);
  EXPECT_EQ(w.core().dt()->data.name_or_none(te.getTileAt(c + 4, air, 2)->tile), "wheat_stage_0");
  EXPECT_TRUE(pm(w).trees.get_tree(c + 6, air));
  EXPECT_EQ(pm(w).fire.fires().size(), 1u);

  w.core().game_paused = false;
  w.frames(60 * 45);
  EXPECT_EQ(w.core().dt()->data.name_or_none(te.getTileAt(c + 4, air, 2)->tile), "wheat_stage_1");
  EXPECT_FALSE(pm(w).trees.get_tree(c + 6, air));
  EXPECT_TRUE(pm(w).fire.fires().empty());
}
