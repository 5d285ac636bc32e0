// The block display hook: the tile engine keeps only tile ids, so whatever a drawn block shows
// beyond its image is put back here, for every tile object the tile engine draws (a block placed, a
// back-wall copy left, a falling block settled, a cell scrolled into view): the neutral-mob spawn
// roll, a torch's particle entry, fence joins, the snow check of grass, the item in a frame, the
// turn and stair mask of a placed block, a closed door's mask, and a fluid tile of the map turned
// into a fluid source. It keeps no state of its own besides its listener.
#pragma once

#include <string>

#include "game/routines/catalogue.h"

namespace zandri {

struct World;
class TileEngine;
struct TileObj;
class doors;
class fences;

class layer_update {
 public:
  static constexpr const char* kStairMask = "textures/masks/stair_mask.png";
  // One drawn tile in this many tries a neutral mob (the roll's hit is one fixed value).
  static constexpr int kSpawnRoll = 100, kSpawnHit = 33;

  layer_update(World& w, const block_catalogue& cat, TileEngine& tiles, doors& door, fences& fence)
      : w_(w), cat_(cat), tiles_(tiles), doors_(door), fences_(fence) {}
  ~layer_update() { stop(); }
  layer_update(const layer_update&) = delete;
  layer_update& operator=(const layer_update&) = delete;

  // Listens to the tile engine's `block` event; a second start keeps the one listener.
  void start();
  void stop();
  bool listening() const { return listener_ != 0; }
  // What one drawn tile object gets.
  void update_layers(TileObj& t);

 private:
  World& w_;
  const block_catalogue& cat_;
  TileEngine& tiles_;
  doors& doors_;
  fences& fences_;
  int listener_ = 0;
};

}  // namespace zandri
