// Placing: turns an item into something in the world by its catalogue type (buckets, torches,
// doors, beds, falling blocks, static blocks with their marks, or a thrown item).
#pragma once

#include "data/map_values.h"
#include "game/routines/catalogue.h"

namespace zandri {

struct World;
class TileEngine;
class dynamic_blocks;

class spawn {
 public:
  spawn(World& w, const block_catalogue& cat, TileEngine& tiles, dynamic_blocks& dyn)
      : w_(w), cat_(cat), tiles_(tiles), dyn_(dyn) {}
  void init_spawn() {}
  void spawn_object(const PlaceSpec& p);

 private:
  World& w_;
  const block_catalogue& cat_;
  TileEngine& tiles_;
  dynamic_blocks& dyn_;
};

}  // namespace zandri
