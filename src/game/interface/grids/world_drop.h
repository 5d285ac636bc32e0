// Stacks the inventory lets go of into the world: what finds no slot, and what is carried off the
// open screen's board. Each falls as itself (not by the drop table of the block it names).
#pragma once

#include <optional>
#include <string>

#include "data/map_values.h"

namespace zandri {

struct World;

// At a level point of the main layer (map pixels); nothing falls at a point that is not a number.
void drop_at_level(World& world, MapPoint at, const std::string& item, int count, int wear,
                   const std::optional<Rgb3>& tint);
// At the player's cell, or at the cell under the view's centre without a player.
void drop_at_player(World& world, const std::string& item, int count, int wear,
                    const std::optional<Rgb3>& tint);

}  // namespace zandri
