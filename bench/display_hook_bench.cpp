// The block display hook, which the running world keeps on: each drawn tile passes it (the spawn
// roll, torches, fence joins, the snow check, frames, turns, door masks and map fluids). Two cases:
// a jump of the view at the widest zoom, where every cell in view is drawn anew in one frame, and a
// walk at the usual zoom, where each frame draws the one column that scrolls into view. The render
// window is timed with the hook and without it in the same run; the worst frame with the hook is
// reported beside the means. Goal: no frame over 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/side_by_side.h"
#include "game/routines/block_rules.h"
#include "libs/tile_engine/engine.h"

namespace {

using namespace zandri;

void BM_DisplayHookViewJump(benchmark::State& state) {
  zbench::RunningWorld run{"Wandermere", "display-hook"};
  if (!run.running()) {
    state.SkipWithError("the world did not start");
    return;
  }
  TileEngine& te = run.te();
  layer_update& hook = run.world->core().rules()->display_hook();
  run.place(zbench::kWidestZoom, 6);
  // A busy surface: a fence row, doors and turned blocks in view at every place.
  const int width = te.map_width();
  const int surface = te.searchVert(width / 2, 12).value_or(60);
  auto* dt = run.world->core().dt();
  const int fence = dt->data.id("fence_oak").value_or(0);
  for (int c = 40; c < width - 40; c += 3)
    te.update_t({.layer = 4, .tile = fence, .locX = c, .locY = surface - 1});

  zbench::SideBySide sides;
  double worst = 0;
  int col = 120;
  auto jump = [&] {
    col += 90;
    if (col > width - 120) col = 120;
    te.moveCameraTo({col, surface + 6, std::nullopt});
  };
  for (auto _ : state) {
    hook.start();  // a second start keeps the one listener
    jump();
    double took = 0;
    sides.a([&] { took = zbench::seconds([&] { te.render_tiles(); }); });
    worst = std::max(worst, took);
    hook.stop();
    jump();
    sides.b([&] { te.render_tiles(); });
  }
  hook.start();
  sides.report(state, "with_hook", "without_hook");
  state.counters["worst_with_hook_ms"] = worst * 1e3;
}
BENCHMARK(BM_DisplayHookViewJump)->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_DisplayHookWalk(benchmark::State& state) {
  zbench::RunningWorld run{"Wandermere", "display-hook-walk"};
  if (!run.running()) {
    state.SkipWithError("the world did not start");
    return;
  }
  TileEngine& te = run.te();
  layer_update& hook = run.world->core().rules()->display_hook();
  run.place(zbench::kDefaultZoom, 4);
  const int width = te.map_width();
  const int row = te.get_cameraLoc().value_or(Cell{width / 2, 60}).row;
  zbench::SideBySide sides;
  double worst = 0;
  int col = 120, step = 1;
  // One column further each frame, back and forth along the map.
  auto walk = [&] {
    if (col + step > width - 120 || col + step < 120) step = -step;
    col += step;
    te.moveCameraTo({col, row, std::nullopt});
  };
  for (auto _ : state) {
    hook.start();  // a second start keeps the one listener
    walk();
    double took = 0;
    sides.a([&] { took = zbench::seconds([&] { te.render_tiles(); }); });
    worst = std::max(worst, took);
    hook.stop();
    walk();
    sides.b([&] { te.render_tiles(); });
  }
  hook.start();
  sides.report(state, "with_hook", "without_hook");
  state.counters["worst_with_hook_ms"] = worst * 1e3;
}
BENCHMARK(BM_DisplayHookWalk)->Iterations(600)->Unit(benchmark::kMillisecond);

// A change of zoom at the surface, sky in view, back and forth between the usual zoom and the widest: the
// frames after each change, the update and the draw, with the worst of them and the worst of the
// first frame reported. The renderer makes its scaled copies of what the view shows over these
// frames. Goal: no frame over 8 ms.
void BM_ZoomChangeFrames(benchmark::State& state) {
  zbench::RunningWorld run{"Wandermere", "zoom-change"};
  if (!run.running()) {
    state.SkipWithError("the world did not start");
    return;
  }
  run.place(zbench::kDefaultZoom, 0);
  constexpr int kFramesAfter = 16;
  double worst = 0, worst_first = 0, total = 0;
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    run.world->core().scale_world1(wide ? zbench::kWidestZoom : zbench::kDefaultZoom);
    for (int i = 0; i < kFramesAfter; ++i) {
      const double took = zbench::seconds([&] { run.frame(); });
      worst = std::max(worst, took);
      if (i == 0) worst_first = std::max(worst_first, took);
      total += took;
    }
  }
  state.counters["frame_ms"] = total * 1e3 / (static_cast<double>(state.iterations()) * kFramesAfter);
  state.counters["worst_frame_ms"] = worst * 1e3;
  state.counters["worst_first_frame_ms"] = worst_first * 1e3;
}
BENCHMARK(BM_ZoomChangeFrames)->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace
