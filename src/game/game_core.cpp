/*
 * Runs a world from loading to tear-down and passes calls between its modules. The start has a
 * fixed order: load_game reads the records and the map, init_classes builds the modules on them,
 * init_game places the player or the camera, and init_run starts the clocks. After that, work
 * arrives each frame in on_frame, every 300 ms in partial_secondTimer and every 1000 ms in
 * secondTimer, while taps enter at spawn_destroy. write_world gathers every save and clean_core
 * ends the world. Modules may be absent before init_classes or during release, hence the many null
 * tests.
 */
#include "game/game_core.h"

#include "libs/kelvane_particle.h"

#include "game/game_content.h"
#include "game/mobs/mob_core.h"
#include "game/player/player.h"
#include "game/processes/world_processes.h"
#include "game/routines/block_rules.h"

#include <array>
#include <cmath>
#include <ctime>

#include "save/tile_key.h"
#include "save/world_paths.h"

namespace zandri {

namespace {

// save_world draws an index from 0 to 2 for this array, so a change of its length has to be
// matched there.
constexpr std::array<const char*, 3> kAdTypes = {"interstitial", "video", "offerwall"};
constexpr std::array<const char*, 4> kDoorParts = {"door_wood_lower", "door_wood_upper", "door_iron_lower",
                                                   "door_iron_upper"};

// The world type as the game runs it: type keys and the old names become template names.
std::string normalise_type(const std::string& type) {
  if (type == "wandermere") return "Wandermere";
  if (type == "brairs_glen") return "Brairs Glen";
  if (type == "grasmere") return "Grasmere";
  // These five spellings share one template. load_game compares with exactly "Flatlands" to choose
  // sandbox and an endless map, so a new spelling missing here would start as a survival world.
  if (type == "flatville" || type == "Flatville" || type == "flat" || type == "hills" || type == "mountains")
    return "Flatlands";
  return type;
}

std::string local_time_text() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[128];
  // strftime returns 0 when the text does not fit, and the buffer's contents are then unspecified,
  // so an empty string is returned instead.
  if (std::strftime(buf, sizeof buf, "%c", &tm) == 0) return {};
  return buf;
}

}  // namespace

GameCore::GameCore(CoreContext ctx, ModuleMakers makers)
    : ctx_(ctx),
      makers_(std::move(makers)),
      w_data_(ctx.engine.files, ctx.engine.console),
      stats_(ctx.engine.files, ctx.engine.console),
      chest_cont_(ctx.engine.files, ctx.engine.console),
      obj_save_(ctx.engine.files, ctx.engine.console),
      rt_data_(ctx.engine.files, ctx.engine.console),
      bg_data_(ctx.engine.files, ctx.engine.console),
      chst_save_(ctx.engine.files, ctx.engine.console),
      statistics_(ctx.engine.console),
      world_{ctx.engine,
             ctx.engine.files,
             ctx.engine.console,
             ctx.engine.random,
             ctx.engine.timers,
             ctx.tiles,
             ctx.content,
             ctx.particles,
             *this,
             WorldStores{w_data_, stats_, chest_cont_, obj_save_, rt_data_, bg_data_, chst_save_, statistics_,
                         tick_},
             ctx.sound,
             ctx.settings,
             ctx.services,
             *this,
             closers_} {
  world_.env = &ctx.env;
}

GameCore::~GameCore() {
  // Timer callbacks capture this object and reach into the modules, so they stop before the
  // modules are released. stop_timers leaves the screenshot timer alone, which is why it is
  // cancelled separately.
  stop_timers();
  if (shot_timer_) timers().cancel(*shot_timer_);
  release_modules();
}

// The modules go in the reverse of their start order, each unlinked from the world first: a module
// that calls the core while it goes (a closing screen cancels the dig) finds the ones already gone
// as absent, never as freed memory. The interface goes last, its parts still reachable while its
// screens close.
void GameCore::release_modules() {
  world_.mobs = nullptr;
  mobs_.reset();
  world_.player = nullptr;
  player_.reset();
  world_.rules = nullptr;
  rules_.reset();
  world_.processes = nullptr;
  processes_.reset();
  interface_.reset();
  controls_ = world_.controls = nullptr;
  gui_ = world_.overlay = nullptr;
  grids_ = world_.grids = nullptr;
}

std::string GameCore::mode() const {
  // The world's record decides the mode, not the mode_ field, and a record without one counts as
  // survival. The cast lets this const method call get_worldData on the store.
  return const_cast<GameCore*>(this)->w_data_.get_worldData().mode.value_or("survival");
}

// ---------------------------------------------------------------------------------------------
// Start

void GameCore::init_gameClass() {
  // Timers of an earlier world go first, so none of their callbacks runs on the state being reset
  // below.
  stop_timers();
  WorldState::reset();
  ctx_.particles.start_engine(&ctx_.engine.runtime);
  mode_ = "none";
  frame_clock_ = 0;
  defined_ = true;
}

void GameCore::init_envo(const std::string& world) {
  ctx_.env.load_environment(world);
}

