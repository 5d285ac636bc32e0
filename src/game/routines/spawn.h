// Placing: turns an item into something in the world by its catalogue type (buckets, torches,
// doors, beds, falling blocks, static blocks with their marks, or a thrown item).
#pragma once

#include "game/routines/world_ports.h"

namespace zandri {

class spawn {
 public:
  explicit spawn(world_ports& w) : w_(w) {}
  void init_spawn() {}
  void spawn_object(const PlaceSpec& p);

 private:
  world_ports& w_;
};

}  // namespace zandri
