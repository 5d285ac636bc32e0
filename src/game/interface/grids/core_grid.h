// The inventory facade: builds the grids when a world starts and is the one way the rest of the game
// reaches them. It owns the transfer rules between grids (a tap moves one item, a drag carries a
// stack, a drop decides where it goes), the room query of pick-ups and the totals crafting reads.
// Given the overlay's context it also draws the hot bar, the backpack and the carrier.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/interface/grids/armor_grid.h"
#include "game/interface/grids/bar_grid.h"
#include "game/interface/grids/chest_grid.h"
#include "game/interface/grids/follow_grid.h"
#include "game/interface/grids/furnace_grid.h"
#include "game/interface/grids/player_grid.h"
#include "save/save_inv.h"

namespace zandri {

struct World;
struct UiContext;
class grid_view;
class follow_view;

class core_grid {
 public:
  // Without an overlay context the grids keep their state and draw nothing.
  core_grid(const InvCatalogue& cat, World& world, SaveInv& store, UiContext* ui = nullptr);
  ~core_grid();
  core_grid(const core_grid&) = delete;
  core_grid& operator=(const core_grid&) = delete;

  // The grids of other modules; each may be left out.
  void set_chest(chest_grid* g) { chest_ = g; }
  void set_furnace(furnace_grid* g) { furnace_ = g; }

  // ---- start and end ----
  void init_core(double x, double y);
  void load_armorGrid();
  void clean_core();

  // ---- hot bar ----
  // Hot bar first, then the backpack. What finds no slot falls at the player, so a stack larger than
  // the room left loses nothing; gives that count (0 also when the count is missing). An item the
  // catalogue cannot stack is refused and logged, and nothing falls.
  int add_toBar(const std::string& item, std::optional<int> count, int wear, const std::optional<Rgb3>& tint);
  void use_bar(const std::string& item);
  void dmg_tool(const std::string& item);
  void use_bucket(const std::string& bucket) { bar_.empty_bucket(bucket); }
  void fill_bucket(const std::string& fluid) { bar_.refill_bucket(fluid); }
  void get_stew() { bar_.fill_bowl("bowl"); }
  slot_box* get_selectedBarItem() { return bar_.get_selectedBarItem(); }
  // The wear of the selected hot-bar slot (an item frame takes the held item with it).
  int selected_wear() {
    auto* s = bar_.get_selectedBarItem();
    return s ? s->uses : 0;
  }
  // The tint of the selected hot-bar slot's item; nothing for an empty slot.
  std::optional<Rgb3> selected_tint() {
    auto* s = bar_.get_selectedBarItem();
    return s && s->numberOf > 0 ? s->color : std::nullopt;
  }
  std::vector<SlotRow> get_barPlayer() const { return bar_.get_contents(); }
  bool save_actionbar() { return bar_.save_bar(); }
  void move_barUp() { bar_.move_barUp(); }
  void move_action(const Points& points) { bar_.align_tbl(points); }
  void detect_select() { bar_.detect_selected(); }
  void rotate(double angle) { bar_.rotate_b(angle); }
  void flip(double x_scale) { bar_.flip_b(x_scale); }
  void add_eventsBar() { bar_.add_touchEvents(); }
  void remove_eventsBar() { bar_.remove_touchEvents(); }

  // ---- backpack ----
  void init_playerGrid() { backpack_.init_playerGrid(); }
  // The backpack's slots, then the drawing of the hot bar, the backpack and the carrier.
  void createInvGrid();
  bool save_inv() { return backpack_.save_inv(); }
  void clean_playerGrid();
  std::vector<SlotRow> get_invPlayer() const { return backpack_.get_contents(); }
  void move_inv(const Points& points) { backpack_.update_gridLocs(points); }
  void hide_pi() { backpack_.hide_glocs(); }
  void add_eventsPlayer() { backpack_.add_touchEvents(); }
  void remove_eventsPlayer() { backpack_.remove_touchEvents(); }

