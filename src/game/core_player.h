// The player in a running world: the player's body, views and life (PlayerCore) and its death
// overlay, answered from the game core, the tile engine, the catalogue, the armour sheets and the
// skins. The game core drives it as its player module; the controls and the touch layer drive its
// moves.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/armor_data.h"
#include "data/armor_sheets.h"
#include "data/skin_data.h"
#include "engine/engine.h"
#include "game/core_modules.h"
#include "game/core_tiles.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/player/player_core.h"
#include "game/routines/game_physics.h"
#include "menus/game/death_menu.h"

namespace zandri {

namespace player_detail {

// The catalogue's tints have three channels, so the alpha is fixed at 1, fully opaque.
inline eng::Color to_colour(const Rgb3& c) {
  return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1};
}

// No tint stays no tint, so callers can tell an untinted item from one coloured white or black.
inline std::optional<eng::Color> to_colour(const std::optional<Rgb3>& c) {
  if (!c) return std::nullopt;
  return to_colour(*c);
}

// The way back drops the alpha: a half-transparent colour sent through here and to_colour()
// returns opaque.
inline std::optional<Rgb3> to_rgb3(const std::optional<eng::Color>& c) {
  if (!c) return std::nullopt;
  return Rgb3{c->r, c->g, c->b};
}

// Where a held item sits in a hand, by its tool class and the view's side.
inline std::optional<double> held_place(std::string_view key) {
  // Built once, on the first call; the transparent comparator lets a string_view be looked up
  // without making a string. For example "pickaxe_right_x" gives 7, while "pickaxe_left_x" has no
  // row and gives nothing.
  static const std::map<std::string, double, std::less<>> table = {
      {"default_right_rotation", 273}, {"default_right_x", 6.03},       {"default_right_y", 0.4},
      {"default_right_scaleX", 0.2},   {"default_right_scaleY", 0.2},   {"default_left_rotation", 273},
      {"default_left_x", 6.03},        {"default_left_y", 0.44},        {"default_left_scaleX", 0.2},
      {"default_left_scaleY", 0.2},    {"pickaxe_right_rotation", 307}, {"pickaxe_right_x", 7},
      {"pickaxe_right_y", 0},          {"pickaxe_right_scaleX", 0.3},   {"pickaxe_right_scaleY", 0.3},
  };
  auto it = table.find(key);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

}  // namespace player_detail

// Calls run both ways through this class. The game core calls in through PlayerModule and most of
// those methods forward to `core`; while working, `core` and `death` call back through the two
// port interfaces, which are answered here from the game, tiles and content. The references are
// not owned, so those objects must outlive this one. The catalogue, rules, grid and overlay can be
// absent, hence the null checks before their use.
class CorePlayer final : public PlayerModule, public PlayerPorts, public DeathMenuPorts {
 public:
  CorePlayer(GameCore& game, eng::Engine& engine, TileEngineWorld& tiles, GameContent& content)
      : game_(game),
        engine_(engine),
        tiles_(tiles),
        armor_(content.armor),
        skins_(content.skins),
        spare_(std::make_shared<eng::Group>()),
        core(engine, *this),
        death(engine, *this) {}
  // `core` and `death` were given this very object as their ports, so a copy's members would still
  // call back into the original.
  CorePlayer(const CorePlayer&) = delete;
  CorePlayer& operator=(const CorePlayer&) = delete;

  // The shared gravity step moves the player's body before its own frame: the body goes through
  // the gravity rule as a loose body and its new place and speeds come back.
  void gravity() {
    // Each registered body is copied into a temporary physics body, stepped and copied back. Only
    // the position and the speeds return: whatever the step does to the ground flag, direction,
    // friction or path of the temporary is dropped. The values pass through float, so doubles lose
    // precision here.
    for (PlayerBody* b : bodies_) {
      physics_body pb;
      pb.x = static_cast<float>(b->x);
      pb.y = static_cast<float>(b->y);
      pb.vx = static_cast<float>(b->vx);
      pb.vy = static_cast<float>(b->vy);
      pb.onGround = b->onGround.has_value();
      pb.dir = b->dir;
      pb.fric = static_cast<float>(b->fric);
      pb.bezier = b->path;
      game_physics::step(pb);
      // The physics body's fields are optional; one that the step leaves empty becomes 0 rather
      // than keeping the old value.
      b->x = pb.x.value_or(0);
      b->y = pb.y.value_or(0);
      b->vx = pb.vx.value_or(0);
      b->vy = pb.vy.value_or(0);
    }
  }
  // The armour sheets are made by the game core before the controls; the player only uses them.
  void start() { bodies_.clear(); }
  // Only the pointers are dropped; the bodies themselves belong to others.
  void clean() { bodies_.clear(); }

