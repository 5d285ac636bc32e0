/*
 * Joins the player core to the rest of the running world and translates between them. Questions
 * from the core become lookups in the tile engine, content tables, stores and settings, with an
 * empty or fallback answer when nothing is found, while requests for mobs and inventory are
 * dropped if those modules are absent. In each frame the registered bodies go through gravity
 * before the core runs. The body list holds plain pointers it does not own, so a body must be
 * removed from it before it is destroyed.
 */
#include "game/player/player.h"

#include <algorithm>
#include <cmath>

#include "data/armor_data.h"
#include "data/armor_sheets.h"
#include "data/skin_data.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/routines/block_rules.h"
#include "game/routines/game_physics.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

namespace {

eng::Color to_colour(const Rgb3& c) {
  return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1};
}

std::optional<eng::Color> to_colour(const std::optional<Rgb3>& c) {
  if (!c) return std::nullopt;
  return to_colour(*c);
}

// The alpha is dropped here, and the opposite conversion sets it to 1, so a translucent colour
// does not survive a round trip.
std::optional<Rgb3> to_rgb3(const std::optional<eng::Color>& c) {
  if (!c) return std::nullopt;
  return Rgb3{c->r, c->g, c->b};
}

}  // namespace

// The core and the death overlay are declared last in the class, so the references and the spare
// group are ready when the core receives this object. The overlay's callback captures this object,
// which stays valid because Player cannot be copied.
Player::Player(World& world, eng::Engine& engine, TileEngine& tiles)
    : world_(world),
      engine_(engine),
      tiles_(tiles),
      content_(world.content),
      spare_(std::make_shared<eng::Group>()),
      core(engine, *this),
      death(world, engine, [this] { core.respawn(); }) {}

// Each body is copied into a physics body, stepped and copied back, which narrows its doubles to
// float. Only position and speeds return; the ground state, direction, friction and path are
// inputs, so a landing is not recorded here. A value the step leaves empty becomes 0.
void Player::gravity() {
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
    b->x = pb.x.value_or(0);
    b->y = pb.y.value_or(0);
    b->vx = pb.vx.value_or(0);
    b->vy = pb.vy.value_or(0);
  }
}

// The armour sheets are made by the game core before the controls; the player only uses them.
void Player::init_playerCore() {
  // The list is emptied before the core starts, so pointers from an earlier player are gone and a
  // body the core adds during its start is kept.
  bodies_.clear();
  core.init_playerCore();
}

std::optional<MapPoint> Player::player_position() const {
  const PlayerEntry* p = core.get_player();
  if (!p) return std::nullopt;
  return MapPoint{p->body.x, p->body.y};
}

// The overlay goes first because closing an open one runs the respawn callback. In the other
// order, the respawn would act on a core that had already been cleaned.
void Player::clean_player() {
  death.kill_group();
  core.clean_player();
  bodies_.clear();
}

// Gravity runs first, so the core works with this frame's positions and speeds. The gravity step
// does not take dt, so its motion is per call, not per elapsed time.
void Player::player_runtime(double dt) {
  gravity();
  core.player_runtime(dt);
}

void Player::update_heldItem(const std::string& item, const std::optional<Rgb3>& tint) {
  core.update_heldItem(item, to_colour(tint));
}

void Player::update_armr(const std::string& slot, const std::string& item, const std::optional<Rgb3>& tint) {
  core.update_armr(slot, item, to_colour(tint));
}

// This query and those below it answer without a player too: the flags are false, the numbers 0
// and the facing "right".
bool Player::head_turned() const {
  const PlayerEntry* p = core.get_player();
  return p && p->headRotation != 0;
}
bool Player::bow_turned() const {
  const PlayerEntry* p = core.get_player();
  return p && p->armRotation != 0;
}
bool Player::on_ground() const {
  const PlayerEntry* p = core.get_player();
  return p && p->body.onGround.has_value();
}
bool Player::sleeping() const {
  const PlayerEntry* p = core.get_player();
  return p && p->isSleeping;
}
double Player::body_x() const {
  const PlayerEntry* p = core.get_player();
  return p ? p->body.x : 0;
}
std::string Player::facing() const {
  const PlayerEntry* p = core.get_player();
  return p ? p->side : "right";
}
bool Player::bow_drawn() const {
  const PlayerEntry* p = core.get_player();
  return p && p->animation == "bow_draw";
}
double Player::body_vy() const {
  const PlayerEntry* p = core.get_player();
  return p ? p->body.vy : 0;
}
// Clearing both speeds keeps a fall from carrying on at the new place.
void Player::move_body(double dx, double dy) {
  PlayerEntry* p = core.get_player();
  if (!p) return;
  p->body.x += dx;
  p->body.y += dy;
  p->body.vx = p->body.vy = 0;
}

