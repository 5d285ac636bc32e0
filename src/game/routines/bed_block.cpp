/*
 * Places and removes the two halves of a bed as a unit. Placing tests all four cells involved
 * before it spawns anything, so a refusal leaves the map as it was. Removal finds the second half
 * from the name of the first, clears both cells and their stored background data, drops a single
 * item and then updates the player's record.
 */
#include "game/routines/bed_block.h"

#include "game/game_core.h"
#include "game/routines/spawn.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/save_stats.h"
#include "save/tile_key.h"

namespace zandri {

namespace {

// A cell for which the engine returns no tile is neither open here nor solid in holds_block, so a
// bed that would reach into one is refused.
bool open_cell(const TileEngine& tiles, int col, int row) {
  const auto t = tiles.getTileAt(col, row, 2);
  return t && t->tile == 0;
}

bool holds_block(const TileEngine& tiles, int col, int row) {
  const auto t = tiles.getTileAt(col, row, 2);
  return t && t->tile != 0;
}

bool is_half(const std::string& name) {
  return name == "bed_head_side" || name == "bed_feet_side";
}

}  // namespace

// Rows grow downwards: a head at (5, 8) needs (5, 8) and (4, 8) empty and blocks at (5, 9) and (4,
// 9).
bool bed_block::check_bedPlacement(int col, int row) {
  if (!open_cell(tiles_, col, row) || !open_cell(tiles_, col - 1, row)) return false;
  if (!holds_block(tiles_, col, row + 1) || !holds_block(tiles_, col - 1, row + 1)) return false;
  for (auto [half, c] : {std::pair<const char*, int>{"bed_head_side", col}, {"bed_feet_side", col - 1}}) {
    PlaceSpec p;
    p.name = half;
    p.locX = c;
    p.locY = row;
    p.layer = 2;
    p.from_tap = false;
    spawn_.spawn_object(p);
  }
  return true;
}

// The name in `half` decides the direction: "bed_head_side" at column 5 looks to column 4, any
// other name to column 6.
void bed_block::destroy_bed(int col, int row, const std::string& half) {
  const int other = other_col(half, col);
  // Only the bed's own other half is cleared: a cell that holds something else keeps it.
  if (auto t = tiles_.getTileAt(other, row, 2);
      t && t->tile != 0 && is_half(cat_.name_of(t->tile).value_or("")))
    w_.core.update_tile(TileWriteSpec{.layer = 2, .tile = 0, .locX = other, .locY = row});
  w_.core.update_tile(TileWriteSpec{.layer = 2, .tile = 0, .locX = col, .locY = row});
  w_.stores.bg_data.remove_value(tile_key(other, row, 2));
  w_.stores.bg_data.remove_value(tile_key(col, row, 2));
  const MapPoint at = cell_centre(col, row);
  DropSpec d;
  d.name = "bed";
  d.levelPosX = at.x;
  d.levelPosY = at.y;
  d.pop = true;
  w_.core.drop_item(d);
  if (PlayerRecord* ps = w_.core.saved_stats()) {
    // The saved bed position may name either half, so both columns are compared; a bed elsewhere
    // leaves the record alone.
    const bool here = ps->player_bedY == row && (ps->player_bedX == col || ps->player_bedX == other);
    if (here) {
      ps->player_bedX = 0;
      ps->player_bedY = 0;
    }
  }
}

}  // namespace zandri
