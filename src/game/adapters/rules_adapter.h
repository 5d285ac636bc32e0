// The block rules inside the running game: breaking with its animation, removal, placing, dropped
// items, shared gravity and block particles, answered by the real world. The adapter implements the
// game core's `BlockRules` with the rules modules, and the rules' ports over the game core, its
// catalogues and stores, the tile engine, the item image factory and the sound library.
//
// What the rules ask of modules that are not built yet goes through those modules' interfaces where
// the game core has one (fire, beds, fluids, saplings and mobs through `WorldProcesses` and
// `MobModule`); the rest answers as an empty world would (no torch, door, crop, tree, fence, falling
// block or TNT rules act yet).
//
//   ModuleMakers m = rules_makers(engine, [&]() -> TileEngineWorld& { return world.tiles(); }, &sound);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/item_image_lookup.h"
#include "data/item_images.h"
#include "data/particle_presets.h"
#include "game/animated/break_anim.h"
#include "game/animated/particles.h"
#include "game/core_modules.h"
#include "game/game_core.h"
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

class SoundLib;
class TileEngine;
class TileEngineWorld;

class RulesAdapter : public BlockRules,
                     public catalogue_port,
                     public tile_port,
                     public core_port,
                     public rules_port {
 public:
  // `sound` may be null: then the collect sound stays silent.
  RulesAdapter(GameCore& core, eng::Engine& engine, TileEngine& tiles, SoundLib* sound);
  ~RulesAdapter() override;
  RulesAdapter(const RulesAdapter&) = delete;
  RulesAdapter& operator=(const RulesAdapter&) = delete;

  // ---- BlockRules ----
  void init(const std::string& world) override;
  void cancel_dig() override { brk_.cancel_dig(); }
  void destroy(int col, int row, double x, double y, int layer) override;
  void spawn_object(const PlaceSpec& spec) override;
  void drop(const DropSpec& spec) override;
  void drop_container(int col, int row, const ContainerDrop& item) override;
  void drop_collision(double dt) override { drops_.drop_collision(dt); }
  void drop_timer() override { drops_.drop_timer(); }
  void collect_drops(double x, double y) override;
  void explode_drops(double x, double y) override;
  void apply_gravity() override { physics_.apply_gravity(); }
  void add_body(int) override {}  // the player and the mobs insert their own bodies
  void block_particles(const std::string& name, double x, double y) override;
  void start_particles() override;
  void stop_particles() override { lib_.stop_engine(); }
  void clean_break() override { brk_.clean_break(); }
  void clean_drops() override;

  // ---- catalogue_port ----
  std::optional<std::string> name_of(int id) const override;
  std::optional<int> id(const std::string& name) const override;
  std::optional<double> hardness(const std::string& name) const override;
  std::optional<std::string> best(const std::string& name) const override;
  std::optional<std::vector<int>> drops(const std::string& name) const override;
  std::optional<std::string> block_class(const std::string& name) const override;
  std::optional<std::string> snd(const std::string& name) const override;
  std::optional<std::string> bgBlock(const std::string& name) const override;
  std::optional<std::string> stage(const std::string& name) const override;
  std::optional<std::string> db(const std::string& name) const override;
  bool no_bg(const std::string& name) const override;
  std::optional<std::string> type(const std::string& name) const override;
  bool bg(const std::string& name) const override;
  std::optional<int> lyr(const std::string& name) const override;
  std::optional<std::vector<drop_row>> drop(const std::string& name) const override;
  std::optional<std::string> mat(const std::string& name) const override;
  std::optional<rgb> color(const std::string& name) const override;
  std::optional<std::string> variant(const std::string& name) const override;
  bool pass(int id) const override;
  std::optional<int> toolTbl(const std::string& tier_word) const override;
  std::optional<std::string> color_glass(const std::string& dye) const override;
  std::optional<std::string> color_wool(const std::string& dye) const override;
  std::optional<std::string> color_clay(const std::string& dye) const override;
  std::optional<std::string> tool_class(const std::string& item) const override;
  std::optional<rgb> tool_color(const std::string& item) const override;
  bool is_mob(const std::string& name) const override;
  std::optional<std::vector<drop_row>> mob_drop(const std::string& kind) const override;
  std::optional<std::string> mob_food(const std::string& kind) const override;

  // ---- tile_port ----
  int numLayers() const override;
  std::optional<tile_ref> getTileAt(int col, int row, int layer) const override;
  std::optional<std::pair<int, int>> findTileAt(int col, int row) const override;
  void update_t(const tile_write& w) override;
  std::optional<tile_obj_info> getTileObj(int col, int row, int layer) const override;
  void mark_stair(int col, int row, int layer) override;
  void set_tile_transform(int col, int row, int layer, float rotation, float xScale) override;
  void addSprite(const eng::ObjectRef& obj, int layer) override;

  // ---- core_port ----
  std::string equipped() const override;
  std::string mode() const override { return core_.mode(); }
  std::string creative_flag() const override;
  int rotation() const override { return core_.rotation; }
  float flip() const override { return static_cast<float>(core_.flip); }
  void update_tile(const tile_write& w) override;
  void drop_item(const drop_spec& spec) override;
  void add_toInv(const std::string& name, int count, int uses, std::optional<rgb> color) override;
  int get_inventorySpace(const std::string& name) override { return core_.get_inventorySpace(name); }
  void sub_bar() override { core_.sub_bar(); }
  void damage_tool() override { core_.damage_tool(); }
  void show_msg(const std::string& text) override { core_.show_msg(text); }
  item_image get_imgPth(const std::string& name) override;
  item_image spawn_egg_image(const std::string& kind) override { return get_imgPth(kind); }
  void log_evnt(const std::string& event, const std::map<std::string, std::string>& params) override;
  void count_block(const std::string& name, int col, int row, int layer, int id) override {
    core_.count_block(name, col, row, layer, id);
  }
  void dig_effects(const std::optional<std::string>& snd, float x, float y,
                   const std::string& name) override {
    core_.dig_effects(snd, x, y, name);
  }
  void stop_digSnd() override { core_.stop_digSnd(); }
  void break_bed(int col, int row, const std::string& part) override { core_.break_bed(col, row, part); }
  bool check_bedBlock(int col, int row) override { return core_.check_bedBlock(col, row); }
  void drop_chestContents(int col, int row) override { core_.drop_chestContents(col, row); }
  void drop_furnaceContents(int col, int row) override { core_.drop_furnaceContents(col, row); }
  void spawn_fluid(const std::string& name, int col, int row) override { core_.spawn_fluid(name, col, row); }
  bool collect_fluid(int col, int row) override { return core_.collect_fluid(col, row); }
  void player_dig() override {}  // the player module offers no dig pose yet
  void player_stand() override;
  void destroy_fogArea(int col, int row) override;
  void play_rndm(const std::string& group) override;
  void playRandomPlace() override;
  bool has_bg_mark(int col, int row, int layer) const override;
  void add_bg_mark(int col, int row, int layer, int tile) override;
  void remove_bg_mark(int col, int row, int layer) override;
  void add_rotation(int col, int row, int layer, const std::string& suffix, const rotation_row& r) override;
  void remove_rotation(int col, int row, int layer, const std::string& suffix) override;
  std::string texture_pack() const override;
  eng::ObjectRef new_image(const std::string& path, float w, float h) override;
  void set_mask(const eng::ObjectRef& obj, const std::string& mask, float rotation, float xScale) override;
  void remove_mask(const eng::ObjectRef& obj) override;

  // ---- rules_port: through the world processes and the mobs where they offer the call ----
  bool get_fire(int col, int row) override;
  void destroy_fire(int col, int row) override;
  void plant_sapling(const std::string& name, int col, int row) override {
    core_.plant_sapling(name, col, row);
  }
  std::optional<fluid_at> get_fluid(int col, int row) override;
  std::optional<mob_view> get_mob(float x, float y) override;
  // Inert until their modules are built: torches, doors, crops, trees, fences, falling blocks, TNT,
  // and the mob calls that `MobModule` does not offer.
  void remove_particleTbl(int, int) override {}
  void switch_dynamic(const std::string&, int, int) override {}
  void spawn_torch(const std::string&, float, float) override {}
  void destroy_door(const std::string&, int, int) override {}
  bool create_door(int, int, const std::string&) override { return false; }
  void remove_crop(int, int) override {}
  void check_melons(const std::string&, int, int) override {}
  void grow_grass(int, int) override {}
  bool plant_farm(const std::string&, int, int) override { return false; }
  void destroy_vines(int, int) override {}
  bool get_tree(int, int) override { return false; }
  void kill_tree(int, int) override {}
  void destroy_tree(const tile_ref&) override {}
  bool boost_sapling(int, int) override { return false; }
  void check_fenceDestroy(int, int, int, const std::string&) override {}
  void iterate_dyn(int, int, const std::string&, int) override {}
  void spawn_dyn(const std::string&, int, int, int, bool) override {}
  bool check_tnt(int, int) override { return false; }
  void spawn_mob(const std::string&, float, float) override {}
  void dye_sheep(int, const std::string&) override {}
  void tame_wolf(int) override {}
  void dye_coll(int, const std::string&) override {}
  void create_cat(int) override {}
  void set_breed(int) override {}

  // For tests and the debug tools.
  const drop_routine& drop_list() const { return drops_; }
  const break_anim& breaking() const { return brk_; }
  const game_physics& physics() const { return physics_; }
  const particle& particle_lib() const { return lib_; }

 private:
  // The fields of a drop request that the game core's drop record does not carry; kept while the
  // core passes the request on to `drop`.
  struct drop_extras {
    bool isMob = false;
    std::optional<std::string> clr;
    bool stair_msk = false;
  };

  const ItemRecord* item(const std::string& name) const;
  std::shared_ptr<emitter_spec> preset(const std::string& name);

  GameCore& core_;
  eng::Engine& engine_;
  TileEngine& tiles_;
  SoundLib* sound_;
  world_ports ports_;
  CatalogueImageLookup lookup_;
  ItemSprites sprites_;
  eng::GroupRef scratch_ = std::make_shared<eng::Group>();  // never drawn: images are made here
  particle_data preset_data_;
  std::map<std::string, std::shared_ptr<emitter_spec>> presets_;
  img_get images_;
  particle lib_;
  game_physics physics_;
  particles parts_;
  drop_routine drops_;
  break_anim brk_;
  destroy_routine destroy_;
  spawn spawn_;
  std::optional<drop_extras> extras_;
};

// The App's module makers with the block rules set; `tiles` gives the world's tile engine when a world
// starts, `sound` the App's sound library (may be null).
ModuleMakers rules_makers(eng::Engine& engine, std::function<TileEngineWorld&()> tiles, SoundLib* sound,
                          ModuleMakers makers = {});

}  // namespace zandri
