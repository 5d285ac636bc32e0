// The backpack: thirty slots shown only while the inventory, chest or furnace screen lays them out.
// It takes what the hot bar cannot hold and is saved with the world in its own store.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/grids/slot_box.h"
#include "save/save_inv.h"

namespace zandri {

struct World;

class player_grid : public SlotGrid {
 public:
  player_grid(const InvCatalogue& cat, World& world, SaveInv& store);

  // Reads the store (an empty one is written when it gives nothing); the backpack is hidden.
  void init_playerGrid();
  // Builds the slots and loads the stored rows; the backpack stays hidden.
  void createInvGrid();
  void load_inv(const std::vector<SlotRow>& rows);
  bool save_inv();

  // Shows the backpack and lays slots 1 to 30 on points 1 to 30; points from 35 on go to the hot bar.
  void update_gridLocs(const std::vector<std::pair<double, double>>& points);
  void show_glocs() { set_shown(true); }
  void hide_glocs() { set_shown(false); }
  double get_alpha() const { return shown() ? 1.0 : 0.0; }

  int add(const std::string& item, int n, std::optional<int> slot, int wear,
          const std::optional<Rgb3>& tint) override {
    return add_itemsP(item, n, slot, wear, tint);
  }
  int add_itemsP(const std::string& item, int n, std::optional<int> slot, int wear,
                 const std::optional<Rgb3>& tint);
  // What could not be taken.
  int consume_p(const std::string& item, int amount, std::string_view spare = {}) {
    return consume_here(item, amount, spare);
  }
  void use_spef(const std::string& item, int n) { use_first(item, n); }
  std::vector<std::pair<std::string, int>> get_invl() const { return get_list(); }
  void clear_player() { clear(); }

  // The hot bar's layout, handed the points from 35 on.
  std::function<void(const std::vector<std::pair<double, double>>&)> move_action;

 private:
  World& world_;
  SaveInv& store_;
  std::vector<SlotRow> loaded_;
};

}  // namespace zandri
