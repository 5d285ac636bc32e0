/*
 * Hands out the map or player pointer only after checking for a map group or a player body.
 */
#include "game/interface/world_access.h"

#include "game/player/player.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

TileEngine* drawn_map(World& world) {
  return world.tiles.main_group ? &world.tiles : nullptr;
}

Player* live_player(World& world) {
  Player* p = world.player;
  return p && p->has_player() ? p : nullptr;
}

}  // namespace zandri