  // ---- PlayerModule ----
  void init_playerCore() override {
    // The list is emptied before the core is set up, so that pointers from an earlier run are gone
    // and a body registered during the set-up is kept.
    start();
    core.init_playerCore();
  }
  void spawn_player(const std::string& skin, double x, double y) override { core.spawn_player(skin, x, y); }
  bool has_player() const override { return core.get_player() != nullptr; }
  std::optional<MapPoint> player_position() const override {
    const PlayerEntry* p = core.get_player();
    if (!p) return std::nullopt;
    return MapPoint{p->body.x, p->body.y};
  }
  void remove_player() override { core.remove_player(); }
  void clean_player() override {
    // The overlay is taken down while the player core still stands, and the body list is emptied
    // last, so gravity() finds no pointer to a body that the clean-up ended.
    death.kill_group();
    core.clean_player();
    clean();
  }
  void update_playerStats() override { core.update_playerStats(); }
  void player_runtime(double dt) override {
    // Gravity goes first, so the player's own frame works with the position and speeds of this
    // frame. It takes no dt: each call is one physics step.
    gravity();
    core.player_runtime(dt);
  }
  void apply_stats() override { core.apply_stats(); }
  void player_place() override { core.player_place(); }
  void player_stand() override { core.player_stand(); }
  void player_dig() override { core.player_dig(); }
  void orientate_player(double x, double y) override { core.orientate_player(x, y); }
  void rotate_head(double x, double y) override { core.rotate_head(nullptr, x, y); }
  void project_projectile(double x, double y, const std::string& kind) override {
    core.project_projectile(x, y, kind);
  }
  // One member answers the core and the player's port: riding is not in the game yet.
  void mount_attempt(int) override {}
  void saddle_up(int, const std::string&) override {}
  // True only when the player is full; a meal that starts, or no player, ends the tap.
  bool player_eat(double points) override { return core.player_eat(points).value_or(false); }
  void sleep_bed(const std::string& half, int col, int row) override { core.sleep_bed(half, col, row); }
  void update_heldItem(const std::string& item, const std::optional<Rgb3>& tint) override {
    core.update_heldItem(item, player_detail::to_colour(tint));
  }
  void update_armr(const std::string& slot, const std::string& item,
                   const std::optional<Rgb3>& tint) override {
    core.update_armr(slot, item, player_detail::to_colour(tint));
  }
  void explode_player(double x, double y) override { core.explode_player(x, y); }

  // ---- what the controls drive ----
  void hide_heldItem() { core.hide_heldItem(); }
  void set_dir(const std::string& direction) { core.set_dir(direction); }
  void player_jump() { core.player_jump(); }
  void jump_release() { core.jump_release(); }
  void key_action(const std::string& kind) { core.key_action(kind); }
  void action_release() { core.action_release(); }
  MapPoint move_box(double sx, double sy, bool held) {
    const eng::Point p = core.move_box(sx, sy, held);
    return {p.x, p.y};
  }
  void setup_bow(double bx, double by, const std::string& mode) { core.setup_bow(bx, by, mode); }
  bool head_turned() const {
    const PlayerEntry* p = core.get_player();
    // Without a player this answers false, as do the other yes-or-no reads of the player below.
    return p && p->headRotation != 0;
  }
  void reset_headRot() { core.reset_headRot(); }
  bool bow_turned() const {
    const PlayerEntry* p = core.get_player();
    return p && p->armRotation != 0;
  }
  void reset_bow() { core.reset_bow(); }
  bool on_ground() const {
    const PlayerEntry* p = core.get_player();
    return p && p->body.onGround.has_value();
  }
  bool sleeping() const {
    const PlayerEntry* p = core.get_player();
    return p && p->isSleeping;
  }
  double body_x() const {
    const PlayerEntry* p = core.get_player();
    // Without a player the position reads as 0, which a caller can't tell from a real 0;
    // has_player() makes the difference.
    return p ? p->body.x : 0;
  }
  std::string facing() const {
    const PlayerEntry* p = core.get_player();
    // Without a player the side is "right", so callers get a usable direction in either case.
    return p ? p->side : "right";
  }
  void flip_player(const std::string& side) { core.flip_player(side); }
  void aim_bow(double x, double y) { core.aim_bow(x, y); }
  bool bow_drawn() const {
    const PlayerEntry* p = core.get_player();
    return p && p->animation == "bow_draw";
  }
  void release_bow() { core.release_bow(); }
  bool interact_flag() const { return core.interact; }
  void set_interact_flag(bool on) { core.interact = on; }