void GameCore::load_game(bool existing, const std::string& world, const std::string& type) {
  ctx_.engine.console.print("Loading/Creating Map: " + std::string(existing ? "true" : "false") + " " +
                            printable_world_name(world) + " " + type);
  // The steps depend on each other: the record gives the type, the type gives the mode and the
  // chest places, and the player's record must be complete before the counters receive it. The map
  // is made or loaded after that.
  WorldRecord& rec = w_data_.load_worldData(world);

  // A type passed in wins over the stored one; the stored one serves when the caller passes an
  // empty string.
  std::string t = !type.empty() ? type : rec.world_type.value_or("");
  world_type_ = normalise_type(t);
  mode_ = world_type_ == "Flatlands" ? "sandbox" : "survival";

  double scale = rec.current_scale.value_or(0.8);
  // A stored scale above 1 is replaced by 0.8. A new world's record is first saved with 5 further
  // down, so if no later save overwrites it, the next load reads 5 and uses 0.8.
  if (scale > 1) {
    scale = 0.8;
    rec.current_scale = 0.8;
  }

  stats_.init_stats();
  PlayerRecord* ps = stats_.load_stats(world);
  bool changed = false;
  if (!ps) {
    stats_.create_newData(world);
    ps = stats_.load_stats(world);
    // If the new record cannot be loaded back either, the one held in memory is used, so the world
    // can still start.
    if (!ps) ps = stats_.get_stats();
    changed = true;
  }
  if (ps) {
    // The comma keeps changed = true inside the if, so the file is rewritten only when something
    // was filled in. Each test asks whether a value is present: a stored health of 0 is kept,
    // while a missing health sets both health and hunger to 18.
    if (!ps->player_healthMax) ps->player_healthMax = 18, changed = true;
    if (!ps->player_hungerMax) ps->player_hungerMax = 18, changed = true;
    if (!ps->player_health) {
      ps->player_health = 18;
      ps->player_hunger = 18;
      changed = true;
    }
    if (!ps->spawn_locs) ps->spawn_locs = std::array<double, 2>{0, 0}, changed = true;
    if (changed) stats_.save_stats(world);
  }

  // The counters keep these callbacks beyond this call, so the world's name is captured by value.
  statistics_.init_stats(
      ps, &rec, [this, world] { stats_.save_stats(world); }, [this] { save_world(false); });

  map_dat_ = &ctx_.content.world;
  chest_locations_.clear();
  // A type without an entry leaves the chest places empty, as they were cleared just above.
  if (auto it = map_dat_->maps.find(world_type_); it != map_dat_->maps.end()) chest_locations_ = it->second;

  chest_cont_.init_chestContents();
  chest_cont_.load_chData(world);

  if (!existing) {
    ctx_.tiles.create_map(world_type_, world);
    world_name_ = world;
    rec.world_type = world_type_;
    rec.mode = mode_;
    if (world_type_ == "Flatlands") {
      rec.infinite = true;
      ctx_.tiles.set_endless(true);
    }
    rec.current_scale = 5;
    w_data_.save_worldData(world);
    statistics_.count_initial(ctx_.tiles.ore_log());
  } else {
    ctx_.tiles.load_map(world);
    world_name_ = world;
    // The flag is set for either value, so an endless world opened earlier does not leave its
    // setting on this one.
    ctx_.tiles.set_endless(rec.infinite.value_or(false));
  }

  scale_world(scale);
  // The count doubles as the index of the last layer, the one where spawn_destroy looks for fog
  // and which change_mode fades.
  num_layers_ = ctx_.tiles.get_layers();
}

void GameCore::init_classes(const std::string& world) {
  // Modules are built after the stores they read, in the order interface, processes, rules, player
  // and mobs. Each is linked into world_ before its own init call, so an init that looks for
  // itself or an earlier module there finds it. release_modules undoes this from the other end, so
  // a new module needs a place in both.
  const std::string language = ctx_.settings.language();
  const std::string pack = ctx_.settings.texture_pack();
  settings_ = ctx_.game_settings ? &ctx_.game_settings->get_settings() : nullptr;
  ctx_.content.use_language(language);
  dt_ = &ctx_.content.dt;
  td_ = &ctx_.content.td;
  md_ = &ctx_.content.md;
  skin_data_ = &ctx_.content.skins;

  obj_save_.load_ObjData(world);
  rt_data_.init_blockRT();
  // A store that cannot load data for this world gets a fresh table, so later reads and saves have
  // something to work on.
  if (!rt_data_.load_rtData(world)) rt_data_.create_tbl(world);
  bg_data_.init_blockBG();
  if (!bg_data_.load_bgData(world)) bg_data_.create_tbl(world);
  chst_save_.init_chestData();
  // world_name_ is set by load_game, which therefore has to run before this method.
  if (!chst_save_.load_chData(world_name_)) chst_save_.create_tbl(world_name_);

  ctx_.content.start_item_images(pack);
  // make_unique alone would build the new interface while the old one still lived; the reset makes
  // the old one go first.
  interface_.reset();
  interface_ = std::make_unique<interface_modules>(world_);
  controls_ = world_.controls = &interface_->controls;
  gui_ = world_.overlay = &interface_->gui;
  grids_ = world_.grids = &interface_->grids;
  interface_->init_interact();
  ctx_.content.start_armor(pack, ctx_.settings.setting("draw_mode").value_or("nearest"));
  controls_->init_controls();
  // init_core returns the position the grids are laid out from, so the overlay has to start before
  // them.
  auto place = gui_->init_core();
  grids_->init_core(place[0], place[1]);
  grids_->init_playerGrid();
  grids_->createInvGrid();

  processes_ = std::make_unique<WorldProcessesModule>(world_);
  world_.processes = processes_.get();
  processes_->furnaces.init_furnData(world);
  rules_ = std::make_unique<BlockRules>(world_);
  world_.rules = rules_.get();
  rules_->init(world);
  processes_->fire.init_fire();
  processes_->trees.init_tree();
  rules_->start_blockHook();
  processes_->crops.init_grow(world);
  processes_->fluids.init_fluid(world);
  tick_.init_tick();

  // Without a maker no player is built here, which is why the code that follows tests player_
  // before each use.
  if (makers_.player) player_ = makers_.player(*this);
  world_.player = player_.get();
  if (player_) player_->init_playerCore();
  mobs_ = std::make_unique<MobCore>(world_);
  world_.mobs = mobs_.get();
  mobs_->init_mobCore(world);

  ctx_.tiles.tint_layer(1, {0.48, 0.48, 0.48});
  const std::string m = mode();
  // The last layer holds the fog. It is faded in for modes with a player and out for sandbox,
  // where spawn_destroy also skips its fog test.
  if (m != "sandbox") {
    ctx_.tiles.fade_layer(num_layers_, 1, 400);
  } else {
    controls_->set_sandbox();
    ctx_.tiles.fade_layer(num_layers_, 0, 400);
  }
  gui_->set_modeText(m);
  ctx_.tiles.set_game_mode(w_data_.get_worldData().mode.value_or("survival"));
  ctx_.tiles.set_debug(w_data_.get_worldData().debug.value_or(false));
  tell_menus(ctx_.engine.runtime, kWorldStarted, world_);
}

