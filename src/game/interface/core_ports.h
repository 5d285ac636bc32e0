// What the inventory grids, the overlay, the world touch layer and the controls ask of the rest of the
// running game: the game core's shared fields and calls, the tile engine's conversions, the player's
// moves, the screens they open, the settings and the sounds. The game core implements it; tests use a
// recording fake. Nothing here draws: the interface modules keep their own state and report to it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "data/map_values.h"
#include "engine/display.h"
#include "engine/json.h"
#include "save/slot_row.h"

namespace zandri {

// The content-point edges of the open screen's board; a stack released outside them falls into the
// world.
struct DropBounds {
  double left = 0, right = 0, top = 0, bottom = 0;
};

class CorePorts {
 public:
  virtual ~CorePorts() = default;

  // ---- the game core's shared fields ----
  virtual std::string equipped() const = 0;
  virtual void set_equipped(const std::string& item) = 0;
  virtual std::string world_mode() const = 0;  // "survival", "creative" or "sandbox"
  virtual std::string world_name() const = 0;
  virtual std::string current_screen() const = 0;  // "game", "player_inv", "chest_gui", ...
  virtual void set_current_screen(const std::string& screen) = 0;
  virtual DropBounds drop_bounds() const = 0;
  virtual int edit_layer() const = 0;
  virtual void set_edit_layer(int layer) = 0;
  virtual void set_rotation(int degrees) = 0;
  virtual void set_flip(double mirror) = 0;
  virtual double scale() const = 0;  // the world zoom
  virtual void set_zoom(bool held) = 0;

  // ---- the game core's calls ----
  // The held item goes into the player's hand; in sandbox or before the player exists the core only
  // records it.
  virtual void update_selected(const std::string& item, const std::optional<Rgb3>& tint) = 0;
  virtual void cancel_digOp() = 0;
  // A language key or a text on the info line.
  virtual void show_msg(const std::string& key_or_text) = 0;
  // An analytics event (the core tests whether analytics is active).
  virtual void log_evnt(const std::string& name, const eng::Json& params) = 0;
  // A stack dropped into the world at a level position (map pixels of layer 2).
  virtual void drop_item(const std::string& item, int count, int wear, const std::optional<Rgb3>& tint,
                         MapPoint at) = 0;
  // A stack dropped at the player's cell (or the view's centre without a player).
  virtual void drop_at_player(const std::string& item, int count, int wear,
                              const std::optional<Rgb3>& tint) = 0;
  // The tap action on a cell and a level point.
  virtual void spawn_destroy(int col, int row, double x, double y) = 0;
  virtual void rotate() = 0;   // the block to place turns a quarter
  virtual void flip_it() = 0;  // the block to place is mirrored
  virtual void scale_world1(double scale) = 0;

  // ---- the tile engine ----
  // The cell under a content point on a layer group; nothing outside the map.
  virtual std::optional<Cell> screenToLoc(double x, double y, int layer) const = 0;
  // A content point in the local coordinates of a layer group (layer 2 for drops) or of the map group
  // (layer 0).
  virtual MapPoint screenToPos(double x, double y, int layer) const = 0;
  // The tile of a cell at a level position on a layer: its column, row and id (0 when empty); nothing
  // when the cell cannot be read (outside the map, column not loaded).
  struct TileRef {
    int col = 0, row = 0;
    int tile = 0;
  };
  virtual std::optional<TileRef> getTileAt(MapPoint at, int layer) const = 0;
  virtual void moveCamera(double dx, double dy, double dt) = 0;

  // ---- the player (calls do nothing without one) ----
  virtual bool has_player() const = 0;
  virtual void hide_heldItem() = 0;
  virtual void set_dir(const std::string& direction) = 0;  // "left", "right", "up", "down", "none"
  virtual void player_jump() = 0;
  virtual void jump_release() = 0;
  virtual void key_action(const std::string& kind) = 0;
  virtual void action_release() = 0;
  // The target box follows the stick; gives its position.
  virtual MapPoint move_box(double sx, double sy, bool held) = 0;
  virtual void setup_bow(double bx, double by, const std::string& mode) = 0;
  virtual void rotate_head(double bx, double by) = 0;
  virtual bool head_turned() const = 0;
  virtual void reset_headRot() = 0;
  virtual bool bow_turned() const = 0;  // the arm turned or the bow offset not 0
  virtual void reset_bow() = 0;
  virtual bool on_ground() const = 0;
  virtual bool sleeping() const = 0;
  // The player's body x in map pixels and the side it faces ("right" or "left").
  virtual double body_x() const = 0;
  virtual std::string facing() const = 0;
  virtual void flip_player(const std::string& side) = 0;
  virtual void aim_bow(double x, double y) = 0;
  virtual bool bow_drawn() const = 0;  // the animation is "bow_draw"
  virtual void release_bow() = 0;
  // The flag that keeps the stick from aiming while the bow is aimed by touch.
  virtual bool interact_flag() const = 0;
  virtual void set_interact_flag(bool on) = 0;

  // ---- screens ----
  virtual void open_inventory(const std::optional<std::string>& kind) = 0;  // nothing or "complex"
  virtual void open_pause_menu() = 0;
  virtual void open_creative() = 0;
  virtual void open_chest_screen(int col, int row) = 0;
  virtual void open_furnace_screen(int col, int row) = 0;

  // ---- settings, texts and sounds ----
  virtual std::optional<eng::Json> setting(const std::string& key) const = 0;
  virtual void write_setting(const std::string& key, const eng::Json& value) = 0;  // written at once
  // The language text of a key; nothing when the table has none.
  virtual std::optional<std::string> text(const std::string& key) const = 0;
  // A sound of the library ("buttonSound", "buttonSound1", "chestOpen") on a channel; 0: any free one.
  virtual void play_sound(const std::string& name, int channel) = 0;

  // ---- pictures ----
  // The picture of an item in a group (the item image factory); nothing when there is none.
  virtual eng::ObjectRef get_imgPth(eng::Group& /*parent*/, const std::string& /*item*/) { return nullptr; }
  // Two sprites of the player's skin for the inventory button ("head_front", "hat_front").
  virtual eng::ObjectRef skin_frame(eng::Group& /*parent*/, const std::string& /*part*/) { return nullptr; }
};

}  // namespace zandri
