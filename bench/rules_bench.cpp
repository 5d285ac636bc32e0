// The per-frame cost of the loose objects of a busy world: dropped items under the shared gravity
// (flying, landing, bobbing on a floor) and particle emitters bursting endlessly, in a running world.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "game/player/player.h"
#include "game/routines/block_rules.h"
#include "game/visit/visit.h"
#include "libs/kelvane_particle.h"
#include "libs/tile_engine/engine.h"

namespace {

using namespace zandri;

// The constructor steps the engine until the world is up, then lays the scene around the camera's
// cell. `rules` belongs to the world, so it is valid only until `world` is reset.
struct BusyWorld {
  std::filesystem::path dir;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<Visit> world;
  BlockRules* rules = nullptr;

  BusyWorld(int items, int emitters) {
    dir = std::filesystem::temp_directory_path() / "zandri-rules-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine = std::make_unique<eng::Engine>(eng::EngineOptions{
        .headless = true, .documents = dir, .resources = ZANDRI_TEST_RESOURCES, .seed = 11});
    engine->console.set_echo(false);
    world = std::make_unique<Visit>(*engine);
    world->menus().main_menu = [] {};
    world->init_build("Bench", false, "Flatlands");
    // The player, the rules and the camera's cell are read just below, so the world gets 360 steps
    // to load first.
    for (int i = 0; i < 60 * 6; ++i) engine->step();
    if (world->core().player()) world->core().player()->remove_player();
    rules = world->core().rules();
    TileEngine& te = world->tiles();
    const Cell cam = te.get_mapLoc().value_or(Cell{100, 20});
    // A stone floor under an empty band of 20 rows across the view.
    for (int c = cam.col - 30; c <= cam.col + 30; ++c) {
      for (int r = cam.row - 12; r < cam.row + 8; ++r)
        for (int l = 1; l <= te.get_layers(); ++l) te.update_t({.layer = l, .tile = 0, .locX = c, .locY = r});
      te.update_t({.layer = 2, .tile = 203, .locX = c, .locY = cam.row + 8});
    }
    for (int i = 0; i < items; ++i) {
      DropSpec d;
      d.name = "stone";
      // Columns run from 28 left of the camera to 27 right of it, and rows from 11 above it to 6
      // below, so each item starts inside the emptied band and over the floor. Item 20 lands in
      // column -8 and, as 740 % 18 is 2, in row -9.
      const MapPoint at = cell_centre(cam.col - 28 + i % 56, cam.row - 11 + (i * 37) % 18);
      d.levelPosX = at.x + i % 7;
      d.levelPosY = at.y;
      d.pop = true;
      rules->drop(d);
    }
    particle& lib = world->core().world().particles;
    for (int e = 0; e < emitters; ++e) {
      auto s = std::make_shared<emitter_spec>();
      s->img = {"textures/particle/crumb.png"};
      s->numberParticles = 6;
      s->loop = 0;
      s->delay = 100;
      s->lifespan = 1000;
      s->velocityStart = 1;
      s->directionVariation = 360;
      s->weight = 0.1;
      s->fadeOutTime = 1000;
      s->fadeOutSpeed = 0.01;
      s->colorStart = particle_color{1, 0.5, 0.2};
      s->colorEnd = particle_color{0.2, 0.2, 0.2};
      s->color_changeSpeed = 0.5;
      te.addSprite(lib.create_particle(s), 5);
    }
  }
  // The world was built on the engine, so it goes first, and the folder goes last because the
  // engine has its documents there.
  ~BusyWorld() {
    world.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

// One frame of the running world: its timers, transitions, gravity, the items' step and the particles.
void BM_GravityAndParticlesFrame(benchmark::State& state) {
  // The benchmark library may call this function several times to settle the iteration count; each
  // call builds a fresh world outside the timed loop.
  BusyWorld w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 120; ++i) w.engine->step();  // the items land and the emitters fill up
  for (auto _ : state) w.engine->step();
  state.counters["items"] = static_cast<double>(w.rules->drop_list().drps().size());
  state.counters["particles"] = static_cast<double>(w.world->core().world().particles.live_particles());
  state.counters["bodies"] = static_cast<double>(w.rules->physics().size());
}
// The arguments are items and emitters, kept at 25 to 1 and doubled from row to row, so a time
// that more than doubles points to a cost growing faster than the object count.
BENCHMARK(BM_GravityAndParticlesFrame)
    ->Args({125, 5})
    ->Args({250, 10})
    ->Args({500, 20})
    ->Args({1000, 40})
    ->Unit(benchmark::kMicrosecond);

// Times the gravity step alone, with no engine, tiles or drawing, as a base for the whole frame
// above. `bodies` shares ownership, so the bodies outlive the loop whatever `gp` itself holds.
void BM_GravityOnly(benchmark::State& state) {
  game_physics gp;
  std::vector<std::shared_ptr<physics_body>> bodies;
  for (int i = 0; i < state.range(0); ++i) {
    auto b = std::make_shared<physics_body>();
    b->x = 0;
    b->y = 0;
    b->vx = 1;
    bodies.push_back(b);
    gp.insert_object(b);
  }
  for (auto _ : state) gp.apply_gravity();
}
BENCHMARK(BM_GravityOnly)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
