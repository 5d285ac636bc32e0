// The worst frame of two busy moments of the block rules, in a running world on a headless engine,
// each frame its update and its draw (the goal: none over 8 ms):
//   BM_SandColumnFalls  a column of 100 sand whose support is dug out falls and settles
//   BM_TntChain/N       N TNT set off at one end: a row of 50 (one explosion every 250 ms), and a
//                       block of 10 by 5 (a ring of them at once)
// The time reported is the worst frame of each run (manual time); `frames` counts the frames it took.
// Run them with scripts/bench (a Release build).
#include <algorithm>

#include "bench/side_by_side.h"
#include "game/routines/block_rules.h"

namespace {

using namespace zbench;
using namespace zandri;

RunningWorld& flat() {
  static RunningWorld w("Flatlands", "tnt");
  return w;
}

// Empties every layer of the columns and rows given, and the view over them.
void clear_box(TileEngine& te, int c0, int c1, int r0, int r1) {
  for (int c = c0; c <= c1; ++c)
    for (int r = r0; r <= r1; ++r)
      for (int l = 1; l <= te.get_layers(); ++l) te.update_t({.layer = l, .tile = 0, .locX = c, .locY = r});
}

// Frames enough for the view to settle after a change of zoom or place: the renderer makes the
// scaled copies of what the view shows over its first frames there, a cost of the zoom, not of what
// a benchmark then times.
void settle(RunningWorld& w) {
  for (int i = 0; i < 30; ++i) w.frame();
}

// Frames until `done` or the limit; the worst frame in seconds.
template <class Done>
double worst_frame(RunningWorld& w, Done done, int limit, int& frames) {
  double worst = 0;
  for (frames = 0; frames < limit && !done(); ++frames) worst = std::max(worst, seconds([&] { w.frame(); }));
  return worst;
}

void BM_SandColumnFalls(benchmark::State& state) {
  RunningWorld& w = flat();
  TileEngine& te = w.te();
  BlockRules& rules = *w.world->core().rules();
  const int col = 32, ground = te.searchVert(col, 12).value_or(118) + 1;
  const int top = ground - 102;
  w.world->core().scale_world1(0.26);
  te.moveCameraTo(col, ground - 50);
  settle(w);
  int frames = 0;
  for (auto _ : state) {
    clear_box(te, col - 1, col + 1, top, ground - 1);
    for (int r = top; r < ground - 2; ++r) te.update_t({.layer = 2, .tile = 178, .locX = col, .locY = r});
    te.update_t({.layer = 2, .tile = 203, .locX = col, .locY = ground - 2});  // the support
    for (int i = 0; i < 3; ++i) w.frame();
    const double worst = seconds([&] {
      rules.removal().destroy_final({.layer = 2, .tile = 0, .locX = col, .locY = ground - 2}, "stone", false,
                                    true);
    });
    const double fall = worst_frame(
        w, [&] { return rules.falling().blocks().empty(); }, 60 * 20, frames);
    state.SetIterationTime(std::max(worst, fall));
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_SandColumnFalls)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TntChain(benchmark::State& state) {
  RunningWorld& w = flat();
  TileEngine& te = w.te();
  BlockRules& rules = *w.world->core().rules();
  const int count = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1));
  const int rows = count / width;
  const int ground = te.searchVert(32, 12).value_or(118) + 1;
  const int c0 = 32 - width / 2, r0 = ground - 4 - rows;
  w.world->core().scale_world1(0.26);
  te.moveCameraTo(32, ground - 8);
  int frames = 0;
  for (auto _ : state) {
    clear_box(te, c0 - 2, c0 + width + 2, r0 - 3, ground - 1);
    // Stone all round, so that every blast has blocks to break and back walls to leave.
    for (int c = c0 - 2; c <= c0 + width + 2; ++c)
      for (int r = r0 - 3; r < ground; ++r) te.update_t({.layer = 2, .tile = 203, .locX = c, .locY = r});
    for (int c = c0; c < c0 + width; ++c)
      for (int r = r0; r < r0 + rows; ++r)
        te.update_t({.layer = 2, .tile = tnt_block::kTnt, .locX = c, .locY = r});
    for (int i = 0; i < 3; ++i) w.frame();
    const double first = seconds([&] { rules.explode_tnt(c0, r0); });
    const double chain = worst_frame(
        w, [&] { return rules.tnt().pending() == 0; }, 60 * 30, frames);
    state.SetIterationTime(std::max(first, chain));
    rules.clean_drops();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_TntChain)
    ->Args({50, 50})
    ->Args({50, 10})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
