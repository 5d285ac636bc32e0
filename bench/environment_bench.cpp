// A frame of a running world at the surface at night in a storm, at the zoom a new world starts at,
// drawn headless as the game draws its frames: the world's own environment (the sky's layer with the
// phase skies, the moon and the cloudy sky, the stars, eight clouds, the eight backdrop copies and
// the storm's raindrops) behind the map, against the same frame with the environment hidden: each
// frame of the world is drawn both ways, in turn first one way and first the other. `ratio` is the
// drawing time with the environment over the time without it, over 50 s of the storm (bolts of
// lightning come in it, each lighting the whole view for some frames); `median_ratio` is that of
// the median frames. The frame is measured drawn as the game draws it and with every image drawn
// through SDL's blitter (no direct drawing, nothing left out under covers), to compare the two in
// one run. Times are the drawing thread's processor time.
#include <benchmark/benchmark.h>

#include <ctime>
#include <iterator>
#include <vector>

#include "bench/side_by_side.h"
#include "engine/engine.h"
#include "game/environment/environment.h"
#include "game/game_core.h"
#include "game/world.h"
#include "libs/kelvane_particle.h"

namespace zandri {
namespace {

struct StormScene {
  zbench::RunningWorld world{"Grasmere", "environment"};
  Environment* env = nullptr;

  StormScene() {
    auto& e = *world.engine;
    if (!world.running()) return;
    world.place(zbench::kDefaultZoom, 0);
    // The world's own environment, turned to a stormy night with the moon high.
    env = &world.world->core().env();
    env->change_weather("night");
    env->change_weather("storm");
    // Let the sky and the tints fade over (the clouds' tint takes 72 steps of 100 ms), the stars
    // come out and the rain fill the view.
    for (int i = 0; i < 60 * 9; ++i) e.step();
    // A few frames drawn each way first: the first frames of a scene make the copies its steady
    // drawings are drawn from, once.
    for (int i = 0; i < 12; ++i) {
      e.step();
      draw_us(true);
      draw_us(false);
    }
    env->root()->isVisible = true;
  }
  bool ok() const { return env != nullptr && env->loaded(); }

  // The drawing of the frame with the environment shown or hidden.
  double draw_us(bool environment) {
    env->root()->isVisible = environment;
    return draw_us();
  }
  // The drawing thread's processor time: the drawing is done on it alone, and unlike the time on
  // the clock it does not grow with other work on a shared machine.
  static double thread_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
  }
  double draw_us() {
    const double t0 = thread_us();
    world.engine->render();
    benchmark::DoNotOptimize(world.engine->renderer.pixel(0, 0));
    return thread_us() - t0;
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
  bool first = true;
  for (auto _ : state) {
    scene.world.engine->step();
    first = !first;
    const double b0 = first ? scene.draw_us(false) : 0;
    const double a = scene.draw_us(true);
    const double b = first ? b0 : scene.draw_us(false);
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
  state.counters["particles"] =
      static_cast<double>(scene.world.world->core().world().particles.live_particles());
}

// Each part of the environment alone over the map (the background, drawn from its kept image: the
// sky's layer, the stars, the clouds and the backdrop; then the weather), against the map alone
// drawn in the same iteration, to show where the drawing time goes: `added_us` is what the part
// adds to a frame.
void BM_EnvironmentLayerAlone(benchmark::State& state) {
  StormScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the world did not start");
    return;
  }
  auto& kids = scene.env->root()->children();
  static constexpr const char* kNames[] = {"background", "weather"};
  const auto layer = static_cast<size_t>(state.range(0));
  state.SetLabel(layer < kids.size() && layer < std::size(kNames) ? kNames[layer] : "?");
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
BENCHMARK(BM_EnvironmentLayerAlone)->DenseRange(0, 1)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnvironmentFrame)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(3)
    ->Apply(zbench::add_spread);

}  // namespace
}  // namespace zandri
