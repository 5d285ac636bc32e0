// A small hand-made world around the real player module: a map of a few cells, layer groups at
// the identity, tile objects drawn as 32 by 32 rectangles, the shared gravity's rules, and records
// of what the player asked of the game.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console_log.h"
#include "engine/engine.h"
#include "game/player/player_core.h"
#include "test_util.h"

namespace playertest {

using namespace zandri;

// passes() lets a body through 0, kLadder and kDoor only, which makes kStone, kDirt, kStair and
// kFog solid. kFog has no name in tile_name().
inline constexpr int kStone = 1, kDirt = 2, kLadder = 119, kDoor = 150, kStair = 160, kFog = 239;

// Answers the player core's questions from plain public fields and logs its requests in counters
// and lists, so a test sets the fields beforehand and reads the logs afterwards. It keeps a
// reference to the engine, which must outlive it.
class FakeWorld : public PlayerPorts {
 public:
  FakeWorld(eng::Engine& e, int cols, int rows, int layers = 6)
      : eng_(e), cols_(cols), rows_(rows), layers_(layers) {
    // Layers are numbered from 1, so both containers are keyed by that number; each layer starts
    // filled with 0, the empty cell.
    for (int l = 1; l <= layers; ++l) {
      groups_[l] = e.graphics.newGroup(e.stage());
      map_[l] = std::vector<int>(static_cast<size_t>(cols * rows), 0);
    }
    record.player_health = 20;
    record.player_hunger = 10;
  }

  // Cells count from 1; level pixels from 0.
  void set(int layer, int col, int row, int id) {
    // A write outside the map is dropped, so fixtures may set cells past the edge without harm to
    // the neighbouring rows.
    if (!inside(col, row)) return;
    map_[layer][idx(col, row)] = id;
    // The cached rectangle belongs to the old id; forgetting it makes object() answer null for an
    // emptied cell and build a new one for a new block.
    objects_.erase({layer, col, row});
  }
  // Outside the map the answer is -1, which differs from the 0 of an empty cell; tile() returns
  // nullopt there instead.
  int at(int layer, int col, int row) const { return inside(col, row) ? map_.at(layer)[idx(col, row)] : -1; }
  void fill_row(int layer, int row, int id) {
    for (int c = 1; c <= cols_; ++c) set(layer, c, row, id);
  }
  // The middle of the cell's upper edge, where the feet of a player standing on it rest: cell (5,
  // 8) gives (144, 224).
  eng::Point top_of(int col, int row) const { return {(col - 1) * 32.0f + 16, (row - 1) * 32.0f}; }

  // The shared gravity's step for the player's body.
  void gravity() {
    for (PlayerBody* b : bodies) {
      // Falling applies only to a body that is neither on the ground nor on a path. From rest, vy
      // is 0.11575 in the first frame and 0.2315 in the second, so y has moved 0.34725 after two.
      if (!b->onGround && !b->path) {
        b->vy = std::min(b->vy + 0.11575, 26.0);
        b->y += b->vy;
        // Clamping at 0 stops the drag from turning a slow drift into motion the other way.
        if (b->vx > 0) b->vx = std::max(0.0, b->vx - 0.03875);
        if (b->vx < 0) b->vx = std::min(0.0, b->vx + 0.03875);
      } else if (b->onGround) {
        b->vy = 0;
        // Ground friction works only while no direction is held, so a walking body keeps the speed
        // the core gave it.
        if (b->dir == "none") {
          if (b->vx > 0) b->vx = std::max(0.0, b->vx - b->fric);
          if (b->vx < 0) b->vx = std::min(0.0, b->vx + b->fric);
        }
      }
      // Sideways speed is applied in all cases, including to a body on a path, whose y is left
      // alone here.
      b->x += b->vx;
    }
  }

