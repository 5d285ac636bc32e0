// The modules a running world is made of, as the game core drives them: the player and the mobs,
// the inventories and the overlay, the controls and the world touch layer, the world rules, and the
// services around the world (adverts and analytics).
//
// Each is an interface: the game core calls only what is declared here, and a module built later
// fills its interface. Until then the core holds an empty stand-in (game/standins/), so a world
// starts, runs, saves and leaves end to end.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/map_values.h"
#include "engine/json.h"
#include "libs/tile_engine/tile_map.h"
#include "save/save_furnace.h"
#include "save/save_obj.h"
#include "save/slot_row.h"

namespace zandri {

// ---- the mobs ----
class MobModule {
 public:
  virtual ~MobModule() = default;
  virtual void init_mobCore(const std::string& world) = 0;
  virtual void load_onMobs(const std::string& world) = 0;
  virtual void run_mobs(double dt) = 0;
  virtual void random_action() = 0;
  virtual void listen_player(bool with_player) = 0;
  virtual void cull_mobs(int left, int right, int top, int bottom) = 0;
  virtual void save_mobs(const std::string& world) = 0;
  virtual void clean_mobs() = 0;
  virtual std::optional<MobInfo> get_mob(double x, double y) = 0;
  virtual std::optional<MobInfo> get_horse(double x, double y) = 0;
  virtual void hit_mob(int mob, const std::string& item) = 0;
  virtual void explode_mobs(double x, double y) = 0;
  virtual bool shear_sheep(double x, double y) = 0;
  virtual bool shear_mooshroom(int mob) = 0;
  virtual void hide_shrooms(int mob) = 0;
  virtual void wolf_sit(int mob) = 0;
  virtual void check_golem(int col, int row) = 0;
  virtual void spawn_neutral() = 0;

