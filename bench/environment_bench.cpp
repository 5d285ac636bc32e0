// A frame of a world at night in a storm: the phase skies, the cloudy sky, stars, sun and moon,
// eight clouds, the eight backdrop copies and the storm's raindrops behind a map of real tiles, drawn
// headless; against the same frame with the environment hidden. `ratio` is the drawing time with the
// environment over the time without it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "data/entity_data.h"
#include "data/item_image_lookup.h"
#include "data/item_images.h"
#include "data/mob_data.h"
#include "data/particle_presets.h"
#include "data/tool_data.h"
#include "engine/engine.h"
#include "game/environment/environment.h"
#include "libs/kelvane_particle.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/save_chunk.h"

namespace zandri {
namespace {

struct StormScene {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "zandri-environment-bench";
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<entity_data> dt;
  std::unique_ptr<tool_data> td;
  std::unique_ptr<mob_data> md;
  std::unique_ptr<CatalogueImageLookup> lookup;
  std::unique_ptr<ItemSprites> sprites;
  eng::Group scratch;
  std::unique_ptr<SaveChunk> chunks;
  std::unique_ptr<TileEngine> tiles;
  SoundSettings sound_settings;
  std::unique_ptr<SoundLib> sound;
  std::unique_ptr<img_get> images;
  std::unique_ptr<particle> parts;
  std::unique_ptr<particle_data> presets;
  std::unique_ptr<SaveEnvironment> store;
  std::unique_ptr<Environment> env;

  StormScene() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "worlds/w/map");
    eng::EngineOptions o;
    o.documents = dir;
    o.resources = ZANDRI_TEST_RESOURCES;
    o.seed = 1;
    engine = std::make_unique<eng::Engine>(std::move(o));
    auto& e = *engine;
    e.console.set_echo(false);
    e.graphics.setMagFilter(eng::Filter::Nearest);  // the game's default drawing mode
    dt = std::make_unique<entity_data>(e.files, e.console);
    td = std::make_unique<tool_data>(e.files, e.console);
    md = std::make_unique<mob_data>(e.files, e.console);
    dt->init_data("english");
    td->init_data("english");
    lookup = std::make_unique<CatalogueImageLookup>(*dt, *td, *md);
    sprites = std::make_unique<ItemSprites>(e.graphics, *lookup, "dirozoz_uduzu");
    sprites->init_index(std::nullopt);
    chunks = std::make_unique<SaveChunk>(e.files, e.console);
    sound = std::make_unique<SoundLib>(e.audio, e.files, e.random, sound_settings, ".ogg");
    images = std::make_unique<img_get>(e.graphics);
    parts = std::make_unique<particle>(e.timers, e.random, *images, [&e] { return e.now(); });
    parts->start_engine(&e.runtime);
    presets = std::make_unique<particle_data>(e.files, e.console);
    store = std::make_unique<SaveEnvironment>(e.files, e.console);

    TileServices s;
    s.files = &e.files;
    s.console = &e.console;
    s.random = &e.random;
    s.transitions = &e.transitions;
    s.stage = &e.stage();
    s.image = [this](const std::string& name) -> eng::ObjectRef {
      auto img = sprites->get_frame(scratch, name);
      return img ? img.object : nullptr;
    };
    s.block_name = [this](TileId id) { return dt->data.name(id); };
    s.chunk_store = chunks.get();
    s.world_name = [] { return std::string("w"); };
    tiles = std::make_unique<TileEngine>(s);
    tiles->init_build();
    tiles->init_engine();
    tiles->debug = false;

    env = std::make_unique<Environment>(EnvironmentDeps{
        .graphics = e.graphics,
        .timers = e.timers,
        .transitions = e.transitions,
        .random = e.random,
        .console = e.console,
        .files = e.files,
        .stage = e.stage(),
        .sound = *sound,
        .particles = *parts,
        .presets = *presets,
        .tiles = *tiles,
        .store = *store,
        .screen = ScreenMetrics{0, 480, 0, 320, 240, 160},
    });
    eng::Files::make_dirs(dir / "worlds/w/world_data");
    eng::Files::write(dir / "worlds/w/world_data/weather_data.json",
                      R"({"phase":"full","time":"night","weather":"storm","sunStep":40})");
    env->load_environment("w");

    // The ground at the middle of the view: grass over dirt and stone.
    const int cols = 40, rows = 24;
    eng::Json j = {{"tilewidth", 32}, {"tileheight", 32}, {"width", cols}, {"height", rows}};
    j["layers"] = eng::Json::array();
    for (int l = 1; l <= 6; ++l) {
      std::vector<int> data(static_cast<size_t>(cols * rows), 0);
      if (l == 2)
        for (int r = 12; r <= rows; ++r)
          for (int c = 1; c <= cols; ++c)
            data[static_cast<size_t>(cols * (r - 1) + c - 1)] = r == 12 ? 91 : r < 16 ? 30 : 1;
      j["layers"].push_back({{"width", cols}, {"data", data}});
    }
    eng::Files::write(dir / "worlds/w/map/w.json", eng::dump_json(j));
    tiles->load_map("worlds/w/map/w.json", "Documents");
    tiles->moveCameraTo({20, 12, std::nullopt});
    tiles->update(1.0 / 60.0);
    // Let the stars come out and the rain fill the view.
    for (int i = 0; i < 240; ++i) {
      e.step();
      env->run_envo(1.0 / 60.0);
    }
  }
  ~StormScene() {
    env.reset();
    tiles.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  // One frame of the world, then its drawing (the part measured).
  double frame_us(bool environment) {
    env->root()->isVisible = environment;
    engine->step();
    env->run_envo(1.0 / 60.0);
    const auto t0 = std::chrono::steady_clock::now();
    engine->renderer.draw(engine->stage());
    benchmark::DoNotOptimize(engine->renderer.pixel(0, 0));
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
};

void BM_EnvironmentFrame(benchmark::State& state) {
  StormScene scene;
  double on = 0, off = 0;
  for (auto _ : state) {
    const double a = scene.frame_us(true);
    const double b = scene.frame_us(false);
    on += a;
    off += b;
    state.SetIterationTime(a / 1e6);
  }
  state.counters["on_us"] = on / static_cast<double>(state.iterations());
  state.counters["off_us"] = off / static_cast<double>(state.iterations());
  state.counters["ratio"] = off > 0 ? on / off : 0;
  state.counters["particles"] = static_cast<double>(scene.parts->live_particles());
}

// Each layer of the environment alone over the map, to show where the drawing time goes.
void BM_EnvironmentLayerAlone(benchmark::State& state) {
  StormScene scene;
  auto& kids = scene.env->root()->children();
  for (size_t i = 0; i < kids.size(); ++i) kids[i]->isVisible = static_cast<int>(i) == state.range(0);
  static constexpr const char* kNames[] = {"phase skies", "stars",    "sun and moon", "cloudy sky",
                                           "clouds",      "backdrop", "weather"};
  state.SetLabel(kNames[state.range(0)]);
  double on = 0;
  for (auto _ : state) {
    scene.engine->step();
    const auto t0 = std::chrono::steady_clock::now();
    scene.engine->renderer.draw(scene.engine->stage());
    on += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["draw_us"] = on / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EnvironmentLayerAlone)->DenseRange(0, 6)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnvironmentFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5);

}  // namespace
}  // namespace zandri