  // ---- PlayerPorts ----
  std::optional<int> tile(int layer, int col, int row) const override {
    if (!inside(col, row) || !map_.count(layer)) return std::nullopt;
    return map_.at(layer)[idx(col, row)];
  }
  Cell cell_of(double x, double y) const override {
    // floor() and not a plain cast: x = -1 must give column 0, outside the map, where truncation
    // would give column 1. A border belongs to the cell after it, so x = 32 is column 2.
    return {static_cast<int>(std::floor(x / 32)) + 1, static_cast<int>(std::floor(y / 32)) + 1};
  }
  eng::Point cell_centre(int col, int row) const override {
    return {(col - 1) * 32.0f + 16, (row - 1) * 32.0f + 16};
  }
  std::optional<DrawnTile> tile_object(int layer, int col, int row) const override {
    auto obj = object(layer, col, row);
    if (!obj) return std::nullopt;
    const int id = at(layer, col, row);
    // Whether a door counts as closed comes from closed_doors alone and not from the tile id, so a
    // test has to add the cell there itself.
    return DrawnTile{obj, closed_doors.count({col, row}) > 0, id == kStair};
  }
  // The rectangle drawn for a non-empty cell (made on first use).
  eng::ObjectRef object(int layer, int col, int row) const {
    const int id = at(layer, col, row);
    // Covers both the empty cell (0) and one outside the map (-1).
    if (id <= 0) return nullptr;
    auto key = std::make_tuple(layer, col, row);
    auto it = objects_.find(key);
    // Later calls return the same rectangle, so a change the core made to it, such as its alpha,
    // is still there when a test looks.
    if (it != objects_.end()) return it->second;
    auto r = std::make_shared<eng::Rect>(32, 32);
    groups_.at(layer)->insert(r);
    const eng::Point c = cell_centre(col, row);
    r->x = c.x;
    r->y = c.y;
    objects_[key] = r;
    return r;
  }
  void update_tile(int layer, int col, int row, int id) override {
    // Only writes made through the port are logged; a test's own set() calls are not, so the list
    // holds just what the core changed. A write outside the map is logged too, though it changes
    // no cell.
    writes.push_back({layer, col, row, id});
    set(layer, col, row, id);
  }
  int num_layers() const override { return layers_; }
  eng::Group& layer_group(int layer) override { return *groups_.at(layer); }
  double world_scale() const override { return 1; }
  std::optional<std::string> fluid_at(int col, int row) const override {
    auto it = fluids.find({col, row});
    if (it == fluids.end()) return std::nullopt;
    return it->second;
  }
  Cell random_map_loc() override { return random_loc; }
  void focus_camera(const PlayerBody&, double) override { ++camera; }
  bool zoom() const override { return false; }
  void move_bg(double) override {}
  // The set holds bare pointers that gravity() follows each frame, so a body has to be removed
  // before it is destroyed.
  void add_body(PlayerBody& b) override { bodies.insert(&b); }
  void remove_body(PlayerBody& b) override { bodies.erase(&b); }

  bool passes(int id) const override { return id == 0 || id == kLadder || id == kDoor; }
  bool passes_with_leaves(int id) const override { return passes(id); }
  std::optional<std::string> tile_name(int id) const override {
    switch (id) {
      case kStone:
        return "stone";
      case kDirt:
        return "dirt";
      case kLadder:
        return "ladder";
      case kDoor:
        return "door_wood_lower";
      case kStair:
        return "stone_stair";
      default:
        return std::nullopt;
    }
  }
  std::optional<std::string> block_class(std::string_view name) const override {
    if (name == "ladder") return "ladder";
    return std::nullopt;
  }
  std::optional<std::string> tool_class(std::string_view name) const override {
    if (name == "pickaxe_iron") return "pickaxe";
    if (name == "bow_standby") return "bow";
    return std::nullopt;
  }
  // Matches on a part of the name, with iron tried first; any other material yields nullopt.
  std::optional<std::string> armor_kind(std::string_view item) const override {
    if (item.find("iron") != std::string_view::npos) return "iron";
    if (item.find("leather") != std::string_view::npos) return "leather";
    return std::nullopt;
  }
  std::optional<eng::Color> item_colour(std::string_view) const override { return std::nullopt; }
  std::optional<double> loc_data(std::string_view key) const override {
    // Keys are made of a tool class or "default", a view side and a field. There is no pickaxe
    // entry for the left side, so those lookups return nullopt. The std::less<> comparison allows
    // searching by string_view without building a string.
    static const std::map<std::string, double, std::less<>> t = {
        {"default_right_rotation", 273}, {"default_right_x", 6.03},       {"default_right_y", 0.4},
        {"default_right_scaleX", 0.2},   {"default_right_scaleY", 0.2},   {"default_left_rotation", 273},
        {"default_left_x", 6.03},        {"default_left_y", 0.44},        {"default_left_scaleX", 0.2},
        {"default_left_scaleY", 0.2},    {"pickaxe_right_rotation", 307}, {"pickaxe_right_x", 7},
        {"pickaxe_right_y", 0},          {"pickaxe_right_scaleX", 0.3},   {"pickaxe_right_scaleY", 0.3},
    };
    auto it = t.find(key);
    if (it == t.end()) return std::nullopt;
    return it->second;
  }
  eng::ObjectRef skin_image(eng::Group& parent, std::string_view, std::string_view part) override {
    const std::string p(part);
    // Null means the skin has no picture for the part. find() == 0 tests for a prefix, so every
    // part whose name starts with an armour word is refused, as are the named items.
    if (p.find("helmet") == 0 || p.find("armor") == 0 || p.find("legging") == 0 || p.find("belt") == 0 ||
        p.find("boot") == 0 || p == "stick" || p == "bow_standby" || p == "dirt" || p == "pickaxe_iron")
      return nullptr;
    // With old_skin set, the overlay parts are missing as well.
    if (old_skin && p.find("overlay") != std::string::npos) return nullptr;
    return shape(parent, p);
  }
  bool is_armor_part(std::string_view part) const override { return armor_kind_of_part(part).has_value(); }
  eng::ObjectRef armor_image(eng::Group& parent, std::string_view part, std::string_view) override {
    return shape(parent, std::string(part));
  }
  void set_armor(eng::DisplayObject& img, std::string_view part, std::string_view material) override {
    img.props["material"] = std::string(material);
    armor_sets.push_back(std::string(part) + ":" + std::string(material));
  }
  eng::ObjectRef item_image(eng::Group& parent, std::string_view item) override {
    items_made.push_back(std::string(item));
    return shape(parent, std::string(item));
  }
  eng::ObjectRef image(eng::Group& parent, std::string_view file) override {
    images_made.push_back(std::string(file));
    return shape(parent, std::string(file));
  }