void GameCore::init_game() {
  PlayerRecord* ps = saved_stats();
  WorldRecord& rec = world_d();
  std::array<double, 2> spawn = ps && ps->spawn_locs ? *ps->spawn_locs : std::array<double, 2>{0, 0};
  const std::string m = mode();
  if (m == "sandbox") {
    // A column of 0 counts as no saved camera. The view then starts at the column of the spawn
    // point and row 114.
    if (rec.cameraLoc && (*rec.cameraLoc)[0] != 0) {
      ctx_.tiles.moveCameraTo((*rec.cameraLoc)[0], (*rec.cameraLoc)[1]);
    } else {
      ctx_.tiles.moveCameraTo(cell_at(spawn[0], 0).col, 114);
    }
  } else if (ps) {
    // An x of 0 means not placed yet. With both the spawn and the player at 0, a random map place
    // is taken; if none is found, the spawn stays at 0, 0.
    if (spawn[0] == 0 && ps->playerX == 0) {
      if (auto loc = ctx_.tiles.getRandomMapLocs()) {
        const MapPoint at = cell_centre(*loc);
        spawn = {at.x, at.y};
      }
    }
    // A returning player appears where the record says. A new one starts at the spawn point, which
    // is written to the record and saved at once, so the next load takes the first branch.
    if (ps->playerX != 0) {
      if (player_) player_->spawn_player(ctx_.settings.skin(), ps->playerX, ps->playerY);
    } else {
      ps->playerX = spawn[0];
      ps->playerY = spawn[1];
      ps->spawn_locs = spawn;
      stats_.save_stats(world_name_);
      if (player_) player_->spawn_player(ctx_.settings.skin(), spawn[0], spawn[1]);
    }
  }
  // The callback tests its module again when it fires, and the handle is kept in world_timers_ so
  // that leaving within the 100 ms cancels it.
  world_timers_.push_back(timers().start(100, [this](const eng::TimerEvent&) {
    if (grids_) grids_->load_armorGrid();
  }));
  world_timers_.push_back(timers().start(100, [this](const eng::TimerEvent&) {
    if (mobs_) mobs_->load_onMobs(world_name_);
  }));
  if (m != "survival" && gui_) gui_->hide_hud();
  // The creative catalogue is no survival tool: its button is hidden from the start.
  if (m == "survival" && gui_) gui_->alpha_chestBtn(0);
}

// ---------------------------------------------------------------------------------------------
// Loop and timers

void GameCore::init_run() {
  // An earlier timer and frame hook are removed first; a second call would otherwise run every
  // step twice.
  if (par_secTimer_) timers().cancel(*par_secTimer_);
  par_secTimer_ = timers().start(
      300, [this](const eng::TimerEvent&) { partial_secondTimer(); }, 0);
  if (frame_listener_) ctx_.engine.removeFrameHook(*frame_listener_);
  frame_listener_ = ctx_.engine.addFrameHook([this](double t) { on_frame(t); });
}

void GameCore::remove_run() {
  if (frame_listener_) ctx_.engine.removeFrameHook(*frame_listener_);
  frame_listener_.reset();
}

void GameCore::on_frame(double time_ms) {
  const double now = time_ms / 1000.0;
  const double dt = now - frame_clock_;
  // The clock moves on before the pause test, so paused time is not handed to the modules as one
  // large dt. If the last paused frame is at 20.00 s and the next at 20.02 s, dt is 0.02.
  frame_clock_ = now;

  if (game_paused) {
    // The one-second timer is dropped during a pause and made anew by the first running frame, so
    // its next tick comes a full 1000 ms after the pause ends.
    if (second_timer_) {
      timers().cancel(*second_timer_);
      second_timer_.reset();
    }
    // physicsActive remembers the last state, so the sun is paused once when a pause begins and
    // resumed once when it ends, not on every frame.
    if (physicsActive) {
      physicsActive = false;
      ctx_.env.pause_solar();
    }
    return;
  }
  if (!physicsActive) {
    physicsActive = true;
    ctx_.env.resume_solar();
  }
  if (!second_timer_) {
    second_timer_ = timers().start(
        1000, [this](const eng::TimerEvent&) { secondTimer(); }, 0);
  }

  ctx_.tiles.update(dt);
  if (rules_) rules_->apply_gravity();
  if (controls_) controls_->update_controls(dt);
  ctx_.env.run_envo(dt);
  if (rules_) {
    rules_->drop_collision(dt);
    rules_->check_dyn();
  }
  if (rules_) rules_->torch_collision();
  if (player_) player_->player_runtime(dt);
  if (mobs_) mobs_->run_mobs(dt);
  // Culling comes last, so it works with this frame's view and with the places things have moved
  // to.
  cull_world();
}

void GameCore::cull_world() {
  auto b = ctx_.tiles.getCullingBounds();
  if (!b) return;
  // A margin of three cells is added on each side: bounds from column 10 to 40 become 7 to 43.
  // Things just outside the view thus stay active before they scroll in.
  const int l = b->left - 3, r = b->right + 3, t = b->top - 3, bo = b->bottom + 3;
  if (processes_) processes_->fluids.cull_fluids(l, r, t, bo);
  if (mobs_) mobs_->cull_mobs(l, r, t, bo);
  if (processes_) processes_->furnaces.cull_furnaces(l, r, t, bo);
  if (rules_) rules_->cull_torches(l, r, t, bo);
}

void GameCore::partial_secondTimer() {
  auto b = ctx_.tiles.getCullingBounds();
  if (rules_) rules_->torch_particles();
  if (grids_) grids_->furnace_timer();
  if (processes_) processes_->fluids.meta_flow();
  tick_.random_tick();
  if (processes_) {
    // Without bounds nothing is in view: every furnace smelts without its overlay.
    if (b) {
      processes_->furnaces.burn_meta(b->left - 3, b->right + 3, b->top - 3, b->bottom + 3);
    } else {
      // The left bound 1 lies above the right bound 0, and the top above the bottom, so no cell
      // can fall inside this range.
      processes_->furnaces.burn_meta(1, 0, 1, 0);
    }
  }
}

