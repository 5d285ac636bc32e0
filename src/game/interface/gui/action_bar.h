// The hot-bar frame: the touch-proof strip at the top, the nine grey cells and the tinted selection
// frame, with the origin the rest of the overlay is laid out from.
#pragma once

#include <array>
#include <optional>

#include "engine/objects.h"
#include "game/interface/gui/ui_context.h"

namespace zandri {

// The left edge x of the first cell, the row y, the right edge x of the ninth cell.
using bar_origin = std::array<double, 3>;

class action_bar {
 public:
  explicit action_bar(UiContext& ui) : ui_(ui) {}
  ~action_bar() { clean_bar(); }

  bar_origin init_bar();
  void set_selection(std::optional<double> x, std::optional<double> y = std::nullopt);
  void color_selection(double r, double g, double b);
  void clean_bar();

  // The centre of cell i (1 to 9).
  static double cell_x(const ScreenEdges& scrn, int i) { return 40.0 * i + (scrn.width() - 400) / 2; }
  double selection_x() const { return sel_x_; }
  double selection_y() const { return sel_y_; }
  std::array<double, 3> selection_color() const { return tint_; }

 private:
  UiContext& ui_;
  double sel_x_ = 0, sel_y_ = 0;
  std::array<double, 3> tint_{1, 1, 1};
  eng::GroupRef group_;
  eng::ImageRef frame_;
};

}  // namespace zandri