  std::string mode() const override { return game_mode; }
  PlayerRecord& stats() override { return record; }
  void save_stats() override { ++saves; }
  std::string skin_setting() const override { return "player.png"; }
  bool auto_jump() const override { return auto_jump_on; }
  eng::Color accent_colour() const override { return {0, 1, 0, 1}; }
  std::string equipped() const override { return held; }
  void set_equipped(const std::string& item) override { held = item; }
  std::pair<std::string, std::optional<eng::Color>> selected_item() const override { return {selected, {}}; }
  void update_selected(const std::string& item, const std::optional<eng::Color>& c) override {
    ++selects;
    // Stores the item before telling the core, so a core that asks equipped() during the call
    // already gets the new one. The core pointer is null until PlayerWorld sets it.
    held = item;
    if (core) core->update_heldItem(item, c);
  }
  // Both ways of cancelling raise the same counter, so a test can tell that a dig was cancelled
  // but not by which call.
  void cancel_digOp() override { ++dig_cancels; }
  void cancel_dig() override { ++dig_cancels; }
  int dig_stage() const override { return stage; }
  void spawn_destroy(int col, int row, double, double) override { taps.push_back({col, row}); }
  void show_msg(const std::string& text) override { messages.push_back(text); }
  std::string get_time() const override { return time_of_day; }
  void set_day() override { ++days; }
  void fade_level(double, const std::string&) override {}
  void log_evnt(const std::string& name, const std::map<std::string, std::string>& f) override {
    // at() throws when the event carries no "cause" field, so an event without one fails the test.
    events.push_back(name + ":" + f.at("cause"));
  }
  void check_drops(PlayerBody&) override {}
  void sub_bar() override { ++used; }
  void play_sound(const std::string& name, std::optional<int>) override { sounds.push_back(name); }
  void block_particles(const std::string&, double, double) override {}
  void burn_player(double, double) override { ++burns; }
  std::vector<WornPiece> worn_armor() const override { return worn; }
  void dmg_armor(const std::string& item, int wear) override {
    wear_log.push_back(item + ":" + std::to_string(wear));
  }
  void drop_playerInv(int col, int row) override { drops.push_back({col, row}); }
  void damage_health(double amount) override {
    damage.push_back(amount);
    // Health has no lower limit here: 3 less 5 leaves -2. A missing value counts as 0.
    record.player_health = record.player_health.value_or(0) - amount;
  }
  void restore_hud() override {
    ++restores;
    record.player_health = 20;
  }
  void eat_food() override { record.player_hunger = record.player_hunger.value_or(0) + 1; }
  void load_stats() override {}
  void create_deathMenu(const std::string& cause) override { deaths.push_back(cause); }
  std::optional<int> get_horse(double x, double y) const override {
    // The one horse is found when it is less than 30 px away on both axes, and its id is then 1;
    // exactly 30 is too far.
    if (ridden && std::abs(ridden->x - x) < 30 && std::abs(ridden->y - y) < 30) return 1;
    return std::nullopt;
  }
  // Only logged: an attempt does not seat the player, which takes a call of mount().
  void mount_attempt(int h) override { horse_log.push_back("attempt:" + std::to_string(h)); }
  void mount(int h) override {
    horse_log.push_back("mount");
    // Mounting has to change the core's player, since later steps of the core read on_horse and
    // horse from there; dismount() clears both.
    if (core && core->get_player()) {
      core->get_player()->on_horse = true;
      core->get_player()->horse = h;
    }
  }
  void dismount() override {
    horse_log.push_back("dismount");
    if (core && core->get_player()) {
      core->get_player()->on_horse = false;
      core->get_player()->horse.reset();
    }
  }
  // Returns a copy, so the core can change the horse only through the calls below. The id is
  // ignored because there is a single horse.
  std::optional<Horse> horse(int) const override { return ridden; }
  void horse_do(int, const std::string& what) override {
    // "to_back" is kept out of the log so that tests can compare the remaining entries. Only
    // stand, walk and run alter the horse's state; any other command is just logged.
    if (what != "to_back") horse_log.push_back(what);
    if (ridden && (what == "stand" || what == "walk" || what == "run"))
      ridden->animation = ridden->state = what;
  }
  void steer_horse(int, double dvx, const std::string&) override {
    if (ridden) ridden->vx += dvx;
  }
  void mirror_horse(int, bool m) override {
    if (ridden) ridden->mirrored = m;
  }
  void create_proj(const std::string& kind, double, double, const PlayerBody&,
                   const std::string& side) override {
    projectiles.push_back(kind + ":" + side);
  }

