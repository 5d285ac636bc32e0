// Beds: a bed stands in two cells of the main layer, its head where it was placed and its feet in the
// cell to the left. It is placed only on ground under both halves and is broken as one bed; breaking
// the bed the player last slept in sends the next respawn back to the spawn point.
#pragma once

#include <string>

#include "game/routines/catalogue.h"

namespace zandri {

struct World;
class TileEngine;
class spawn;

class bed_block {
 public:
  bed_block(World& w, const block_catalogue& cat, TileEngine& tiles, spawn& placing)
      : w_(w), cat_(cat), tiles_(tiles), spawn_(placing) {}

  // Places a bed with its head at the cell when both cells are empty and both cells below them
  // hold a block; false (and nothing shown) otherwise.
  bool check_bedPlacement(int col, int row);
  // Removes the whole bed of the half `half` at the cell and drops one bed.
  void destroy_bed(int col, int row, const std::string& half);

  // The column of the other half of a half at `col`.
  static int other_col(const std::string& half, int col) {
    return half == "bed_head_side" ? col - 1 : col + 1;
  }

 private:
  World& w_;
  const block_catalogue& cat_;
  TileEngine& tiles_;
  spawn& spawn_;
};

}  // namespace zandri
