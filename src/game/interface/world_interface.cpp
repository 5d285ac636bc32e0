/*
 * Connects the interface modules to the running world: calls read or change the world's state, or
 * are passed on to the core, the tile engine, the player or the settings. Because the map and the
 * player can be absent, they are looked up afresh on use, and a call without them does nothing or
 * returns a neutral value. Item drops all end in drop_stack_at, whether they start from a map
 * point or from the player. The class also works without an engine, with null graphics.
 */
#include "game/interface/world_interface.h"

#include "menus/game/game_menus.h"

#include "game/player/player.h"

#include <cmath>

#include "engine/engine.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"
#include "save/save_settings.h"

namespace zandri {

namespace {

ScreenEdges edges_of(eng::Engine* e) {
  if (!e) return {};
  const auto m = e->metrics();
  const ScreenMetrics s = make_screen_metrics(m.screenOriginX, m.screenOriginY, m.width, m.height);
  return ScreenEdges{s.left, s.right, s.top, s.bot, s.mid_x, s.mid_y};
}

// The cell of a level point (cells are 32 map pixels; cell c spans ((c - 1) * 32, c * 32]).
std::optional<Cell> cell_of(double x, double y) {
  // NaN and infinity have no int value, and casting them would be undefined, so they give no cell.
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  // Rounding up puts a border in the cell before it: 32 gives cell 1, 32.5 gives cell 2, and 0
  // gives cell 0.
  return Cell{static_cast<int>(std::ceil(x / 32.0)), static_cast<int>(std::ceil(y / 32.0))};
}

}  // namespace

// Without an engine, transitions come from own_transitions_ and the graphics, stage and runtime
// pointers are null, which lets the modules run undrawn. The core's dt, td and md are dereferenced
// here, so they must exist before this object is built.
WorldInterface::WorldInterface(World& world, eng::Engine* engine)
    : world_(world),
      engine_(engine),
      ui_{world.timers,
          engine ? engine->transitions : own_transitions_,
          world.random,
          edges_of(engine),
          engine ? &engine->graphics : nullptr,
          engine ? &engine->stage() : nullptr,
          engine ? &engine->runtime : nullptr},
      recipes_(world.files, world.console),
      cat_(*world.core.dt(), *world.core.td(), *world.core.md(), &recipes_),
      store_(world.files, world.console),
      modules(ui_, *this, cat_, store_, world.stores.stats, *world.core.dt(), world.console) {}

WorldInterface::~WorldInterface() = default;

// main_group is the sign that the map is drawn. screenToPos goes on to use that group, so the null
// returned here also keeps it from reaching a missing one.
TileEngine* WorldInterface::tile_engine() const {
  if (!world_.tiles.main_group) return nullptr;
  return &world_.tiles;
}

Player* WorldInterface::live_player() const {
  Player* p = world_.player;
  if (!p || !p->has_player()) return nullptr;
  return p;
}

// ---- the game core's fields ----

std::string WorldInterface::equipped() const {
  return world_.state.equipped;
}
void WorldInterface::set_equipped(const std::string& item) {
  world_.state.equipped = item;
}
std::string WorldInterface::world_mode() const {
  return world_.core.mode();
}
std::string WorldInterface::world_name() const {
  return world_.core.world_name();
}
std::string WorldInterface::current_screen() const {
  return world_.state.current_screen;
}
void WorldInterface::set_current_screen(const std::string& screen) {
  world_.state.current_screen = screen;
}
DropBounds WorldInterface::drop_bounds() const {
  const WorldState& s = world_.state;
  return DropBounds{s.left_b, s.right_b, s.top_b, s.bottom_b};
}
int WorldInterface::edit_layer() const {
  return world_.state.edit_layer;
}
void WorldInterface::set_edit_layer(int layer) {
  world_.state.edit_layer = layer;
}
void WorldInterface::set_rotation(int degrees) {
  world_.state.rotation = degrees;
}
void WorldInterface::set_flip(double mirror) {
  world_.state.flip = mirror;
}
double WorldInterface::scale() const {
  return world_.core.scale();
}
void WorldInterface::set_zoom(bool held) {
  world_.state.zoom = held;
}

// ---- the game core's calls ----

void WorldInterface::update_selected(const std::string& item, const std::optional<Rgb3>& tint) {
  world_.core.update_selected(item, tint);
}
void WorldInterface::cancel_digOp() {
  world_.core.cancel_digOp();
}
void WorldInterface::show_msg(const std::string& key_or_text) {
  world_.core.show_msg(key_or_text);
}
void WorldInterface::log_evnt(const std::string& name, const eng::Json& params) {
  world_.core.log_evnt(name, params);
}

// Both kinds of drop meet here. The item "none" or a count of zero or less leaves the map
// untouched. check_fluid runs on the cell before the container is put there, and a world without
// processes or rules skips that step.
void WorldInterface::drop_stack_at(int col, int row, const std::string& item, int count, int wear,
                                   const std::optional<Rgb3>& tint) {
  if (item == "none" || count <= 0) return;
  if (world_.processes) world_.processes->check_fluid(col, row);
  if (world_.rules) world_.rules->drop_container(col, row, ContainerDrop{item, count, wear, tint, false});
}

void WorldInterface::drop_item(const std::string& item, int count, int wear, const std::optional<Rgb3>& tint,
                               MapPoint at) {
  // A point at (40, 70) becomes cell (2, 3), as 40 / 32 = 1.25 and 70 / 32 = 2.19 round up. A
  // non-finite point drops nothing.
  if (auto cell = cell_of(at.x, at.y)) drop_stack_at(cell->col, cell->row, item, count, wear, tint);
}

void WorldInterface::drop_at_player(const std::string& item, int count, int wear,
                                    const std::optional<Rgb3>& tint) {
  std::optional<Cell> cell;
  if (Player* p = world_.player; p && p->has_player()) {
    if (auto at = p->player_position()) cell = cell_of(at->x, at->y);
  }
  // The map's own location stands in when there is no body, no position or no finite one. If that
  // is missing too, nothing is dropped.
  if (!cell) cell = world_.tiles.get_mapLoc();
  if (cell) drop_stack_at(cell->col, cell->row, item, count, wear, tint);
}

void WorldInterface::spawn_destroy(int col, int row, double x, double y) {
  world_.core.spawn_destroy(col, row, x, y);
}
void WorldInterface::rotate() {
  world_.core.rotate();
}
void WorldInterface::flip_it() {
  world_.core.flip_it();
}
void WorldInterface::scale_world1(double scale) {
  world_.core.scale_world1(scale);
}

// ---- the tile engine ----

std::optional<Cell> WorldInterface::screenToLoc(double x, double y, int layer) const {
  TileEngine* te = tile_engine();
  if (!te) return std::nullopt;
  return te->screenToLoc(static_cast<float>(x), static_cast<float>(y), layer);
}

MapPoint WorldInterface::screenToPos(double x, double y, int layer) const {
  TileEngine* te = tile_engine();
  if (!te) return {};
  // Layer 0 is answered from the map group's own coordinates; other layers go through the engine,
  // which may find no point.
  if (layer == 0) {
    const auto p = te->main_group->contentToLocal(static_cast<float>(x), static_cast<float>(y));
    return {p.x, p.y};
  }
  auto p = te->screenToPos(static_cast<float>(x), static_cast<float>(y), layer);
  return p ? MapPoint{p->x, p->y} : MapPoint{};
}

// Takes a level point, not a screen point. A drawn map does the lookup itself; otherwise the cell
// is worked out here, so tiles can be read before anything is drawn.
std::optional<CorePorts::TileRef> WorldInterface::getTileAt(MapPoint at, int layer) const {
  if (TileEngine* te = tile_engine()) {
    auto t = te->getTileAtLevel(at.x, at.y, layer);
    if (!t) return std::nullopt;
    return TileRef{t->col, t->row, t->tile};
  }
  auto cell = cell_of(at.x, at.y);
  if (!cell) return std::nullopt;
  auto t = world_.tiles.getTileAt(cell->col, cell->row, layer);
  if (!t) return std::nullopt;
  return TileRef{t->col, t->row, t->tile};
}

void WorldInterface::moveCamera(double dx, double dy, double dt) {
  if (TileEngine* te = tile_engine())
    te->moveCamera(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dt));
}

