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

std::optional<WorldProcesses::FurnaceItems> WorldProcessesModule::get_furn(int col, int row) {
  auto f = furnaces.get_furn(col, row);
  if (!f) return std::nullopt;
  return FurnaceItems{f->input, f->fuel, f->output, f->input_count, f->fuel_count, f->output_count};
}

std::optional<FrameItem> WorldProcessesModule::frame_item(int col, int row) {
  return w_.stores.obj_save.get_itemData(col, row);
}
void WorldProcessesModule::update_frame(int col, int row, const std::string& item, int wear) {
  w_.stores.obj_save.add_itemData(col, row, item, wear);
}
void WorldProcessesModule::remove_item(int col, int row) {
  w_.stores.obj_save.remove_itemData(col, row);
}

}  // namespace zandri