  // ---- the body and the death overlay ----
  double body_vy() const {
    const PlayerEntry* p = core.get_player();
    return p ? p->body.vy : 0;
  }
  // A teleport: speeds are cleared.
  void move_body(double dx, double dy) {
    PlayerEntry* p = core.get_player();
    if (!p) return;
    // dx and dy are offsets, not a target: a body at x 100 moved by 32 stands at 132. The speeds
    // are zeroed so that a fall or run from the old place doesn't carry on at the new one.
    p->body.x += dx;
    p->body.y += dy;
    p->body.vx = p->body.vy = 0;
  }
  bool death_menu_open() const { return death.open(); }

  // ---- tile world ----
  std::optional<int> tile(int layer, int col, int row) const override {
    // The port names the layer first, the tile engine takes it last; mixing up the order would
    // still compile, as all three are ints.
    auto t = tiles_.getTileAt(col, row, layer);
    if (!t) return std::nullopt;
    return t->tile;
  }
  Cell cell_of(double x, double y) const override {
    // The engine's own conversion is preferred; when it has no answer for the point, the cell
    // comes from plain arithmetic, so the caller gets a cell in either case.
    if (auto l = tiles_.engine().levelToLoc(x, y)) return *l;
    return cell_at({x, y});
  }
  eng::Point cell_centre(int col, int row) const override {
    if (auto p = tiles_.engine().locToLevelPos(col, row))
      return {static_cast<float>(p->x), static_cast<float>(p->y)};
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function. This is the fallback for when the engine can't place the cell.
    const MapPoint c = zandri::cell_centre({col, row});
    return {static_cast<float>(c.x), static_cast<float>(c.y)};
  }
  std::optional<DrawnTile> tile_object(int layer, int col, int row) const override {
    const TileObj* o = tiles_.engine().getTileObj(col, row, layer);
    // A tile record without a display object counts as nothing drawn.
    if (!o || !o->obj) return std::nullopt;
    return DrawnTile{o->obj, o->isMask, o->stair_msk};
  }
  void update_tile(int layer, int col, int row, int id) override {
    // The write goes through the game core and not straight to the tile engine, unlike the reads
    // around it.
    game_.update_tile(TileWriteSpec{.layer = layer, .tile = id, .locX = col, .locY = row});
  }
  int num_layers() const override { return tiles_.get_layers(); }
  eng::Group& layer_group(int layer) override {
    // The port returns a reference, so there has to be a group even for a missing layer. What is
    // added to the spare one stays in it, off the map's layers.
    if (eng::Group* g = tiles_.engine().layer_group(layer)) return *g;
    return *spare_;
  }
  double world_scale() const override { return game_.scale(); }
  std::optional<std::string> fluid_at(int col, int row) const override {
    auto f = game_.get_fluid(col, row);
    if (!f) return std::nullopt;
    return f->name;
  }
  // When the tiles offer no random place, the answer is column 1, row 1.
  Cell random_map_loc() override { return tiles_.getRandomMapLocs().value_or(Cell{1, 1}); }
  void focus_camera(const PlayerBody& body, double y_offset) override {
    PlayerEntry* p = core.get_player();
    // Only the current player's own body is followed, compared by address; a body of another
    // owner, or a player without a back view, leaves the camera where it is.
    if (!p || &p->body != &body || !p->back) return;
    tiles_.engine().focus_camera(p->back, static_cast<float>(y_offset), false, &p->body.bound);
    p->body.x = p->back->x;  // the camera may hold the player back at a side of the screen
  }
  bool zoom() const override { return false; }
  void move_bg(double dx) override { game_.move_bg(dx); }
  void add_body(PlayerBody& body) override {
    // A body listed twice would be stepped twice in every gravity() pass and so move too fast;
    // adding it again therefore does nothing.
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
  }
  void remove_body(PlayerBody& body) override { std::erase(bodies_, &body); }

