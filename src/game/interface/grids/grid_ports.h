// The grids of the chest, the furnace and the armour, as the inventory facade drives them. Each is a
// slot grid of its own module; the facade takes them when they exist and leaves them out otherwise.
// The chest and furnace grids are classes of their own (chest_grid.h, furnace_grid.h).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/interface/grids/chest_grid.h"
#include "game/interface/grids/furnace_grid.h"
#include "game/interface/grids/slot_box.h"
#include "save/slot_row.h"

namespace zandri {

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