void GameCore::secondTimer() {
  ctx_.sound.run_music();
  // The weather may change here, before the fire and the snow cover read it, so both act on the
  // same weather within one tick.
  ctx_.env.random_weather();
  if (rules_) rules_->drop_timer();
  if (processes_) {
    processes_->trees.grow_trees();
    processes_->crops.grow_farms();
    processes_->fire.stoke_fire(ctx_.env.get_weather());
  }
  PlayerRecord* ps = saved_stats();
  // Digestion stops only for a recorded health of exactly 0; a missing record or a missing health
  // value does not stop it.
  if (gui_ && !(ps && ps->player_health && *ps->player_health == 0)) gui_->digest();
  if (player_) player_->apply_stats();
  if (mobs_) {
    mobs_->random_action();
    if (mode() != "sandbox") mobs_->listen_player(player_ && player_->has_player());
  }
  ctx_.env.check_cover(ctx_.env.get_weather());
}

void GameCore::dig_effects(const std::optional<std::string>& group, double x, double y,
                           const std::string& block) {
  if (!group) return;
  // One timer serves all digging, so the old one is cancelled before its handle is overwritten;
  // otherwise it would go on with no way to stop it. The new one repeats every 140 ms until
  // stop_digSnd, and holds copies because the arguments are gone by then.
  if (dig_timer_) timers().cancel(*dig_timer_);
  std::string g = *group;
  dig_timer_ = timers().start(
      140,
      [this, g, x, y, block](const eng::TimerEvent&) {
        if (rules_) rules_->block_particles(block, x, y);
        ctx_.sound.play_rndm(g);
      },
      0);
}

void GameCore::stop_digSnd() {
  if (dig_timer_) timers().cancel(*dig_timer_);
}

// Both handles are reset as well as cancelled: on_frame takes an empty second_timer_ as the sign
// to start a new one.
void GameCore::cancel_core_timers() {
  if (second_timer_) timers().cancel(*second_timer_);
  second_timer_.reset();
  if (par_secTimer_) timers().cancel(*par_secTimer_);
  par_secTimer_.reset();
}

void GameCore::stop_timers() {
  remove_run();
  cancel_core_timers();
  stop_digSnd();
  for (auto t : world_timers_) timers().cancel(t);
  world_timers_.clear();
}

// ---------------------------------------------------------------------------------------------
// Tap action

bool GameCore::is_tool(const std::string& item) const {
  // Before the tool table is set only the bare hand counts as a tool. The answer decides in
  // spawn_destroy whether a tap digs or places, and a record without a name counts as no tool.
  if (!td_) return item == "hand";
  const ToolRecord* rec = td_->td.find(item);
  return rec && rec->name.has_value();
}

std::optional<std::string> GameCore::block_name(int id) const {
  if (!dt_) return std::nullopt;
  return dt_->data.name(id);
}

std::optional<Cell> GameCore::level_to_loc(double x, double y) const {
  // NaN and infinity have no cell, and converting them to a whole number is undefined, so they are
  // turned away before cell_at.
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return cell_at(x, y);
}

bool GameCore::check_blocks(const std::string& block, int col, int row) {
  // True means the block answers to a tap, and the caller then neither digs nor places. That holds
  // even when the module that would react is absent.
  for (auto d : kDoorParts) {
    if (block == d) {
      if (rules_) rules_->toggle_door(col, row, block);
      return true;
    }
  }
  if (block == "crafting_table_front") {
    if (gui_) gui_->open_table();
    return true;
  }
  if (block == "furnace_front_off") {
    open_smelt(col, row);
    return true;
  }
  if (block == "bed_head_side" || block == "bed_feet_side") {
    if (player_) player_->sleep_bed(block, col, row);
    return true;
  }
  if (block == "wood_chest") {
    if (gui_) gui_->open_chest(col, row);
    return true;
  }
  return false;
}

void GameCore::spawn_destroy(int col, int row, double x, double y) {
  // The tests below run by precedence, and the first that applies uses up the tap: item frame,
  // fog, fire, thrown or shot items, flint and steel, shears. What is left goes to destroy_tap for
  // tools and to action_tap for everything else.
  if (!defined_ || !processes_ || !mobs_ || !grids_ || !rules_) return;
  // An empty hand has two other spellings; both become "hand" here, the name the tests below and
  // the tool lookup use.
  if (equipped.empty() || equipped == "none") equipped = "hand";
  const std::string item = equipped;
  const std::string m = mode();
  const bool sandbox = m == "sandbox";

  // An empty item frame takes the held item.
  const auto obj2 = ctx_.tiles.tile_obj_name(col, row, 2);
  // A bare hand on an empty frame ends the tap without effect. The wood_hammer is let through, so
  // it can go on to dig the frame itself.
  if (obj2 && *obj2 == "item_frame" && !rules_->frame_item(col, row) && item != "wood_hammer") {
    if (item != "hand") {
      rules_->update_frame(col, row, item, grids_->selected_wear());
      if (m == "survival") sub_bar();
    }
    return;
  }

  const bool tool = is_tool(item);

  if (!sandbox) {
    auto fog = ctx_.tiles.getTileAt(col, row, num_layers_);
    if (fog && fog->tile == kFog) {
      show_msg("areaNotFound");
      return;
    }
  }

  // A new tap ends the dig under way. The rules hold the dig, while its sound and particles run on
  // a timer here, so both have to be stopped.
  rules_->cancel_dig();
  stop_digSnd();

  const auto mob = mobs_->get_mob(x, y);

  if (!sandbox && item != "bow_standby" && player_) player_->player_place();

  if (item == "hand" && processes_->fire.get_fire(col, row)) {
    processes_->fire.destroy_fire(col, row);
    return;
  }

  if (!sandbox) {
    if (player_) player_->orientate_player(x, y);
    // In sandbox this block is skipped, so the same items fall through to the later paths instead
    // of being thrown.
    if (item == "snowball" || item == "egg" || item == "emerald") {
      if (player_) player_->project_projectile(x, y, item);
      return;
    }
    if (item == "bow_standby") {
      if (player_) player_->project_projectile(x, y, "arrow");
      return;
    }
  }

  if (item == "flint_and_steel") {
    // Struck on TNT it lights the fuse; anywhere else it lights a fire.
    if (rules_->ignite_tnt(col, row)) return;
    spawn_fire(x, y);
    return;
  }

  // The tap ends only if the sheep was shorn; otherwise the shears carry on like any other held
  // item.
  if (item == "shears" && mob && mob->name == "sheep" && mobs_->shear_sheep(x, y)) return;

  if (player_ && player_->has_player()) player_->rotate_head(x, y);

  if (tool) {
    destroy_tap(col, row, x, y, mob);
  } else {
    action_tap(col, row, x, y, mob);
  }
}

