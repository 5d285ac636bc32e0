// The in-game interface inside a running world: the world touch layer, the controls, the overlay and
// the hot bar, backpack and drag carrier, as the game core's controls, overlay and grid modules.
//
// One `InterfaceHub` per world start holds the interface modules and answers what they ask of the
// game (`CorePorts`) from the game core, the tile engine, the settings, the language table, the sound
// library and the item image factory. The three module adapters share it; it lives as long as the
// last of them.
//
// A world on the engine (`CoreWorld`) fills its makers this way unless it is given others.
//
// Screens that are not built yet (the inventory screen, the pause menu, the creative catalogue, the
// chest and furnace screens) open nothing: a tap on their button leaves the world running.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core_modules.h"
#include "game/game_content.h"
#include "game/interface/core_ports.h"
#include "game/interface/grids/core_grid.h"
#include "game/interface/grids/grid_view.h"
#include "game/interface/gui/gui_core.h"
#include "game/interface/gui/ui_context.h"
#include "game/interface/interact.h"
#include "game/interface/player_controls.h"
#include "save/save_inv.h"

namespace eng {
class Engine;
}

namespace zandri {

class Player;
class GameCore;
class SaveSettings;
class SoundLib;
class TileEngine;
struct ModuleMakers;

// What the interface is built on besides the game core.
struct InterfaceDeps {
  eng::Engine& engine;
  SaveSettings* settings = nullptr;  // nothing: the settings live in memory for the world's run
  SoundLib* sound = nullptr;         // nothing: no sounds
  GameContent* content = nullptr;    // the run's item pictures and skins (required)
};

class InterfaceHub : public CorePorts {
 public:
  InterfaceHub(GameCore& core, InterfaceDeps deps);
  ~InterfaceHub() override;
  InterfaceHub(const InterfaceHub&) = delete;
  InterfaceHub& operator=(const InterfaceHub&) = delete;

  GameCore& game() { return core_; }
  // The tile engine of the running world; nothing when the world runs on another tile world.
  TileEngine* tile_engine() const;

  // The add rule behind picked-up items: what finds no slot falls at the player, so a stack larger
  // than the room left loses nothing. Gives the count that found no slot.
  int add_items(const std::string& item, int count, int wear, const std::optional<Rgb3>& tint);

  // The drawing of the hot bar, the backpack and the carrier, made once their grids exist.
  void make_views();
  void drop_pack_view() { pack_view_.reset(); }
  void drop_bar_views() {
    carrier_view_.reset();
    bar_view_.reset();
  }
  // The armour rows of the world's store, kept as they are (there is no armour grid yet).
  void load_armor();
  void save_armor(const std::string& world);
  std::vector<ArmorRow> armor_rows() const;
  void dmg_armor(const std::string& item, int wear);
  void clear_armor() { armor_.clear(); }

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
  Player* player_port() const;
  // A stack that falls into the world as itself (not by the drop table of the block it names).
  void drop_stack_at(int col, int row, const std::string& item, int count, int wear,
                     const std::optional<Rgb3>& tint);
  void screen_not_built(const std::string& screen);

  GameCore& core_;
  InterfaceDeps deps_;
  eng::Json own_settings_ = eng::Json::object();
  bool interact_ = false;
  GameContent& content_;
  UiContext ui_;
  InvCatalogue cat_;
  SaveInv store_;
  std::vector<ArmorRow> armor_;

 public:
  // The interface modules, built in the game core's order and torn down in reverse.
  interact touch_layer;
  player_controls controls;
  gui_core gui;
  core_grid grids;

 private:
  std::unique_ptr<grid_view> bar_view_, pack_view_;
  std::unique_ptr<follow_view> carrier_view_;
};

// The game core's three interface modules over one hub.
class InterfaceControls : public ControlsModule {
 public:
  explicit InterfaceControls(std::shared_ptr<InterfaceHub> hub) : hub_(std::move(hub)) {}
  void init_interact() override { hub_->touch_layer.init_interact(); }
  void clean_interact() override { hub_->touch_layer.clean_interact(); }
  void init_controls() override { hub_->controls.init_controls(); }
  std::array<double, 2> update_controls(double dt) override { return hub_->controls.update_controls(dt); }
  void set_sandbox() override { hub_->controls.set_sandbox(); }
  void rem_sandbox() override { hub_->controls.rem_sandbox(); }
  void switch_controlType(const std::optional<std::string>& scheme) override {
    hub_->controls.switch_controlType(scheme);
  }
  void clean_controls() override { hub_->controls.clean_controls(); }
  InterfaceHub& hub() { return *hub_; }

