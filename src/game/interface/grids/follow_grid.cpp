/*
 * Keeps the carried stack in follow_grd: update_frame fills it, a moved touch shifts it, and an
 * ended or cancelled touch goes to the drop_stack callback before the slot is emptied.
 */
#include "game/interface/grids/follow_grid.h"

namespace zandri {

void follow_grid::init_follow() {
  follow_grd = slot_box{};
  follow_grd.side = "follow";
  scale = 1;
  touch_id.reset();
  changed();
}

void follow_grid::update_frame(const std::string& item, int count, const std::string& source, int wear,
                               double x, double y, int source_slot, const std::optional<Rgb3>& tint) {
  follow_grd.taken = item;
  follow_grd.numberOf = count;
  follow_grd.uses = wear;
  follow_grd.side = source;
  follow_grd.indx = source_slot;
  // A stack without a tint of its own takes the catalogue's tint for the item.
  follow_grd.color = tint ? tint : cat_.tint(item);
  follow_grd.bar.reset();
  follow_grd.x = static_cast<float>(x);
  follow_grd.y = static_cast<float>(y);
  scale = 0.9;
  changed();
}

void follow_grid::drag(const std::string& phase, double x, double y) {
  if (phase == "moved") {
    follow_grd.x = static_cast<float>(x);
    follow_grd.y = static_cast<float>(y);
    changed();
  } else if (phase == "ended" || phase == "cancelled") {
    if (carrying() && drop_stack) {
      if (phase == "ended") {
        drop_stack(std::pair<double, double>{x, y});
      } else {
        drop_stack(std::nullopt);
      }
    }
    // The callback receives only a point, so the stack stays in follow_grd until it returns;
    // whatever is left there is then cleared.
    reset();
  }
}

void follow_grid::reset() {
  follow_grd.taken = "none";
  follow_grd.numberOf = 0;
  follow_grd.uses = 0;
  follow_grd.color.reset();
  follow_grd.side = "none";
  scale = 1;
  touch_id.reset();
  changed();
}

}  // namespace zandri