  // Riding: a horse is named by its mob id.
  virtual void mount_attempt(int horse) = 0;  // a tap or the action key on a horse (`mount_init`)
  virtual void mount(int horse) = 0;
  virtual void dismount() = 0;  // the player gets off its horse
  // Saddling ("saddle") or knocking the saddle off ("hit"); true when it did something.
  virtual bool saddle_opt(int, const std::string&) { return false; }
  // The ridden horse as the player's frame reads it; nothing when it is gone.
  struct Horse {
    double x = 0, y = 0, vx = 0;
    bool mirrored = false;
    bool saddled = false;  // a saddle that is set and not "none"
    bool onGround = false;
    std::string animation;  // "stand", "walk", "run", "jump" ...
    std::string state;
  };
  virtual std::optional<Horse> horse_state(int horse) const = 0;
  // "stand", "walk", "run" (the mob animation), "jump" (leaves the ground, plays its jump once and
  // is lowered by 6), "to_back" (behind the other objects of its layer).
  virtual void horse_do(int horse, const std::string& what) = 0;
  virtual void steer_horse(int horse, double dvx, const std::string& dir) = 0;
  virtual void mirror_horse(int horse, bool mirrored) = 0;
  // The player's projectiles: one of a kind toward a level point, thrown from the thrower's place
  // facing a side ("right", "left" or "back").
  virtual void create_proj(const std::string& kind, double x, double y, MapPoint from,
                           const std::string& side) = 0;
  // What a dropped item does to a mob it lands on, and a spawn egg that lands.
  virtual void spawn_mob(const std::string& kind, double x, double y) = 0;
  // A baby of the kind, with its spawn sound (a thrown egg that hatches).
  virtual void spawn_baby(const std::string&, double, double) {}
  virtual void dye_sheep(int mob, const std::string& dye) = 0;
  virtual void tame_wolf(int mob) = 0;  // `tame` becomes "tame" and its food "beef_raw"
  virtual void dye_coll(int mob, const std::string& dye) = 0;
  virtual void create_cat(int mob) = 0;
  virtual void set_breed(int mob) = 0;
};

// ---- the timed world processes and animated blocks ----
class WorldProcesses {
 public:
  virtual ~WorldProcesses() = default;
  virtual void init_furnData(const std::string& world) = 0;
  virtual void init_grow(const std::string& world) = 0;
  virtual void init_fluid(const std::string& world) = 0;
  virtual void init_others() = 0;  // fire, doors, falling blocks, TNT, torches, trees, beds, cover, fences
  virtual void start_blockHook() = 0;
  virtual void stop_blockHook() = 0;
  // Fire.
  virtual bool get_fire(int col, int row) = 0;
  virtual void destroy_fire(int col, int row) = 0;
  virtual void create_fire(double x, double y) = 0;
  // The burning shown on a player in lava (smoke and flames at the player); it lights nothing.
  virtual void burn_player(double x, double y) = 0;
  virtual void stoke_fire(const std::string& weather) = 0;
  virtual void clean_fire() = 0;
  // True when a fire burns within 15 px of the cell's centre on both axes.
  virtual bool get_fireArea(int, int) { return false; }
  // Crops.
  virtual void till_ground(int col, int row) = 0;
  virtual void grow_farms() = 0;
  virtual void save_farm() = 0;
  // Fluids.
  virtual void check_fluid(int col, int row) = 0;
  virtual void meta_flow() = 0;
  virtual void cull_fluids(int left, int right, int top, int bottom) = 0;
  virtual std::optional<FluidInfo> get_fluidData(int col, int row) = 0;
  // True when the fluid was made.
  virtual bool spawn_fmeta(const std::string& name, int col, int row, bool source, int key) = 0;
  virtual void remove_liquid(int col, int row) = 0;
  // A source from a fluid tile of the map: its flow group is the text of its column and row.
  virtual bool spawn_mapFluid(const std::string&, int, int) { return false; }
  // The fluid drawn at a cell (only a shown cell has one).
  virtual std::optional<std::string> get_fluid(int, int) { return std::nullopt; }
  virtual void save_fluid() = 0;
  virtual void clean_fluid() = 0;
  // Furnaces: the record items are (item, count) of input, fuel and output.
  struct FurnaceItems {
    std::string input, fuel, output;
    int input_count = 0, fuel_count = 0, output_count = 0;
  };
  virtual std::optional<FurnaceItems> get_furn(int col, int row) = 0;
  virtual void remove_furn(int col, int row) = 0;  // the record and its lit overlay
  virtual void burn_meta(int left, int right, int top, int bottom) = 0;
  virtual void cull_furnaces(int left, int right, int top, int bottom) = 0;
  virtual void save_furn() = 0;
  virtual void clean_metaFurn() = 0;
  // The furnace screen takes a closed furnace's record when it opens and hands it back when it closes.
  virtual std::optional<FurnaceRecord> get_furnData(int, int) { return std::nullopt; }
  virtual void add_data(const FurnaceRecord&) {}
  virtual void addOv(int, int) {}
  virtual void removeOv(int, int) {}
  // Torches, trees, TNT, doors, beds.
  virtual void torch_collision() = 0;
  virtual void torch_particles() = 0;
  virtual void cull_torches(int left, int right, int top, int bottom) = 0;
  virtual void grow_trees() = 0;
  virtual bool plant_tree(const std::string& sapling, int col, int row) = 0;  // true: it took root
  virtual void clean_trees() = 0;
  virtual void clean_tnt() = 0;
  virtual void toggle_door(int col, int row, const std::string& name) = 0;
  virtual void destroy_bed(int col, int row, const std::string& part) = 0;
  virtual bool check_bedPlacement(int col, int row) = 0;
  // What removing and placing blocks asks of them. Torches: the particle entry of a cell, a torch
  // that loses its support, a torch placed without a wall (true when it stands).
  virtual void remove_particleTbl(int col, int row) = 0;
  virtual void switch_dynamic(const std::string& name, int col, int row) = 0;
  virtual bool spawn_torch(const std::string& name, double x, double y) = 0;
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
  // Fence joins.
  virtual void check_fenceDestroy(int col, int row, int layer, const std::string& name) = 0;
  // TNT: a torch beside TNT lights it; true when it did.
  virtual bool check_tnt(int col, int row) = 0;
  // Item frames: what the frame at a cell holds; filling and emptying it.
  virtual std::optional<FrameItem> frame_item(int col, int row) = 0;
  virtual void update_frame(int col, int row, const std::string& item, int wear) = 0;
  virtual void remove_item(int col, int row) = 0;
};

// The advert and analytics wrappers: each acts only while active.
class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual bool ads_active() const = 0;
  virtual void load_ad(const std::string& type) = 0;
  virtual void show_ad(const std::string& type) = 0;
  virtual void hide_banner() = 0;
  virtual bool analytics_active() const = 0;
  virtual void log_event(const std::string& name, const eng::Json& params) = 0;
};

}  // namespace zandri
