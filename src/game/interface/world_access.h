// The running world's map and player as the interface reaches them: the tile engine that draws the
// map (for the cell under a finger, the level point of a touch, the camera pan) and the player while
// it has a body in the world. Each is nothing when the world has none yet.
#pragma once

namespace zandri {

struct World;
class Player;
class TileEngine;

// The tile engine drawing the running world; nothing before the map has a group to draw into.
TileEngine* drawn_map(World& world);
// The world's player while it has a body in the world.
Player* live_player(World& world);

}  // namespace zandri
