#include "game/routines/dynamic_blocks.h"

#include <cmath>

#include "game/game_content.h"
#include "game/game_core.h"
#include "game/routines/destroy.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/tile_key.h"

namespace zandri {

bool dynamic_blocks::spawn_dyn(const std::string& name, int col, int row, int layer, bool placed) {
  // A natural block leaves its back wall behind where it started.
  if (layer == 2 && !placed) {
    if (auto id = cat_.id(name)) {
      auto wall = tiles_.getTileAt(col, row, 1);
      if (wall && wall->tile == 0 && !w_.stores.bg_data.check_bg(tile_key(col, row, 2)))
        w_.core.update_tile(TileWriteSpec{.layer = 1, .tile = *id, .locX = col, .locY = row});
    }
  }
  eng::ObjectRef img = w_.content.sprites.get_frame(name).object;
  if (!img) return false;
  auto b = std::make_shared<falling_block>();
  b->name = name;
  b->lyrRef = layer;
  b->placed = placed;
  b->img = img;
  const MapPoint at = cell_centre(col, row);
  b->x = static_cast<float>(at.x);
  b->y = static_cast<float>(at.y);
  b->vx = 0.0f;
  b->vy = 0.0f;
  b->onGround = false;
  if (layer == 1) img->setFillColor(eng::Color{0.58f, 0.58f, 0.58f, 1});
  tiles_.addSprite(img, 1);
  img->x = *b->x;
  img->y = *b->y;
  gp_.insert_object(b);
  list_.push_back(b);
  return true;
}

void dynamic_blocks::iterate_dyn(int col, int row, const std::string& name_in, int layer) {
  // A loop rather than a call per block: a tall column ends as surely as a short one.
  std::string name = name_in;
  for (;;) {
    w_.core.update_tile(TileWriteSpec{.layer = layer, .tile = 0, .locX = col, .locY = row});
    spawn_dyn(name, col, row, layer, false);
    w_.stores.bg_data.remove_value(tile_key(col, row, 2));
    auto above = tiles_.getTileAt(col, row - 1, layer);
    if (!above || !falls_in_chain(static_cast<int>(above->tile))) return;
    auto next = cat_.name_of(above->tile);
    if (!next) return;
    name = *next;
    --row;
  }
}

void dynamic_blocks::check_dyn() {
  for (std::size_t i = list_.size(); i-- > 0;) {
    falling_ref b = list_[i];
    if (b->onGround || !b->x || !b->y) continue;
    const float x = *b->x, y = *b->y;
    if (b->img) {
      b->img->x = x;
      b->img->y = y;
    }
    // The lower edge of the image, in level pixels.
    const float half = b->img ? b->img->height() * std::abs(b->img->yScale) / 2 : 16.0f;
    const Cell under = cell_at(x, y + half);
    auto t = tiles_.getTileAt(under.col, under.row, b->lyrRef);
    if (!t || t->tile == 0) t = tiles_.getTileAt(under.col, under.row, 2);
    if (!t || t->tile == 0) continue;
    if (b->lyrRef == 1 && w_.stores.bg_data.check_bg(tile_key(t->col, t->row, 2))) continue;

    b->onGround = true;
    gp_.remove_obj(b.get());
    const int c = t->col, r = t->row;
    if (is_torch(static_cast<int>(t->tile))) {
      // It breaks on the torch: its drop comes out in the cell above, and the torch stays.
      remove_at(i);
      if (destroy_) {
        TileWriteSpec w{.layer = 2, .tile = 0, .locX = c, .locY = r - 1};
        w.no_bgBlock = true;
        destroy_->destroy_final(w, b->name, true, false);
      }
      return;
    }
    if (auto id = cat_.id(b->name)) {
      w_.core.update_tile(TileWriteSpec{.layer = b->lyrRef, .tile = *id, .locX = c, .locY = r - 1});
      // It settles as a placed block: breaking it later leaves no back-wall copy.
      if (b->lyrRef == 2) w_.stores.bg_data.add_value(tile_key(c, r - 1, 2), *id);
    }
    remove_at(i);
  }
}

void dynamic_blocks::clean_dyn() {
  for (auto& b : list_)
    if (b->img) b->img->removeSelf();
  list_.clear();
}

void dynamic_blocks::remove_at(std::size_t i) {
  if (list_[i]->img) list_[i]->img->removeSelf();
  list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace zandri
