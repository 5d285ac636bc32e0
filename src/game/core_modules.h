// The modules a running world is made of, as the game core drives them: the tile engine, the player
// and the mobs, the inventories and the overlay, the controls and the world touch layer, the world
// rules and the environment, the sounds, and the services around the world (frame events, screen
// captures, alerts and the main menu, settings and texts, adverts and analytics).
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
#include "save/save_obj.h"
#include "save/slot_row.h"

namespace zandri {

// ---- the tile engine ----
class TileWorld {
 public:
  virtual ~TileWorld() = default;
  virtual void init_build() = 0;   // prepares the map loader
  virtual void init_engine() = 0;  // starts the engine afresh
  virtual bool does_mapExist(const std::string& world) const = 0;
  // Copies the built-in template of the type into the world's map folder and writes it.
  virtual bool create_map(const std::string& type, const std::string& world) = 0;
  virtual bool load_map(const std::string& world) = 0;
  virtual bool save_map(const std::string& world) = 0;
  virtual void unload_map(const std::string& world) = 0;
  // The ore cells logged while the last template was converted.
  virtual std::vector<OreRow> ore_log() const = 0;
  virtual void set_endless(bool inf) = 0;
  virtual int get_layers() const = 0;
  virtual int map_width() const = 0;
  virtual void scale_map(double scale) = 0;
  virtual void tint_layer(int layer, const Rgb3& tint) = 0;
  virtual void fade_layer(int layer, double alpha, double ms) = 0;
  virtual void set_game_mode(const std::string& mode) = 0;
  virtual void set_debug(bool debug) = 0;
  virtual void update(double dt) = 0;
  virtual std::optional<CellBounds> getCullingBounds() const = 0;
  // Nothing when the cell cannot be read (outside the map, column not loaded).
  virtual std::optional<TileRead> getTileAt(int col, int row, int layer) const = 0;
  // The catalogue name of the drawn tile object of a cell, nothing when none is drawn.
  virtual std::optional<std::string> tile_obj_name(int col, int row, int layer) const = 0;
  virtual void update_t(const TileWriteSpec& w) = 0;  // the engine's own write
  // The cell under the screen centre on layer 2.
  virtual std::optional<Cell> get_mapLoc() const = 0;
  // The empty row above the first non-empty layer-2 cell, searching down from a row.
  virtual std::optional<int> searchVert(int col, int start_row) const = 0;
  virtual std::optional<Cell> getRandomMapLocs() = 0;
  virtual void moveCameraTo(int col, int row) = 0;
  virtual void save_chunks() = 0;
  virtual void unload_chunks() = 0;
  virtual void check_chunk(double x, double y) = 0;
};

// ---- the player ----
class PlayerModule {
 public:
  virtual ~PlayerModule() = default;
  virtual void init_playerCore() = 0;
  virtual void spawn_player(const std::string& skin, double x, double y) = 0;
  virtual bool has_player() const = 0;
  virtual std::optional<MapPoint> player_position() const = 0;
  virtual void remove_player() = 0;
  virtual void clean_player() = 0;
  virtual void update_playerStats() = 0;  // position into the player record
  virtual void player_runtime(double dt) = 0;
  virtual void apply_stats() = 0;
  virtual void player_place() = 0;
  virtual void player_stand() = 0;
  virtual void player_dig() = 0;  // the dig pose
  virtual void orientate_player(double x, double y) = 0;
  virtual void rotate_head(double x, double y) = 0;
  virtual void project_projectile(double x, double y, const std::string& kind) = 0;
  virtual void mount_attempt(int horse) = 0;
  virtual void saddle_up(int horse, const std::string& how) = 0;  // "saddle" or "hit"
  // True when the player is full already; otherwise eating begins.
  virtual bool player_eat(double points) = 0;
  virtual void sleep_bed(const std::string& half, int col, int row) = 0;
  virtual void update_heldItem(const std::string& item, const std::optional<Rgb3>& tint) = 0;
  virtual void update_armr(const std::string& slot, const std::string& item,
                           const std::optional<Rgb3>& tint) = 0;
  virtual void explode_player(double x, double y) = 0;
};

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

// ---- the overlay ----
class OverlayModule {
 public:
  virtual ~OverlayModule() = default;
  // Builds the overlay; gives the hot bar's place in content points.
  virtual std::array<double, 2> init_core() = 0;
  virtual void set_modeText(const std::string& mode) = 0;
  virtual void set_infoText(const std::string& text) = 0;
  virtual void hide_hud() = 0;
  virtual void show_hud() = 0;
  virtual void show_invBtn() = 0;
  virtual void alpha_chestBtn(double alpha) = 0;
  virtual void digest() = 0;
  // The player's health and hunger change only through the display, which writes them into the
  // player's record: damage points, one food point eaten, both back to full at a respawn.
  virtual void damage_health(int points) = 0;
  virtual void eat_food() = 0;
  virtual void restore_hud() = 0;
  virtual void open_table() = 0;
  virtual void open_furnace(int col, int row) = 0;
  virtual void open_chest(int col, int row) = 0;
  virtual void change_icon(const std::string& skin) = 0;
  virtual void clean_gui() = 0;
};

// ---- the inventory grids (hot bar, backpack, armour, chest, furnace) ----
class GridModule {
 public:
  virtual ~GridModule() = default;
  virtual void init_core(double x, double y) = 0;  // the hot bar loads or creates its store
  virtual void init_playerGrid() = 0;              // the backpack loads or creates its store
  virtual void createInvGrid() = 0;
  virtual void load_armorGrid() = 0;
  virtual void add_toBar(const std::string& item, int count, int wear, const std::optional<Rgb3>& tint) = 0;
  virtual void use_bar(const std::string& item) = 0;
  virtual void dmg_tool(const std::string& item) = 0;
  virtual void use_bucket(const std::string& bucket) = 0;
  virtual void fill_bucket(const std::string& fluid) = 0;
  virtual void get_stew() = 0;
  virtual int get_emptySpace(const std::string& item) = 0;
  // The wear of the selected hot-bar slot.
  virtual int selected_wear() const = 0;
  // The tint of the selected hot-bar slot's item.
  virtual std::optional<Rgb3> selected_tint() const = 0;
  virtual std::vector<SlotRow> get_invPlayer() = 0;
  virtual std::vector<SlotRow> get_barPlayer() = 0;
  virtual std::vector<ArmorRow> get_armorPlayer() = 0;
  // Wears the worn piece of an armour item; a piece that reaches its limit breaks and leaves its slot.
  virtual void dmg_armor(const std::string& item, int wear) = 0;
  virtual void clear_inv() = 0;
  virtual void rotate(int angle) = 0;
  virtual void flip(double factor) = 0;
  virtual void furnace_timer() = 0;
  virtual void save_actionbar() = 0;
  virtual void save_armor(const std::string& world) = 0;
  virtual void save_inv() = 0;
  virtual void clean_core() = 0;
  virtual void clean_playerGrid() = 0;
};

// ---- the controls and the world touch layer ----
class ControlsModule {
 public:
  virtual ~ControlsModule() = default;
  virtual void init_interact() = 0;
  virtual void clean_interact() = 0;
  virtual void init_controls() = 0;
  // The stick's pair; without a player it pans the camera.
  virtual std::array<double, 2> update_controls(double dt) = 0;
  virtual void set_sandbox() = 0;
  virtual void rem_sandbox() = 0;
  virtual void switch_controlType(const std::optional<std::string>& scheme) = 0;
  virtual void clean_controls() = 0;
};

// ---- the environment: sun and moon, weather, sky, snow cover, world fade ----
class EnvironmentModule {
 public:
  virtual ~EnvironmentModule() = default;
  virtual void load_environment(const std::string& world) = 0;
  virtual void run_envo(double dt) = 0;
  virtual void pause_solar() = 0;
  virtual void resume_solar() = 0;
  virtual void random_weather() = 0;
  virtual void check_cover(const std::string& weather) = 0;  // snow cover, each second
  virtual bool save_env() = 0;                               // true when the weather store was written
  virtual void remove_environment() = 0;
  virtual std::string get_time() const = 0;
  virtual std::string get_weather() const = 0;
  virtual void set_day() = 0;
  virtual void move_mtns(double dx) = 0;
  // The world fade; true when the fade module exists. It clears the pause flag when it ends.
  virtual bool fade_world(double ms, const std::string& kind, std::function<void()> done) = 0;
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
  virtual void start_particles() = 0;
  virtual void stop_particles() = 0;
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
  // Falling blocks, torches, trees, TNT, doors, beds.
  virtual void check_dyn() = 0;
  virtual void clean_dyn() = 0;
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
  // Item frames: what the frame at a cell holds; filling and emptying it.
  virtual std::optional<FrameItem> frame_item(int col, int row) = 0;
  virtual void update_frame(int col, int row, const std::string& item, int wear) = 0;
  virtual void remove_item(int col, int row) = 0;
};

// ---- the sound library ----
class SoundModule {
 public:
  virtual ~SoundModule() = default;
  virtual bool sounds_loaded() const = 0;
  virtual void load_sounds() = 0;
  virtual void run_music() = 0;
  virtual void play_rndm(const std::string& group) = 0;
  // One loaded sound by its field name, on a channel (nothing: any free one).
  virtual void play(const std::string& field, std::optional<int> channel) = 0;
  virtual void stop_efx() = 0;
  virtual void kill_sounds() = 0;
};

// ---- menus: the main menu, the in-game back key, the death overlay, native alerts ----
class MenuModule {
 public:
  virtual ~MenuModule() = default;
  virtual void init_mainMenu() = 0;
  virtual void listen_keys() = 0;
  virtual void clean_keys() = 0;
  // A native alert; the callback gets the pressed button (from 1).
  virtual void show_alert(const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons, std::function<void(int)> done) = 0;
};

// ---- services the core and its screens use ----
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  // A listener of the per-frame event, given the time since the app started in ms.
  virtual int add_frame_listener(std::function<void(double)> fn) = 0;
  virtual void remove_frame_listener(int id) = 0;
};

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // Writes the content rectangle (x, y, width, height in content points) as a JPEG; false on failure.
  virtual bool capture_jpeg(const std::string& path, double x, double y, double w, double h) = 0;
};

// The settings and texts the core and its screens read.
class SettingsSource {
 public:
  virtual ~SettingsSource() = default;
  virtual std::string texture_pack() const = 0;
  virtual std::string language() const = 0;
  virtual std::string skin() const = 0;
  virtual std::optional<Rgb3> accent_color() const = 0;
  // The language text of a key, nothing when the table has none.
  virtual std::optional<std::string> text(const std::string& key) const = 0;
  // A text setting of the game's settings ("auto_jump", "draw_mode"), nothing when it has none.
  virtual std::optional<std::string> setting(const std::string& key) const = 0;
  // Enters a world in the saved-worlds list with "save" and writes the list.
  virtual void save_name(const std::string& world) = 0;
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
