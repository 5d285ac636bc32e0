/*
 * Ties the process objects to one running world: each is built on the same World, and each save
 * call asks the core for the world's name at that moment, so nothing here holds a name that could
 * go stale.
 */
#include "game/processes/world_processes.h"

#include "game/game_core.h"
#include "game/world.h"
#include "save/save_obj.h"

namespace zandri {

WorldProcessesModule::WorldProcessesModule(World& world)
    : fluids(world), fire(world), crops(world), trees(world), furnaces(world), w_(world) {}

void WorldProcessesModule::save_farm() {
  crops.save_farm(w_.core.world_name());
}
void WorldProcessesModule::save_fluid() {
  fluids.save_fluid(w_.core.world_name());
}
void WorldProcessesModule::save_furn() {
  furnaces.save_furn(w_.core.world_name());
}

// A cell without a furnace gives nullopt, which a caller can tell apart from a furnace whose
// counts are zero.
std::optional<WorldProcesses::FurnaceItems> WorldProcessesModule::get_furn(int col, int row) {
  auto f = furnaces.get_furn(col, row);
  if (!f) return std::nullopt;
  return FurnaceItems{f->input, f->fuel, f->output, f->input_count, f->fuel_count, f->output_count};
}

}  // namespace zandri
