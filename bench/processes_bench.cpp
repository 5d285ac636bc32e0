// The world processes of a busy world: flowing water and lava, fires, growing crops and smelting
// furnaces at once. The 300 ms tick (fluids and furnaces, with the one-second step of fire, crops and
// trees folded in every third tick) is timed tick by tick and its worst case reported; the frame part
// is the culling of fluid sprites and lit fronts to the view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/side_by_side.h"
#include "engine/engine.h"
#include "game/processes/world_processes.h"
#include "game/visit/visit.h"
#include "libs/tile_engine/engine.h"
#include "save/tile_key.h"

namespace {

using namespace zandri;

struct BusyWorld {
  zbench::RunningWorld run{"Wandermere", "processes", /*free_camera=*/false};
  std::unique_ptr<eng::Engine>& engine = run.engine;
  std::unique_ptr<Visit>& world = run.world;
  int top = 0, left = 0;

  BusyWorld() {
    auto& te = world->tiles();
    left = std::max(1, te.map_width() / 2 - 180);
    top = std::max(2, te.searchVert(left + 180, 12).value_or(60) - 40);
  }
  WorldProcessesModule& pm() { return *world->core().processes(); }
  GameCore& core() { return world->core(); }
  int id(const char* name) { return core().dt()->data.id(name).value_or(0); }
  void put(int layer, int c, int r, int tile) {
    world->tiles().update_t({.layer = layer, .tile = tile, .locX = c, .locY = r});
  }

  // `scale` groups of: 23 sources on floors (about 300 flowing cells), 50 burning wool blocks,
  // 200 crops and 20 smelting furnaces, each group on its own rows.
  void lay_out(int scale) {
    pm().fluids.clean_fluid();
    pm().fluids.store().table()->clear();
    pm().fire.clean_fire();
    pm().crops.store().table()->clear();
    pm().furnaces.clean_metaFurn();
    const int stone = id("stone"), wool = id("wool_colored_red"), farmland = id("farmland");
    for (int g = 0; g < scale; ++g) {
      const int r0 = top + g * 8;
      for (int c = left; c < left + 360; ++c)
        for (int r = r0; r < r0 + 8; ++r)
          for (int layer = 1; layer <= world->tiles().get_layers(); ++layer) put(layer, c, r, 0);
      for (int c = left; c < left + 360; ++c) put(2, c, r0 + 2, stone);
      // Sources 15 cells apart with a stone between their pools.
      for (int s = 0; s < 23; ++s) {
        const int c = left + 7 + s * 15;
        put(2, c + 7, r0 + 1, stone);
        pm().fluids.spawn_fmeta(s % 3 == 0 ? "bucket_lava" : "bucket_water", c, r0 + 1, true,
                                FlowGroup{static_cast<long long>(100 + s)});
      }
      for (int f = 0; f < 50; ++f) {
        const int c = left + f * 7;
        put(2, c, r0 + 5, wool);
        auto p = world->tiles().locToLevelPos(c, r0 + 5);
        pm().fire.create_fire(p->x, p->y, c, r0 + 5, wool, true, 2);
      }
      for (int k = 0; k < 200; ++k) {
        const int c = left + k, r = r0 + 7;
        put(2, c, r + 1, farmland);
        pm().crops.plant_farm("seeds_wheat", c, r);
      }
      for (int k = 0; k < 20; ++k) {
        FurnaceRecord f;
        f.column = left + 220 + k * 3;
        f.row = r0 + 7;
        f.input = "iron_ore";
        f.input_count = 64;
        f.fuel = "coal";
        f.fuel_count = 64;
        f.fuel_ticks_left = 80;
        f.ticks_per_fuel = 80;
        pm().furnaces.add_data(f);
      }
    }
  }
};

BusyWorld& shared() {
  static BusyWorld w;
  return w;
}

// The 300 ms ticks while the fluids flow out from their sources and the rest works.
void BM_WorstTick(benchmark::State& state) {
  auto& w = shared();
  const int scale = static_cast<int>(state.range(0));
  // Each tick of the sequence is timed on its own and averaged over the runs; the worst tick is the
  // costliest of these averages (a single slowest sample mostly measures the machine's other load).
  constexpr int kTicks = 24;
  std::array<double, kTicks> sum{};
  double slowest = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.lay_out(scale);
    state.ResumeTiming();
    for (int t = 0; t < kTicks; ++t) {
      const auto start = std::chrono::steady_clock::now();
      w.pm().fluids.meta_flow();
      w.pm().furnaces.burn_meta(1, 0, 1, 0);
      if (t % 3 == 2) {
        w.pm().trees.grow_trees();
        w.pm().crops.grow_farms();
        w.pm().fire.stoke_fire("clear");
      }
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      sum[static_cast<size_t>(t)] += ms;
      slowest = std::max(slowest, ms);
    }
    ++runs;
  }
  double worst = 0, total = 0;
  for (double v : sum) {
    worst = std::max(worst, v / std::max(runs, 1));
    total += v;
  }
  state.counters["worst_tick_ms"] = worst;
  state.counters["mean_tick_ms"] = total / std::max(runs * kTicks, 1);
  state.counters["slowest_sample_ms"] = slowest;
  state.counters["fluid_cells"] = static_cast<double>(w.pm().fluids.store().table()->size());
}
BENCHMARK(BM_WorstTick)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The frame's share: culling every record and lit front to a view that holds part of them.
void BM_FrameCulling(benchmark::State& state) {
  auto& w = shared();
  w.lay_out(static_cast<int>(state.range(0)));
  for (int t = 0; t < 30; ++t) w.pm().fluids.meta_flow();
  w.pm().furnaces.burn_meta(w.left, w.left + 400, w.top - 2, w.top + 40);
  int shift = 0;
  for (auto _ : state) {
    // The view pans a column a frame, so sprites come and go at its edges.
    const int l = w.left + (shift++ % 60);
    w.pm().fluids.cull_fluids(l, l + 30, w.top - 3, w.top + 40);
    w.pm().furnaces.cull_furnaces(l, l + 30, w.top - 3, w.top + 40);
  }
  state.counters["shown"] = static_cast<double>(w.pm().fluids.shown().size());
}
BENCHMARK(BM_FrameCulling)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
