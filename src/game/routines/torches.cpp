/*
 * Runs torches in two states: falling ones, kept as images with a physics body, and standing ones,
 * kept as entries that give off particles. A falling torch is owned by the list here while the
 * gravity list only refers to it; gravity moves the body, and the collision pass copies its
 * position to the image and looks for a tile beneath. Landing then lights something, becomes a
 * tile, breaks into a drop or rests on a decoration. Leaving a list and losing the image go
 * together, so no stray image stays on screen.
 */
#include "game/routines/torches.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/animated/particles.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/player/player.h"
#include "game/routines/tnt.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/tile_key.h"

namespace zandri {

bool torch_block::spawn_dyn(const std::string& name, double x, double y) {
  eng::ObjectRef img = w_.content.sprites.get_frame(name).object;
  if (!img) return false;
  auto t = std::make_shared<falling_torch>();
  t->name = name;
  // A name without an id gets 0, which is the empty tile.
  t->indx = cat_.id(name).value_or(0);
  t->img = img;
  t->x = static_cast<float>(x);
  t->y = static_cast<float>(y);
  t->vx = 0.0f;
  t->vy = 0.0f;
  t->onGround = false;
  tiles_.addSprite(img, 3);
  img->x = *t->x;
  img->y = *t->y;
  gp_.insert_object(t);
  // This reference keeps the torch alive: the gravity list holds it weakly and would lose it when
  // the function ends.
  list_.push_back(t);
  return true;
}

void torch_block::switch_dynamic(const std::string& name, int col, int row) {
  // The standing torch's mark, particle entry and tile all go before it falls; a landing that
  // writes a tile marks its new cell again.
  w_.stores.bg_data.remove_value(tile_key(col, row, 2));
  remove_particleTbl(col, row);
  w_.core.update_tile(TileWriteSpec{.layer = 2, .tile = 0, .locX = col, .locY = row});
  const MapPoint at = cell_centre(col, row);
  spawn_dyn(name, at.x, at.y);
}

void torch_block::torch_collision() {
  // Backwards, because a landing may erase entry `i` and shift only the torches already tested.
  for (std::size_t i = list_.size(); i-- > 0;) {
    torch_ref t = list_[i];
    if (!t->x || !t->y) continue;
    const float x = *t->x, y = *t->y;
    if (t->img) {
      t->img->x = x;
      t->img->y = y;
    }
    // The test point is the image's bottom edge: a 32-pixel image at y 100 and scale 1 tests y
    // 116. Without an image the half height is taken as 16.
    const float half = t->img ? t->img->height() * std::abs(t->img->yScale) / 2 : 16.0f;
    auto under = tiles_.getTileAtLevel(x, y + half, 2);
    if (w_.player) w_.player->core.reveal_fog(x, y);
    // Over cells that cannot be read it goes on falling.
    if (!under || under->tile <= 0 || t->onGround) continue;
    // Marks the landing as done, so a torch left resting on a decoration does not land again next
    // frame.
    t->onGround = true;
    gp_.remove_obj(t.get());
    // Lighting a neighbouring TNT ends the pass; torches not yet tested wait for the next call.
    if (!land(i, under->col, under->row, under->tile)) return;
  }
}

bool torch_block::land(std::size_t i, int col, int row, int block) {
  torch_ref t = list_[i];
  const bool lit = t->name == "torch_on";
  const std::string on = cat_.name_of(block).value_or("");
  const std::string cls = cat_.block_class(on).value_or("");
  // It stands in the cell above the block it met, even when a fast fall carried it a little into
  // that block's cell.
  const int r = row - 1;
  auto relight = [this, col, row](int id) {
    w_.core.update_tile(TileWriteSpec{.layer = 2, .tile = 0, .locX = col, .locY = row});
    w_.core.update_tile(TileWriteSpec{.layer = 2, .tile = id, .locX = col, .locY = row});
  };
  if (lit && on == "tnt_side") {
    tnt_.light_fuse(col, row);
    remove_at(i);
  } else if (lit && on == "redstone_lamp_off") {
    relight(kLitLamp);
    remove_at(i);
  } else if (lit && on == "pumpkin_face_off") {
    relight(kLitPumpkin);
    remove_at(i);
  } else if (cls != "deco" && cls != "torch") {
    // The test is centred on the cell the torch would stand in, so TNT beside that cell is lit and
    // the torch is spent without being written.
    if (lit && tnt_.check_tnt(col, r)) {
      remove_at(i);
      return false;
    }
    // Written by its position: no fluid check runs for the cell.
    TileWriteSpec w{.layer = 2, .tile = t->indx};
    w.levelPosX = *t->x;
    // The height comes from the cell, not from the torch: on meeting row 10 it is written at the
    // centre of row 9, even if its own y has already passed into row 10.
    w.levelPosY = cell_centre(col, r).y;
    w_.core.update_tile(w);
    w_.stores.bg_data.add_value(tile_key(col, r, 2), t->indx);
    remove_at(i);
  } else if (cls == "torch") {
    DropSpec d;
    d.name = t->name;
    d.levelPosX = *t->x;
    d.levelPosY = *t->y;
    d.pop = true;
    w_.core.drop_item(d);
    remove_at(i);
  }
  // On a decoration it rests where it stopped, out of the gravity, and stays listed.
  return true;
}

void torch_block::remove_particleTbl(int col, int row) {
  std::erase_if(entries_, [col, row](const torch_entry& e) { return e.col == col && e.row == row; });
}

void torch_block::cull_torches(int left, int right, int top, int bottom) {
  std::erase_if(entries_, [=](const torch_entry& e) {
    return e.col < left || e.col > right || e.row < top || e.row > bottom;
  });
}

void torch_block::torch_particles() {
  for (const torch_entry& e : entries_) {
    // Both rolls are made before the tile test, so an unlit entry uses up as many random numbers
    // as a lit one.
    const int smoke = w_.random.roll(20);
    const int flame = w_.random.roll(20);
    if (e.tile != kLit) continue;
    const MapPoint c = cell_centre(e.col, e.row);
    const float x = static_cast<float>(c.x), y = static_cast<float>(c.y - 6);
    if (smoke == 9) parts_.create_particles("smoke1", x, y);
    if (flame == 11) parts_.create_particles("fire3", x, y);
  }
}

bool torch_block::get_torches(double x, double y) const {
  auto c = tiles_.levelToLoc(x, y);
  if (!c) return false;
  // Scans a square centred on the point's cell: a reach of n covers 2n + 1 columns and as many
  // rows. Cells that cannot be read count as unlit.
  for (int dc = -kReach; dc <= kReach; ++dc)
    for (int dr = -kReach; dr <= kReach; ++dr)
      if (auto t = tiles_.getTileAt(c->col + dc, c->row + dr, 2); t && t->tile == kLit) return true;
  return false;
}

void torch_block::clean_torches() {
  for (auto& t : list_) {
    gp_.remove_obj(t.get());
    // The image was added to the tile engine's display, so it is taken off explicitly before the
    // list lets go of the torch.
    if (t->img) t->img->removeSelf();
  }
  list_.clear();
  entries_.clear();
}

void torch_block::remove_at(std::size_t i) {
  // A landed torch has already left the gravity list; removing it again finds nothing and does no
  // harm.
  gp_.remove_obj(list_[i].get());
  if (list_[i]->img) list_[i]->img->removeSelf();
  list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace zandri