// ---- tile world ----

std::optional<int> Player::tile(int layer, int col, int row) const {
  // An empty result means the tile engine has no tile record there, which differs from a tile
  // whose value is 0.
  auto t = tiles_.getTileAt(col, row, layer);
  if (!t) return std::nullopt;
  return t->tile;
}
// A position the tile engine cannot place is converted by cell_at instead, so callers get a cell
// in every case and must not take it as proof that the map has one there.
Cell Player::cell_of(double x, double y) const {
  if (auto l = tiles_.levelToLoc(x, y)) return *l;
  return cell_at({x, y});
}
eng::Point Player::cell_centre(int col, int row) const {
  if (auto p = tiles_.locToLevelPos(col, row)) return {static_cast<float>(p->x), static_cast<float>(p->y)};
  // The namespace is spelled out because the member function of the same name hides the free one.
  const MapPoint c = zandri::cell_centre({col, row});
  return {static_cast<float>(c.x), static_cast<float>(c.y)};
}
std::optional<DrawnTile> Player::tile_object(int layer, int col, int row) const {
  const TileObj* o = tiles_.getTileObj(col, row, layer);
  if (!o || !o->obj) return std::nullopt;
  return DrawnTile{o->obj, o->isMask, o->stair_msk};
}
int Player::num_layers() const {
  return tiles_.get_layers();
}
// Callers get a usable group for any layer number; what they add for a missing layer goes into the
// spare group, which is not attached to the stage here.
eng::Group& Player::layer_group(int layer) {
  if (eng::Group* g = tiles_.layer_group(layer)) return *g;
  return *spare_;
}
std::optional<std::string> Player::fluid_at(int col, int row) const {
  auto f = world_.core.get_fluid(col, row);
  if (!f) return std::nullopt;
  return f->name;
}
Cell Player::random_map_loc() {
  return tiles_.getRandomMapLocs().value_or(Cell{1, 1});
}
void Player::focus_camera(const PlayerBody& body, double y_offset) {
  PlayerEntry* p = core.get_player();
  // The camera follows only the live player's own body, compared by address, and only once its
  // back object exists.
  if (!p || &p->body != &body || !p->back) return;
  tiles_.focus_camera(p->back, static_cast<float>(y_offset), false, &p->body.bound);
  p->body.x = p->back->x;  // the camera may hold the player back at a side of the screen
}
void Player::add_body(PlayerBody& body) {
  // Adding a body twice has no effect; a double entry would be moved by gravity twice in one
  // frame.
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

// ---- catalogue ----

std::optional<std::string> Player::block_class(std::string_view name) const {
  const ItemRecord* r = item(name);
  return r ? r->cls : std::nullopt;
}
std::optional<std::string> Player::tool_class(std::string_view name) const {
  const ToolRecord* r = tool(name);
  return r ? r->cls : std::nullopt;
}
std::optional<std::string> Player::armor_kind(std::string_view name) const {
  const ToolRecord* r = tool(name);
  return r ? r->kind : std::nullopt;
}
std::optional<eng::Color> Player::item_colour(std::string_view name) const {
  // The tool table takes precedence. A tool without a colour falls through to the item catalogue,
  // and a name with no colour in either gives an empty result.
  if (const ToolRecord* t = tool(name); t && t->color) return to_colour(*t->color);
  if (const ItemRecord* r = item(name); r && r->color) return to_colour(*r->color);
  return std::nullopt;
}
// A key "<class>_<side>_<value>" of the tool table's hand placement.
std::optional<double> Player::loc_data(std::string_view key) const {
  // The key is cut at its last underscore: "bow_left_rotation" looks up "bow_left" and returns its
  // rotation. The class and side stay together as the table's key.
  const auto last = key.rfind('_');
  // An underscore at index 0 is refused before last - 1 is computed, which would wrap round. A key
  // with only one underscore fails at the next check.
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  const auto mid = key.rfind('_', last - 1);
  if (mid == std::string_view::npos) return std::nullopt;
  auto it = content_.td.locData.find(key.substr(0, last));
  if (it == content_.td.locData.end()) return std::nullopt;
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

eng::ObjectRef Player::skin_image(eng::Group& parent, std::string_view skin, std::string_view part) {
  SkinFrame f = content_.skins.get_frame(skin, part);
  // A skin or part without a sheet or frame gives a null image, so callers must test the result.
  if (!f.sheet || !f.frame) return nullptr;
  auto s = engine_.graphics.newSprite(parent, f.sheet, f.seq);
  if (!s) return nullptr;
  s->setSequence(f.sequence);
  s->setFrame(*f.frame);
  return s;
}
void Player::set_armor(eng::DisplayObject& img, std::string_view part, std::string_view material) {
  // Only sprites have sequences and frames; any other display object, or a part and material
  // without a frame, leaves the image as it was.
  auto* s = dynamic_cast<eng::Sprite*>(&img);
  auto fr = get_armr(part, material);
  if (!s || !fr) return;
  s->setSequence(fr->second);
  s->setFrame(fr->first);
}

// ---- game core ----

PlayerRecord& Player::stats() {
  // The fallback record lets callers read and write without a null check, but save_stats skips it,
  // so changes made there are not stored.
  if (PlayerRecord* r = world_.stores.stats.get_stats()) return *r;
  return own_record_;
}
void Player::save_stats() {
  if (world_.stores.stats.get_stats()) world_.stores.stats.save_stats(world_.core.world_name());
}
bool Player::auto_jump() const {
  return world_.settings.setting("auto_jump") == "on";
}
eng::Color Player::accent_colour() const {
  // Without an accent colour in the settings, opaque green is used.
  return to_colour(world_.settings.accent_color()).value_or(eng::Color{0, 1, 0, 1});
}
// The held item with the tint of the hot-bar slot it comes from.
std::pair<std::string, std::optional<eng::Color>> Player::selected_item() const {
  return {world_.state.equipped, to_colour(world_.grids ? world_.grids->selected_tint() : std::nullopt)};
}
void Player::update_selected(const std::string& item, const std::optional<eng::Color>& colour) {
  world_.core.update_selected(item, to_rgb3(colour));
}

// ---- inventory and overlay ----

std::vector<WornPiece> Player::worn_armor() const {
  std::vector<WornPiece> worn;
  if (!world_.grids) return worn;
  for (const ArmorRow& r : world_.grids->get_armorPlayer()) {
    // Slots that are empty or hold "none" are left out, so the result lists worn pieces only.
    if (r.item.empty() || r.item == "none") continue;
    worn.push_back(WornPiece{r.slot, r.item, to_colour(r.tint)});
  }
  return worn;
}
void Player::dmg_armor(const std::string& item, int wear) {
  if (!world_.grids) return;
  // The armour rows are read again after the wear is applied. If the item is still listed in any
  // slot it stays drawn; otherwise its tool index tells the spine which piece to remove.
  world_.grids->dmg_armor(item, wear);
  // A piece that broke is no longer drawn on the player.
  for (const ArmorRow& r : world_.grids->get_armorPlayer())
    if (r.item == item) return;
  if (auto t = tool(item); t && t->indx) core.spine().remove_armr(*t->indx);
}
void Player::drop_playerInv(int col, int row) {
  // The inventory is dropped at the centre of the cell, since the game core takes a position and
  // not a column and row.
  const eng::Point c = cell_centre(col, row);
  world_.core.drop_playerInv(c.x, c.y);
}

// ---- horses and projectiles ----

void Player::mount_attempt(int horse) {
  // Without a mobs module this call and the other horse actions do nothing, and the horse queries
  // return empty.
  if (world_.mobs) world_.mobs->mount_attempt(horse);
}
void Player::saddle_up(int horse, const std::string& action) {
  if (world_.mobs) world_.mobs->saddle_opt(horse, action);
}
std::optional<int> Player::get_horse(double x, double y) const {
  if (!world_.mobs) return std::nullopt;
  if (auto h = world_.mobs->get_horse(x, y)) return h->id;
  return std::nullopt;
}
void Player::mount(int horse) {
  if (world_.mobs) world_.mobs->mount(horse);
}
void Player::dismount() {
  if (world_.mobs) world_.mobs->dismount();
}
std::optional<Player::Horse> Player::horse(int horse) const {
  if (!world_.mobs) return std::nullopt;
  return world_.mobs->horse_state(horse);
}
void Player::horse_do(int horse, const std::string& what) {
  if (world_.mobs) world_.mobs->horse_do(horse, what);
}
void Player::steer_horse(int horse, double dvx, const std::string& dir) {
  if (world_.mobs) world_.mobs->steer_horse(horse, dvx, dir);
}
void Player::mirror_horse(int horse, bool mirrored) {
  if (world_.mobs) world_.mobs->mirror_horse(horse, mirrored);
}
// Returns a pointer into the catalogue, null for an unknown name; the tool lookup below follows
// the same rule, and their callers test for it.
const ItemRecord* Player::item(std::string_view name) const {
  return content_.dt.data.find(std::string(name));
}
const ToolRecord* Player::tool(std::string_view name) const {
  return content_.td.td.find(std::string(name));
}

}  // namespace zandri
