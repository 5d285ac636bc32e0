/*
 * Lays out the nine hot-bar cells and the selection frame, and returns the origin other overlay
 * parts are placed from. init_bar removes any earlier drawing, then sets the tint and the
 * selection centre whether or not anything is drawn. The setters change those numbers first and
 * copy them to the frame if there is one, so the getters answer in both cases.
 */
#include "game/interface/gui/action_bar.h"

#include "save/json_fields.h"

namespace zandri {

bar_origin action_bar::init_bar() {
  clean_bar();
  const auto& s = ui_.scrn;
  const double row = s.top + 28;
  tint_ = {1, 1, 1};
  // The stored colour is read leniently: a component of the wrong type stays white.
  if (auto c = ui_.settings.get("color"); c && c->is_object()) {
    // A missing key gives 1.0 as well, so a partial colour object still makes a full tint.
    auto part = [&c](const char* key) {
      auto it = c->find(key);
      return it == c->end() ? 1.0 : json_fields::number(*it).value_or(1.0);
    };
    tint_ = {part("r"), part("g"), part("b")};
  } else if (c && c->is_array() && c->size() == 3) {
    for (size_t i = 0; i < 3; ++i) tint_[i] = json_fields::number((*c)[i]).value_or(1.0);
  }
  // The selection starts on the ninth cell. At a width of 480 its centre is 40 * 9 + (480 - 400) /
  // 2 = 400.
  sel_x_ = cell_x(s, 9);
  sel_y_ = row;
  if (ui_.drawn()) {
    auto& g = *ui_.gfx;
    group_ = g.newGroup(*ui_.stage);
    auto swallow = [](eng::Event&) { return true; };
    {
      auto strip =
          hit_box(g, *group_, "textures/global_gui/white_block.png", static_cast<float>(s.right + 100), 60);
      strip->x = static_cast<float>(s.mid_x);
      strip->y = static_cast<float>(s.top + 25);
      strip->addEventListener("touch", swallow);
    }
    for (int i = 1; i <= 9; ++i) {
      if (auto cell = g.newImageRect(*group_, "textures/global_gui/inventory/gry_scl.png", 32, 32)) {
        cell->x = static_cast<float>(cell_x(s, i));
        cell->y = static_cast<float>(row);
        cell->alpha = 0.7f;
        cell->addEventListener("touch", swallow);
      }
    }
    frame_ = g.newImage(*group_, "textures/global_gui/inventory/inv_fg1.png");
    if (frame_) {
      frame_->xScale = frame_->yScale = 0.2f;
      frame_->x = static_cast<float>(sel_x_);
      frame_->y = static_cast<float>(sel_y_);
      frame_->setFillColor(static_cast<float>(tint_[0]), static_cast<float>(tint_[1]),
                           static_cast<float>(tint_[2]));
    }
  }
  // Cells are 32 wide about their centres, so 16 to either side gives the outer edges: 64 and 416
  // at a width of 480.
  return {cell_x(s, 1) - 16, row, cell_x(s, 9) + 16};
}

void action_bar::set_selection(std::optional<double> x, std::optional<double> y) {
  if (x) sel_x_ = *x;
  if (y) sel_y_ = *y;
  if (frame_) {
    frame_->x = static_cast<float>(sel_x_);
    frame_->y = static_cast<float>(sel_y_);
  }
}

void action_bar::color_selection(double r, double g, double b) {
  tint_ = {r, g, b};
  if (frame_) frame_->setFillColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

void action_bar::clean_bar() {
  if (group_) group_->removeSelf();
  group_.reset();
  frame_.reset();
}

}  // namespace zandri
