// The world touch layer: an invisible surface behind the whole overlay that turns touches on the
// world into the game core's tap action. The end of a touch taps the cell under the finger; a moving
// touch passes on empty cells of the edit layer at most once every 150 ms; with the bow held it aims.
#pragma once

#include <optional>
#include <string>

#include "engine/objects.h"
#include "game/interface/gui/ui_context.h"

namespace zandri {

struct World;

class interact {
 public:
  interact(UiContext& ui, World& world) : ui_(ui), world_(world) {}
  ~interact() { clean_interact(); }

  void init_interact();
  void clean_interact();
  // Every touch event on the surface; the surface consumes them all.
  bool touch(const std::string& phase, double x, double y, int touch_id = 1);

  bool held() const { return held_.has_value(); }
  bool throttling() const { return static_cast<bool>(throttle_); }

 private:
  bool digging_at(int col, int row) const;
  void clear_later();
  void set_interact_flag(bool on);

  UiContext& ui_;
  World& world_;
  std::optional<int> held_;  // the touch the surface holds
  eng::Timer throttle_, release_;
  eng::GroupRef group_;
  eng::ObjectRef surface_;
};

}  // namespace zandri
