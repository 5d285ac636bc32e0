/*
 * Connects the interface (touch layer, controls, gui and inventory grids) to the game core, the
 * tile engine, the player, settings and sound. InterfaceHub owns the interface parts and passes
 * itself to them, so their requests come back through its methods and are forwarded from there.
 * Where a tile engine or player is absent or of another kind, the forwarding methods do nothing or
 * return a fallback. The makers at the end hand one shared hub to the controls, overlay and grid
 * modules of a world, with the controls made first.
 */
#include "game/adapters/interface_adapter.h"

#include "game/core_player.h"

#include <cmath>

#include "config.h"
#include "engine/engine.h"
#include "game/core_tiles.h"
#include "game/game_core.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/save_settings.h"

namespace zandri {

namespace {

ScreenEdges edges_of(eng::Engine& e) {
  const auto m = e.metrics();
  const ScreenMetrics s = make_screen_metrics(m.screenOriginX, m.screenOriginY, m.width, m.height);
  return ScreenEdges{s.left, s.right, s.top, s.bot, s.mid_x, s.mid_y};
}

// The cell of a level point.
std::optional<Cell> cell_of(double x, double y) {
  // NaN and infinities have no cell, so they are stopped before cell_at is asked.
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return cell_at(x, y);
}

}  // namespace

// The content pointer and the core's three catalogues are dereferenced here without a test, so
// they must exist beforehand; hub_for checks the catalogues before it constructs a hub.
InterfaceHub::InterfaceHub(GameCore& core, InterfaceDeps deps)
    : core_(core),
      deps_(deps),
      content_(*deps.content),
      ui_{deps.engine.timers,    deps.engine.transitions, deps.engine.random,  edges_of(deps.engine),
          &deps.engine.graphics, &deps.engine.stage(),    &deps.engine.runtime},
      cat_(*core.dt(), *core.td(), *core.md()),
      store_(deps.engine.files, deps.engine.console),
      touch_layer(ui_, *this, *core.dt()),
      controls(ui_, *this),
      gui(ui_, *this, core.stats()),
      grids(cat_, *this, store_, deps.engine.console) {
  // The callback captures this hub, so it must not be called once the hub is gone. It carries
  // selection changes from the bar to the gui's frame.
  grids.bar().set_selection = [this](float x) { gui.frame().set_selection(x); };
  content_.use_pack(core.ctx().settings.texture_pack());
}

InterfaceHub::~InterfaceHub() {
  // The views were built with references to ui_, the grids and this hub, so they are released
  // while those members still exist, in the reverse of the order make_views builds them.
  carrier_view_.reset();
  pack_view_.reset();
  bar_view_.reset();
}

// Looked up afresh on each call, so a caller sees the current state of the world. Null means that
// the world is not a TileEngineWorld or that its engine has no main_group yet; callers must test
// for it.
TileEngine* InterfaceHub::tile_engine() const {
  auto* world = dynamic_cast<TileEngineWorld*>(&core_.tile_e());
  if (!world || !world->engine().main_group) return nullptr;
  return &world->engine();
}

// Null when there is no player or when the player module is not a CorePlayer. Methods that a plain
// PlayerModule can serve use core_.player() directly.
CorePlayer* InterfaceHub::player_port() const {
  PlayerModule* p = core_.player();
  if (!p || !p->has_player()) return nullptr;
  return dynamic_cast<CorePlayer*>(p);
}

void InterfaceHub::make_views() {
  // The old views go before any new one is built, so two sets never exist side by side when the
  // grids are created again.
  carrier_view_.reset();
  pack_view_.reset();
  bar_view_.reset();
  bar_view_ = std::make_unique<grid_view>(ui_, *this, grids, grids.bar(), bar_look());
  pack_view_ = std::make_unique<grid_view>(ui_, *this, grids, grids.backpack(), backpack_look());
  carrier_view_ = std::make_unique<follow_view>(ui_, *this, grids);
}

// Puts what fits into the inventory and drops the rest at the player. If 10 are added and 4 fit, 6
// are dropped and 6 is returned, so a caller must not drop the returned count again.
int InterfaceHub::add_items(const std::string& item, int count, int wear, const std::optional<Rgb3>& tint) {
  const int rest = grids.add_toBar(item, count, wear, tint);
  // An item the catalogue cannot stack was refused (and logged); only a full inventory leaves a rest.
  const bool known = cat_.stack_size(item) || cat_.stack_size(cat_.convert(item));
  if (rest > 0 && known) {
    deps_.engine.console.print("inventory: " + std::to_string(rest) + " \"" + item +
                               "\" found no slot and fall at the player");
    drop_at_player(item, rest, wear, tint);
  }
  return rest;
}

// ---- armour rows ----

void InterfaceHub::load_armor() {
  // Cleared first, so a world without stored armour does not keep the rows of the world before it.
  armor_.clear();
  if (auto rows = store_.load_armor(core_.world_name())) armor_ = *rows;
}

// Writes one row for each slot from 1 to kArmorSlots, with "none" standing for an empty slot. If
// two rows in armor_ share a slot, the later one is written.
void InterfaceHub::save_armor(const std::string& world) {
  std::vector<ArmorRow> rows;
  for (int i = 1; i <= kArmorSlots; ++i) {
    ArmorRow r{"none", i, 0, std::nullopt};
    for (const auto& a : armor_)
      if (a.slot == i) r = a;
    rows.push_back(r);
  }
  store_.save_armor(world, rows);
}

std::vector<ArmorRow> InterfaceHub::armor_rows() const {
  std::vector<ArmorRow> out;
  for (const auto& a : armor_)
    if (a.item != "none") out.push_back(a);
  return out;
}

// Adds wear to the first row that holds the item and stops there. A piece that breaks becomes a
// "none" row with its slot number kept; without a tool catalogue the wear still adds up but
// nothing breaks.
void InterfaceHub::dmg_armor(const std::string& item, int wear) {
  for (auto& a : armor_) {
    if (a.item != item) continue;
    a.wear += wear;
    const auto d = core_.td() ? core_.td()->get_damage(item, a.wear) : std::nullopt;
    if (d && d->breaks) a = ArmorRow{"none", a.slot, 0, std::nullopt};
    return;
  }
}

// ---- the game core's fields ----

std::string InterfaceHub::equipped() const {
  return core_.equipped;
}
// Sets the field and nothing more; update_selected below is the separate call into the core.
void InterfaceHub::set_equipped(const std::string& item) {
  core_.equipped = item;
}
std::string InterfaceHub::world_mode() const {
  return core_.mode();
}
std::string InterfaceHub::world_name() const {
  return core_.world_name();
}
std::string InterfaceHub::current_screen() const {
  return core_.current_screen;
}
void InterfaceHub::set_current_screen(const std::string& screen) {
  core_.current_screen = screen;
}
DropBounds InterfaceHub::drop_bounds() const {
  return DropBounds{core_.left_b, core_.right_b, core_.top_b, core_.bottom_b};
}
int InterfaceHub::edit_layer() const {
  return core_.edit_layer;
}
void InterfaceHub::set_edit_layer(int layer) {
  core_.edit_layer = layer;
}
void InterfaceHub::set_rotation(int degrees) {
  core_.rotation = degrees;
}
void InterfaceHub::set_flip(double mirror) {
  core_.flip = mirror;
}
double InterfaceHub::scale() const {
  return core_.scale();
}
void InterfaceHub::set_zoom(bool held) {
  core_.zoom = held;
}

// ---- the game core's calls ----

void InterfaceHub::update_selected(const std::string& item, const std::optional<Rgb3>& tint) {
  core_.update_selected(item, tint);
}
void InterfaceHub::cancel_digOp() {
  core_.cancel_digOp();
}
void InterfaceHub::show_msg(const std::string& key_or_text) {
  core_.show_msg(key_or_text);
}
void InterfaceHub::log_evnt(const std::string& name, const eng::Json& params) {
  core_.log_evnt(name, params);
}

void InterfaceHub::drop_stack_at(int col, int row, const std::string& item, int count, int wear,
                                 const std::optional<Rgb3>& tint) {
  // The empty item "none" and counts of 0 or less are ignored, so callers can pass on a slot's
  // content without testing it.
  if (item == "none" || count <= 0) return;
  // The cell's fluid is checked before the container is dropped into it. Either module may be
  // absent, and without the rules nothing is dropped.
  if (WorldProcesses* p = core_.processes()) p->check_fluid(col, row);
  if (BlockRules* r = core_.rules())
    r->drop_container(col, row, ContainerDrop{item, count, wear, tint, false});
}

void InterfaceHub::drop_item(const std::string& item, int count, int wear, const std::optional<Rgb3>& tint,
                             MapPoint at) {
  // A point that is not finite has no cell, and then no drop is made.
  if (auto cell = cell_of(at.x, at.y)) drop_stack_at(cell->col, cell->row, item, count, wear, tint);
}

void InterfaceHub::drop_at_player(const std::string& item, int count, int wear,
                                  const std::optional<Rgb3>& tint) {
  std::optional<Cell> cell;
  if (PlayerModule* p = core_.player(); p && p->has_player()) {
    if (auto at = p->player_position()) cell = cell_of(at->x, at->y);
  }
  // Without a player, or with a position that gives no cell, the drop goes to the world's current
  // map location.
  if (!cell) cell = core_.tile_e().get_mapLoc();
  if (cell) drop_stack_at(cell->col, cell->row, item, count, wear, tint);
}

void InterfaceHub::spawn_destroy(int col, int row, double x, double y) {
  core_.spawn_destroy(col, row, x, y);
}
void InterfaceHub::rotate() {
  core_.rotate();
}
void InterfaceHub::flip_it() {
  core_.flip_it();
}
void InterfaceHub::scale_world1(double scale) {
  core_.scale_world1(scale);
}

// ---- the tile engine ----

std::optional<Cell> InterfaceHub::screenToLoc(double x, double y, int layer) const {
  TileEngine* te = tile_engine();
  if (!te) return std::nullopt;
  return te->screenToLoc(static_cast<float>(x), static_cast<float>(y), layer);
}

// Layer 0 means the main group's own coordinates; other layers are converted by the engine. A
// default MapPoint comes back when there is no engine or no position, so the caller cannot tell
// that case from a real point with the same values.
MapPoint InterfaceHub::screenToPos(double x, double y, int layer) const {
  TileEngine* te = tile_engine();
  if (!te) return {};
  if (layer == 0) {
    const auto p = te->main_group->contentToLocal(static_cast<float>(x), static_cast<float>(y));
    return {p.x, p.y};
  }
  auto p = te->screenToPos(static_cast<float>(x), static_cast<float>(y), layer);
  return p ? MapPoint{p->x, p->y} : MapPoint{};
}

std::optional<CorePorts::TileRef> InterfaceHub::getTileAt(MapPoint at, int layer) const {
  // The tile engine takes the level point as it is. Other worlds are asked by cell, so the point
  // is converted first and must be finite.
  if (TileEngine* te = tile_engine()) {
    auto t = te->getTileAtLevel(at.x, at.y, layer);
    if (!t) return std::nullopt;
    return TileRef{t->col, t->row, t->tile};
  }
  auto cell = cell_of(at.x, at.y);
  if (!cell) return std::nullopt;
  auto t = core_.tile_e().getTileAt(cell->col, cell->row, layer);
  if (!t) return std::nullopt;
  return TileRef{t->col, t->row, t->tile};
}

void InterfaceHub::moveCamera(double dx, double dy, double dt) {
  if (TileEngine* te = tile_engine())
    te->moveCamera(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dt));
}

