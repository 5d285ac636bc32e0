/*
 * Builds the block rule parts, wires them to each other and passes outside calls on to the part
 * that does the work. The parts share one catalogue, the world's tile engine and, for drops,
 * falling blocks and torches, one physics object. init must find the parts already built, since it
 * only resets them for a world; the destructor stops what may still be pending before the members
 * go.
 */
#include "game/routines/block_rules.h"

#include "engine/engine.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/world.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

// Members are built in the order the header declares them, not the order of this list. A part that
// takes another by reference must therefore be declared after it, as tnt_ is after destroy_ and
// hook_ after doors_ and fences_.
BlockRules::BlockRules(World& world)
    : world_(world),
      cat_(world.content.dt, world.content.td, world.content.md),
      preset_data_(world.files, world.console),
      parts_(world, cat_, world.tiles,
             [this](const std::string& name) -> std::shared_ptr<emitter_spec> {
               // Each preset is converted from JSON once and then shared by pointer, so a change
               // made through one pointer shows for every holder. A name without a preset returns
               // null and is not stored, so it is looked up again on the next request.
               if (auto it = presets_.find(name); it != presets_.end()) return it->second;
               const eng::Json* j = preset_data_.preset(name);
               if (!j) return nullptr;
               auto spec = std::make_shared<emitter_spec>(emitter_spec_from_json(*j));
               presets_[name] = spec;
               return spec;
             }),
      drops_(world, cat_, world.tiles, physics_),
      brk_(world, cat_, world.tiles),
      dyn_(world, cat_, world.tiles, physics_),
      destroy_(world, cat_, world.tiles, brk_, drops_, parts_, dyn_),
      spawn_(world, cat_, world.tiles, dyn_),
      tnt_(world, cat_, world.tiles, destroy_, parts_),
      torch_(world, cat_, world.tiles, physics_, tnt_, parts_),

      doors_(world, cat_, world.tiles),
      beds_(world, cat_, world.tiles, spawn_),
      fences_(world, cat_, world.tiles),
      hook_(world, cat_, world.tiles, doors_, fences_) {
  // destroy_ needs brk_ and dyn_ when it is built, and both need destroy_ in turn. The circle is
  // closed here, once all of them exist; until then neither has its pointer set by this class.
  brk_.set_destroy(&destroy_);
  dyn_.set_destroy(&destroy_);
}

const particle& BlockRules::particle_lib() const {
  return world_.particles;
}

// This body runs while every member is still alive, so the clean-up calls can use the parts they
// refer to. Physics is cleared last, after the drops and torches that were built on it.
BlockRules::~BlockRules() {
  tnt_.clean_tnt();
  torch_.clean_torches();
  drops_.clean_drops();
  physics_.clear();
}

// The world name is ignored: the parts reach the world through the reference they were built with.
void BlockRules::init(const std::string&) {
  physics_.clear();
  drops_.init_drop();
  brk_.init_break();
  parts_.init_particles();
  tnt_.clean_tnt();
  torch_.init_torches();
}

// Physics is shared with falling blocks and torches, so this clear is not limited to the drops.
void BlockRules::clean_drops() {
  drops_.clean_drops();
  physics_.clear();
}

void BlockRules::block_particles(const std::string& name, double x, double y) {
  block_particle_opts o;
  o.name = name;
  o.posX = static_cast<float>(x);
  o.posY = static_cast<float>(y);
  parts_.block_particles(o);
}

// ---- the block hook ----

void BlockRules::start_blockHook() {
  hook_.start();
}
void BlockRules::stop_blockHook() {
  hook_.stop();
}

// ---- doors ----

void BlockRules::toggle_door(int col, int row, const std::string& name) {
  doors_.toggle_door(col, row, name);
}
void BlockRules::destroy_door(const std::string& name, int col, int row) {
  doors_.destroy_door(name, col, row);
}
bool BlockRules::create_door(int col, int row, const std::string& kind) {
  return doors_.create_door(col, row, kind);
}

// ---- beds ----

void BlockRules::destroy_bed(int col, int row, const std::string& part) {
  beds_.destroy_bed(col, row, part);
}
bool BlockRules::check_bedPlacement(int col, int row) {
  return beds_.check_bedPlacement(col, row);
}

// ---- fences ----

void BlockRules::check_fenceDestroy(int col, int row, int layer, const std::string& name) {
  fences_.check_fenceDestroy(col, row, layer, name);
}

// ---- item frames ----

std::optional<FrameItem> BlockRules::frame_item(int col, int row) {
  // Frame contents live in the world's object store, keyed by cell; no copy is kept here, so a
  // read follows the latest update or removal.
  return world_.stores.obj_save.get_itemData(col, row);
}
void BlockRules::update_frame(int col, int row, const std::string& item, int wear) {
  world_.stores.obj_save.add_itemData(col, row, item, wear);
}
void BlockRules::remove_item(int col, int row) {
  world_.stores.obj_save.remove_itemData(col, row);
}

}  // namespace zandri
