// The block rules of a running world: breaking with its animation, removal, placing, dropped items,
// shared gravity, block particles, falling blocks, TNT and torches. The game core starts them with the
// world and calls them directly; they reach the map, the stores, the player and the other modules
// through the world.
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
#include "game/routines/tnt.h"
#include "game/routines/torches.h"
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

  // TNT: a torch beside TNT lights it (true when it did); a fuse; an explosion at a cell (TNT, a
  // creeper); every pending fuse, flashing and chain cancelled when the world is left.
  bool check_tnt(int col, int row) { return tnt_.check_tnt(col, row); }
  void light_fuse(int col, int row) { tnt_.light_fuse(col, row); }
  // Flint and steel struck on a cell: the TNT there is lit (true), else nothing.
  bool ignite_tnt(int col, int row) { return tnt_.ignite(col, row); }
  void explode_tnt(int col, int row) { tnt_.explode_tnt(col, row); }
  void clean_tnt() { tnt_.clean_tnt(); }
  // Torches: a torch placed without a back wall falls from the point (true when it was made); a
  // standing torch that loses its support falls; the falling torches land every frame.
  bool spawn_torch(const std::string& name, double x, double y) { return torch_.spawn_dyn(name, x, y); }
  void switch_dynamic(const std::string& name, int col, int row) { torch_.switch_dynamic(name, col, row); }
  void torch_collision() { torch_.torch_collision(); }
  // A torch block drawn at a cell: the display hook lists it for its smoke and flame (a torch drawn
  // again is listed again).
  void add_particleTable(int col, int row, int tile) { torch_.add_particleTable(col, row, tile); }
  void remove_particleTbl(int col, int row) { torch_.remove_particleTbl(col, row); }
  void cull_torches(int left, int right, int top, int bottom) {
    torch_.cull_torches(left, right, top, bottom);
  }
  void torch_particles() { torch_.torch_particles(); }
  // True when a lit torch stands within seven cells of the point's cell (no monster spawns there).
  bool get_torches(double x, double y) const { return torch_.get_torches(x, y); }
  void clean_torches() { torch_.clean_torches(); }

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
  const tnt_block& tnt() const { return tnt_; }
  const torch_block& torches() const { return torch_; }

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
  tnt_block tnt_;
  torch_block torch_;
  doors doors_;
  bed_block beds_;
  fences fences_;
  layer_update hook_;
};

}  // namespace zandri
