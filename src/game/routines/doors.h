// Doors: a door stands in two cells of the main layer, its lower part where it was placed and its
// upper part in the cell above. A closed part carries the door mask and `isMask` on its tile object
// and a door row in the rotation store, so it is drawn closed again; an open part has neither. A tap
// opens or closes both parts; breaking one part clears the other.
#pragma once

#include <string>

#include "game/routines/catalogue.h"

namespace zandri {

struct World;
class TileEngine;

class doors {
 public:
  static constexpr const char* kMask = "textures/masks/door_mask.png";

  doors(World& w, const block_catalogue& cat, TileEngine& tiles) : w_(w), cat_(cat), tiles_(tiles) {}

  // A closed door of the kind ("wood" or "iron") with its lower part at the cell; false, with a
  // message, when either of its two cells is taken.
  bool create_door(int col, int row, const std::string& kind);
  // Opens or closes the door whose part `name` was tapped at the cell; nothing when either part is
  // not drawn.
  void toggle_door(int col, int row, const std::string& name);
  // Puts the closed look back on a drawn part.
  void apply_mask(int col, int row);
  // After the part `name` at the cell was broken: the other part goes too, without a drop, and
  // neither cell keeps its marks.
  void destroy_door(const std::string& name, int col, int row);

  static bool is_part(const std::string& name);
  // The row of the other part of a part at `row`.
  static int other_row(const std::string& name, int row);

 private:
  void close_part(int col, int row);
  void forget_part(int col, int row);

  World& w_;
  const block_catalogue& cat_;
  TileEngine& tiles_;
};

}  // namespace zandri
