/*
 * Draws the board picture centred on the view and works out its edges from the same size and
 * scale, so the edges hold even when no board has been drawn.
 */
#include "game/interface/screens/inv_board.h"

namespace zandri {

eng::GroupRef inventory_board::create_invBG(eng::Group& parent, double scale) {
  auto g = ui_.gfx->newGroup(parent);
  g->name = "inv_board";
  const auto s = static_cast<float>(scale);
  eng::ObjectRef img =
      ui_.gfx->newImageRect(*g, "textures/global_gui/menus/inv_board.png", kWidth * s, kHeight * s);
  // Without the picture a plain rectangle of the same size stands in, so img is not left null for
  // the lines below.
  if (!img) img = ui_.gfx->newRect(*g, 0, 0, kWidth * s, kHeight * s);
  img->x = static_cast<float>(ui_.scrn.mid_x);
  img->y = static_cast<float>(ui_.scrn.mid_y);
  last_ = g;
  return g;
}

void inventory_board::destroy_group() {
  if (auto g = last_.lock(); g && !g->removed()) g->removeSelf();
  last_.reset();
}

Edges inventory_board::edges(double scale) const {
  const double w = kWidth * scale, h = kHeight * scale;
  return {ui_.scrn.mid_x - w / 2, ui_.scrn.mid_x + w / 2, ui_.scrn.mid_y - h / 2, ui_.scrn.mid_y + h / 2};
}

}  // namespace zandri