// ---- the player ----

bool WorldInterface::has_player() const {
  const Player* p = world_.player;
  return p && p->has_player();
}
// This call and those below that only pass an action on do nothing while the player has no body.
void WorldInterface::hide_heldItem() {
  if (auto* p = live_player()) p->hide_heldItem();
}
void WorldInterface::set_dir(const std::string& direction) {
  if (auto* p = live_player()) p->set_dir(direction);
}
void WorldInterface::player_jump() {
  if (auto* p = live_player()) p->player_jump();
}
void WorldInterface::jump_release() {
  if (auto* p = live_player()) p->jump_release();
}
void WorldInterface::key_action(const std::string& kind) {
  if (auto* p = live_player()) p->key_action(kind);
}
void WorldInterface::action_release() {
  if (auto* p = live_player()) p->action_release();
}
// With a body, the player handles the movement and returns the point. Without one, the input is
// ignored and the result is the position the player object still reports, or the default point if
// there is none.
MapPoint WorldInterface::move_box(double sx, double sy, bool held) {
  if (auto* p = live_player()) return p->move_box(sx, sy, held);
  if (Player* p = world_.player) {
    if (auto at = p->player_position()) return {at->x, at->y};
  }
  return {};
}
void WorldInterface::setup_bow(double bx, double by, const std::string& mode) {
  if (auto* p = live_player()) p->setup_bow(bx, by, mode);
}
void WorldInterface::rotate_head(double bx, double by) {
  if (Player* p = world_.player; p && p->has_player()) p->rotate_head(bx, by);
}
bool WorldInterface::head_turned() const {
  auto* p = live_player();
  return p && p->head_turned();
}
void WorldInterface::reset_headRot() {
  if (auto* p = live_player()) p->reset_headRot();
}
bool WorldInterface::bow_turned() const {
  auto* p = live_player();
  return p && p->bow_turned();
}
void WorldInterface::reset_bow() {
  if (auto* p = live_player()) p->reset_bow();
}
bool WorldInterface::on_ground() const {
  auto* p = live_player();
  return p && p->on_ground();
}
bool WorldInterface::sleeping() const {
  auto* p = live_player();
  return p && p->sleeping();
}
// Falls back in the same order as move_box: the body, then the position the player object still
// reports, then 0.
double WorldInterface::body_x() const {
  if (auto* p = live_player()) return p->body_x();
  if (const Player* p = world_.player) {
    if (auto at = p->player_position()) return at->x;
  }
  return 0;
}
std::string WorldInterface::facing() const {
  auto* p = live_player();
  return p ? p->facing() : std::string("right");
}
void WorldInterface::flip_player(const std::string& side) {
  if (auto* p = live_player()) p->flip_player(side);
}
void WorldInterface::aim_bow(double x, double y) {
  if (auto* p = live_player()) p->aim_bow(x, y);
}
bool WorldInterface::bow_drawn() const {
  auto* p = live_player();
  return p && p->bow_drawn();
}
void WorldInterface::release_bow() {
  if (auto* p = live_player()) p->release_bow();
}
bool WorldInterface::interact_flag() const {
  if (auto* p = live_player()) return p->interact_flag();
  return interact_;
}
void WorldInterface::set_interact_flag(bool on) {
  // Kept here as well as in the player, so the value set last can still be read when there is no
  // body to ask.
  interact_ = on;
  if (auto* p = live_player()) p->set_interact_flag(on);
}