  // ---- state ----
  PlayerCore* core = nullptr;
  PlayerRecord record;
  std::string game_mode = "survival";
  std::string held = "hand", selected = "hand", time_of_day = "night";
  bool auto_jump_on = true, old_skin = false;
  int stage = 0, saves = 0, selects = 0, dig_cancels = 0, days = 0, used = 0, burns = 0, restores = 0,
      camera = 0;
  Cell random_loc{3, 2};
  std::set<PlayerBody*> bodies;
  std::map<std::pair<int, int>, std::string> fluids;
  std::set<std::pair<int, int>> closed_doors;
  std::vector<WornPiece> worn;
  std::vector<std::string> projectiles, horse_log;
  std::optional<Horse> ridden;
  std::vector<std::string> messages, events, sounds, wear_log, deaths, items_made, images_made, armor_sets;
  std::vector<double> damage;
  std::vector<Cell> drops, taps;
  struct Write {
    int layer, col, row, id;
  };
  std::vector<Write> writes;

 private:
  // A one pixel rectangle takes the place of the picture; its name is what identifies the part
  // afterwards.
  eng::ObjectRef shape(eng::Group& parent, const std::string& name) {
    auto r = std::make_shared<eng::Rect>(1, 1);
    r->name = name;
    parent.insert(r);
    return r;
  }
  bool inside(int col, int row) const { return col >= 1 && col <= cols_ && row >= 1 && row <= rows_; }
  // Row by row from 0: with 10 columns, cell (3, 2) is index 12. Check inside() first, since (0,
  // 2) would give 9, the last cell of row 1.
  size_t idx(int col, int row) const { return static_cast<size_t>((row - 1) * cols_ + (col - 1)); }
  eng::Engine& eng_;
  int cols_, rows_, layers_;
  std::map<int, eng::GroupRef> groups_;
  std::map<int, std::vector<int>> map_;
  // Mutable because the const lookups fill it when a cell is first asked for.
  mutable std::map<std::tuple<int, int, int>, eng::ObjectRef> objects_;
};

inline eng::EngineOptions engine_options(const std::filesystem::path& docs) {
  eng::EngineOptions o;
  o.documents = docs;
  o.resources = testutil::resources();
  // A fixed seed makes the engine's random draws repeat from run to run.
  o.seed = 7;
  return o;
}

// The engine, a world and the player core, stepped a frame at a time as the game core does.
struct PlayerWorld {
  // The order of these members matters: the engine needs the folder, the world needs the engine,
  // and the core needs both. Destruction runs backwards, so the core goes while the things it
  // refers to still exist.
  testutil::TempDir dir;
  eng::Engine engine;
  testutil::ConsoleLog console_log{engine.console};
  FakeWorld world;
  PlayerCore core;

  PlayerWorld(int cols, int rows)
      : engine(engine_options(dir.path)), world(engine, cols, rows), core(engine, world) {
    engine.console.set_echo(false);
    // Must come before init_playerCore(), so that a port called from then on can reach the core.
    world.core = &core;
    core.init_playerCore();
  }
  void frame() {
    engine.step();
    // Gravity moves the body first and the core runs on the new position, so landings and
    // collisions are judged in the same frame as the movement.
    world.gravity();
    core.player_runtime(1.0 / 60);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  PlayerEntry& p() { return *core.get_player(); }
  // Spawns at a cell's centre and lets the player land.
  void spawn_at(int col, int row, int settle = 60) {
    // The centre is 16 px above the cell's bottom, so the player starts in the air. Sixty frames
    // of free fall from rest cover about 212 px, some six and a half cells; a floor further down
    // needs a larger settle, and 0 leaves the player at the spawn point.
    const eng::Point c = world.cell_centre(col, row);
    core.spawn_player("player.png", c.x, c.y);
    frames(settle);
  }
};

}  // namespace playertest
