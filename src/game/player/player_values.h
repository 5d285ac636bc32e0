// The values the player's parts share: its physics body, a drawn tile and a worn armour piece.
// Positions are level pixels (32 to a tile, y down); cells are the tile engine's columns and rows.
#pragma once

#include <optional>
#include <string>

#include "engine/display.h"

namespace zandri {

// The player's physics body: the back view's movement state, moved by the shared gravity before
// the player's frame (while not on the ground and on no auto-jump path: vy += 0.11575 up to 26,
// y += vy, vx eased toward 0 by 0.03875; on the ground vy = 0 and, with `dir` "none", vx eased
// toward 0 by `fric`; always x += vx).
struct PlayerBody {
  std::string name = "player";
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  std::string dir = "none";
  std::optional<int> onGround;  // the tile id stood on; any id, 0 included, is ground
  std::optional<int> onLadder;
  bool path = false;  // an auto-jump path runs (gravity leaves the body alone)
  double old_vx = 0;
  bool bound = false;  // the camera holds the player at the screen's edge
  double fric = 0.15;
  double rotation = 0;
};

// The tile object drawn for a cell, with the marks the block rules put on it.
struct DrawnTile {
  eng::ObjectRef obj;
  bool isMask = false;     // a closed door part
  bool stair_msk = false;  // carries the stair mask
};

// A worn armour row of the armour grid: slot number 1 helmet, 2 chestplate, 3 leggings, 4 boots.
struct WornPiece {
  int slot = 0;
  std::string item;
  std::optional<eng::Color> colour;
};

}  // namespace zandri