void GameCore::destroy_tap(int col, int row, double x, double y, const std::optional<MobInfo>& mob) {
  const std::string item = equipped;
  auto edit = ctx_.tiles.getTileAt(col, row, edit_layer);
  if (!edit) return;

  const auto obj2 = ctx_.tiles.tile_obj_name(col, row, 2);
  // A frame gives up its item before it can be dug. With the wood_hammer the first tap drops the
  // item and the second reaches the frame, because spawn_destroy lets that tool past an empty one.
  if (obj2 && *obj2 == "item_frame") {
    if (auto held = rules_->frame_item(col, row)) {
      DropSpec d;
      d.name = held->item;
      d.levelPosX = x;
      d.levelPosY = y;
      d.pop = true;
      d.uses = held->wear;
      drop_item(d);
      rules_->remove_item(col, row);
      return;
    }
  }

  // Only the bare hand opens doors, chests and the like; with another tool the same tap digs them.
  if (item == "hand" && check_blocks(block_name(edit->tile).value_or("none"), col, row)) return;

  int layer = edit_layer;
  int tile = edit->tile;
  // When the edit layer is empty, the lowest filled layer is dug instead. With layer 2 being
  // edited and empty, and a tile on layer 1, the dig goes to layer 1.
  if (tile == 0) {
    for (int l = 1; l <= num_layers_; ++l) {
      auto t = ctx_.tiles.getTileAt(col, row, l);
      if (t && t->tile != 0) {
        layer = l;
        tile = t->tile;
        break;
      }
    }
  }
  const std::string name = block_name(tile).value_or("none");
  if (name == "bedrock") return;
  last_dug = name;

  const ToolRecord* trec = td_ ? td_->td.find(item) : nullptr;
  const ItemRecord* brec = dt_ ? dt_->data.find(name) : nullptr;
  // Tilling is tested before horses and mobs, so a hoe used on farmable ground works the ground
  // even with an animal standing there.
  if (trec && trec->cls == "hoe" && brec && brec->farm) {
    create_farmLand(col, row);
    ctx_.sound.play_rndm("ground");
    return;
  }

  // Horses are looked up before the general mob test, so a tap mounts or handles the horse instead
  // of hitting it.
  if (auto horse = mobs_->get_horse(x, y)) {
    if (!player_) return;
    if (item == "hand" || item == "none") {
      player_->mount_attempt(horse->id);
    } else {
      player_->saddle_up(horse->id, "hit");
    }
    return;
  }

  if (mob) {
    mobs_->hit_mob(mob->id, item);
    return;
  }

  rules_->destroy(col, row, x, y, layer);
}

void GameCore::action_tap(int col, int row, double x, double y, const std::optional<MobInfo>& mob) {
  const std::string item = equipped;
  const ItemRecord* irec = dt_ ? dt_->data.find(item) : nullptr;
  int layer = edit_layer;
  // A fence whose record names a layer is tested for a free cell on that layer instead of the edit
  // layer.
  if (irec && irec->cls == "fence" && irec->lyr) layer = *irec->lyr;
  auto target = ctx_.tiles.getTileAt(col, row, layer);
  if (!target) return;

  if (auto horse = mobs_->get_horse(x, y)) {
    if (!player_) return;
    if (item == "saddle") {
      player_->saddle_up(horse->id, "saddle");
    } else {
      player_->mount_attempt(horse->id);
    }
    return;
  }

  if (mob && mob->name == "wolf" && mob->tame == "tame") {
    mobs_->wolf_sit(mob->id);
    return;
  }

  if (mode() == "survival" && irec && irec->foodPoints) {
    // A refused bite ends the tap.
    if (!player_ || !player_->player_eat(*irec->foodPoints)) return;
  }

  // This comes before the test for a filled cell, because a door or chest is itself a filled cell
  // and would only produce the message.
  if (check_blocks(block_name(target->tile).value_or("none"), col, row)) return;

  if (target->tile != 0) {
    show_msg("Block already in location");
    return;
  }

  last_spawned = item;
  PlaceSpec spec;
  spec.name = item;
  spec.locX = col;
  spec.locY = row;
  spec.posX = x;
  spec.posY = y;
  spec.layer = edit_layer;
  rules_->spawn_object(spec);

  // The check follows the placing, so the new block counts as part of the figure. Other blocks
  // skip it.
  if (item == "snow" || item == "iron_block" || item == "pumpkin_face_off") mobs_->check_golem(col, row);
}

// ---------------------------------------------------------------------------------------------
// Save, exit, tear-down

void GameCore::save_world(bool exit) {
  if (!defined_ || world_name_.empty()) return;
  // The save is staged so that the picture is taken before the standby message appears: the
  // screenshot is due after 10 ms, the message after 300 ms and the writing after 400 ms.
  init_screenShot(world_name_);
  world_timers_.push_back(timers().start(300, [this](const eng::TimerEvent&) {
    if (ctx_.standby) ctx_.standby("Saving World...", false);
  }));
  world_timers_.push_back(timers().start(400, [this, exit](const eng::TimerEvent&) {
    const std::string ad = kAdTypes[static_cast<size_t>(ctx_.engine.random.range(0, 2))];
    save_step(exit, ad);
  }));
}

void GameCore::save_step(bool exit, const std::string& ad) {
  // The test is repeated because the world may have been left between save_world and this step.
  if (!defined_ || world_name_.empty()) return;
  if (ctx_.services.ads_active()) ctx_.services.load_ad(ad);
  // The pause keeps on_frame from moving the world while it is written. On exit it stays set, and
  // clean_core takes over.
  game_paused = true;
  write_world();

  if (exit) {
    clean_core();
    return;
  }
  if (ctx_.services.ads_active()) ctx_.services.show_ad(ad);
  game_paused = false;
}

