// The world as the block rules see it: the catalogue, and narrow interfaces to the tile engine, the game
// core's facade and state, the display, and the rules of the other world modules (falling blocks,
// doors, beds, fences, TNT, fire, crops, trees, torches, fluids, mobs). The game core implements
// them over the real modules; tests use small fakes.
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/catalogue_json.h"
#include "data/item_images.h"
#include "data/map_values.h"
#include "engine/display.h"
#include "game/routines/catalogue.h"
#include "save/rotate_data.h"

namespace zandri {

// The marks of a drawn tile object that the rules read.
struct tile_obj_info {
  int index = 0;  // tile id
  bool stair_msk = false;
  bool isMask = false;  // a closed door part
  float rotation = 0;
  float xScale = 1;
};

// The tile engine facade.
class tile_port {
 public:
  virtual ~tile_port() = default;
  virtual int numLayers() const = 0;
  virtual std::optional<TileRead> getTileAt(int col, int row, int layer) const = 0;
  // The topmost layer of the cell that holds a tile: (id, layer).
  virtual std::optional<std::pair<int, int>> findTileAt(int col, int row) const = 0;
  // The raw tile write (no fluid check).
  virtual void update_t(const TileWriteSpec& w) = 0;
  virtual std::optional<tile_obj_info> getTileObj(int col, int row, int layer) const = 0;
  // Lays the stair mask over the drawn tile object and marks it `stair_msk`.
  virtual void mark_stair(int col, int row, int layer) = 0;
  // Turns and mirrors the drawn tile object.
  virtual void set_tile_transform(int col, int row, int layer, float rotation, float xScale) = 0;
  // Inserts a display object into a layer group, in front.
  virtual void addSprite(const eng::ObjectRef& obj, int layer) = 0;
};

// The game core: its state, its facade and the display services the rules use.
class core_port {
 public:
  virtual ~core_port() = default;
  // State.
  virtual std::string equipped() const = 0;       // the held item; "none" when nothing
  virtual std::string mode() const = 0;           // "survival", "creative", "sandbox"
  virtual std::string creative_flag() const = 0;  // the world record's `creative`, "on" or "off"
  virtual int rotation() const = 0;               // 0, 90, 180, 270
  virtual float flip() const = 0;                 // below 0: mirrored
  // Facade.
  virtual void update_tile(const TileWriteSpec& w) = 0;  // the write with its fluid check
  virtual void drop_item(const DropSpec& spec) = 0;      // fluid check, then the drop
  virtual void add_toInv(const std::string& name, int count, int uses, std::optional<Rgb3> color) = 0;
  virtual int get_inventorySpace(const std::string& name) = 0;
  virtual void sub_bar() = 0;
  virtual void damage_tool() = 0;
  virtual void show_msg(const std::string& text) = 0;
  virtual ItemSprite get_imgPth(const std::string& name) = 0;
  virtual ItemSprite spawn_egg_image(const std::string& kind) = 0;
  virtual void log_evnt(const std::string& event, const std::map<std::string, std::string>& params) = 0;
  virtual void count_block(const std::string& name, int col, int row, int layer, int id) = 0;
  virtual void dig_effects(const std::optional<std::string>& snd, float x, float y,
                           const std::string& name) = 0;
  virtual void stop_digSnd() = 0;
  virtual void break_bed(int col, int row, const std::string& part) = 0;
  // The bed placement; true when the bed was placed.
  virtual bool check_bedBlock(int col, int row) = 0;
  virtual void drop_chestContents(int col, int row) = 0;
  virtual void drop_furnaceContents(int col, int row) = 0;
  virtual void spawn_fluid(const std::string& name, int col, int row) = 0;
  virtual bool collect_fluid(int col, int row) = 0;
  // The player.
  virtual void player_dig() = 0;
  virtual void player_stand() = 0;
  virtual void destroy_fogArea(int col, int row) = 0;
  // Sounds: a random sound of a material group on the material channel; a collect sound.
  virtual void play_rndm(const std::string& group) = 0;
  virtual void playRandomPlace() = 0;
  // The back-wall marks (`bg_data`) and the rotation rows (`rotate_data`) of a cell.
  virtual bool has_bg_mark(int col, int row, int layer) const = 0;
  virtual void add_bg_mark(int col, int row, int layer, int tile) = 0;  // only when unset
  virtual void remove_bg_mark(int col, int row, int layer) = 0;
  virtual void add_rotation(int col, int row, int layer, const std::string& suffix, const RotationRow& r) = 0;
  virtual void remove_rotation(int col, int row, int layer, const std::string& suffix) = 0;
  // The texture pack of the settings.
  virtual std::string texture_pack() const = 0;
  // Display: an image drawn at w by h points (nothing when missing); a display mask on an object.
  virtual eng::ObjectRef new_image(const std::string& path, float w, float h) = 0;
  virtual void set_mask(const eng::ObjectRef& obj, const std::string& mask, float rotation, float xScale) = 0;
  virtual void remove_mask(const eng::ObjectRef& obj) = 0;
};

// The other world rules reached by removal, placing and dropped items.
class rules_port {
 public:
  virtual ~rules_port() = default;
  // Fire.
  virtual bool get_fire(int col, int row) = 0;
  virtual void destroy_fire(int col, int row) = 0;
  // Torches: the particle entry of a cell, a torch that loses its support, a torch placed without wall
  // (true when it stands).
  virtual void remove_particleTbl(int col, int row) = 0;
  virtual void switch_dynamic(const std::string& name, int col, int row) = 0;
  virtual bool spawn_torch(const std::string& name, float x, float y) = 0;
  // Doors; create_door reports whether the door was built.
  virtual void destroy_door(const std::string& name, int col, int row) = 0;
  virtual bool create_door(int col, int row, const std::string& kind) = 0;
  // Crops and farming; plant_farm reports whether a crop was planted.
  virtual void remove_crop(int col, int row) = 0;
  virtual void check_melons(const std::string& name, int col, int row) = 0;
  virtual void grow_grass(int col, int row) = 0;
  virtual bool plant_farm(const std::string& seed, int col, int row) = 0;
  // Saplings and trees.
  virtual void destroy_vines(int col, int row) = 0;
  virtual bool get_tree(int col, int row) = 0;
  virtual void kill_tree(int col, int row) = 0;
  virtual void destroy_tree(const TileRead& ref) = 0;
  // White dye through a growing sapling: its counter becomes 11, it grows; false without one.
  virtual bool boost_sapling(int col, int row) = 0;
  // True when the sapling took root.
  virtual bool plant_sapling(const std::string& name, int col, int row) = 0;
  // Fence joins.
  virtual void check_fenceDestroy(int col, int row, int layer, const std::string& name) = 0;
  // Falling blocks; spawn_dyn reports whether the block was made.
  virtual void iterate_dyn(int col, int row, const std::string& name, int layer) = 0;
  virtual bool spawn_dyn(const std::string& name, int col, int row, int layer, bool placed) = 0;
  // TNT: a torch beside TNT lights it; true when it did.
  virtual bool check_tnt(int col, int row) = 0;
  // Fluids.
  virtual std::optional<FluidInfo> get_fluid(int col, int row) = 0;
  // Mobs.
  virtual void spawn_mob(const std::string& kind, float x, float y) = 0;
  virtual std::optional<MobInfo> get_mob(float x, float y) = 0;  // within 32 px on both axes
  virtual void dye_sheep(int mob, const std::string& dye) = 0;
  virtual void tame_wolf(int mob) = 0;  // `tame` becomes "tame" and its food "beef_raw"
  virtual void dye_coll(int mob, const std::string& dye) = 0;
  virtual void create_cat(int mob) = 0;
  virtual void set_breed(int mob) = 0;
};

// Everything together, as the rules modules take it.
struct world_ports {
  const block_catalogue& cat;
  tile_port& tiles;
  core_port& core;
  rules_port& rules;
};

}  // namespace zandri
