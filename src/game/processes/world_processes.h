// The timed world processes of a running world: fluids, fire, crops, saplings and trees, and the
// furnaces that smelt while their screen is closed. The game core starts them with the world, drives
// them from its 300 ms and one-second timers and its frame loop, saves their stores and tears them
// down; the other modules call the process they need directly.
#pragma once

#include "game/processes/crops.h"
#include "game/processes/fire.h"
#include "game/processes/fluids.h"
#include "game/processes/furnaces.h"
#include "game/processes/trees.h"
#include "save/tile_key.h"

namespace zandri {

struct World;

class WorldProcessesModule {
 public:
  explicit WorldProcessesModule(World& world);

  // The burning shown on a player in lava (smoke and flames at the player); it lights nothing.
  void burn_player(double x, double y) { fire.burn_player(x, y); }

  Fluids fluids;
  Fire fire;
  Crops crops;
  Trees trees;
  Furnaces furnaces;
};

}  // namespace zandri
