// The block rules as the game core drives them: breaking with its animation, removal, placing,
// dropped items, shared gravity and block particles, over the running world.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/particle_presets.h"
#include "game/animated/break_anim.h"
#include "game/animated/particles.h"
#include "game/core_modules.h"
#include "game/routines/catalogue.h"
#include "game/routines/destroy.h"
#include "game/routines/drop.h"
#include "game/routines/game_physics.h"
#include "game/routines/spawn.h"
#include "libs/kelvane_particle.h"

namespace zandri {

struct World;
class TileEngine;

// Most entry points hand over to one routine in a single call. They take positions as double, and
// the routines for removal, collecting and explosions get them narrowed to float.
class CoreRules : public BlockRules {
 public:
  // The drawn tile objects (stair and door marks, the layer groups) are the tile engine's.
  CoreRules(World& world, TileEngine& tiles);
  ~CoreRules() override;

  void init(const std::string& world) override;
  void cancel_dig() override { brk_.cancel_dig(); }
  int dig_stage() const override { return brk_.cnt(); }
  // Calls the removal routine directly, without starting the break animation from here.
  void destroy(int col, int row, double x, double y, int layer) override {
    destroy_.destroy(col, row, static_cast<float>(x), static_cast<float>(y), layer);
  }
  void spawn_object(const PlaceSpec& spec) override { spawn_.spawn_object(spec); }
  void drop(const DropSpec& spec) override { drops_.drop(spec); }
  // Mind the order: the item is last here but first in the routine.
  void drop_container(int col, int row, const ContainerDrop& item) override {
    drops_.drop_container(item, col, row);
  }
  void drop_collision(double dt) override { drops_.drop_collision(dt); }
  void drop_timer() override { drops_.drop_timer(); }
  void collect_drops(double x, double y) override {
    drops_.collect_drops(static_cast<float>(x), static_cast<float>(y));
  }
  void explode_drops(double x, double y) override {
    drops_.explode_drops(static_cast<float>(x), static_cast<float>(y));
  }
  // Acts on the same physics object that the drops were given, so dropped items fall through this
  // call.
  void apply_gravity() override { physics_.apply_gravity(); }
  void add_body(int) override {}
  void block_particles(const std::string& name, double x, double y) override;
  void clean_break() override { brk_.clean_break(); }
  void clean_drops() override;

  // The parts, for tests.
  const drop_routine& drop_list() const { return drops_; }
  drop_routine& drop_list() { return drops_; }
  const break_anim& breaking() const { return brk_; }
  break_anim& breaking() { return brk_; }
  const game_physics& physics() const { return physics_; }
  destroy_routine& removal() { return destroy_; }
  particles& block_effects() { return parts_; }
  const particle& particle_lib() const;
  const block_catalogue& catalogue() const { return cat_; }

 private:
  World& world_;
  // Members are built in the order they are declared and destroyed in reverse, so anything a
  // routine refers to in its constructor must stand above it.
  block_catalogue cat_;
  particle_data preset_data_;
  // Filled on demand by the loader inside parts_. init does not empty it, so a parsed preset lasts
  // as long as the rules do.
  std::map<std::string, std::shared_ptr<emitter_spec>> presets_;
  // Stands above drops_, which keeps using it until it is itself destroyed.
  game_physics physics_;
  particles parts_;
  drop_routine drops_;
  break_anim brk_;
  // Takes brk_, drops_ and parts_ when it is built, so it has to come after all three.
  destroy_routine destroy_;
  spawn spawn_;
};

}  // namespace zandri
