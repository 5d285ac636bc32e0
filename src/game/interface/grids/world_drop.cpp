/*
 * Turns a point or the player's position into a grid cell and leaves a container drop there. Both
 * public functions settle the cell first and then share drop_in_cell, which refuses empty stacks,
 * runs the fluid check on the cell and then hands the stack to the block rules.
 */
#include "game/interface/grids/world_drop.h"

#include <cmath>

#include "game/interface/world_access.h"
#include "game/player/player.h"
#include "game/processes/world_processes.h"
#include "game/routines/block_rules.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

namespace {

void drop_in_cell(World& world, Cell cell, const std::string& item, int count, int wear,
                  const std::optional<Rgb3>& tint) {
  if (item == "none" || count <= 0) return;
  if (world.processes) world.processes->fluids.check_fluid(cell.col, cell.row);
  if (world.rules)
    world.rules->drop_container(cell.col, cell.row, ContainerDrop{item, count, wear, tint, false});
}

std::optional<Cell> cell_of(MapPoint at) {
  // A NaN or infinite coordinate names no cell, so it ends here and cell_at is not asked.
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return std::nullopt;
  return cell_at(at);
}

}  // namespace

void drop_at_level(World& world, MapPoint at, const std::string& item, int count, int wear,
                   const std::optional<Rgb3>& tint) {
  if (auto cell = cell_of(at)) drop_in_cell(world, *cell, item, count, wear, tint);
}

void drop_at_player(World& world, const std::string& item, int count, int wear,
                    const std::optional<Rgb3>& tint) {
  std::optional<Cell> cell;
  if (Player* p = live_player(world)) {
    if (auto at = p->player_position()) cell = cell_of(*at);
  }
  // Reached without a live player, without a position for one, or when that position is not
  // finite.
  if (!cell) cell = world.tiles.get_mapLoc();
  if (cell) drop_in_cell(world, *cell, item, count, wear, tint);
}

}  // namespace zandri