  // ---- catalogue ----
  bool passes(int id) const override { return game_.dt() && game_.dt()->pass.count(id) != 0; }
  bool passes_with_leaves(int id) const override {
    return game_.dt() && game_.dt()->passWithLeaves.count(id) != 0;
  }
  std::optional<std::string> tile_name(int id) const override {
    if (!game_.dt()) return std::nullopt;
    return game_.dt()->data.name(id);
  }
  std::optional<std::string> block_class(std::string_view name) const override {
    const ItemRecord* r = item(name);
    return r ? r->cls : std::nullopt;
  }
  std::optional<std::string> tool_class(std::string_view name) const override {
    const ToolRecord* r = tool(name);
    return r ? r->cls : std::nullopt;
  }
  std::optional<std::string> armor_kind(std::string_view name) const override {
    const ToolRecord* r = tool(name);
    return r ? r->kind : std::nullopt;
  }
  std::optional<eng::Color> item_colour(std::string_view name) const override {
    // The tool table goes first: a name in both tables takes the tool's colour, and the block or
    // item colour is used only if the tool has none.
    if (const ToolRecord* t = tool(name); t && t->color) return player_detail::to_colour(*t->color);
    if (const ItemRecord* r = item(name); r && r->color) return player_detail::to_colour(*r->color);
    return std::nullopt;
  }
  // A key "<class>_<side>_<value>" of the tool table's hand placement.
  std::optional<double> loc_data(std::string_view key) const override {
    // The key is split at its last underscore: "pickaxe_right_scaleX" gives the row
    // "pickaxe_right" and the value "scaleX".
    const auto last = key.rfind('_');
    // An underscore at position 0 must be turned away here, because last - 1 would then wrap round
    // to a huge index in the next search.
    if (last == std::string_view::npos || last == 0) return std::nullopt;
    // This second underscore is only checked for, not used: it proves that the row has both a
    // class and a side.
    const auto mid = key.rfind('_', last - 1);
    if (mid == std::string_view::npos || !game_.td()) return std::nullopt;
    auto it = game_.td()->locData.find(key.substr(0, last));
    if (it == game_.td()->locData.end()) return std::nullopt;
    const HandPlacement& h = it->second;
    const std::string_view what = key.substr(last + 1);
    if (what == "rotation") return h.rotation;
    if (what == "x") return h.x;
    if (what == "y") return h.y;
    if (what == "scaleX") return h.scaleX;
    if (what == "scaleY") return h.scaleY;
    return std::nullopt;
  }

  // ---- images ----
  eng::ObjectRef skin_image(eng::Group& parent, std::string_view skin, std::string_view part) override {
    SkinFrame f = skins_.get_frame(skin, part);
    // A null result means no image, whether the sheet, the frame number or the sprite is lacking;
    // the caller has to allow for it.
    if (!f.sheet || !f.frame) return nullptr;
    auto s = engine_.graphics.newSprite(parent, f.sheet, f.seq);
    if (!s) return nullptr;
    s->setSequence(f.sequence);
    s->setFrame(*f.frame);
    return s;
  }
  bool is_armor_part(std::string_view part) const override { return armor_kind_of_part(part).has_value(); }
  eng::ObjectRef armor_image(eng::Group& parent, std::string_view part, std::string_view material) override {
    return armor_.get_armorFrame(parent, material, part).sprite;
  }
  void set_armor(eng::DisplayObject& img, std::string_view part, std::string_view material) override {
    // Only sprites have sequences and frames. Any other display object, or a part and material
    // without a frame, is left as it is.
    auto* s = dynamic_cast<eng::Sprite*>(&img);
    auto fr = get_armr(part, material);
    if (!s || !fr) return;
    // The pair holds the frame first and the sequence second, the reverse of the order in which
    // they are applied.
    s->setSequence(fr->second);
    s->setFrame(fr->first);
  }
  eng::ObjectRef item_image(eng::Group& parent, std::string_view item) override {
    return tiles_.sprites().get_frame(parent, item).object;
  }
  eng::ObjectRef image(eng::Group& parent, std::string_view file) override {
    return engine_.graphics.newImage(parent, std::string(file));
  }