// ---- screens ----

void WorldInterface::screen_not_built(const std::string& screen) {
  // Prints a console line and changes no state, so the world goes on as it was before the screen
  // was asked for.
  world_.console.print("in-game screen not available: " + screen);
}

void WorldInterface::open_inventory(const std::optional<std::string>& kind) {
  screen_not_built(kind && *kind == "complex" ? "crafting table" : "inventory");
}

void WorldInterface::open_pause_menu() {
  if (world_.menus) {
    world_.menus->open_pause_menu();
    return;
  }
  // The menu button marks the pause menu as open before it asks for it; with no menu to close,
  // the world stays the current screen.
  if (world_.state.current_screen == "game_menu") world_.state.current_screen = "game";
  screen_not_built("pause menu");
}

void WorldInterface::open_creative() {
  screen_not_built("creative catalogue");
}

void WorldInterface::open_chest_screen(int col, int row) {
  screen_not_built("chest at " + std::to_string(col) + "," + std::to_string(row));
}

void WorldInterface::open_furnace_screen(int col, int row) {
  screen_not_built("furnace at " + std::to_string(col) + "," + std::to_string(row));
}

// ---- settings, texts, sounds, pictures ----

std::optional<eng::Json> WorldInterface::setting(const std::string& key) const {
  // The game's live table when the world runs with a settings store; otherwise what this run wrote,
  // then the game's text settings.
  const eng::Json* live = world_.core.settings();
  const eng::Json& all = live ? *live : run_settings_;
  if (all.is_object()) {
    if (auto it = all.find(key); it != all.end()) return *it;
  }
  // The live table has the last word: a key missing from it is reported as unset, even if the text
  // settings have one.
  if (live) return std::nullopt;
  if (auto text = world_.settings.setting(key)) return eng::Json(*text);
  return std::nullopt;
}

void WorldInterface::write_setting(const std::string& key, const eng::Json& value) {
  // The write lands in one place: the store if the game has one, else this run's table, which
  // setting reads back and which goes with this object.
  if (SaveSettings* store = world_.core.ctx().game_settings) {
    store->save_params(key, value);
  } else {
    run_settings_[key] = value;
  }
}

std::optional<std::string> WorldInterface::text(const std::string& key) const {
  return world_.settings.text(key);
}

void WorldInterface::play_sound(const std::string& name, int channel) {
  // Channel 0 or below means no fixed channel and is passed on as nullopt.
  world_.sound.play(name, channel > 0 ? std::optional<int>(channel) : std::nullopt);
}

eng::ObjectRef WorldInterface::get_imgPth(eng::Group& parent, const std::string& item) {
  return world_.content.sprites.get_frame(parent, item).object;
}

eng::ObjectRef WorldInterface::skin_frame(eng::Group& parent, const std::string& part) {
  if (!engine_) return nullptr;
  SkinFrame f = world_.content.skins.get_frame(world_.settings.skin(), part);
  if (!f.sheet || !f.frame) return nullptr;
  auto sp = engine_->graphics.newSprite(parent, f.sheet, f.seq);
  if (!sp) return nullptr;
  sp->setSequence(f.sequence);
  // Set after the sequence, because a frame number counts within the sequence in force. The sprite
  // isn't played here, so it stays on this frame.
  sp->setFrame(*f.frame);
  return sp;
}

}  // namespace zandri
