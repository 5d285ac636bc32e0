// The per-frame cost of the loose objects of a busy world: dropped items under the shared gravity
// (flying, landing, bobbing on a floor) and particle emitters bursting endlessly.
#include <benchmark/benchmark.h>

#include "../tests/game/routines/fake_world.h"
#include "engine/random.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "game/routines/drop.h"
#include "game/routines/game_physics.h"
#include "libs/kelvane_particle.h"

namespace {

using namespace zandri;

class bench_images : public particle_images {
 public:
  eng::ObjectRef image(eng::Group& parent, const std::string&) override {
    auto r = std::make_shared<eng::Rect>(8, 8);
    parent.insert(r);
    return r;
  }
  eng::ObjectRef crumb(eng::Group& parent, const std::string&, int) override {
    auto r = std::make_shared<eng::Rect>(8, 8);
    parent.insert(r);
    return r;
  }
};

struct busy_world {
  fake::log_t log;
  fake::catalogue cat;
  fake::tiles map{log, 200, 40, 6};
  fake::core game{log, map};
  fake::rules rule{log};
  world_ports ports{cat, map, game, rule};
  eng::Timers timers;
  eng::Transitions transitions;
  eng::Random rnd{11};
  bench_images images;
  double now = 0;
  particle lib{timers, rnd, images, [this] { return now; }};
  game_physics gp;
  drop_routine drops{ports, gp, transitions, rnd};
  eng::GroupRef layer = std::make_shared<eng::Group>();

  busy_world(int items, int emitters) {
    cat.add("stone", {.id = 1});
    for (int c = 1; c <= 200; ++c) map.set(c, 30, 2, 1);
    lib.start_engine();
    for (int i = 0; i < items; ++i) {
      DropSpec d;
      d.name = "stone";
      d.levelPosX = 16.0f + static_cast<float>(i % 190) * 32.0f + static_cast<float>(i % 7);
      d.levelPosY = 40.0f + static_cast<float>((i * 37) % 800);
      d.pop = true;
      drops.drop(d);
    }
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
      layer->insert(lib.create_particle(s));
    }
  }

  // One frame: timers and transitions, gravity, the items' step, the particles' step.
  void frame() {
    now += 1000.0 / 60.0;
    timers.advance(now);
    transitions.advance(now);
    gp.apply_gravity();
    drops.drop_collision(1.0 / 60.0);
    lib.enterFrame(now);
  }
};

void BM_GravityAndParticlesFrame(benchmark::State& state) {
  busy_world w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 120; ++i) w.frame();  // the items land and the emitters fill up
  for (auto _ : state) w.frame();
  state.counters["items"] = static_cast<double>(w.drops.drps().size());
  state.counters["particles"] = static_cast<double>(w.lib.live_particles());
  state.counters["bodies"] = static_cast<double>(w.gp.size());
}
BENCHMARK(BM_GravityAndParticlesFrame)
    ->Args({125, 5})
    ->Args({250, 10})
    ->Args({500, 20})
    ->Args({1000, 40})
    ->Unit(benchmark::kMicrosecond);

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