// ---- the player ----

bool InterfaceHub::has_player() const {
  const PlayerModule* p = core_.player();
  return p && p->has_player();
}
void InterfaceHub::hide_heldItem() {
  if (auto* p = player_port()) p->hide_heldItem();
}
void InterfaceHub::set_dir(const std::string& direction) {
  if (auto* p = player_port()) p->set_dir(direction);
}
void InterfaceHub::player_jump() {
  if (auto* p = player_port()) p->player_jump();
}
void InterfaceHub::jump_release() {
  if (auto* p = player_port()) p->jump_release();
}
void InterfaceHub::key_action(const std::string& kind) {
  if (auto* p = player_port()) p->key_action(kind);
}
void InterfaceHub::action_release() {
  if (auto* p = player_port()) p->action_release();
}
// Without a CorePlayer nothing is moved: the result is the player's present position, or a default
// point when there is none.
MapPoint InterfaceHub::move_box(double sx, double sy, bool held) {
  if (auto* p = player_port()) return p->move_box(sx, sy, held);
  if (PlayerModule* p = core_.player()) {
    if (auto at = p->player_position()) return {at->x, at->y};
  }
  return {};
}
void InterfaceHub::setup_bow(double bx, double by, const std::string& mode) {
  if (auto* p = player_port()) p->setup_bow(bx, by, mode);
}
void InterfaceHub::rotate_head(double bx, double by) {
  // Goes through the general PlayerModule, so a player that is not a CorePlayer can turn its head
  // too.
  if (PlayerModule* p = core_.player(); p && p->has_player()) p->rotate_head(bx, by);
}
bool InterfaceHub::head_turned() const {
  auto* p = player_port();
  return p && p->head_turned();
}
void InterfaceHub::reset_headRot() {
  if (auto* p = player_port()) p->reset_headRot();
}
bool InterfaceHub::bow_turned() const {
  auto* p = player_port();
  return p && p->bow_turned();
}
void InterfaceHub::reset_bow() {
  if (auto* p = player_port()) p->reset_bow();
}
bool InterfaceHub::on_ground() const {
  auto* p = player_port();
  return p && p->on_ground();
}
bool InterfaceHub::sleeping() const {
  auto* p = player_port();
  return p && p->sleeping();
}
double InterfaceHub::body_x() const {
  // Falls back from the CorePlayer to the general module's position, and then to 0.
  if (auto* p = player_port()) return p->body_x();
  if (const PlayerModule* p = core_.player()) {
    if (auto at = p->player_position()) return at->x;
  }
  return 0;
}
std::string InterfaceHub::facing() const {
  auto* p = player_port();
  // With no CorePlayer the figure counts as facing right, so callers always get a usable side.
  return p ? p->facing() : std::string("right");
}
void InterfaceHub::flip_player(const std::string& side) {
  if (auto* p = player_port()) p->flip_player(side);
}
void InterfaceHub::aim_bow(double x, double y) {
  if (auto* p = player_port()) p->aim_bow(x, y);
}
bool InterfaceHub::bow_drawn() const {
  auto* p = player_port();
  return p && p->bow_drawn();
}
void InterfaceHub::release_bow() {
  if (auto* p = player_port()) p->release_bow();
}
bool InterfaceHub::interact_flag() const {
  // The player's flag takes precedence; the hub's own copy answers when there is no CorePlayer.
  if (auto* p = player_port()) return p->interact_flag();
  return interact_;
}
void InterfaceHub::set_interact_flag(bool on) {
  // The hub's copy is written even when a player takes the value, so the last setting is still
  // there if the player goes away.
  interact_ = on;
  if (auto* p = player_port()) p->set_interact_flag(on);
}

