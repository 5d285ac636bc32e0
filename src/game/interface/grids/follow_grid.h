// The drag carrier: the one-slot grid that holds a stack while the player drags it. It follows the
// finger and on release hands the point to the facade's drop rules.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/interface/grids/slot_box.h"

namespace zandri {

class follow_grid {
 public:
  explicit follow_grid(const InvCatalogue& cat) : cat_(cat) {}

  void init_follow();
  // Takes a stack lifted from a slot at a touch point.
  void update_frame(const std::string& item, int count, const std::string& source, int wear, double x,
                    double y, int source_slot, const std::optional<Rgb3>& tint);
  // The carrier's touch handler while it holds the touch: "moved" follows, "ended" drops, "cancelled"
  // returns the stack to its slot.
  void drag(const std::string& phase, double x, double y);
  void reset();
  void clean_f() { reset(); }

  bool carrying() const { return !follow_grd.empty(); }
  // The touch that the carrier holds.
  std::optional<int> touch_id;

  slot_box follow_grd;
  double scale = 1;  // 0.9 while a stack is carried
  // The facade's drop rules: a release point, or nothing for a cancelled touch (back to its slot).
  std::function<void(std::optional<std::pair<double, double>>)> drop_stack;
  // Whoever draws the carrier.
  std::function<void(const follow_grid&)> on_change;

 private:
  void changed() {
    if (on_change) on_change(*this);
  }
  const InvCatalogue& cat_;
};

}  // namespace zandri
