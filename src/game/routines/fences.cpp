/*
 * Picks a fence's image from its neighbours in the same row: cells are compared by tile id, and
 * those whose surroundings changed are redrawn through one joining step. Placing and removing both
 * look two cells out, since a neighbour's own piece depends on what stands beyond it. No id
 * changes here, so a redraw cannot upset the tests that follow it.
 */
#include "game/routines/fences.h"

#include "game/game_content.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

bool fences::same(int col, int row, int layer, int id) const {
  const auto t = tiles_.getTileAt(col, row, layer);
  return t && t->tile == id;
}

void fences::join(int col, int row, int layer, const std::string& name, const char* piece) {
  eng::Group* group = tiles_.layer_group(layer);
  if (!group) return;
  const ItemRecord* rec = w_.content.dt.data.find(name);
  if (!rec || !rec->variant) return;
  eng::GroupRef img =
      w_.content.sprites.builders().build_fence(*group, *rec->variant, piece, rec->model.value_or("post"));
  if (!img) return;
  tiles_.upgrade_tileImg(col, row, layer, img);
  if (TileObj* t = tiles_.getTileObj(col, row, layer)) t->name = piece;
}

void fences::check_fence(int c, int r, int layer, const std::string& name) {
  const auto id = cat_.id(name);
  if (!id) return;
  auto A = [&](int x) { return same(x, r, layer, *id); };
  const bool left = A(c - 1), right = A(c + 1);
  if (left && !right) {
    join(c - 1, r, layer, name, "left");
    join(c, r, layer, name, "right");
    // With fences at 4 and 5 and a new one at 6, cell 5 is drawn as a left end, then again as a
    // middle because 4 matches.
    if (A(c - 2)) join(c - 1, r, layer, name, "middle");
  } else if (!left && right) {
    join(c + 1, r, layer, name, "right");
    join(c, r, layer, name, "left");
    if (A(c + 2)) join(c + 1, r, layer, name, "middle");
  } else if (left && right) {
    join(c, r, layer, name, "middle");
    join(c + 1, r, layer, name, A(c + 2) ? "middle" : "right");
    join(c - 1, r, layer, name, A(c - 2) ? "middle" : "left");
  }
}

void fences::check_fenceDestroy(int c, int r, int layer, const std::string& name) {
  const auto id = cat_.id(name);
  if (!id) return;
  auto A = [&](int x) { return same(x, r, layer, *id); };
  // The right neighbour has lost what stood on its left: it now starts the rest of the run, or
  // stands alone.
  if (A(c + 1)) join(c + 1, r, layer, name, A(c + 2) ? "left" : "post");
  if (A(c - 1)) join(c - 1, r, layer, name, A(c - 2) ? "right" : "post");
}

}  // namespace zandri
