#include "game/processes/world_processes.h"

#include "game/world.h"

namespace zandri {

WorldProcessesModule::WorldProcessesModule(World& world)
    : fluids(world), fire(world), crops(world), trees(world), furnaces(world) {}

}  // namespace zandri
