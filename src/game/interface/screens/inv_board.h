// The inventory board: the background every inventory screen is built on, a picture of 1079 by 772
// points centred on the view and scaled by the screen's factor. The screens place their pieces by
// its edges, which are also the drop bounds while they are open.
#pragma once

#include "engine/objects.h"
#include "game/interface/gui/ui_context.h"

namespace zandri {

// The edges of the board or of a picture, in content points.
struct Edges {
  double left = 0, right = 0, top = 0, bottom = 0;
  double mid_x() const { return (left + right) / 2; }
  double mid_y() const { return (top + bottom) / 2; }
};

class inventory_board {
 public:
  static constexpr float kWidth = 1079, kHeight = 772;

  explicit inventory_board(UiContext& ui) : ui_(ui) {}

  // Builds the board group in `parent` at the scale; the newest board is the one `destroy_group`
  // removes.
  eng::GroupRef create_invBG(eng::Group& parent, double scale);
  void destroy_group();
  // The edges of a board of that scale.
  Edges edges(double scale) const;

 private:
  UiContext& ui_;
  std::weak_ptr<eng::DisplayObject> last_;
};

}  // namespace zandri