// ---- screens ----

void InterfaceHub::screen_not_built(const std::string& screen) {
  deps_.engine.console.print("in-game screen not available: " + screen);
}

void InterfaceHub::open_inventory(const std::optional<std::string>& kind) {
  // An absent kind is tested before it is read and counts as the plain inventory.
  screen_not_built(kind && *kind == "complex" ? "crafting table" : "inventory");
}

void InterfaceHub::open_pause_menu() {
  // The menu button marks the pause menu as open before it asks for it; with no menu to close,
  // the world stays the current screen.
  if (core_.current_screen == "game_menu") core_.current_screen = "game";
  screen_not_built("pause menu");
}

void InterfaceHub::open_creative() {
  screen_not_built("creative catalogue");
}

void InterfaceHub::open_chest_screen(int col, int row) {
  screen_not_built("chest at " + std::to_string(col) + "," + std::to_string(row));
}

void InterfaceHub::open_furnace_screen(int col, int row) {
  screen_not_built("furnace at " + std::to_string(col) + "," + std::to_string(row));
}

// ---- settings, texts, sounds, pictures ----

std::optional<eng::Json> InterfaceHub::setting(const std::string& key) const {
  // Without a settings store the hub's own JSON takes its place. It must be an object before find
  // is used, and until the first write it may hold nothing.
  const eng::Json& all = deps_.settings ? deps_.settings->get_settings() : own_settings_;
  if (!all.is_object()) return std::nullopt;
  auto it = all.find(key);
  if (it == all.end()) return std::nullopt;
  return *it;
}