  // ---- both, and the whole inventory ----
  int get_emptySpace(const std::string& item) const;
  int get_arrow() const { return bar_.get_arrows() + backpack_.get_arrows(); }
  void use_specific(const std::string& item, int count) { bar_.use_spef(item, count); }
  void clear_inv();
  // [key, count] over the backpack and the hot bar: the key is an item's group, or its id (always
  // its id when `by_id`).
  std::vector<std::pair<std::string, int>> compile_inv(bool by_id = false) const;

  // ---- armour, chest, furnace ----
  std::vector<worn_armor> get_armor() const { return armor_.get_equippedArmor(); }
  std::vector<ArmorRow> get_armorPlayer() const { return armor_.get_armorContents(); }
  bool save_armor(const std::string& world) { return armor_.save_armor(world); }
  void align_armor(const Points& points) { armor_.align_armor(points); }
  void hide_armor() { armor_.hide_armrlocs(); }
  // Wears the worn piece of an armour item; a piece that reaches its limit breaks and leaves its slot.
  void dmg_armor(const std::string& item, int amount) { armor_.damage_armor(item, amount); }
  // The inventory screen's preview point, where armour put on shows; nothing once the screen closes.
  void set_skinLoc(std::optional<std::pair<double, double>> at) { armor_.set_preview(at); }
  void align_chestLocs(const std::optional<Points>& points) {
    if (chest_) chest_->update_chestLocs(points);
  }
  void add_eventsChest();
  void remove_eventsChest();
  void load_chest(const std::vector<SlotRow>& rows);
  // The rows of the occupied chest slots; the chest grid is emptied.
  std::vector<SlotRow> get_chestContents();
  // Chest and backpack adds without a slot, and the emptying of the chest grid.
  int add_toChestGrid(const std::string& item, int n, int wear, const std::optional<Rgb3>& tint) {
    return chest_ ? chest_->add(item, n, std::nullopt, wear, tint) : n;
  }
  void get_clearChest() {
    if (chest_) chest_->clear();
  }
  int add_toPlayer(const std::string& item, int n, int wear, const std::optional<Rgb3>& tint) {
    return backpack_.add_itemsP(item, n, std::nullopt, wear, tint);
  }
  void open_furn(int col, int row);
  void close_furn();
  void furnace_timer();

  // ---- transfers ----
  // A tap on a slot: in its row the hot bar selects, on a screen one item moves.
  void tap(const std::string& side, int slot);
  // A tap on an item of the creative catalogue.
  void tap_creative(const std::string& item);
  // A touch on a slot box; a stack is lifted on the first move over a marked occupied box.
  void drag(const std::string& side, int slot, const std::string& phase, double x, double y,
            int touch_id = 1);
  // A touch that the carrier holds; false when the carrier does not hold it.
  bool carrier_touch(const std::string& phase, double x, double y, int touch_id = 1);
  // Where a carried stack goes at a release point; nothing: back to its slot.
  void drop_stack(std::optional<std::pair<double, double>> at);
  // A stack still carried when a screen closes or the world is saved goes back to its slot (or by
  // the add rule, or falls at the player), and the carrier lets the touch go.
  void put_back_carried();

  bar_grid& bar() { return bar_; }
  player_grid& backpack() { return backpack_; }
  follow_grid& f_grd() { return follow_; }
  armor_grid& armor() { return armor_; }
  SlotGrid* grid(const std::string& side);

 private:
  bool room_in_bar_add(const std::string& item) const;
  void return_to_source(int n);

  const InvCatalogue& cat_;
  World& world_;
  SaveInv& store_;
  UiContext* ui_;
  player_grid backpack_;
  bar_grid bar_;
  follow_grid follow_;
  chest_grid* chest_ = nullptr;
  furnace_grid* furnace_ = nullptr;
  armor_grid armor_;
  std::set<std::pair<std::string, int>> marked_;
  std::unique_ptr<grid_view> bar_view_, pack_view_, armor_view_;
  std::unique_ptr<follow_view> carrier_view_;
};

}  // namespace zandri
