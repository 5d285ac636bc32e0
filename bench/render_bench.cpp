// Drawing a full 480 by 320 view of 32-point tiles headless: 15 by 10 image objects over four
// textures, one draw call per object against consecutive objects of one texture batched into one call.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/engine.h"

namespace {

struct TileScene {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "zandri-render-bench";
  std::unique_ptr<eng::Engine> engine;

  TileScene() {
    std::filesystem::create_directories(dir);
    eng::EngineOptions o;
    o.documents = dir;
    o.resources = ZANDRI_TEST_RESOURCES;
    o.seed = 1;
    engine = std::make_unique<eng::Engine>(std::move(o));
    auto& e = *engine;
    // Four 16-pixel tile images, drawn by the engine itself.
    for (int k = 0; k < 4; ++k) {
      auto r = e.graphics.newRect(e.stage(), 8, 8, 16, 16);
      r->setFillColor(0.2f * k, 0.5f, 1 - 0.2f * k);
      e.capture((dir / ("tile" + std::to_string(k) + ".png")).string(), eng::Bounds{0, 0, 16, 16});
      r->removeSelf();
    }
    e.graphics.setMagFilter(eng::Filter::Nearest);
    // Rows of one material, as terrain mostly is.
    for (int row = 0; row < 10; ++row)
      for (int col = 0; col < 15; ++col) {
        auto file = "tile" + std::to_string(row * 4 / 10) + ".png";
        auto img = e.graphics.newImageRect(e.stage(), file, 32, 32, eng::Dir::Documents);
        img->x = 16 + 32.0f * col;
        img->y = 16 + 32.0f * row;
      }
  }
  ~TileScene() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

void run(benchmark::State& state, bool batching) {
  TileScene scene;
  auto& e = *scene.engine;
  e.renderer.setBatching(batching);
  for (auto _ : state) {
    e.renderer.draw(e.stage());
    benchmark::DoNotOptimize(e.renderer.pixel(0, 0));
  }
  state.counters["draw_calls"] = e.renderer.drawCalls();
  state.counters["objects"] = static_cast<double>(e.stage().numChildren());
}

void BM_TileViewOneCallPerObject(benchmark::State& state) {
  run(state, false);
}
void BM_TileViewBatchedPerTexture(benchmark::State& state) {
  run(state, true);
}

BENCHMARK(BM_TileViewOneCallPerObject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileViewBatchedPerTexture)->Unit(benchmark::kMicrosecond);

}  // namespace
