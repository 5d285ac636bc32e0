#include "game/interface/world_access.h"

#include "game/core_tiles.h"
#include "game/player/player.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

TileEngine* drawn_map(World& world) {
  auto* tiles = dynamic_cast<TileEngineWorld*>(&world.tiles);
  if (!tiles || !tiles->engine().main_group) return nullptr;
  return &tiles->engine();
}

Player* live_player(World& world) {
  Player* p = world.player;
  return p && p->has_player() ? p : nullptr;
}

}  // namespace zandri
