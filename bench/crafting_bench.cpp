// The crafting table in a running Grasmere world: the time to open the inventory screen straight on
// the crafting table's longest list (the blocks, 73 tiles with their pictures and texts) and close it
// again, with the hot bar and backpack full of ingredients so that most tiles are green. Goal: under
// two frames at 60 fps (33 ms).
#include <benchmark/benchmark.h>

#include <map>

#include "bench/side_by_side.h"
#include "game/game_core.h"
#include "game/interface/gui/screens.h"
#include "game/interface/interface_modules.h"

namespace {

using namespace zandri;

struct CraftWorld {
  zbench::RunningWorld run{"Grasmere", "crafting", /*free_camera=*/false};

  CraftWorld() {
    GameCore& core = run.world->core();
    core_grid& grids = *core.grid_core();
    grids.bar().clear_bar();
    grids.backpack().clear_player();
    // The ingredients most recipes need, a full stack of each, as many as the slots hold.
    std::map<std::string, int> uses;
    for (const auto& [result, r] : core.world().content.recipes.recs)
      for (const auto& [id, need] : r.ingredients) ++uses[id];
    std::vector<std::pair<int, std::string>> order;
    for (const auto& [id, n] : uses) order.emplace_back(-n, id);
    std::sort(order.begin(), order.end());
    int slot = 0;
    for (const auto& [n, id] : order) {
      if (slot >= 39) break;
      ++slot;
      if (slot <= 9)
        grids.bar().spawn_item(id, slot, 64, 0, std::nullopt);
      else
        grids.backpack().spawn_item(id, slot - 9, 64, 0, std::nullopt);
    }
  }
  inventory_screens& screens() { return run.world->core().interface()->screens; }
};

CraftWorld& shared() {
  static CraftWorld w;
  return w;
}

void BM_OpenCraftingTable(benchmark::State& state) {
  auto& w = shared();
  World& world = w.run.world->core().world();
  int green = 0, tiles = 0;
  for (auto _ : state) {
    open_inventory(world, std::string("complex"));
    tiles = static_cast<int>(w.screens().craft.tiles().size());
    green = 0;
    for (const auto& t : w.screens().craft.tiles()) green += t.available ? 1 : 0;
    w.screens().inventory.kill_group();
  }
  state.counters["tiles"] = tiles;
  state.counters["green"] = green;
  state.counters["budget_ms"] = 2000.0 / 60;
}
BENCHMARK(BM_OpenCraftingTable)->Unit(benchmark::kMillisecond);

// The tiles of the open list built again, as after every craft.
void BM_RebuildAfterCraft(benchmark::State& state) {
  auto& w = shared();
  open_inventory(w.run.world->core().world(), std::string("complex"));
  for (auto _ : state) w.screens().craft.remote_update(std::string("blocks"));
  w.screens().inventory.kill_group();
}
BENCHMARK(BM_RebuildAfterCraft)->Unit(benchmark::kMillisecond);

}  // namespace
