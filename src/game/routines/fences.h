// Fence joins: the map keeps one plain fence id per cell; what is drawn follows the row's
// neighbours of the same fence. A lone fence is a post; a run gets a left end, middles and a right
// end. Drawing a fence joins it with its neighbours; removing one turns its neighbours back into ends
// or posts. Only the images change, by swapping the cell's tile object: no tile is written, so
// re-imaging never draws (and joins) again.
#pragma once

#include <string>

#include "game/routines/catalogue.h"

namespace zandri {

struct World;
class TileEngine;

class fences {
 public:
  fences(World& w, const block_catalogue& cat, TileEngine& tiles) : w_(w), cat_(cat), tiles_(tiles) {}

  // A fence `name` just drawn at the cell on the layer.
  void check_fence(int col, int row, int layer, const std::string& name);
  // A fence `name` just removed from the cell on the layer (the cell is already empty).
  void check_fenceDestroy(int col, int row, int layer, const std::string& name);

 private:
  // The cell holds the fence's id on the layer (outside the map or its loaded columns: no).
  bool same(int col, int row, int layer, int id) const;
  // Draws the cell as the piece `join` ("post", "left", "middle" or "right").
  void join(int col, int row, int layer, const std::string& name, const char* join);

  World& w_;
  const block_catalogue& cat_;
  TileEngine& tiles_;
};

}  // namespace zandri
