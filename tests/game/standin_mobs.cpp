/*
 * Notes calls in an optional trace while a real store loads or creates the world's mob table on
 * entry and writes it on save.
 */
#include "game/standin_mobs.h"

#include <algorithm>

#include "game/game_core.h"
#include "save/tile_key.h"

namespace zandri {

bool StandinTrace::has(const std::string& call) const {
  return index(call) >= 0;
}

int StandinTrace::index(const std::string& call) const {
  auto it = std::find(calls.begin(), calls.end(), call);
  return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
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
  store.add_mobOn({}, world);
  store.save_mobs(world);
}

}  // namespace zandri