void GameCore::save_before_exit() {
  if (!defined_ || world_name_.empty()) return;
  // A save already under way would come too late: its timers never fire once the game ends.
  for (auto t : world_timers_) timers().cancel(t);
  world_timers_.clear();
  if (shot_timer_) timers().cancel(*shot_timer_);
  shot_timer_.reset();
  // init_screenShot normally sets this name; here the picture is taken directly, without its
  // timer, so the name is set by hand.
  shot_world_ = world_name_;
  take_thumbnail();
  // The earlier pause state is put back, so a game that was paused before this save is still
  // paused after it.
  const bool paused = game_paused;
  game_paused = true;
  write_world();
  game_paused = paused;
}

void GameCore::write_world() {
  const std::string world = world_name_;
  // An open chest or furnace screen holds its contents outside the stores: it closes first.
  if (interface_) interface_->item_screens.close_all();
  ctx_.tiles.save_chunks();
  // The player's live values go into the record first; saved the other way round, the file would
  // hold the values of the previous update.
  if (player_) player_->update_playerStats();
  stats_.save_stats(world);
  chest_cont_.save_chData(world);
  if (mobs_) mobs_->save_mobs(world);
  if (processes_) {
    processes_->furnaces.save_furn(world);
    processes_->crops.save_farm(world);
    processes_->fluids.save_fluid(world);
  }
  if (grids_) {
    grids_->put_back_carried();  // a stack still under the finger is saved in its slot
    grids_->save_actionbar();
    grids_->save_armor(world);
    grids_->save_inv();
  }
  ctx_.env.save_env();
  bg_data_.save_bgData(world);
  rt_data_.save_rtData(world);
  obj_save_.save_ObjData(world);
  chst_save_.save_chData(world);
  // The scale and camera cell are put into the record just before it is written. Without a map
  // location the camera cell from before is kept.
  WorldRecord& rec = world_d();
  rec.current_scale = scale_;
  if (auto loc = ctx_.tiles.get_mapLoc()) rec.cameraLoc = std::array<int, 2>{loc->col, loc->row};
  w_data_.save_worldData(world);
  ctx_.tiles.save_map(world);
}

void GameCore::init_screenShot(const std::string& world) {
  // A newer request replaces a waiting one, so at most one screenshot is pending.
  if (shot_timer_) timers().cancel(*shot_timer_);
  shot_world_ = world;
  shot_timer_ = timers().start(10, [this](const eng::TimerEvent&) {
    shot_timer_.reset();
    take_thumbnail();
  });
}

void GameCore::take_thumbnail() {
  // The name has to pass WorldName before a path is built from it. A refused name is printed and
  // no picture is written.
  const auto checked = WorldName::make(shot_world_);
  if (!checked) {
    ctx_.engine.console.print(refused_name_line("map/world_shot.jpg", shot_world_));
    return;
  }
  const auto path = world_thumbnail(ctx_.engine.files, *checked);
  // The bounds are left, top, right and bottom, so the width and height are added to the corner.
  const eng::Bounds rect{static_cast<float>(kShotX), static_cast<float>(kShotY),
                         static_cast<float>(kShotX + kShotW), static_cast<float>(kShotY + kShotH)};
  if (!ctx_.engine.capture(path.string(), rect))
    ctx_.engine.console.print("world thumbnail of \"" + printable_world_name(shot_world_) +
                              "\" was not written");
}

void GameCore::clean_core() {
  if (!defined_) return;
  // The menus hear of the exit first, while the modules and the world's name are still in place.
  tell_menus(ctx_.engine.runtime, kWorldLeft, world_);
  game_paused = true;
  ctx_.particles.stop_engine();
  remove_run();
  if (rules_) rules_->cancel_dig();
  stop_digSnd();
  cancel_core_timers();
  // The clocks and waiting timers stop before the tear-down, so no callback reaches a module that
  // is half cleaned.
  for (auto t : world_timers_) timers().cancel(t);
  world_timers_.clear();
  ctx_.tiles.unload_chunks();
  tear_down_modules();
  ctx_.tiles.unload_map(world_name_);
  if (ctx_.services.analytics_active()) {
    ctx_.services.log_event("Exit Success", eng::Json{{"wrld_name", world_name_},
                                                      {"time", local_time_text()},
                                                      {"texture", ctx_.settings.texture_pack()}});
  }
  // unload_map and the logged event still need the name, so it is cleared after them. From then on
  // save_world has nothing to save.
  world_name_.clear();
  if (ctx_.services.ads_active()) ctx_.services.hide_banner();
  // The menu is called after the core is marked as closed, so a new world may be started from
  // inside that call.
  defined_ = false;
  if (ctx_.main_menu) ctx_.main_menu();
}

void GameCore::tear_down_modules() {
  // Each module removes what it put into the world, but the module objects stay. They are freed by
  // release_modules or replaced by the next init_classes. Screens close first, while the grids and
  // stores they may hand items back to are still there.
  if (interface_) interface_->screens.clean();
  if (interface_) interface_->item_screens.close_all();
  if (processes_) processes_->fire.clean_fire();
  if (interface_) {
    interface_->touch_layer.clean_interact();
    // controls_ points into the interface, so the interface test covers it as well.
    controls_->clean_controls();
  }
  if (grids_) grids_->clean_playerGrid();
  if (mobs_) mobs_->clean_mobs();
  if (player_) player_->clean_player();
  if (processes_) processes_->furnaces.clean_metaFurn();
  ctx_.sound.kill_sounds();
  if (rules_) rules_->stop_blockHook();
  ctx_.env.remove_environment();
  if (rules_) {
    rules_->clean_break();
    rules_->clean_drops();
  }
  if (processes_) processes_->trees.clean_trees();
  if (gui_) gui_->clean_gui();
  if (grids_) grids_->clean_core();
  if (rules_) rules_->clean_tnt();
  if (processes_) processes_->fluids.clean_fluid();
  if (rules_) {
    rules_->clean_dyn();
    rules_->clean_torches();
  }
}

// ---------------------------------------------------------------------------------------------
// Facade

