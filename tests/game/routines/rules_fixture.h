// The block rules built small: the real modules over the fakes of fake_world.h, with a few blocks.
#pragma once

#include <gtest/gtest.h>

#include "console_log.h"
#include "engine/console.h"
#include "engine/random.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "fake_world.h"
#include "game/animated/break_anim.h"
#include "game/animated/particles.h"
#include "game/routines/destroy.h"
#include "game/routines/drop.h"
#include "game/routines/game_physics.h"
#include "game/routines/spawn.h"
#include "libs/kelvane_particle.h"

namespace zandri::fake {

// Particle images as plain rectangles; remembers what was asked for.
class images : public particle_images {
 public:
  // Paths asked for, in call order and with repeats kept. A refused path is not listed.
  std::vector<std::string> asked;
  eng::ObjectRef image(eng::Group& parent, const std::string& path) override {
    // The one path that yields no image, so that a test can drive the callers' null case. It
    // returns before the path is recorded and before anything enters the parent group.
    if (path == "missing.png") return nullptr;
    asked.push_back(path);
    auto r = std::make_shared<eng::Rect>(8, 8);
    r->name = path;
    parent.insert(r);
    return r;
  }
  eng::ObjectRef crumb(eng::Group& parent, const std::string& pth, int frame) override {
    // The frame is joined to the path, so frame 3 of a.png is recorded as "a.png#3" and can be
    // told from a plain image request.
    asked.push_back(pth + "#" + std::to_string(frame));
    auto r = std::make_shared<eng::Rect>(8, 8);
    parent.insert(r);
    return r;
  }
};

inline std::shared_ptr<emitter_spec> block_particle_preset() {
  auto s = std::make_shared<emitter_spec>();
  s->name = "block_particle";
  s->img = {"textures/particle/crumb.png"};
  s->numberParticles = 6;
  s->lifespan = 400;
  s->areaX = particle_range{-8, 8};
  s->areaY = particle_range{-8, 8};
  s->random_yvel = particle_range{-300, -100};
  s->weight = 0.2;
  return s;
}

// Member order matters here: the base world comes first, and each routine takes references to
// members declared above it, as destroy does to brk, drops and parts. The lambdas hold this
// object's address, so a copy would still read the original.
struct rules_world : world {
  eng::Timers timers;
  eng::Transitions transitions;
  eng::Random rnd{7};
  testutil::RecordingConsole console;
  // The clock in milliseconds that the particle library reads through its lambda; run_ms moves it.
  double now = 0;
  images imgs;
  particle lib{timers, rnd, imgs, [this] { return now; }};
  std::map<std::string, std::shared_ptr<emitter_spec>> presets{{"block_particle", block_particle_preset()}};
  particles parts{ports, lib,
                  [this](const std::string& n) {
                    // An unknown name gives null. A known one gives the stored spec itself, not a
                    // copy, so a change made through it lasts as long as this world.
                    auto it = presets.find(n);
                    return it == presets.end() ? nullptr : it->second;
                  },
                  console};
  game_physics gp;
  drop_routine drops{ports, gp, transitions, rnd};
  break_anim brk{ports, timers};
  destroy_routine destroy{ports, brk, drops, parts};
  spawn placer{ports};

  rules_world() {
    console.set_echo(false);
    // The two routines need each other: destroy takes brk when it is built, so brk can get its
    // pointer back only afterwards.
    brk.set_destroy(&destroy);
    brk.init_break();
    lib.start_engine();
    // A drop requested through the fake game goes to the real drop routine, so it ends up in
    // drops.
    game.on_drop = [this](const DropSpec& d) { drops.drop(d); };
    // 40 and 211 are the ids of tall_grass and torch_on below.
    cat.set_pass({0, 40, 211, 176});
    const std::vector<int> all{1, 1, 1, 1, 1, 1, 1};
    cat.add("stone", {.id = 1,
                      .hardness = 1,
                      .drops = std::vector<int>{0, 1, 1, 1, 1, 1, 0},
                      .best = "pickaxe",
                      .snd = "stone",
                      .type = "static",
                      .bg = true});
    cat.add("dirt", {.id = 30,
                     .hardness = 0.5,
                     .drops = all,
                     .best = "shovel",
                     .snd = "ground",
                     .type = "static",
                     .bg = true});
    cat.add("grass_side", {.id = 91,
                           .hardness = 0.6,
                           .drops = all,
                           .best = "shovel",
                           .cls = "grass",
                           .snd = "ground",
                           .bgBlock = "dirt",
                           .type = "static"});
    cat.add(
        "planks_oak",
        {.id = 5, .hardness = 1, .drops = all, .best = "axe", .snd = "wood", .type = "static", .bg = true});
    cat.add("web", {.id = 60,
                    .hardness = 1,
                    .drops = std::vector<int>{0, 0, 0, 0, 0, 0, 1},
                    .best = "shears",
                    .snd = "cloth"});
    cat.add("leaves_oak", {.id = 124, .hardness = 1, .drops = all, .best = "hand", .snd = "ground"});
    cat.add("tall_grass", {.id = 40, .cls = "vegitation", .snd = "ground"});
    cat.add("torch_on", {.id = 211, .cls = "torch", .snd = "wood", .type = "static", .bg = true});
    cat.add("sand", {.id = 12, .hardness = 0.5, .cls = "dblock", .snd = "sandy", .type = "dynamic_block"});
    // Only the id is given; hardness, drops, tool and sound keep the record's defaults.
    cat.add("bedrock", {.id = 4});
    cat.add("nodrops", {.id = 77, .hardness = 1, .snd = "stone"});
    cat.set_no_bg({"leaves_oak", "torch_on"});
    for (auto t : {"wood", "stone", "iron", "gold", "diamond"})
      cat.set_tool_class(std::string(t) + "_pickaxe", "pickaxe");
    cat.set_tool_class("wood_shovel", "shovel");
    cat.set_tool_class("shears", "shears");
    cat.set_tool_class("hand", "hand");
  }

  // Lets the timers run until `ms` later, one frame of 1000/60 ms at a time.
  void run_ms(double ms) {
    // The end counts from the current clock, and whole frames run until it is reached: from 0,
    // run_ms(20) takes two frames and stops near 33.3. The next call starts from there.
    double end = now + ms;
    while (now < end) {
      // The clock moves first, so the timers, the transitions and the particle library see the
      // same time within a frame.
      now += 1000.0 / 60.0;
      timers.advance(now);
      transitions.advance(now);
      gp.apply_gravity();
      drops.drop_collision(1.0 / 60.0);
      lib.enterFrame(now);
    }
  }
  // The small deduction absorbs rounding in the summed frame times: frames(3) aims at 49.999,
  // which the third frame passes, where a sum just under 50 would otherwise cost a fourth.
  void frames(int n) { run_ms(n * 1000.0 / 60.0 - 0.001); }
};

}  // namespace zandri::fake
