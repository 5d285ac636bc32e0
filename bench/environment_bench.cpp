// A frame of a world at night in a storm: the sky's layer (the phase skies, sun and moon and the
// cloudy sky), stars, eight clouds, the eight backdrop copies and the storm's raindrops behind a
// running world at the surface, at the zoom a new world starts at, drawn headless as the game draws
// its frames; against the same frame with the environment hidden. `ratio` is the drawing time with
// the environment over the time without it. The frame is measured drawn as the game draws it and
// with every image drawn through SDL's blitter (no direct drawing, nothing left out under covers),
// to compare the two in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/side_by_side.h"
#include "data/particle_presets.h"
#include "engine/engine.h"
#include "game/environment/environment.h"
#include "libs/kelvane_particle.h"
#include "libs/sound_lib.h"
#include "save/save_environment.h"

namespace zandri {
namespace {

struct StormScene {
  zbench::RunningWorld world{"Grasmere", "environment"};
  eng::Json sound_settings = eng::Json::object();
  std::unique_ptr<SoundLib> sound;
  std::unique_ptr<img_get> images;
  std::unique_ptr<particle> parts;
  std::unique_ptr<particle_data> presets;
  std::unique_ptr<SaveEnvironment> store;
  std::unique_ptr<Environment> env;

  StormScene() {
    auto& e = *world.engine;
    if (!world.running()) return;
    world.place(zbench::kDefaultZoom, 0);
    sound = std::make_unique<SoundLib>(e.audio, e.files, e.random, sound_settings, ".ogg");
    images = std::make_unique<img_get>(e.graphics);
    parts = std::make_unique<particle>(e.timers, e.random, *images, [&e] { return e.now(); });
    parts->start_engine(&e.runtime);
    presets = std::make_unique<particle_data>(e.files, e.console);
    store = std::make_unique<SaveEnvironment>(e.files, e.console);
    env = std::make_unique<Environment>(EnvironmentDeps{
        .engine = e,
        .sound = *sound,
        .particles = *parts,
        .presets = *presets,
        .tiles = world.te(),
        .store = *store,
        .screen = ScreenMetrics{0, 480, 0, 320, 240, 160},
    });
    eng::Files::make_dirs(world.dir / "worlds/Bench/world_data");
    eng::Files::write(world.dir / "worlds/Bench/world_data/weather_data.json",
                      R"({"phase":"full","time":"night","weather":"storm","sunStep":40})");
    env->load_environment("Bench");
    env->root()->toBack();  // behind the world, where the game keeps its sky
    // Let the stars come out and the rain fill the view.
    for (int i = 0; i < 240; ++i) {
      e.step();
      env->run_envo(1.0 / 60.0);
    }
  }
  ~StormScene() { env.reset(); }
  bool ok() const { return env != nullptr; }

  // One frame of the world, then its drawing (the part measured).
  double frame_us(bool environment) {
    env->root()->isVisible = environment;
    world.engine->step();
    env->run_envo(1.0 / 60.0);
    return draw_us();
  }
  double draw_us() {
    const auto t0 = std::chrono::steady_clock::now();
    world.engine->render();
    benchmark::DoNotOptimize(world.engine->renderer.pixel(0, 0));
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
};

void BM_EnvironmentFrame(benchmark::State& state) {
  StormScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the world did not start");
    return;
  }
  const bool direct = state.range(0) != 0;
  state.SetLabel(direct ? "as the game draws" : "through SDL's blitter");
  scene.world.engine->renderer.setDirectDrawing(direct);
  double on = 0, off = 0;
  std::vector<double> ons, offs;  // the medians hold against other work on the machine
  for (auto _ : state) {
    const double a = scene.frame_us(true);
    const double b = scene.frame_us(false);
    on += a;
    off += b;
    ons.push_back(a);
    offs.push_back(b);
    state.SetIterationTime(a / 1e6);
  }
  state.counters["on_us"] = on / static_cast<double>(state.iterations());
  state.counters["off_us"] = off / static_cast<double>(state.iterations());
  state.counters["ratio"] = off > 0 ? on / off : 0;
  const double median_off = zbench::median(offs);
  state.counters["median_ratio"] = median_off > 0 ? zbench::median(ons) / median_off : 0;
  state.counters["particles"] = static_cast<double>(scene.parts->live_particles());
}

// Each layer of the environment alone over the map, against the map alone drawn in the same
// iteration, to show where the drawing time goes: `added_us` is what the layer adds to a frame.
void BM_EnvironmentLayerAlone(benchmark::State& state) {
  StormScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the world did not start");
    return;
  }
  auto& kids = scene.env->root()->children();
  static constexpr const char* kNames[] = {"sky layer", "stars", "clouds", "backdrop", "weather"};
  const auto layer = static_cast<size_t>(state.range(0));
  state.SetLabel(layer < kids.size() ? kNames[layer] : "?");
  auto show = [&](bool on) {
    for (size_t i = 0; i < kids.size(); ++i) kids[i]->isVisible = on && i == layer;
  };
  std::vector<double> with, without;
  for (auto _ : state) {
    scene.world.engine->step();
    show(true);
    with.push_back(scene.draw_us());
    show(false);
    without.push_back(scene.draw_us());
  }
  // Medians: they hold against other work on the machine.
  state.counters["added_us"] = zbench::median(with) - zbench::median(without);
  state.counters["map_us"] = zbench::median(without);
}
BENCHMARK(BM_EnvironmentLayerAlone)->DenseRange(0, 4)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnvironmentFrame)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->Apply(zbench::add_spread);

}  // namespace
}  // namespace zandri
