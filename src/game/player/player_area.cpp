#include "game/player/player_area.h"

#include <cmath>
#include <cstdlib>

#include "game/player/player_spine.h"

namespace zandri {

void PlayerArea::clear_fog(int col, int row) {
  const int main = ports_.tile(2, col, row).value_or(0);
  ports_.update_tile(ports_.num_layers(), col, row, 0);
  // Writes under fog are dropped by the tile engine: writing the block again draws it.
  if (main != 0) ports_.update_tile(2, col, row, main);
}

void PlayerArea::listen_area(std::optional<double> x, std::optional<double> y) {
  if (!x || !y) return;
  const Cell c = ports_.cell_of(*x, *y);
  const int last = ports_.num_layers();
  for (int col = c.col - 4; col <= c.col + 4; ++col) {
    for (int row = c.row - 4; row <= c.row + 4; ++row) {
      // A cell outside the map (or not loaded) is passed over, so ground near the map's left edge
      // clears like anywhere else.
      const auto id = ports_.tile(last, col, row);
      if (!id) continue;
      const bool inner = std::abs(col - c.col) <= 2 && std::abs(row - c.row) <= 2;
      if (inner) {
        if (*id == kFogTile) {
          clear_fog(col, row);
        } else if (*id != 0) {
          if (auto t = ports_.tile_object(last, col, row); t && t->obj && t->obj->alpha > 0.2f)
            t->obj->alpha = 0.2f;
        }
      } else if (*id != kFogTile) {
        if (auto t = ports_.tile_object(last, col, row); t && t->obj && t->obj->alpha < 1) t->obj->alpha = 1;
      }
    }
  }
}

void PlayerArea::check_blockDestroyArea(int col, int row) {
  const int last = ports_.num_layers();
  const Cell around[4] = {{col - 1, row}, {col + 1, row}, {col, row - 1}, {col, row + 1}};
  for (const Cell& n : around) {
    const auto id = ports_.tile(last, n.col, n.row);
    if (!id) return;
    if (*id == kFogTile) clear_fog(n.col, n.row);
  }
}

bool PlayerArea::check_fogTile(int col, int row) const {
  return ports_.tile(ports_.num_layers(), col, row) == kFogTile;
}

void PlayerBox::init_box() {
  box_ = eng_.graphics.newRoundedRect(ports_.layer_group(4), 0, 0, 32, 32, 4);
  box_->alpha = 0.5f;
  eng::Color c = ports_.accent_colour();
  c.a = 1;
  box_->setFillColor(c);
  box_->name = "target_box";
}

eng::Point PlayerBox::move(PlayerEntry& p, double sx, double sy, bool held,
                           const std::function<void(const std::string&)>& flip) {
  if (!box_ || box_->removed()) return {};
  const Cell c = ports_.cell_of(p.body.x, p.body.y);
  if ((sx == 0 && sy == 0) || !held) {
    box_->alpha = 0;
    double ahead = 0;
    if (p.right && p.right->alpha > 0)
      ahead = 32;
    else if (p.left && p.left->alpha > 0)
      ahead = -32;
    box_->x = static_cast<float>(p.body.x + ahead);
    box_->y = static_cast<float>(p.body.y - 48);
  } else {
    const int col = static_cast<int>(std::floor(c.col + sx * 0.8));
    const int row = static_cast<int>(std::floor(c.row + sy * 0.5));
    const eng::Point at = ports_.cell_centre(col, row);
    box_->x = at.x;
    box_->y = at.y;
    if (box_->alpha < 0.5f) box_->alpha = 0.5f;
    if (p.animation != "climb" && flip) {
      if (box_->x > p.body.x)
        flip("right");
      else if (box_->x < p.body.x)
        flip("left");
    }
  }
  return {box_->x, box_->y};
}

void PlayerBox::set_boxColor(eng::Color c) {
  if (!box_ || box_->removed()) return;
  c.a = 1;
  box_->setFillColor(c);
}

std::optional<eng::Point> PlayerBox::get_boxPos() const {
  if (!box_ || box_->removed()) return std::nullopt;
  return eng::Point{box_->x, box_->y};
}

void PlayerBox::remove_box() {
  if (box_) box_->removeSelf();
}

}  // namespace zandri
