// The block rules as the game core drives them: breaking with its animation, removal, placing,
// dropped items, shared gravity and block particles. The core answers the rules' questions about the
// world through their ports: the catalogue, the tile engine, its own state and facade, and the
// other world rules (which are stand-ins until they are built).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/entity_data.h"
#include "data/particle_presets.h"
#include "game/animated/break_anim.h"
#include "game/animated/particles.h"
#include "game/core_modules.h"
#include "game/routines/destroy.h"
#include "game/routines/drop.h"
#include "game/routines/game_physics.h"
#include "game/routines/spawn.h"
#include "game/routines/world_ports.h"
#include "libs/kelvane_particle.h"

namespace eng {
class Engine;
}

namespace zandri {

class GameCore;
class SoundLib;
class TileEngine;

class CoreRules : public BlockRules, tile_port, core_port, rules_port {
 public:
  // Item images are made in `scratch` before they are placed. `sound` may be null: then a pick-up is
  // silent.
  CoreRules(GameCore& core, eng::Engine& engine, TileEngine& tiles, eng::Group& scratch,
            SoundLib* sound = nullptr);
  ~CoreRules() override;

  // ---- BlockRules ----
  void init(const std::string& world) override;
  void cancel_dig() override { brk_.cancel_dig(); }
  int dig_stage() const override { return brk_.cnt(); }
  void destroy(int col, int row, double x, double y, int layer) override {
    destroy_.destroy(col, row, static_cast<float>(x), static_cast<float>(y), layer);
  }
  void spawn_object(const PlaceSpec& spec) override;
  void drop(const DropSpec& spec) override;
  void drop_container(int col, int row, const ContainerDrop& item) override;
  void drop_collision(double dt) override { drops_.drop_collision(dt); }
  void drop_timer() override { drops_.drop_timer(); }
  void collect_drops(double x, double y) override {
    drops_.collect_drops(static_cast<float>(x), static_cast<float>(y));
  }
  void explode_drops(double x, double y) override {
    drops_.explode_drops(static_cast<float>(x), static_cast<float>(y));
  }
  void apply_gravity() override { physics_.apply_gravity(); }
  void add_body(int) override {}
  void block_particles(const std::string& name, double x, double y) override;
  void clean_break() override { brk_.clean_break(); }
  void clean_drops() override;

  // ---- tile_port ----
  int numLayers() const override;
  std::optional<TileRead> getTileAt(int col, int row, int layer) const override;
  std::optional<std::pair<int, int>> findTileAt(int col, int row) const override;
  void update_t(const TileWriteSpec& w) override;
  std::optional<tile_obj_info> getTileObj(int col, int row, int layer) const override;
  void mark_stair(int col, int row, int layer) override;
  void set_tile_transform(int col, int row, int layer, float rotation, float xScale) override;
  void addSprite(const eng::ObjectRef& obj, int layer) override;

  // ---- core_port ----
  std::string equipped() const override;
  std::string mode() const override;
  std::string creative_flag() const override;
  int rotation() const override;
  float flip() const override;
  void update_tile(const TileWriteSpec& w) override;
  void drop_item(const DropSpec& spec) override;
  void add_toInv(const std::string& name, int count, int uses, std::optional<Rgb3> color) override;
  int get_inventorySpace(const std::string& name) override;
  void sub_bar() override;
  void damage_tool() override;
  void show_msg(const std::string& text) override;
  ItemSprite get_imgPth(const std::string& name) override;
  ItemSprite spawn_egg_image(const std::string& kind) override { return get_imgPth(kind); }
  void log_evnt(const std::string& event, const std::map<std::string, std::string>& params) override;
  void count_block(const std::string& name, int col, int row, int layer, int id) override;
  void dig_effects(const std::optional<std::string>& snd, float x, float y, const std::string& name) override;
  void stop_digSnd() override;
  void break_bed(int col, int row, const std::string& part) override;
  bool check_bedBlock(int col, int row) override;
  void drop_chestContents(int col, int row) override;
  void drop_furnaceContents(int col, int row) override;
  void spawn_fluid(const std::string& name, int col, int row) override;
  bool collect_fluid(int col, int row) override;
  void player_dig() override;
  void player_stand() override;
  void destroy_fogArea(int col, int row) override;
  void play_rndm(const std::string& group) override;
  void playRandomPlace() override;
  bool has_bg_mark(int col, int row, int layer) const override;
  void add_bg_mark(int col, int row, int layer, int tile) override;
  void remove_bg_mark(int col, int row, int layer) override;
  void add_rotation(int col, int row, int layer, const std::string& suffix, const RotationRow& r) override;
  void remove_rotation(int col, int row, int layer, const std::string& suffix) override;
  std::string texture_pack() const override;
  eng::ObjectRef new_image(const std::string& path, float w, float h) override;
  void set_mask(const eng::ObjectRef& obj, const std::string& mask, float rotation, float xScale) override;
  void remove_mask(const eng::ObjectRef& obj) override;

  // ---- rules_port: the world processes and the mobs ----
  bool get_fire(int col, int row) override;
  void destroy_fire(int col, int row) override;
  void remove_particleTbl(int, int) override {}
  void switch_dynamic(const std::string&, int, int) override {}
  // Free-standing torches and falling blocks belong to world processes not in the game yet.
  bool spawn_torch(const std::string&, float, float) override { return false; }
  void destroy_door(const std::string&, int, int) override {}
  bool create_door(int, int, const std::string&) override { return false; }
  void remove_crop(int col, int row) override;
  void check_melons(const std::string& fruit, int col, int row) override;
  void grow_grass(int col, int row) override;
  bool plant_farm(const std::string& seed, int col, int row) override;
  void destroy_vines(int col, int row) override;
  bool get_tree(int col, int row) override;
  void kill_tree(int col, int row) override;
  void destroy_tree(const TileRead& log) override;
  bool boost_sapling(int col, int row) override;
  bool plant_sapling(const std::string& name, int col, int row) override;
  void check_fenceDestroy(int, int, int, const std::string&) override {}
  void iterate_dyn(int, int, const std::string&, int) override {}
  bool spawn_dyn(const std::string&, int, int, int, bool) override { return false; }
  bool check_tnt(int, int) override { return false; }
  std::optional<FluidInfo> get_fluid(int col, int row) override;
  void spawn_mob(const std::string&, float, float) override {}
  std::optional<MobInfo> get_mob(float x, float y) override;
  void dye_sheep(int, const std::string&) override {}
  void tame_wolf(int) override {}
  void dye_coll(int, const std::string&) override {}
  void create_cat(int) override {}
  void set_breed(int) override {}

  // The dropped items, the dig, the gravity list and the particles (for tests).
  const drop_routine& drop_list() const { return drops_; }
  const break_anim& breaking() const { return brk_; }
  const game_physics& physics() const { return physics_; }
  const particle& particle_lib() const;

 private:
  GameCore& core_;
  SoundLib* sound_;
  eng::Engine& engine_;
  TileEngine& tiles_;
  eng::Group& scratch_;
  block_catalogue cat_;
  world_ports ports_;
  particle_data preset_data_;
  std::map<std::string, std::shared_ptr<emitter_spec>> presets_;
  game_physics physics_;
  particles parts_;
  drop_routine drops_;
  break_anim brk_;
  destroy_routine destroy_;
  spawn spawn_;
};

}  // namespace zandri