void GameCore::update_tile(const TileWriteSpec& w) {
  ctx_.tiles.update_t(w);
  std::optional<Cell> cell;
  // Cell coordinates win over level positions here, while drop_item prefers the level position. In
  // both, a pair counts only when its two halves are present. The tile is written before the fluid
  // check, so the check sees the new tile.
  if (w.locX && w.locY) {
    cell = Cell{*w.locX, *w.locY};
  } else if (w.levelPosX && w.levelPosY) {
    cell = level_to_loc(*w.levelPosX, *w.levelPosY);
  }
  if (cell && processes_) processes_->fluids.check_fluid(cell->col, cell->row);
}

void GameCore::drop_item(const DropSpec& spec) {
  std::optional<Cell> cell;
  if (spec.levelPosX && spec.levelPosY) {
    cell = level_to_loc(*spec.levelPosX, *spec.levelPosY);
  } else if (spec.locX && spec.locY) {
    cell = Cell{*spec.locX, *spec.locY};
  }
  if (cell && processes_) processes_->fluids.check_fluid(cell->col, cell->row);
  if (rules_) rules_->drop(spec);
}

void GameCore::change_mode(const std::string& m) {
  if (!defined_ || !controls_ || !gui_) return;
  // The live player record is kept: what was counted or changed since the last save stays and is
  // saved with the world.
  if (m == "creative" || m == "survival") {
    ctx_.tiles.fade_layer(num_layers_, 1, 400);
    // A player is made only when there is none, as after sandbox, and a record exists. It appears
    // in the camera's column at the row searchVert finds; without such a row none is made.
    if (player_ && !player_->has_player() && saved_stats()) {
      if (auto loc = ctx_.tiles.get_mapLoc()) {
        if (auto r = ctx_.tiles.searchVert(loc->col, 12)) {
          const MapPoint at = cell_centre(loc->col, *r);
          player_->spawn_player(ctx_.settings.skin(), at.x, at.y);
        }
      }
    }
    if (m == "survival") {
      controls_->rem_sandbox();
      gui_->show_invBtn();
      gui_->show_hud();
      gui_->alpha_chestBtn(0);
    } else {
      gui_->alpha_chestBtn(1);
      controls_->rem_sandbox();
      gui_->show_invBtn();
      gui_->hide_hud();
    }
  } else if (m == "sandbox") {
    ctx_.tiles.fade_layer(num_layers_, 0, 400);
    controls_->set_sandbox();
    // Sandbox has no player body: the view moves freely, so the body and the bars go.
    if (player_) player_->remove_player();
    gui_->hide_hud();
  }
  ctx_.tiles.set_game_mode(m);
}

void GameCore::spawn_fluid(const std::string& name, int col, int row) {
  if (!processes_) return;
  // The product lies between 1 and 1,000,000, well inside an int, and labels the group this pour
  // belongs to.
  const int key = ctx_.engine.random.range(1, 1000) * ctx_.engine.random.range(1, 1000);
  // The bucket is emptied only when its fluid was poured.
  if (processes_->fluids.spawn_fmeta(name, col, row, true, FlowGroup{static_cast<long long>(key)}) &&
      mode() == "survival")
    empty_bucket(name);
}

bool GameCore::collect_fluid(int col, int row) {
  if (!processes_ || !grids_) return false;
  auto f = processes_->fluids.get_fluidData(col, row);
  // Only a source can be picked up; flowing fluid answers false and leaves the bucket as it is.
  if (!f || !f->source) return false;
  processes_->fluids.remove_liquid(col, row, true);
  grids_->fill_bucket(f->name);
  // The check runs after the removal, so the fluid around reacts to the cell being empty.
  processes_->fluids.check_fluid(col, row);
  return true;
}

void GameCore::update_selected(const std::string& item, const std::optional<Rgb3>& tint) {
  // The item is equipped in either case; only a player with a body also has to show it in the
  // hand.
  if (mode() != "sandbox" && player_ && player_->has_player()) {
    equipped = item;
    player_->update_heldItem(item, tint);
  } else {
    equipped = item;
  }
}

void GameCore::rotate() {
  const ItemRecord* rec = dt_ ? dt_->data.find(equipped) : nullptr;
  if (!rec || rec->notRotate || rec->kind != "block") return;
  // The angle stays in steps of 90 below 360: from 270 the next turn gives 360 % 360 = 0.
  rotation = (rotation + 90) % 360;
  if (grids_) grids_->rotate(rotation);
}

void GameCore::flip_it() {
  const ItemRecord* rec = dt_ ? dt_->data.find(equipped) : nullptr;
  if (!rec || rec->notRotate || rec->kind != "block") return;
  // The sign is the direction and the size stays at 0.7. Each call swaps the sign, and a value of
  // 0 becomes 0.7.
  flip = flip > 0 ? -0.7 : 0.7;
  if (grids_) grids_->flip(flip);
}

bool GameCore::check_dropOB(double x, double y) const {
  // The comparisons are strict, so a drop exactly on a border still counts as inside.
  return x < left_b || x > right_b || y < top_b || y > bottom_b;
}

void GameCore::cancel_digOp() {
  if (rules_) rules_->cancel_dig();
  stop_digSnd();
  if (mode() != "sandbox" && player_) player_->player_stand();
}

void GameCore::drop_furnaceContents(int col, int row) {
  if (!processes_ || !rules_) return;
  auto f = processes_->furnaces.get_furn(col, row);
  if (!f) return;
  auto put = [&](const std::string& name, int count) {
    // An empty slot carries the name "none" and drops nothing.
    if (name == "none") return;
    rules_->drop_container(col, row, ContainerDrop{name, count, 0, std::nullopt, true});
  };
  put(f->input, f->input_count);
  put(f->fuel, f->fuel_count);
  put(f->output, f->output_count);
  // The entry is removed after its three slots have been dropped, so the same contents cannot come
  // out again.
  processes_->furnaces.remove_tbl(col, row);
  processes_->furnaces.remove_overlay(col, row);
}