  // ---- game core ----
  std::string mode() const override { return game_.mode(); }
  PlayerRecord& stats() override {
    // The answer can switch from the stand-by record to the saved one once the world has its own,
    // and nothing is carried over between them. Ask again rather than keep the reference.
    if (PlayerRecord* r = game_.saved_stats()) return *r;
    return own_record_;
  }
  void save_stats() override {
    // The stand-by record is not saved: without a saved record this call does nothing.
    if (game_.saved_stats()) game_.stats().save_stats(game_.world_name());
  }
  std::string skin_setting() const override { return game_.ctx().settings.skin(); }
  // Exactly "on" enables it; a missing or different value counts as off.
  bool auto_jump() const override { return game_.ctx().settings.setting("auto_jump") == "on"; }
  eng::Color accent_colour() const override {
    // Without an accent colour in the settings, opaque green is used.
    return player_detail::to_colour(game_.ctx().settings.accent_color()).value_or(eng::Color{0, 1, 0, 1});
  }
  std::string equipped() const override { return game_.equipped; }
  void set_equipped(const std::string& item) override { game_.equipped = item; }
  // The held item with the tint of the hot-bar slot it comes from.
  std::pair<std::string, std::optional<eng::Color>> selected_item() const override {
    GridModule* g = game_.grid_core();
    // Without an inventory grid the item is still reported, only without a tint.
    return {game_.equipped, player_detail::to_colour(g ? g->selected_tint() : std::nullopt)};
  }
  void update_selected(const std::string& item, const std::optional<eng::Color>& colour) override {
    game_.update_selected(item, player_detail::to_rgb3(colour));
  }
  void cancel_digOp() override { game_.cancel_digOp(); }
  void cancel_dig() override {
    if (game_.rules()) game_.rules()->cancel_dig();
  }
  // Without rules there is no digging, reported as stage 0.
  int dig_stage() const override { return game_.rules() ? game_.rules()->dig_stage() : 0; }
  void spawn_destroy(int col, int row, double x, double y) override { game_.spawn_destroy(col, row, x, y); }
  void show_msg(const std::string& text) override { game_.show_msg(text); }
  std::string get_time() const override { return game_.get_time(); }
  void set_day() override { game_.set_day(); }
  void fade_level(double ms, const std::string& mode) override { game_.fade_level(ms, mode); }
  void log_evnt(const std::string& name, const std::map<std::string, std::string>& fields) override {
    eng::Json j = eng::Json::object();
    // Every field is sent as a JSON string, numbers included: "5" stays text.
    for (const auto& [k, v] : fields) j[k] = v;
    game_.log_evnt(name, j);
  }
  void check_drops(PlayerBody& body) override { game_.check_drops(body.x, body.y); }
  void sub_bar() override { game_.sub_bar(); }
  void play_sound(const std::string& name, std::optional<int> channel) override {
    game_.ctx().sound.play(name, channel);
  }
  void block_particles(const std::string& block, double x, double y) override {
    if (game_.rules()) game_.rules()->block_particles(block, x, y);
  }
  void burn_player(double x, double y) override {
    if (WorldProcesses* w = game_.processes()) w->burn_player(x, y);
  }

