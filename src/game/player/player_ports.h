// What the player needs of the running world: the game core implements these ports (tests fake
// them). Positions are level pixels (32 to a tile, y down); cells are the tile engine's columns and
// rows.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/map_values.h"
#include "engine/display.h"
#include "game/core_modules.h"
#include "save/save_stats.h"

namespace zandri {

// The player's physics body: the back view's movement state, moved by the shared gravity before
// the player's frame (while not on the ground and on no auto-jump path: vy += 0.11575 up to 26,
// y += vy, vx eased toward 0 by 0.03875; on the ground vy = 0 and, with `dir` "none", vx eased
// toward 0 by `fric`; always x += vx).
struct PlayerBody {
  std::string name = "player";
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  std::string dir = "none";
  std::optional<int> onGround;  // the tile id stood on; any id, 0 included, is ground
  std::optional<int> onLadder;
  bool path = false;  // an auto-jump path runs (gravity leaves the body alone)
  double old_vx = 0;
  bool bound = false;  // the camera holds the player at the screen's edge
  double fric = 0.15;
  double rotation = 0;
};

// The tile object drawn for a cell, with the marks the block rules put on it.
struct DrawnTile {
  eng::ObjectRef obj;
  bool isMask = false;     // a closed door part
  bool stair_msk = false;  // carries the stair mask
};

// A worn armour row of the armour grid: slot number 1 helmet, 2 chestplate, 3 leggings, 4 boots.
struct WornPiece {
  int slot = 0;
  std::string item;
  std::optional<eng::Color> colour;
};

class PlayerPorts {
 public:
  virtual ~PlayerPorts() = default;

  // ---- tile world ----
  // The tile id at a cell of a layer (0 for an empty cell); nothing outside the map or where the
  // cell is not loaded.
  virtual std::optional<int> tile(int layer, int col, int row) const = 0;
  virtual Cell cell_of(double x, double y) const = 0;          // the cell of a level point
  virtual eng::Point cell_centre(int col, int row) const = 0;  // `locToLevelPos`
  // The tile object drawn for a cell of a layer, or nothing.
  virtual std::optional<DrawnTile> tile_object(int layer, int col, int row) const = 0;
  virtual void update_tile(int layer, int col, int row, int id) = 0;
  virtual int num_layers() const = 0;
  // A tile layer's display group (3: the player's views, 4: the target box). The player converts
  // screen points to level points through layer 2's group.
  virtual eng::Group& layer_group(int layer) = 0;
  virtual double world_scale() const = 0;                                   // the game core's `scale`
  virtual std::optional<std::string> fluid_at(int col, int row) const = 0;  // drawn fluid's name
  // A random column's surface spot (`getRandomMapLocs`): the cell above the first filled main-layer
  // cell below row 12.
  virtual Cell random_map_loc() = 0;
  virtual void focus_camera(const PlayerBody& body, double y_offset) = 0;
  virtual bool zoom() const = 0;
  virtual void move_bg(double dx) = 0;
  virtual void add_body(PlayerBody& body) = 0;
  virtual void remove_body(PlayerBody& body) = 0;

  // ---- catalogue ----
  virtual bool passes(int id) const = 0;              // the pass set
  virtual bool passes_with_leaves(int id) const = 0;  // `passWithLeaves`
  virtual std::optional<std::string> tile_name(int id) const = 0;
  virtual std::optional<std::string> block_class(std::string_view name) const = 0;
  virtual std::optional<std::string> tool_class(std::string_view name) const = 0;  // "<name>_class"
  virtual std::optional<std::string> armor_kind(std::string_view item) const = 0;  // "<item>_kind"
  virtual std::optional<eng::Color> item_colour(std::string_view name) const = 0;  // "<name>_color"
  virtual std::optional<double> loc_data(std::string_view key) const = 0;  // "default_right_rotation" ...

