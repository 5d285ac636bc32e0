// The game core: the hub of a running world. It holds the world's shared state and a handle to every
// module of the world, brings the modules up in a fixed order, drives the world with one per-frame
// listener and two repeating timers (300 ms, and one second that exists only while not paused),
// decides every tap on the world, saves the world in a fixed order and tears it down.
//
// The loading screen calls the start operations one per counted step: `init_gameClass` and
// `init_envo`, `load_game`, `init_classes`, `init_run`, `init_game`.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/entity_data.h"
#include "data/mob_data.h"
#include "data/skin_data.h"
#include "data/tool_data.h"
#include "data/world_content.h"
#include "engine/console.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/timers.h"
#include "game/core_modules.h"
#include "game/environment/environment.h"
#include "game/game_tick.h"
#include "game/interface/interface_modules.h"
#include "game/ore_stats.h"
#include "game/world.h"
#include "game/world_menus.h"
#include "game/world_settings.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/chest_locs.h"
#include "save/rotate_data.h"
#include "save/save_chest.h"
#include "save/save_obj.h"
#include "save/save_settings.h"
#include "save/save_stats.h"
#include "save/world_data.h"

namespace zandri {

class GameCore;
struct GameContent;
class MobCore;

// What the core is built on: the engine (files, console, random numbers, timers, the frame event,
// screen captures, alerts), the sound library and the modules that exist before a world starts.
struct CoreContext {
  eng::Engine& engine;
  WorldSettings& settings;
  GameServices& services;
  SoundLib& sound;
  TileEngine& tiles;
  Environment& env;
  // The content of the run, loaded once and shared by its worlds.
  GameContent& content;
  // The run's particle library; the core starts its engine when a world starts and stops it when
  // the world is left.
  particle& particles;
  // Shows the standby overlay (text, advert flag).
  std::function<void(const std::string&, bool)> standby;
  // Opens the front end's main menu once a world is left (nothing: no front end).
  std::function<void()> main_menu;
  // The store of the game's live settings table (nothing: the world runs without one).
  SaveSettings* game_settings = nullptr;
};

// The module of `init_classes` whose choice is left to whoever assembles the world: the player (a
// free camera runs its world without one).
struct ModuleMakers {
  // The player is built only by a maker: a core without one runs its world without a player.
  std::function<std::unique_ptr<Player>(GameCore&)> player;
};

// The core is the world's shared state (`WorldState`): the modules read and write it through the
// world context.
class GameCore : public WorldState {
 public:
  // The thumbnail's content rectangle around the screen centre (240, 160).
  static constexpr double kShotX = 240 - 160, kShotY = 160 - 125, kShotW = 320, kShotH = 250;
  static constexpr int kFog = 239;

  GameCore(CoreContext ctx, ModuleMakers makers = {});
  ~GameCore();
  GameCore(const GameCore&) = delete;
  GameCore& operator=(const GameCore&) = delete;

  // ---- start (called by the loading screen, one per step) ----
  void init_gameClass();
  void init_envo(const std::string& world);
  void load_game(bool existing, const std::string& world, const std::string& type);
  void init_classes(const std::string& world);
  void init_game();
  bool started() const { return defined_; }

  // ---- loop and timers ----
  void init_run();
  void remove_run();
  void on_frame(double time_ms);  // the per-frame listener
  void partial_secondTimer();
  void secondTimer();
  void cull_world();
  void dig_effects(const std::optional<std::string>& group, double x, double y, const std::string& block);
  void stop_digSnd();
  bool second_timer_exists() const { return second_timer_.has_value() && timers().exists(*second_timer_); }
  bool run_active() const { return frame_listener_.has_value(); }

  // ---- tap action ----
  void spawn_destroy(int col, int row, double x, double y);
  bool check_blocks(const std::string& block, int col, int row);

  // ---- save, exit, tear-down ----
  void save_world(bool exit);
  // The save step of `save_world`: writes every store and the map in order, then leaves or resumes.
  void save_step(bool exit, const std::string& ad_type);
  // The save of a world when the game ends during it (the window closed, the application's exit):
  // the thumbnail, every store and the map at once, in the order of the save step, without advert
  // or overlay. A save already asked for is taken over by it.
  void save_before_exit();
  void init_screenShot(const std::string& world);
  void clean_core();

  // ---- facade ----
  void update_tile(const TileWriteSpec& w);
  void drop_item(const DropSpec& spec);
  void change_mode(const std::string& mode);
  void spawn_fluid(const std::string& name, int col, int row);
  bool collect_fluid(int col, int row);
  void update_selected(const std::string& item, const std::optional<Rgb3>& tint);
  void rotate();
  void flip_it();
  bool check_dropOB(double x, double y) const;
  void cancel_digOp();
  void drop_furnaceContents(int col, int row);
  void drop_playerInv(double x, double y);
  void drop_chestContents(int col, int row);
  std::vector<LootRow> check_chestCont(int col, int row);
  void rec_expl(int col, int row);
  void fade_level(double ms, const std::string& kind);
  void scale_world(std::optional<double> scale);
  void scale_world1(double scale);
  void log_evnt(const std::string& name, const eng::Json& params);
  std::string get_time() const;
  std::string get_weather() const;
  // Plain forwarders.
  void show_msg(const std::string& text);
  void count_block(const std::string& name, int col, int row, int layer, int id);
  void check_forChunk(double x, double y) { ctx_.tiles.check_chunk(x, y); }
  void toggle_debug(bool flag) { ctx_.tiles.set_debug(flag); }
  void kill_efx() { ctx_.sound.stop_efx(); }
  void remove_tick(int col, int row, int layer) { tick_.remove_block(col, row, layer); }
  void spawn_fire(double x, double y);
  void create_farmLand(int col, int row);
  void break_bed(int col, int row, const std::string& part);
  bool check_bedBlock(int col, int row);
  void check_drops(double x, double y);
  std::optional<FluidInfo> get_fluid(int col, int row);
  bool plant_sapling(const std::string& name, int col, int row);
  void add_body(int body);
  void move_bg(double dx) { ctx_.env.move_mtns(dx); }
  void set_day() { ctx_.env.set_day(); }
  void open_smelt(int col, int row);
  void update_armor(const std::string& slot, const std::string& item, const std::optional<Rgb3>& tint);
  void spawnNeutral();
  void set_icon(const std::string& skin);
  void update_controlType(const std::optional<std::string>& scheme);
  void empty_bucket(const std::string& bucket);
  void add_toInv(const std::string& item, int count, int wear, const std::optional<Rgb3>& tint);
  int get_inventorySpace(const std::string& item);
  void damage_tool();
  void sub_bar();