void InterfaceHub::write_setting(const std::string& key, const eng::Json& value) {
  if (deps_.settings) {
    deps_.settings->save_params(key, value);
  } else {
    // These values live in the hub and are lost with it.
    own_settings_[key] = value;
  }
}

std::optional<std::string> InterfaceHub::text(const std::string& key) const {
  return core_.ctx().settings.text(key);
}

void InterfaceHub::play_sound(const std::string& name, int channel) {
  if (!deps_.sound) return;
  auto s = deps_.sound->sound(name);
  if (!s) return;
  // A channel of 0 or less means that no particular channel is asked for.
  deps_.sound->playAudio(s, channel > 0 ? std::optional<int>(channel) : std::nullopt);
}

eng::ObjectRef InterfaceHub::get_imgPth(eng::Group& parent, const std::string& item) {
  return content_.sprites.get_frame(parent, item).object;
}

eng::ObjectRef InterfaceHub::skin_frame(eng::Group& parent, const std::string& part) {
  const std::string skin = core_.ctx().settings.skin();
  SkinFrame f = content_.skins.get_frame(skin, part);
  // Tested before the sprite is created, so a missing sheet or frame leaves nothing behind in the
  // parent group.
  if (!f.sheet || !f.frame) return nullptr;
  auto sp = deps_.engine.graphics.newSprite(parent, f.sheet, f.seq);
  if (!sp) return nullptr;
  // The sequence is set before the frame because a frame number counts within the current
  // sequence.
  sp->setSequence(f.sequence);
  sp->setFrame(*f.frame);
  return sp;
}