  // ---- images ----
  // A sprite of the skin's frame for a body part, named after it; nothing when the skin layout
  // has no such frame.
  virtual eng::ObjectRef skin_image(eng::Group& parent, std::string_view skin, std::string_view part) = 0;
  // True when the name is an armour part of the armour sheets.
  virtual bool is_armor_part(std::string_view part) const = 0;
  // A new armour image of a part in a material, or nothing.
  virtual eng::ObjectRef armor_image(eng::Group& parent, std::string_view part,
                                     std::string_view material) = 0;
  // Sets an armour image to the frame of its part in a material.
  virtual void set_armor(eng::DisplayObject& image, std::string_view part, std::string_view material) = 0;
  virtual eng::ObjectRef item_image(eng::Group& parent, std::string_view item) = 0;  // `get_imgPth`
  virtual eng::ObjectRef image(eng::Group& parent, std::string_view file) = 0;

  // ---- game core ----
  virtual std::string mode() const = 0;  // "survival", "creative", "sandbox"
  virtual PlayerRecord& stats() = 0;     // `saved_stats`
  virtual void save_stats() = 0;         // writes the player's record now
  virtual std::string skin_setting() const = 0;
  virtual bool auto_jump() const = 0;
  virtual eng::Color accent_colour() const = 0;
  virtual std::string equipped() const = 0;
  virtual void set_equipped(const std::string& item) = 0;
  // The hot bar's selected slot: item and colour.
  virtual std::pair<std::string, std::optional<eng::Color>> selected_item() const = 0;
  virtual void update_selected(const std::string& item, const std::optional<eng::Color>& colour) = 0;
  virtual void cancel_digOp() = 0;
  virtual void cancel_dig() = 0;      // stops the break animation and leaves the pose as it is
  virtual int dig_stage() const = 0;  // the break animation's stage counter
  virtual void spawn_destroy(int col, int row, double x, double y) = 0;
  virtual void show_msg(const std::string& text) = 0;
  virtual std::string get_time() const = 0;  // "day", "dawn", "night", ...
  virtual void set_day() = 0;
  virtual void fade_level(double ms, const std::string& mode) = 0;
  virtual void log_evnt(const std::string& name, const std::map<std::string, std::string>& fields) = 0;
  virtual void check_drops(PlayerBody& body) = 0;
  virtual void sub_bar() = 0;
  virtual void play_sound(const std::string& name, std::optional<int> channel = std::nullopt) = 0;
  virtual void block_particles(const std::string& block, double x, double y) = 0;
  virtual void burn_player(double x, double y) = 0;

  // ---- inventory and overlay ----
  virtual std::vector<WornPiece> worn_armor() const = 0;
  virtual void dmg_armor(const std::string& item, int wear) = 0;
  // Drops the backpack, the hot bar and the worn armour at a cell and empties them.
  virtual void drop_playerInv(int col, int row) = 0;
  virtual void damage_health(double amount) = 0;
  virtual void restore_hud() = 0;
  virtual void eat_food() = 0;
  virtual void load_stats() = 0;
  virtual void create_deathMenu(const std::string& cause) = 0;
  // ---- horses (the mob list and riding) ----
  // An adult horse within 30 px of a point; nothing without one.
  virtual std::optional<int> get_horse(double x, double y) const = 0;
  virtual void mount_attempt(int horse) = 0;  // `mount_init` of riding
  virtual void mount(int horse) = 0;          // `mount` of riding
  virtual void dismount() = 0;                // the current player gets off its horse
  using Horse = MobModule::Horse;
  virtual std::optional<Horse> horse(int horse) const = 0;
  // "stand", "walk", "run" (the mob animation), "jump" (leaves the ground, plays its jump once and
  // is lowered by 6), "to_back" (behind the other objects of its layer).
  virtual void horse_do(int horse, const std::string& what) = 0;
  virtual void steer_horse(int horse, double dvx, const std::string& dir) = 0;
  virtual void mirror_horse(int horse, bool mirrored) = 0;
  // A player projectile of a kind toward a point, thrown from the back view's place on a side
  // ("right", "left" or "back"; `create_proj` of the player projectiles).
  virtual void create_proj(const std::string& kind, double x, double y, const PlayerBody& from,
                           const std::string& side) = 0;
};

}  // namespace zandri