 private:
  std::shared_ptr<InterfaceHub> hub_;
};

class InterfaceOverlay : public OverlayModule {
 public:
  explicit InterfaceOverlay(std::shared_ptr<InterfaceHub> hub) : hub_(std::move(hub)) {}
  std::array<double, 2> init_core() override { return hub_->gui.init_core(); }
  void set_modeText(const std::string& mode) override { hub_->gui.set_modeText(mode); }
  void set_infoText(const std::string& text) override { hub_->gui.set_infoText(text); }
  void hide_hud() override { hub_->gui.hide_hud(); }
  void show_hud() override { hub_->gui.show_hud(); }
  void show_invBtn() override { hub_->gui.show_invBtn(); }
  void alpha_chestBtn(double alpha) override { hub_->gui.alpha_chestBtn(alpha); }
  void digest() override { hub_->gui.digest(); }
  void damage_health(int points) override { hub_->gui.damage_health(points); }
  void eat_food() override { hub_->gui.eat_food(); }
  void restore_hud() override { hub_->gui.restore_hud(); }
  void open_table() override { hub_->gui.open_table(); }
  void open_furnace(int col, int row) override { hub_->gui.open_furnace(col, row); }
  void open_chest(int col, int row) override { hub_->gui.open_chest(col, row); }
  void change_icon(const std::string& skin) override { hub_->gui.change_icon(skin); }
  void clean_gui() override { hub_->gui.clean_gui(); }
  InterfaceHub& hub() { return *hub_; }

 private:
  std::shared_ptr<InterfaceHub> hub_;
};

class InterfaceGrids : public GridModule {
 public:
  explicit InterfaceGrids(std::shared_ptr<InterfaceHub> hub) : hub_(std::move(hub)) {}
  void init_core(double x, double y) override { hub_->grids.init_core(x, y); }
  void init_playerGrid() override { hub_->grids.init_playerGrid(); }
  void createInvGrid() override;
  void load_armorGrid() override;
  void add_toBar(const std::string& item, int count, int wear, const std::optional<Rgb3>& tint) override;
  void use_bar(const std::string& item) override { hub_->grids.use_bar(item); }
  void dmg_tool(const std::string& item) override { hub_->grids.dmg_tool(item); }
  void use_bucket(const std::string& bucket) override { hub_->grids.use_bucket(bucket); }
  void fill_bucket(const std::string& fluid) override { hub_->grids.fill_bucket(fluid); }
  void get_stew() override { hub_->grids.get_stew(); }
  int get_emptySpace(const std::string& item) override { return hub_->grids.get_emptySpace(item); }
  int selected_wear() const override { return hub_->grids.selected_wear(); }
  std::optional<Rgb3> selected_tint() const override {
    const slot_box* s = hub_->grids.get_selectedBarItem();
    return s && s->numberOf > 0 ? s->color : std::nullopt;
  }
  std::vector<SlotRow> get_invPlayer() override { return hub_->grids.get_invPlayer(); }
  std::vector<SlotRow> get_barPlayer() override { return hub_->grids.get_barPlayer(); }
  std::vector<ArmorRow> get_armorPlayer() override { return hub_->armor_rows(); }
  void dmg_armor(const std::string& item, int wear) override { hub_->dmg_armor(item, wear); }
  void clear_inv() override;
  void rotate(int angle) override { hub_->grids.rotate(angle); }
  void flip(double factor) override { hub_->grids.flip(factor); }
  void furnace_timer() override { hub_->grids.furnace_timer(); }
  void save_actionbar() override { hub_->grids.save_actionbar(); }
  void save_armor(const std::string& world) override { hub_->save_armor(world); }
  void save_inv() override { hub_->grids.save_inv(); }
  void clean_core() override;
  void clean_playerGrid() override;
  InterfaceHub& hub() { return *hub_; }

 private:
  std::shared_ptr<InterfaceHub> hub_;
};

// Fills the controls, overlay and grid makers: the controls (the first the core makes at a world
// start) begin a new hub, the overlay and the grids join it.
void add_interface_makers(ModuleMakers& makers, InterfaceDeps deps);

}  // namespace zandri
