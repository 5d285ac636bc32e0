// The mobs of a running Wandermere world: the cost of one frame of the mob list (probes, animation,
// walking, bars) and of drawing the frame they stand in, with 20, 100 and 400 live mobs on the
// surface in view. The world is paused, so only the mob list moves.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/side_by_side.h"
#include "engine/engine.h"
#include "game/mobs/mob_core.h"
#include "game/visit/visit.h"

namespace {

using namespace zandri;

struct MobWorld {
  zbench::RunningWorld run{"Wandermere", "mobs", /*free_camera=*/false};
  std::unique_ptr<eng::Engine>& engine = run.engine;
  std::unique_ptr<Visit>& world = run.world;
  int col = 0, surface = 0;

  MobWorld() {
    auto& te = world->tiles();
    col = te.map_width() / 2;
    surface = te.searchVert(col, 12).value_or(60);
    te.moveCameraTo(col, surface);
    for (int i = 0; i < 10; ++i) engine->step();
    world->core().game_paused = true;
    for (int i = 0; i < 3; ++i) engine->step();
  }
  MobCore& mobs() { return *dynamic_cast<MobCore*>(world->core().core_mob()); }

  // `n` mobs of the animal and monster kinds, spread over the surface around the view's centre.
  void populate(int n) {
    mobs().clean_mobs();
    auto& te = world->tiles();
    const char* kinds[] = {"cow", "pig", "sheep", "chicken", "zombie", "skeleton", "spider", "wolf"};
    for (int i = 0; i < n; ++i) {
      const int c = col - 7 + i % 15;
      const int top = te.searchVert(c, 12).value_or(surface);
      const auto at = te.locToLevelPos(c, top - 1);
      MobSpec s;
      s.name = kinds[i % 8];
      s.px = at->x + (i / 15) % 3 * 6;
      s.py = at->y + 16;
      s.walk = true;
      s.sd = i % 2 ? "left" : "right";
      mobs().spawn_mob(s, true);
    }
    for (int i = 0; i < 60; ++i) mobs().run_mobs(1.0 / 60);
  }
};

MobWorld& shared() {
  static MobWorld w;
  return w;
}

void BM_MobUpdate(benchmark::State& state) {
  auto& w = shared();
  w.populate(static_cast<int>(state.range(0)));
  for (auto _ : state) w.mobs().run_mobs(1.0 / 60);
  state.counters["mobs"] = static_cast<double>(w.mobs().mobs().size());
}
BENCHMARK(BM_MobUpdate)->Arg(20)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_MobFrameDraw(benchmark::State& state) {
  auto& w = shared();
  w.populate(static_cast<int>(state.range(0)));
  for (auto _ : state) w.engine->render();
  state.counters["mobs"] = static_cast<double>(w.mobs().mobs().size());
}
BENCHMARK(BM_MobFrameDraw)->Arg(0)->Arg(20)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// The update against the draw in the same iterations, so that the machine's load weighs on both
// alike: `ratio` is the update's cost over the draw's (at most a quarter with 20 mobs), and
// `update_us_per_mob` stays about the same from 20 to 400 mobs when the update grows linearly.
void BM_MobUpdateVsDraw(benchmark::State& state) {
  auto& w = shared();
  const int n = static_cast<int>(state.range(0));
  w.populate(n);
  zbench::SideBySide sides;
  for (auto _ : state) {
    sides.a([&] { w.mobs().run_mobs(1.0 / 60); });
    sides.b([&] { w.engine->render(); });
  }
  sides.report(state, "update", "draw");
  state.counters["update_us_per_mob"] = state.counters["update_us"] / n;
  state.counters["mobs"] = static_cast<double>(w.mobs().mobs().size());
}
BENCHMARK(BM_MobUpdateVsDraw)
    ->Arg(20)
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(zbench::add_spread);

}  // namespace
