/*
 * Keeps the map readable around a point and marks the cell an action will hit. Fog and foreground
 * share the last tile layer, so the reveal code reads one cell there and either clears it, when it
 * holds the fog tile, or changes its alpha. Clearing also rewrites the block on layer 2. The
 * target box is separate state: init_box must run before it can be moved or coloured, and until
 * then its methods do nothing or give back an empty result.
 */
#include "game/player/player_area.h"

#include "game/game_core.h"
#include "game/player/player.h"
#include "game/world.h"

#include <cmath>
#include <cstdlib>

#include "game/player/player_spine.h"

namespace zandri {

void PlayerArea::clear_fog(int col, int row) {
  const int main = player_.tile(2, col, row).value_or(0);
  world_.core.update_tile({.layer = player_.num_layers(), .tile = 0, .locX = col, .locY = row});
  // Writes under fog are dropped by the tile engine: writing the block again draws it.
  if (main != 0) world_.core.update_tile({.layer = 2, .tile = main, .locX = col, .locY = row});
}

void PlayerArea::listen_area(std::optional<double> x, std::optional<double> y) {
  if (!x || !y) return;
  const Cell c = player_.cell_of(*x, *y);
  const int last = player_.num_layers();
  // The scan covers 9 by 9 cells and the inner square 5 by 5. With the point in column 10, columns
  // 6 to 14 are read and 8 to 12 are inner; the ring outside restores the tiles the inner square
  // faded.
  for (int col = c.col - 4; col <= c.col + 4; ++col) {
    for (int row = c.row - 4; row <= c.row + 4; ++row) {
      // A cell outside the map (or not loaded) is passed over, so ground near the map's left edge
      // clears like anywhere else.
      const auto id = player_.tile(last, col, row);
      if (!id) continue;
      const bool inner = std::abs(col - c.col) <= 2 && std::abs(row - c.row) <= 2;
      if (inner) {
        if (*id == kFogTile) {
          clear_fog(col, row);
        } else if (*id != 0) {
          if (auto t = player_.tile_object(last, col, row); t && t->obj && t->obj->alpha > 0.2f)
            t->obj->alpha = 0.2f;
        }
      } else if (*id != kFogTile) {
        if (auto t = player_.tile_object(last, col, row); t && t->obj && t->obj->alpha < 1) t->obj->alpha = 1;
      }
    }
  }
}

void PlayerArea::check_blockDestroyArea(int col, int row) {
  const int last = player_.num_layers();
  const Cell around[4] = {{col - 1, row}, {col + 1, row}, {col, row - 1}, {col, row + 1}};
  for (const Cell& n : around) {
    const auto id = player_.tile(last, n.col, n.row);
    if (!id) return;
    if (*id == kFogTile) clear_fog(n.col, n.row);
  }
}

bool PlayerArea::check_fogTile(int col, int row) const {
  // A cell with no tile gives an empty optional, which never equals the fog tile, so the answer is
  // false.
  return player_.tile(player_.num_layers(), col, row) == kFogTile;
}

void PlayerBox::init_box() {
  box_ = eng_.graphics.newRoundedRect(player_.layer_group(4), 0, 0, 32, 32, 4);
  box_->alpha = 0.5f;
  eng::Color c = player_.accent_colour();
  c.a = 1;
  box_->setFillColor(c);
  box_->name = "target_box";
}

eng::Point PlayerBox::move(PlayerEntry& p, double sx, double sy, bool held,
                           const std::function<void(const std::string&)>& flip) {
  if (!box_ || box_->removed()) return {};
  const Cell c = player_.cell_of(p.body.x, p.body.y);
  // The idle box is hidden but still placed, 32 px toward the visible side, because key_action
  // reads its x for a bow shot.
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
    // floor rounds toward the lower cell: from column 10, sx 2 gives 11.6 and so 11, while sx -2
    // gives 8.4 and so 8.
    const int col = static_cast<int>(std::floor(c.col + sx * 0.8));
    const int row = static_cast<int>(std::floor(c.row + sy * 0.5));
    const eng::Point at = player_.cell_centre(col, row);
    box_->x = at.x;
    box_->y = at.y;
    if (box_->alpha < 0.5f) box_->alpha = 0.5f;
    // Climbing is shown from the back, and a flip would replace that view with a side one.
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
  // box_ keeps its reference after this, which is why the other methods also test removed().
  if (box_) box_->removeSelf();
}

}  // namespace zandri
