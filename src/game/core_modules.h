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
};

// ---- breaking, removal, placing, dropped items, gravity and particles ----
class BlockRules {
 public:
  virtual ~BlockRules() = default;
  virtual void init(const std::string& world) = 0;  // the break animation, placing, drops, gravity
  virtual void cancel_dig() = 0;
  virtual int dig_stage() const = 0;  // the break animation's stage counter, 0 while none runs
  virtual void destroy(int col, int row, double x, double y, int layer) = 0;  // starts breaking
  virtual void spawn_object(const PlaceSpec& spec) = 0;                       // places an item
  virtual void drop(const DropSpec& spec) = 0;
  virtual void drop_container(int col, int row, const ContainerDrop& item) = 0;
  virtual void drop_collision(double dt) = 0;
  virtual void drop_timer() = 0;
  virtual void collect_drops(double x, double y) = 0;
  virtual void explode_drops(double x, double y) = 0;
  virtual void apply_gravity() = 0;
  virtual void add_body(int body) = 0;
  virtual void block_particles(const std::string& name, double x, double y) = 0;
  virtual void clean_break() = 0;
  virtual void clean_drops() = 0;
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
  // A seed landing on farmland: true when it was planted (the cell was empty).
  virtual bool plant_farm(const std::string&, int, int) { return false; }
  virtual void grow_grass(int, int) {}                        // bone meal on grass
  virtual void check_melons(const std::string&, int, int) {}  // after a fruit broke
  virtual void remove_crop(int, int) {}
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
  // Falling blocks, torches, trees, TNT, doors, beds.
  virtual void check_dyn() = 0;
  virtual void clean_dyn() = 0;
  virtual void torch_collision() = 0;
  virtual void torch_particles() = 0;
  virtual void cull_torches(int left, int right, int top, int bottom) = 0;
  virtual void grow_trees() = 0;
  virtual bool plant_tree(const std::string& sapling, int col, int row) = 0;  // true: it took root
  virtual void clean_trees() = 0;
  virtual bool get_tree(int, int) { return false; }  // a growing sapling at the cell
  virtual void kill_tree(int, int) {}                // the sapling at the cell drops
  virtual bool boost_sapling(int, int) { return false; }
  virtual void destroy_tree(const TileRead&) {}  // a log lost its support
  virtual void destroy_vines(int, int) {}
  virtual void clean_tnt() = 0;
  virtual void toggle_door(int col, int row, const std::string& name) = 0;
  virtual void destroy_bed(int col, int row, const std::string& part) = 0;
  virtual bool check_bedPlacement(int col, int row) = 0;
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
