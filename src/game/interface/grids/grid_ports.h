// The grids of the chest, the furnace and the armour, as the inventory facade drives them. Each is a
// slot grid of its own module; the facade takes them when they exist and leaves them out otherwise.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/interface/grids/slot_box.h"
#include "save/slot_row.h"

namespace zandri {

using Points = std::vector<std::pair<double, double>>;

// The thirty slots of the open chest (side "chest").
class chest_grid_port : public SlotGrid {
 public:
  using SlotGrid::SlotGrid;
  virtual void init_chest() = 0;
  // Lays the slots on the points; nothing parks them off screen.
  virtual void update_chestLocs(const std::optional<Points>& points) = 0;
  virtual void show_chestLocs() = 0;
  virtual void hide_chestLocs() = 0;
  virtual void load_items(const std::vector<SlotRow>& rows) = 0;
  virtual void clean_chestGrid() = 0;
};

// The three slots of the open furnace (side "furnace"): 1 input, 2 fuel, 3 output. Its add takes
// neither wear nor tint.
class furnace_grid_port : public SlotGrid {
 public:
  using SlotGrid::SlotGrid;
  virtual void init_furn() = 0;
  virtual void open_furn(int col, int row) = 0;
  virtual void close_furn() = 0;
  virtual void cook() = 0;
  virtual void clean_furnGrid() = 0;
};

// A worn piece: the slot's kind ("helmet", "chestplate", "leggings", "boots"), the item, its wear and
// tint.
struct worn_armor {
  std::string kind;
  std::string item;
  int uses = 0;
  std::optional<Rgb3> color;
  bool operator==(const worn_armor&) const = default;
};

// The four armour slots (side "armor"): 1 helmet, 2 chestplate, 3 leggings, 4 boots.
class armor_grid_port : public SlotGrid {
 public:
  using SlotGrid::SlotGrid;
  virtual void init_armor() = 0;
  virtual void createArmGrid() = 0;
  // Puts a piece on the player in its slot.
  virtual void spawn_armor(int slot, const std::string& item, int wear, const std::optional<Rgb3>& tint) = 0;
  virtual void color_armor(int slot, const Rgb3& tint) = 0;
  virtual std::vector<worn_armor> get_equippedArmor() const = 0;
  virtual std::vector<ArmorRow> get_armorContents() const = 0;
  virtual bool save_armor(const std::string& world) = 0;
  virtual void align_armor(const Points& points) = 0;
  virtual void hide_armrlocs() = 0;
  virtual void damage_armor(const std::string& item, int amount) = 0;
  virtual void clear_armr() = 0;
  virtual void clean_armor() = 0;
  // Pieces are worn from the armour grid, never put there by the add rule.
  int add(const std::string&, int n, std::optional<int>, int, const std::optional<Rgb3>&) override {
    return n;
  }
};

}  // namespace zandri
