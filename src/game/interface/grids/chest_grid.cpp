/*
 * Provides the slots for a chest's contents while its screen is open. Rows come in through
 * load_items, and update_chestLocs shows and places the slots or parks them. Cleaning empties,
 * hides and parks them again.
 */
#include "game/interface/grids/chest_grid.h"

#include "save/save_chest.h"

namespace zandri {

chest_grid::chest_grid(const InvCatalogue& cat) : SlotGrid(cat, "chest", kChestSlots) {
  shown_ = false;
  for (auto& s : slots_) s.x = s.y = kParked;
}

void chest_grid::init_chest() {
  clear();
  set_shown(false);
  update_chestLocs(std::nullopt);
}

void chest_grid::update_chestLocs(const std::optional<Points>& points) {
  if (!points) {
    for (auto& s : slots_) s.x = s.y = kParked;
    moved();
    return;
  }
  set_shown(true);
  // Slots beyond the last point keep the position they had.
  for (size_t i = 0; i < points->size() && i < slots_.size(); ++i) {
    slots_[i].x = static_cast<float>((*points)[i].first);
    slots_[i].y = static_cast<float>((*points)[i].second);
  }
  moved();
}

int chest_grid::add(const std::string& item, int n, std::optional<int> slot, int wear,
                    const std::optional<Rgb3>& tint) {
  if (item == "none" || n <= 0) return 0;
  // The overflow function hands the rest back unchanged: unlike the hot bar, a chest has no second
  // grid to pass it to.
  return add_by_rule(item, n, slot, wear, tint, [](int rest) { return rest; });
}

void chest_grid::load_items(const std::vector<SlotRow>& rows, eng::Console& console) {
  load_rows(rows, console, "chest");
}

void chest_grid::clean_chestGrid() {
  clear();
  set_shown(false);
  update_chestLocs(std::nullopt);
}

}  // namespace zandri