void GameCore::drop_playerInv(double x, double y) {
  if (!grids_ || !rules_) return;
  auto cell = level_to_loc(x, y);
  // A position without a cell leaves the inventory untouched, so nothing is lost.
  if (!cell) return;
  for (const auto& r : grids_->get_invPlayer())
    rules_->drop_container(cell->col, cell->row, ContainerDrop{r.item, r.count, r.wear, r.tint, false});
  for (const auto& r : grids_->get_barPlayer())
    rules_->drop_container(cell->col, cell->row, ContainerDrop{r.item, r.count, r.wear, r.tint, false});
  // Armour rows carry no count, so the drop is given none.
  for (const auto& r : grids_->get_armorPlayer())
    rules_->drop_container(cell->col, cell->row, ContainerDrop{r.item, std::nullopt, r.wear, r.tint, false});
  // Clearing comes last because the rows are read from the grids; without it the player would keep
  // what now lies on the ground.
  grids_->clear_inv();
}

void GameCore::drop_chestContents(int col, int row) {
  if (!rules_) return;
  // Contents put in by the player are stored under a key with layer 2, while check_chestCont uses
  // a key without a layer in another store.
  const std::string key = tile_key(col, row, 2);
  auto rows = chst_save_.check_ch(key);
  if (!rows || rows->empty()) return;
  for (const auto& r : *rows)
    rules_->drop_container(col, row, ContainerDrop{r.item, r.count, r.wear, r.tint, true});
  chst_save_.remove_value(key);
}

std::vector<LootRow> GameCore::check_chestCont(int col, int row) {
  if (!map_dat_ || !dt_ || !td_) return {};
  const std::string key = tile_key(col, row);
  const bool marked = chest_cont_.get_value(key).value_or(false);
  auto rows = map_dat_->roll_loot(world_type_, col, row, marked, *dt_, *td_, ctx_.engine.random);
  if (!rows) return {};
  // The chest is marked only after the roll gave rows, so a cell without loot stays unmarked. The
  // next call passes the mark to roll_loot.
  chest_cont_.add_value(key, true);
  return *rows;
}

void GameCore::rec_expl(int col, int row) {
  const auto [x, y] = cell_centre(col, row);
  if (mobs_) mobs_->explode_mobs(x, y);
  if (player_) player_->explode_player(x, y);
  if (rules_) rules_->explode_drops(x, y);
}

void GameCore::fade_level(double ms, const std::string& kind) {
  const bool was = game_paused;
  // The pause is set before the fade starts, so a callback that ends it during the call is not
  // overwritten. If no fade starts, the earlier state returns.
  game_paused = true;
  if (!ctx_.env.fade_world(ms, kind, [this] { game_paused = false; })) game_paused = was;
}

void GameCore::scale_world(std::optional<double> s) {
  if (!s) {
    scale_ = 1;
    return;
  }
  // The scale is capped at 1, so 1.5 becomes 1 and 0.8 stays. With no value only the stored scale
  // is set and the map is not touched.
  const double v = std::min(*s, 1.0);
  ctx_.tiles.scale_map(v);
  scale_ = v;
}

void GameCore::scale_world1(double s) {
  // The value is stored even when it is too small to apply: 0.1 is remembered, and later saved by
  // write_world, but the map keeps its scale.
  scale_ = s;
  if (s > 0.15) ctx_.tiles.scale_map(s);
}

void GameCore::log_evnt(const std::string& name, const eng::Json& params) {
  if (ctx_.services.analytics_active()) ctx_.services.log_event(name, params);
}

std::string GameCore::get_time() const {
  return ctx_.env.get_time();
}
std::string GameCore::get_weather() const {
  return ctx_.env.get_weather();
}

void GameCore::show_msg(const std::string& text) {
  if (gui_) gui_->set_infoText(text);
}

void GameCore::count_block(const std::string& name, int col, int row, int layer, int id) {
  statistics_.log_count(name, col, row, layer, id);
}

// From here down the calls pass to a single module. While it is absent they do nothing or answer
// false, empty or 0, so callers need no test of their own.
void GameCore::spawn_fire(double x, double y) {
  if (processes_) processes_->fire.create_fire(x, y);
}
void GameCore::create_farmLand(int col, int row) {
  if (processes_) processes_->crops.till_ground(col, row);
}
void GameCore::break_bed(int col, int row, const std::string& part) {
  if (rules_) rules_->destroy_bed(col, row, part);
}
bool GameCore::check_bedBlock(int col, int row) {
  return rules_ && rules_->check_bedPlacement(col, row);
}
void GameCore::check_drops(double x, double y) {
  if (rules_) rules_->collect_drops(x, y);
}
std::optional<FluidInfo> GameCore::get_fluid(int col, int row) {
  if (!processes_) return std::nullopt;
  return processes_->fluids.get_fluidData(col, row);
}
bool GameCore::plant_sapling(const std::string& name, int col, int row) {
  return processes_ && processes_->trees.plant_tree(name, col, row);
}
void GameCore::add_body(int body) {
  if (rules_) rules_->add_body(body);
}
void GameCore::open_smelt(int col, int row) {
  if (gui_) gui_->open_furnace(col, row);
}
void GameCore::update_armor(const std::string& slot, const std::string& item,
                            const std::optional<Rgb3>& tint) {
  if (player_) player_->update_armr(slot, item, tint);
}
void GameCore::spawnNeutral() {
  if (mobs_) mobs_->spawn_neutral();
}
void GameCore::set_icon(const std::string& skin) {
  if (gui_) gui_->change_icon(skin);
}
void GameCore::update_controlType(const std::optional<std::string>& scheme) {
  if (controls_) controls_->switch_controlType(scheme);
}
void GameCore::empty_bucket(const std::string& bucket) {
  if (grids_) grids_->use_bucket(bucket);
}
void GameCore::add_toInv(const std::string& item, int count, int wear, const std::optional<Rgb3>& tint) {
  if (grids_) grids_->add_toBar(item, count, wear, tint);
}
// Without grids the answer is 0, so a caller sees no room and does not try to add anything.
int GameCore::get_inventorySpace(const std::string& item) {
  return grids_ ? grids_->get_emptySpace(item) : 0;
}
void GameCore::damage_tool() {
  if (grids_) grids_->dmg_tool(equipped);
}
void GameCore::sub_bar() {
  if (grids_) grids_->use_bar(equipped);
}

}  // namespace zandri
