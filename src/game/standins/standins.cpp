/*
 * Gives the placeholder world modules real per-world stores, so a world can be opened and saved.
 * Each init call readies its store before trying to load the named world, and creates the table
 * when the load reports failure. Process saves ask the core for the world's name at that moment,
 * while the mob store is handed it.
 */
#include "game/standins/standins.h"

#include <algorithm>

#include "game/game_core.h"
#include "save/tile_key.h"

namespace zandri {

bool StandinTrace::has(const std::string& call) const {
  // Index 0 is a hit, so the test is against -1: a trace holding just "mobs.save_mobs" answers
  // true for it.
  return index(call) >= 0;
}

int StandinTrace::index(const std::string& call) const {
  auto it = std::find(calls.begin(), calls.end(), call);
  return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

StandinProcesses::StandinProcesses(World& world, StandinTrace* t)
    : Traced(t, "processes"),
      furnaces(world.files, world.console),
      farms(world.files, world.console),
      fluids(world.files, world.console),
      world_(world) {}

void StandinProcesses::init_furnData(const std::string& world) {
  note("init_furnData");
  furnaces.init_furnSave();
  if (!furnaces.load_rtData(world)) furnaces.create_tbl(world);
}

void StandinProcesses::init_grow(const std::string& world) {
  note("init_grow");
  farms.init_farmSave();
  if (!farms.load_fmData(world)) farms.create_tbl(world);
}

void StandinProcesses::init_fluid(const std::string& world) {
  note("init_fluid");
  fluids.init_fluidSave();
  if (!fluids.load_flData(world)) fluids.create_tbl(world);
}

void StandinProcesses::save_farm() {
  note("save_farm");
  farms.save_fmData(world_.core.world_name());
}

void StandinProcesses::save_fluid() {
  note("save_fluid");
  fluids.save_fmData(world_.core.world_name());
}

void StandinProcesses::save_furn() {
  note("save_furn");
  furnaces.save_fnData(world_.core.world_name());
}

std::optional<WorldProcesses::FurnaceItems> StandinProcesses::get_furn(int col, int row) {
  // No row under the cell's key gives nullopt, which callers can tell from a furnace with empty
  // slots. This lookup leaves no note in the trace.
  auto f = furnaces.check_rt(tile_key(col, row));
  if (!f) return std::nullopt;
  return FurnaceItems{f->input, f->fuel, f->output, f->input_count, f->fuel_count, f->output_count};
}

void StandinProcesses::remove_furn(int col, int row) {
  note("remove_furn");
  furnaces.remove_value(tile_key(col, row));
}

// ---- mobs ----

StandinMobs::StandinMobs(World& world, StandinTrace* t)
    : Traced(t, "mobs"), store(world.files, world.console) {}

void StandinMobs::init_mobCore(const std::string& world) {
  note("init_mobCore");
  store.init_mobSave();
  if (!store.load_mobs(world)) store.create_mtbl(world);
}

void StandinMobs::save_mobs(const std::string& world) {
  note("save_mobs");
  // No live mobs exist here, so an empty value goes into the store before it is written.
  store.add_mobOn({}, world);
  store.save_mobs(world);
}

}  // namespace zandri
