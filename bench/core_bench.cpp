// A running world on the largest built-in map: one frame's update and its drawing, and a save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "game/visit/visit.h"

namespace {

using namespace zandri;

struct RunningWorld {
  std::filesystem::path dir;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<Visit> world;

  RunningWorld() {
    dir = std::filesystem::temp_directory_path() / "zandri-core-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine = std::make_unique<eng::Engine>(eng::EngineOptions{
        .headless = true, .documents = dir, .resources = ZANDRI_TEST_RESOURCES, .seed = 3});
    engine->console.set_echo(false);
    world = std::make_unique<Visit>(*engine);
    world->init_build("Bench", false, "Wandermere");
    for (int i = 0; i < 60 * 6; ++i) engine->step();
    // The view full of tiles: underground, every cell of the view holds blocks.
    auto& te = world->tiles();
    const int col = te.map_width() / 2;
    const int surface = te.searchVert(col, 12).value_or(60);
    world->core().scale_world1(0.5);
    te.moveCameraTo(col, surface + 30);
    for (int i = 0; i < 10; ++i) engine->step();
  }
  ~RunningWorld() {
    world.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

RunningWorld& shared() {
  static RunningWorld w;
  return w;
}

void BM_FrameUpdate(benchmark::State& state) {
  auto& w = shared();
  for (auto _ : state) w.engine->step();
  auto& te = w.world->tiles();
  size_t objects = 0;
  for (int l = 1; l <= te.numLayers; ++l) objects += te.tile_object_count(l);
  state.counters["tile_objects"] = static_cast<double>(objects);
  state.counters["running"] = w.world->core().run_active() && !w.world->core().game_paused ? 1 : 0;
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

// The view moves a cell every frame, so the render window draws a new column of tiles each time.
void BM_FrameUpdatePanning(benchmark::State& state) {
  auto& w = shared();
  auto& te = w.world->tiles();
  float dx = 32;
  for (auto _ : state) {
    te.moveCamera(dx, 0, 0);
    dx = -dx;
    w.engine->step();
  }
}
BENCHMARK(BM_FrameUpdatePanning)->Unit(benchmark::kMicrosecond);

void BM_FrameDraw(benchmark::State& state) {
  auto& w = shared();
  for (auto _ : state) w.engine->render();
}
BENCHMARK(BM_FrameDraw)->Unit(benchmark::kMicrosecond);

void BM_SaveWorld(benchmark::State& state) {
  auto& w = shared();
  for (auto _ : state) w.world->core().save_step(false, "video");
}
BENCHMARK(BM_SaveWorld)->Unit(benchmark::kMillisecond);

}  // namespace
