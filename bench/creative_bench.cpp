// The creative catalogue's largest tab: building its boxes (a background and a picture for each of
// the "blocks" list's items) when the tab is chosen, and the first frame that draws them. The goal is
// two frames at 60 fps; `budget_frames` gives the time in such frames.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/side_by_side.h"
#include "game/game_core.h"
#include "game/interface/gui/screens.h"
#include "game/interface/interface_modules.h"

namespace {

using namespace zandri;

void BM_CreativeLargestTab(benchmark::State& state) {
  zbench::RunningWorld w("Flatlands", "creative");
  creative_menu& menu = w.world->core().interface()->item_screens.creative;
  open_creative(w.world->core().world());
  w.frame();
  double total_ms = 0;
  int runs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    menu.choose_tab(1);
    w.frame();
    total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++runs;
    state.PauseTiming();
    menu.choose_tab(6);  // a short list in between, so that every run builds the long one afresh
    state.ResumeTiming();
  }
  state.counters["boxes"] = static_cast<double>(menu.lists().inv.at("blocks").size());
  state.counters["budget_frames"] = total_ms / std::max(runs, 1) / (1000.0 / 60);
  menu.kill_group();
}
BENCHMARK(BM_CreativeLargestTab)->Unit(benchmark::kMillisecond);

}  // namespace