  // ---- state (Part of the module table other parts read and write) ----
  WorldRecord& world_d() { return w_data_.get_worldData(); }
  PlayerRecord* saved_stats() { return stats_.get_stats(); }
  const std::string& world_name() const { return world_name_; }
  const std::string& world_type() const { return world_type_; }
  std::string mode() const;  // the mode in force: the world record's
  std::string default_mode() const { return mode_; }
  double scale() const { return scale_; }
  int num_layers() const { return num_layers_; }

  // The game's live settings table, taken up at the world's module start (nothing before, or without
  // a settings store); what is written here is what the sound library and the screens read.
  eng::Json* settings() { return settings_; }

  // ---- handles ----
  // The world context the modules are handed.
  World& world() { return world_; }
  CoreContext& ctx() { return ctx_; }
  eng::Timers& timers() const { return ctx_.engine.timers; }
  TileEngine& tile_e() { return ctx_.tiles; }
  Environment& env() { return ctx_.env; }
  OreStats& statistics() { return statistics_; }
  WorldData& w_data() { return w_data_; }
  SaveStats& stats() { return stats_; }
  ChestLocs& chest_cont() { return chest_cont_; }
  SaveObj& obj_save() { return obj_save_; }
  RotateData& rt_data() { return rt_data_; }
  BgData& bg_data() { return bg_data_; }
  SaveChest& chst_save() { return chst_save_; }
  GameTick& tick() { return tick_; }
  entity_data* dt() { return dt_; }
  tool_data* td() { return td_; }
  mob_data* md() { return md_; }
  // The one skin module of the run, taken up at the world's start.
  SkinData* skin_data() { return skin_data_; }
  world_content* map_dat() { return map_dat_; }
  const std::vector<Cell>& chest_locations() const { return chest_locations_; }
  player_controls* controls() { return controls_; }
  zandri::gui_core* gui_core() { return gui_; }
  core_grid* grid_core() { return grids_; }
  // The interface of the running world (nothing before its modules start).
  interface_modules* interface() { return interface_.get(); }
  BlockRules* rules() { return rules_.get(); }
  WorldProcessesModule* processes() { return processes_.get(); }
  Player* player() { return player_.get(); }
  MobCore* core_mob() { return mobs_.get(); }

 private:
  bool is_tool(const std::string& item) const;
  std::optional<std::string> block_name(int id) const;
  std::optional<Cell> level_to_loc(double x, double y) const;
  void destroy_tap(int col, int row, double x, double y, const std::optional<MobInfo>& mob);
  void action_tap(int col, int row, double x, double y, const std::optional<MobInfo>& mob);
  void stop_timers();
  // Writes every store and the map, in order (the save step's writes).
  void write_world();
  // Captures the thumbnail of `shot_world_` now.
  void take_thumbnail();
  void cancel_core_timers();
  void tear_down_modules();
  void release_modules();

  CoreContext ctx_;
  ModuleMakers makers_;
  bool defined_ = false;
  eng::Json* settings_ = nullptr;

  // Stores and catalogues.
  WorldData w_data_;
  SaveStats stats_;
  ChestLocs chest_cont_;
  SaveObj obj_save_;
  RotateData rt_data_;
  BgData bg_data_;
  SaveChest chst_save_;
  OreStats statistics_;
  GameTick tick_;
  // The catalogues of the run's content, taken up at the world's start.
  entity_data* dt_ = nullptr;
  tool_data* td_ = nullptr;
  mob_data* md_ = nullptr;
  SkinData* skin_data_ = nullptr;
  world_content* map_dat_ = nullptr;
  std::vector<Cell> chest_locations_;
  ScreenClosers closers_;
  World world_;

  // Modules of `init_classes`, torn down in reverse.
  std::unique_ptr<interface_modules> interface_;
  player_controls* controls_ = nullptr;
  zandri::gui_core* gui_ = nullptr;
  core_grid* grids_ = nullptr;
  std::unique_ptr<BlockRules> rules_;
  std::unique_ptr<WorldProcessesModule> processes_;
  std::unique_ptr<Player> player_;
  std::unique_ptr<MobCore> mobs_;

  // State.
  std::string world_name_;
  std::string world_type_;
  std::string mode_ = "none";
  double scale_ = 1;
  int num_layers_ = 0;
  double frame_clock_ = 0;  // seconds

  // Clocks.
  std::optional<int> frame_listener_;
  std::optional<eng::Timer> second_timer_;
  std::optional<eng::Timer> par_secTimer_;
  std::optional<eng::Timer> dig_timer_;
  std::optional<eng::Timer> shot_timer_;
  std::string shot_world_;
  std::vector<eng::Timer> world_timers_;  // one-shot timers of the running world (start, save)
};

}  // namespace zandri
