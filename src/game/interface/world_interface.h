// The in-game interface of a running world: the world touch layer, the controls, the overlay and the
// inventory grids, built by the game core when a world's modules start and torn down with them.
//
// It answers what the interface modules ask of the game (`CorePorts`) straight from the world
// context: the core's shared state and operations, the tile engine, the player, the block rules,
// the settings and texts, the sounds and the run's pictures. The core reaches the modules
// themselves (world.controls, world.overlay, world.grids).
//
// Screens that are not built yet (the inventory screen, the pause menu, the creative catalogue, the
// chest and furnace screens) open nothing: a tap on their button leaves the world running.
#pragma once

#include <optional>
#include <string>

#include "data/recipie_data.h"
#include "engine/json.h"
#include "engine/transitions.h"
#include "game/interface/core_ports.h"
#include "game/interface/grids/slot_box.h"
#include "game/interface/gui/ui_context.h"
#include "game/interface/interface_modules.h"
#include "save/save_inv.h"

namespace eng {
class Engine;
}

namespace zandri {

struct World;
class Player;
class TileEngine;

class WorldInterface : public CorePorts {
 public:
  // Without an engine the modules keep and report their state and draw nothing.
  WorldInterface(World& world, eng::Engine* engine);
  ~WorldInterface() override;
  WorldInterface(const WorldInterface&) = delete;
  WorldInterface& operator=(const WorldInterface&) = delete;

  // ---- CorePorts ----
  std::string equipped() const override;
  void set_equipped(const std::string& item) override;
  std::string world_mode() const override;
  std::string world_name() const override;
  std::string current_screen() const override;
  void set_current_screen(const std::string& screen) override;
  DropBounds drop_bounds() const override;
  int edit_layer() const override;
  void set_edit_layer(int layer) override;
  void set_rotation(int degrees) override;
  void set_flip(double mirror) override;
  double scale() const override;
  void set_zoom(bool held) override;
  void update_selected(const std::string& item, const std::optional<Rgb3>& tint) override;
  void cancel_digOp() override;
  void show_msg(const std::string& key_or_text) override;
  void log_evnt(const std::string& name, const eng::Json& params) override;
  void drop_item(const std::string& item, int count, int wear, const std::optional<Rgb3>& tint,
                 MapPoint at) override;
  void drop_at_player(const std::string& item, int count, int wear, const std::optional<Rgb3>& tint) override;
  void spawn_destroy(int col, int row, double x, double y) override;
  void rotate() override;
  void flip_it() override;
  void scale_world1(double scale) override;
  std::optional<Cell> screenToLoc(double x, double y, int layer) const override;
  MapPoint screenToPos(double x, double y, int layer) const override;
  std::optional<TileRef> getTileAt(MapPoint at, int layer) const override;
  void moveCamera(double dx, double dy, double dt) override;
  bool has_player() const override;
  void hide_heldItem() override;
  void set_dir(const std::string& direction) override;
  void player_jump() override;
  void jump_release() override;
  void key_action(const std::string& kind) override;
  void action_release() override;
  MapPoint move_box(double sx, double sy, bool held) override;
  void setup_bow(double bx, double by, const std::string& mode) override;
  void rotate_head(double bx, double by) override;
  bool head_turned() const override;
  void reset_headRot() override;
  bool bow_turned() const override;
  void reset_bow() override;
  bool on_ground() const override;
  bool sleeping() const override;
  double body_x() const override;
  std::string facing() const override;
  void flip_player(const std::string& side) override;
  void aim_bow(double x, double y) override;
  bool bow_drawn() const override;
  void release_bow() override;
  bool interact_flag() const override;
  void set_interact_flag(bool on) override;
  void open_inventory(const std::optional<std::string>& kind) override;
  void open_pause_menu() override;
  void open_creative() override;
  void open_chest_screen(int col, int row) override;
  void open_furnace_screen(int col, int row) override;
  std::optional<eng::Json> setting(const std::string& key) const override;
  void write_setting(const std::string& key, const eng::Json& value) override;
  std::optional<std::string> text(const std::string& key) const override;
  void play_sound(const std::string& name, int channel) override;
  eng::ObjectRef get_imgPth(eng::Group& parent, const std::string& item) override;
  eng::ObjectRef skin_frame(eng::Group& parent, const std::string& part) override;

 private:
  // The world's player while it is in the world.
  Player* live_player() const;
  // The tile engine of the running world; nothing when the world runs on another tile world.
  TileEngine* tile_engine() const;
  // A stack that falls into the world as itself (not by the drop table of the block it names).
  void drop_stack_at(int col, int row, const std::string& item, int count, int wear,
                     const std::optional<Rgb3>& tint);
  void screen_not_built(const std::string& screen);

  World& world_;
  eng::Engine* engine_;
  eng::Transitions own_transitions_;  // the transitions of a world without an engine
  UiContext ui_;
  recipie_data recipes_;  // what the grids craft
  InvCatalogue cat_;
  SaveInv store_;
  eng::Json run_settings_ = eng::Json::object();  // the settings of a world run without a store
  bool interact_ = false;

 public:
  // The interface modules, built in the game core's order and torn down in reverse.
  interface_modules modules;
};

}  // namespace zandri
