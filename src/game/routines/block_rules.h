// The block rules of a running world: breaking with its animation, removal, placing, dropped items,
// shared gravity and block particles. The game core starts them with the world and calls them
// directly; they reach the map, the stores, the player and the other modules through the world.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/map_values.h"
#include "data/particle_presets.h"
#include "game/animated/break_anim.h"
#include "game/animated/particles.h"
#include "game/routines/bed_block.h"
#include "game/routines/catalogue.h"
#include "game/routines/destroy.h"
#include "game/routines/doors.h"
#include "game/routines/drop.h"
#include "game/routines/dynamic_blocks.h"
#include "game/routines/fences.h"
#include "game/routines/game_physics.h"
#include "game/routines/layer_update.h"
#include "game/routines/spawn.h"
#include "libs/kelvane_particle.h"
#include "save/save_obj.h"

namespace zandri {

struct World;

class BlockRules {
 public:
  explicit BlockRules(World& world);
  ~BlockRules();
  BlockRules(const BlockRules&) = delete;
  BlockRules& operator=(const BlockRules&) = delete;

  void init(const std::string& world);  // the break animation, placing, drops, gravity
  void cancel_dig() { brk_.cancel_dig(); }
  int dig_stage() const { return brk_.cnt(); }  // the break animation's stage, 0 while none runs
  // Starts breaking the cell on the layer.
  void destroy(int col, int row, double x, double y, int layer) {
    destroy_.destroy(col, row, static_cast<float>(x), static_cast<float>(y), layer);
  }
  void spawn_object(const PlaceSpec& spec) { spawn_.spawn_object(spec); }  // places an item
  void drop(const DropSpec& spec) { drops_.drop(spec); }
  void drop_container(int col, int row, const ContainerDrop& item) { drops_.drop_container(item, col, row); }
  void drop_collision(double dt) { drops_.drop_collision(dt); }
  void drop_timer() { drops_.drop_timer(); }
  void collect_drops(double x, double y) {
    drops_.collect_drops(static_cast<float>(x), static_cast<float>(y));
  }
  void explode_drops(double x, double y) {
    drops_.explode_drops(static_cast<float>(x), static_cast<float>(y));
  }
  void apply_gravity() { physics_.apply_gravity(); }
  void add_body(int) {}
  void block_particles(const std::string& name, double x, double y);
  void clean_break() { brk_.clean_break(); }
  void clean_drops();
  // Falling blocks: placing and removal start them; the frame looks for their landing.
  bool spawn_dyn(const std::string& name, int col, int row, int layer, bool placed) {
    return dyn_.spawn_dyn(name, col, row, layer, placed);
  }
  void iterate_dyn(int col, int row, const std::string& name, int layer) {
    dyn_.iterate_dyn(col, row, name, layer);
  }
  void check_dyn() { dyn_.check_dyn(); }
  void clean_dyn() { dyn_.clean_dyn(); }

  // The block hook: every drawn tile passes it, from the world's start until it is left.
  void start_blockHook();
  void stop_blockHook();

  // Torches: their collisions each frame, their particles, culling, the particle entry of a removed
  // torch, a torch that loses its support, and a torch placed without a wall (true when it stands).
  void torch_collision();
  void torch_particles();
  void cull_torches(int left, int right, int top, int bottom);
  void remove_particleTbl(int col, int row);
  void switch_dynamic(const std::string& name, int col, int row);
  bool spawn_torch(const std::string& name, double x, double y);
  // The particle entry of a torch tile just drawn (the block hook's call).
  void add_particleTable(int col, int row, int id);

  // TNT: a torch beside TNT lights it (true when it did); the lit TNT goes when the world is left.
  bool check_tnt(int col, int row);
  void clean_tnt();

  // Doors: a tap opens or shuts one; create_door reports whether the door was built.
  void toggle_door(int col, int row, const std::string& name);
  void destroy_door(const std::string& name, int col, int row);
  bool create_door(int col, int row, const std::string& kind);

  // Beds: removing one half, and whether a bed fits at a cell (true when it was placed).
  void destroy_bed(int col, int row, const std::string& part);
  bool check_bedPlacement(int col, int row);

  // Fence joins when a fence goes.
  void check_fenceDestroy(int col, int row, int layer, const std::string& name);

  // Item frames: what the frame at a cell holds; filling and emptying it.
  std::optional<FrameItem> frame_item(int col, int row);
  void update_frame(int col, int row, const std::string& item, int wear);
  void remove_item(int col, int row);

  // The parts.
  const drop_routine& drop_list() const { return drops_; }
  drop_routine& drop_list() { return drops_; }
  const break_anim& breaking() const { return brk_; }
  break_anim& breaking() { return brk_; }
  const game_physics& physics() const { return physics_; }
  destroy_routine& removal() { return destroy_; }
  const dynamic_blocks& falling() const { return dyn_; }
  particles& block_effects() { return parts_; }
  doors& door() { return doors_; }
  fences& fence_joins() { return fences_; }
  layer_update& display_hook() { return hook_; }
  const particle& particle_lib() const;
  const block_catalogue& catalogue() const { return cat_; }

 private:
  World& world_;
  block_catalogue cat_;
  particle_data preset_data_;
  std::map<std::string, std::shared_ptr<emitter_spec>> presets_;
  game_physics physics_;
  particles parts_;
  drop_routine drops_;
  break_anim brk_;
  dynamic_blocks dyn_;
  destroy_routine destroy_;
  spawn spawn_;
  doors doors_;
  bed_block beds_;
  fences fences_;
  layer_update hook_;
};

}  // namespace zandri
