// Shared pieces of the frame-budget benchmarks: a running world on a headless engine, and a timer
// that measures two sides of a comparison in the same run and reports their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/player/player.h"
#include "game/visit/visit.h"
#include "libs/tile_engine/engine.h"

namespace zbench {

// Seconds that f takes.
template <class F>
double seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Two sides timed in turn within each iteration; `ratio` is side a over side b.
class SideBySide {
 public:
  template <class F>
  void a(F&& f) {
    a_ += seconds(f);
  }
  template <class F>
  void b(F&& f) {
    b_ += seconds(f);
  }
  // Counters: each side's mean per iteration in microseconds, and `ratio`.
  void report(benchmark::State& state, const std::string& a_name, const std::string& b_name) const {
    const double n = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters[a_name + "_us"] = a_ / n * 1e6;
    state.counters[b_name + "_us"] = b_ / n * 1e6;
    state.counters["ratio"] = b_ > 0 ? a_ / b_ : 0;
  }

 private:
  double a_ = 0, b_ = 0;
};

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Min and max beside the mean and median of repeated runs.
inline void add_spread(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min",
                       [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
  b->ComputeStatistics("max",
                       [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// The zoom a new world starts at, and the slider's widest.
constexpr double kDefaultZoom = 0.8;
constexpr double kWidestZoom = 0.26;

// A world of a built-in type entered through the loading screen on a headless engine, in its own
// documents folder. With a free camera the player is one that stands still and does not pull the
// camera, so the view stays where the benchmark puts it.
struct RunningWorld {
  std::filesystem::path dir;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<zandri::Visit> world;

  RunningWorld(const std::string& type, const std::string& tag, bool free_camera = true) {
    dir = std::filesystem::temp_directory_path() / ("zandri-bench-" + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine = std::make_unique<eng::Engine>(eng::EngineOptions{
        .headless = true, .documents = dir, .resources = ZANDRI_TEST_RESOURCES, .seed = 3});
    engine->console.set_echo(false);
    zandri::ModuleMakers makers;
    // A free camera: the world runs without a player.
    if (free_camera) makers.player = [](zandri::GameCore&) { return std::unique_ptr<zandri::Player>(); };
    world = std::make_unique<zandri::Visit>(*engine, std::move(makers));
    world->init_build("Bench", false, type);
    for (int i = 0; i < 60 * 6; ++i) engine->step();
  }
  ~RunningWorld() {
    world.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  bool running() { return world->core().run_active() && te().map != nullptr; }
  zandri::TileEngine& te() { return world->tiles(); }

  // The view at a zoom, `below` rows under the ground of a column (the map's middle by default).
  void place(double zoom, int below, int col = 0) {
    auto& tiles = world->tiles();
    if (col == 0) col = std::max(1, tiles.map_width() / 2);
    const int surface = tiles.searchVert(col, 12).value_or(60);
    world->core().scale_world1(zoom);
    tiles.moveCameraTo(col, surface + below);
    for (int i = 0; i < 10; ++i) frame();
  }
  // One frame as the game runs it: the update, then the draw.
  void frame() {
    engine->step();
    engine->render();
  }
};

}  // namespace zbench
