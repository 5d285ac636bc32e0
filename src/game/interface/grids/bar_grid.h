// The hot bar: nine slots at the top of the play screen; the selected one is the held item. Every
// addition reaches it first and what it cannot hold goes on to the backpack.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/grids/slot_box.h"
#include "save/save_inv.h"

namespace zandri {

struct World;
class player_grid;

class bar_grid : public SlotGrid {
 public:
  bar_grid(const InvCatalogue& cat, World& world, SaveInv& store, player_grid& backpack);

  // Reads the store (an empty one is written when it gives nothing); only the row's y is used.
  void init_bar(double x, double y);
  // Loads the stored rows, lays the bar out in its row and selects slot 9.
  void create_actionGrid();
  bool save_bar();

  // The bar in its row, where a tap selects.
  void move_barUp();
  // The bar on a screen: slot i on point i (at most nine); taps no longer select.
  void align_tbl(const std::vector<std::pair<double, double>>& points);
  bool in_row() const { return in_row_; }
  // A tap on a slot in the row.
  void select(int slot);
  void detect_selected();
  slot_box* get_selectedBarItem() { return slot(selected_); }
  int get_selected() const { return selected_; }
  void rotate_b(double angle);
  void flip_b(double x_scale);

  int add(const std::string& item, int n, std::optional<int> slot, int wear,
          const std::optional<Rgb3>& tint) override {
    return add_items(item, n, slot, wear, tint);
  }
  int add_items(const std::string& item, std::optional<int> n, std::optional<int> slot, int wear,
                const std::optional<Rgb3>& tint);
  void spawn_item(const std::string& item, int slot, int count, int wear,
                  const std::optional<Rgb3>& tint) override;
  void rm_inv(int slot) override;
  void use_items(const std::string& item, int n, std::optional<int> slot) override;
  // Ingredients from the hot bar, then the backpack.
  void consume(const std::string& item, int amount, std::string_view spare = {});
  // Consumes the ingredients of m items of the result and adds them; what finds no place drops at
  // the player.
  void craft_item(const std::string& result, int m);
  void damage_tool(const std::string& item);
  void empty_bucket(const std::string& bucket);
  void refill_bucket(const std::string& fluid);
  void fill_bowl(const std::string& bowl);
  void use_spef(const std::string& item, int n);
  void clear_bar() { clear(); }

  // The overlay's selection frame follows the selected slot's x.
  std::function<void(float)> set_selection;
  double row_y() const { return row_y_; }
  // The selected picture's rotation and horizontal scale, per slot.
  double picture_rotation(int slot) const;
  double picture_xscale(int slot) const;

 private:
  void apply_selection(slot_box& s);
  // Takes one of the selected slot's item and adds one of another in its place.
  void swap_one(const std::string& from, const std::string& to);

  World& world_;
  SaveInv& store_;
  player_grid& backpack_;
  std::vector<SlotRow> loaded_;
  double row_y_ = 0;
  int selected_ = 9;
  std::vector<double> rotation_, xscale_;
  bool in_row_ = true;
};

}  // namespace zandri