  // ---- inventory and overlay ----
  std::vector<WornPiece> worn_armor() const override {
    std::vector<WornPiece> worn;
    GridModule* g = game_.grid_core();
    // Without a grid an empty list is walked, so nothing is worn. The loop keeps the list alive
    // until it ends.
    for (const ArmorRow& r : g ? g->get_armorPlayer() : std::vector<ArmorRow>{}) {
      // A slot without armour may hold an empty name or the word "none"; both are skipped.
      if (r.item.empty() || r.item == "none") continue;
      worn.push_back(WornPiece{r.slot, r.item, player_detail::to_colour(r.tint)});
    }
    return worn;
  }
  void dmg_armor(const std::string& item, int wear) override {
    GridModule* g = game_.grid_core();
    if (!g) return;
    // The wear is applied first and the rows are read again afterwards, because a piece that is
    // missing from them is taken as broken. If another slot holds an item of the same name, the
    // search finds that one and the drawing stays.
    g->dmg_armor(item, wear);
    // A piece that broke is no longer drawn on the player.
    for (const ArmorRow& r : g->get_armorPlayer())
      if (r.item == item) return;
    // The drawn piece is chosen by the tool table's index, so an item without one is left alone.
    if (auto t = tool(item); t && t->indx) core.spine().remove_armr(*t->indx);
  }
  void drop_playerInv(int col, int row) override {
    // The drop takes a level position, so the cell is turned into its centre first.
    const eng::Point c = cell_centre(col, row);
    game_.drop_playerInv(c.x, c.y);
  }
  void damage_health(double amount) override {
    // The overlay counts whole points. Halves round away from zero: 2.5 becomes 3, while 0.4
    // becomes 0 and does no damage.
    if (OverlayModule* o = game_.gui_core()) o->damage_health(static_cast<int>(std::lround(amount)));
  }
  void restore_hud() override {
    if (OverlayModule* o = game_.gui_core()) o->restore_hud();
  }
  void eat_food() override {
    if (OverlayModule* o = game_.gui_core()) o->eat_food();
  }
  void load_stats() override {}
  void create_deathMenu(const std::string& cause) override { death.create_deathMenu(cause); }

  // ---- horses and projectiles: not in the game yet ----
  std::optional<int> get_horse(double, double) const override { return std::nullopt; }
  void mount(int) override {}
  void dismount() override {}
  std::optional<Horse> horse(int) const override { return std::nullopt; }
  void horse_do(int, const std::string&) override {}
  void steer_horse(int, double, const std::string&) override {}
  void mirror_horse(int, bool) override {}
  void create_proj(const std::string&, double, double, const PlayerBody&, const std::string&) override {}

  // ---- DeathMenuPorts ----
  std::string current_screen() const override { return game_.current_screen; }
  void set_current_screen(const std::string& screen) override { game_.current_screen = screen; }
  void close_furnace() override {}  // the furnace screen is not in the game yet
  std::string text(const std::string& key) const override {
    // A key without a translation is shown as itself, so the label is not blank.
    return game_.ctx().settings.text(key).value_or(key);
  }
  std::string main_font() const override { return "fonts/font_main.ttf"; }  // the app's main font
  void button_sound() override { game_.ctx().sound.play("buttonSound", std::nullopt); }
  void respawn() override { core.respawn(); }
  eng::Group& stage() override { return engine_.stage(); }

 private:
  const ItemRecord* item(std::string_view name) const {
    // Null stands for both a catalogue that is not there yet and an unknown name. The pointer
    // leads into the catalogue and is not owned.
    return game_.dt() ? game_.dt()->data.find(std::string(name)) : nullptr;
  }
  const ToolRecord* tool(std::string_view name) const {
    return game_.td() ? game_.td()->td.find(std::string(name)) : nullptr;
  }

  GameCore& game_;
  eng::Engine& engine_;
  TileEngineWorld& tiles_;
  ArmorData& armor_;  // the run's armour sheets and skins
  SkinData& skins_;
  PlayerRecord own_record_;  // used only while the world has no player record
  eng::GroupRef spare_;      // a hidden group for a layer the map lacks
  // Not owned: a body must be taken out with remove_body() or clean() before it is destroyed, or
  // gravity() would use a dangling pointer.
  std::vector<PlayerBody*> bodies_;

 public:
  // Declared after the other members so that these exist when the two constructors receive this
  // object. Destruction runs in reverse: `death` goes first, then `core`, while the members they
  // reach through the ports are still alive.
  PlayerCore core;
  DeathMenu death;
};

}  // namespace zandri
