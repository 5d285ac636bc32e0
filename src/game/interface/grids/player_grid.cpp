/*
 * Keeps the backpack's slots, its saved rows and its layout. init_playerGrid has to run before
 * createInvGrid: the first reads the stored rows into loaded_, the second empties the slots and
 * fills them from there. Later layouts come in through update_gridLocs.
 */
#include "game/interface/grids/player_grid.h"

#include "game/game_core.h"
#include "game/world.h"

namespace zandri {

player_grid::player_grid(const InvCatalogue& cat, World& world, SaveInv& store)
    : SlotGrid(cat, "player", kBackpackSlots), world_(world), store_(store) {
  shown_ = false;
}

void player_grid::init_playerGrid() {
  const std::string world = world_.core.world_name();
  auto rows = store_.load_inv(world);
  if (!rows) {
    store_.save_inv(world);
    rows = store_.load_inv(world);
  }
  loaded_ = rows.value_or(std::vector<SlotRow>{});
  set_shown(false);
}

void player_grid::createInvGrid() {
  // load_rows skips "none" rows, so old items would stay in those slots if they were not cleared
  // first.
  clear();
  for (auto& s : slots_) s.x = s.y = 0;
  if (!loaded_.empty()) load_inv(loaded_);
  set_shown(false);
}

void player_grid::load_inv(const std::vector<SlotRow>& rows) {
  load_rows(rows, world_.console, "player_inventory.json");
  set_shown(false);
}

bool player_grid::save_inv() {
  return store_.save_inv(world_.core.world_name(), all_rows());
}

void player_grid::update_gridLocs(const std::vector<std::pair<double, double>>& points) {
  set_shown(true);
  for (size_t i = 0; i < points.size() && i < slots_.size(); ++i) {
    slots_[i].x = static_cast<float>(points[i].first);
    slots_[i].y = static_cast<float>(points[i].second);
  }
  moved();
  // Points 31 to 34 are the armour emblems; the hot bar takes the rest.
  std::vector<std::pair<double, double>> rest;
  // Index 34 is point 35: of 43 points the last 9 are passed on, and with 34 or fewer the list is
  // empty.
  for (size_t i = 34; i < points.size(); ++i) rest.push_back(points[i]);
  if (move_action) move_action(rest);
}

int player_grid::add_itemsP(const std::string& item, int n, std::optional<int> slot, int wear,
                            const std::optional<Rgb3>& tint) {
  if (item == "none" || n <= 0) return 0;
  // There is no further grid to offer the rest to, so it goes back to the caller as unplaced.
  return add_by_rule(item, n, slot, wear, tint, [](int rest) { return rest; });
}

}  // namespace zandri