// ---- the grid module ----

void InterfaceGrids::createInvGrid() {
  // The grids must exist before make_views, which builds its views on the bar and backpack grids.
  hub_->grids.createInvGrid();
  hub_->make_views();
}

void InterfaceGrids::load_armorGrid() {
  hub_->grids.load_armorGrid();
  hub_->load_armor();
}

// The count that found no slot is not passed on, since add_items has already dealt with it.
void InterfaceGrids::add_toBar(const std::string& item, int count, int wear,
                               const std::optional<Rgb3>& tint) {
  hub_->add_items(item, count, wear, tint);
}

void InterfaceGrids::clear_inv() {
  hub_->grids.clear_inv();
  hub_->clear_armor();
}

// Drops the bar's views but leaves the pack view to clean_playerGrid, so a full cleanup needs both
// calls.
void InterfaceGrids::clean_core() {
  hub_->grids.clean_core();
  hub_->drop_bar_views();
}

void InterfaceGrids::clean_playerGrid() {
  hub_->grids.clean_playerGrid();
  hub_->drop_pack_view();
}

// ---- makers ----

void add_interface_makers(ModuleMakers& makers, InterfaceDeps deps) {
  // The hub of the world being started; the controls come first and begin a new one.
  struct Current {
    // A weak pointer, so the modules alone keep the hub alive. A strong one would hold a hub, with
    // its reference to the core, after its world had ended.
    std::weak_ptr<InterfaceHub> hub;
  };
  auto current = std::make_shared<Current>();
  // The lambda takes deps by value, but what its pointers refer to must outlive the makers. All
  // three makers share current through their copies of this lambda.
  auto hub_for = [current, deps](GameCore& core, bool fresh) -> std::shared_ptr<InterfaceHub> {
    if (!core.dt() || !core.td() || !core.md()) return nullptr;  // no catalogue: the stand-ins
    auto hub = current->hub.lock();
    // A new hub is made on request, when the last one has expired, or when it belongs to another
    // core. The address comparison keeps a module from joining the hub of a different world.
    if (fresh || !hub || &hub->game() != &core) {
      hub = std::make_shared<InterfaceHub>(core, deps);
      current->hub = hub;
    }
    return hub;
  };
  makers.controls = [hub_for](GameCore& core) -> std::unique_ptr<ControlsModule> {
    // The controls force a new hub, even for the same core. The overlay and grids pass false and
    // join it; made before the controls, they would be left on a different hub.
    auto hub = hub_for(core, true);
    return hub ? std::make_unique<InterfaceControls>(hub) : nullptr;
  };
  makers.overlay = [hub_for](GameCore& core) -> std::unique_ptr<OverlayModule> {
    auto hub = hub_for(core, false);
    return hub ? std::make_unique<InterfaceOverlay>(hub) : nullptr;
  };
  makers.grids = [hub_for](GameCore& core) -> std::unique_ptr<GridModule> {
    auto hub = hub_for(core, false);
    return hub ? std::make_unique<InterfaceGrids>(hub) : nullptr;
  };
}

}  // namespace zandri
