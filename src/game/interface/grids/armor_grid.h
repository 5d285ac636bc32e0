// The armour grid: the four slots of what the player wears (1 helmet, 2 chestplate, 3 leggings,
// 4 boots). Pieces go on only by a drop on an emblem of the inventory screen and come off by a drag;
// they wear down when the player is hit, take dye, show on the player's figures and on the
// inventory's preview figure, and are saved with the world in "player_armor.json".
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/interface/grids/slot_box.h"
#include "save/save_inv.h"

namespace zandri {

struct World;

using Points = std::vector<std::pair<double, double>>;

// A worn piece: the slot's kind ("helmet", "chestplate", "leggings", "boots"), the item, its wear and
// tint.
struct worn_armor {
  std::string kind;
  std::string item;
  int uses = 0;
  std::optional<Rgb3> color;
  bool operator==(const worn_armor&) const = default;
};

class armor_grid : public SlotGrid {
 public:
  static constexpr const char* kKinds[] = {"helmet", "chestplate", "leggings", "boots"};

  armor_grid(const InvCatalogue& cat, World& world, SaveInv& store);

  // A world without an armour file gets an empty one.
  void init_armor();
  // Empties the four slots and puts on what the world's file holds; the grid stays hidden.
  void createArmGrid();
  // Puts a piece into its slot, replacing what it held. While loading, the preview is left alone.
  void spawn_armor(int slot, const std::string& item, int wear, const std::optional<Rgb3>& tint,
                   bool loading = false);
  void rm_inv(int slot) override;
  void clear_armr();
  // Wears the worn piece of that item (searching from the boots up); a piece worn out breaks.
  void damage_armor(const std::string& item, int amount);
  // Dyes a worn piece; nothing for an empty slot.
  void color_armor(int slot, const Rgb3& tint);
  std::vector<worn_armor> get_equippedArmor() const;
  // [item, slot, wear, tint] of the occupied slots, in slot order.
  std::vector<ArmorRow> get_armorContents() const;
  // Writes a row for each of the four slots, empty ones as "none".
  bool save_armor(const std::string& world);
  // Lays slot i on point i, shows the grid and lets it take drags and drops.
  void align_armor(const Points& points);
  void hide_armrlocs();
  void clean_armor();

  // Where the inventory screen's preview figure stands; nothing while it shows none.
  void set_preview(std::optional<std::pair<double, double>> at) { preview_ = at; }
  const std::optional<std::pair<double, double>>& preview() const { return preview_; }

  // Pieces are worn from a drop on their emblem, never put here by the add rule.
  int add(const std::string&, int n, std::optional<int>, int, const std::optional<Rgb3>&) override {
    return n;
  }

 private:
  void show_on_preview(int slot);

  World& world_;
  SaveInv& store_;
  std::optional<std::pair<double, double>> preview_;
};

}  // namespace zandri
