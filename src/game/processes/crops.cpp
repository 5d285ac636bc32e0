/*
 * Grows planted crops and places the blocks that go with them. The store holds a record per cell
 * under its tile key, with a stage and a count; plant_farm adds one, and grow_farms moves it along
 * the stages named by `next` in the item data, dropping the record when no stage follows while the
 * tile stays. init_grow must run first, as planting and growing do nothing without the table. A
 * stem places its fruit one cell to its left, and check_melons puts a stem that has lost its fruit
 * back among the crops.
 */
#include "game/processes/crops.h"

#include <array>
#include <vector>

#include "data/entity_data.h"
#include "engine/engine.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/tile_key.h"

namespace zandri {

namespace {

// Tallgrass fills three of the nine places, which weights the draw toward it over any single
// flower.
constexpr std::array<const char*, 9> kBonePlants = {
    "tallgrass",          "flower_rose", "flower_dandelion", "flower_tulip_orange", "tallgrass",
    "flower_tulip_white", "tallgrass",   "flower_tulip_red", "flower_tulip_pink"};
constexpr int kGrass = tile_ids::grass;
constexpr int kFarmland = tile_ids::farmland;

bool connected_stem(const std::string& s) {
  return s == "pumpkin_stem_connected" || s == "melon_stem_connected";
}

}  // namespace

Crops::Crops(World& world) : w_(world), store_(world.files, world.console) {}

void Crops::init_grow(const std::string& world) {
  store_.init_farmSave();
  // A failed load gets a fresh table, and the load is then tried once more.
  if (!store_.load_fmData(world)) {
    store_.create_tbl(world);
    store_.load_fmData(world);
  }
  if (!store_.table()) store_.create_tbl(world);
}

void Crops::save_farm(const std::string& world) {
  store_.save_fmData(world);
}

// A cell with no tile to read counts as not empty, so nothing is planted past the map's edge.
bool Crops::empty(int col, int row, int layer) const {
  const auto& map = w_.tiles.map;
  if (!map || row < 1 || row > map->height) return false;
  auto t = w_.tiles.getTileAt(col, row, layer);
  return t && t->tile == 0;
}

std::string Crops::next_of(const std::string& stage) const {
  const ItemRecord* r = w_.content.dt.data.find(stage);
  return r && r->next ? *r->next : "none";
}

// A name without an id is written as 0, just like "none", and so clears the cell.
void Crops::write(int col, int row, int layer, const std::string& name) {
  const int id = name == "none" ? 0 : w_.content.dt.data.id(name).value_or(0);
  w_.core.update_tile({.layer = layer, .tile = id, .locX = col, .locY = row});
}

void Crops::add_crop(int col, int row, const std::string& stage) {
  store_.add_value(tile_key(col, row), CropRecord{col, row, stage, 1, 0});
}

// The tests all come before the first write, so a false result leaves the map and the stored
// records as they were. Only the cell itself is tested, not the ground under it.
bool Crops::plant_farm(const std::string& seed, int col, int row) {
  const ItemRecord* s = w_.content.dt.data.find(seed);
  if (!s || !s->grows || !store_.table()) return false;
  auto id = w_.content.dt.data.id(*s->grows);
  if (!id || !empty(col, row, 2)) return false;
  write(col, row, 2, *s->grows);
  add_crop(col, row, *s->grows);
  w_.core.bg_data().add_value(tile_key(col, row, 2), *id);
  return true;
}

bool Crops::grow_fruit(const std::string& stem, int col, int row) {
  if (!empty(col - 1, row, 2)) return false;
  const ItemRecord* r = w_.content.dt.data.find(stem);
  if (!r || !r->harvest) return false;
  auto id = w_.content.dt.data.id(*r->harvest);
  if (!id) return false;
  write(col - 1, row, 2, *r->harvest);
  w_.core.bg_data().add_value(tile_key(col - 1, row, 2), *id);
  return true;
}

void Crops::grow_farms() {
  auto* table = store_.table();
  if (!table) return;
  std::vector<std::string> keys;
  keys.reserve(table->size());
  // The keys are copied because the loop erases entries, which would break a walk over the table
  // itself.
  for (const auto& [k, v] : *table) keys.push_back(k);
  for (const std::string& key : keys) {
    auto it = table->find(key);
    if (it == table->end()) continue;
    CropRecord& rec = it->second;
    // A count that starts at 0 reaches 31 on the 31st pass, and that pass moves the crop on.
    if (++rec.seconds <= 30) continue;
    rec.seconds = 0;
    const int c = rec.column, r = rec.row;
    const std::string next = next_of(rec.stage);
    if (next == "none") {
      table->erase(it);
      continue;
    }
    // The fruit is placed before the stem connects. If its cell is taken, the stem keeps its stage
    // and, with the count back at 0, tries again 31 counts later.
    if (connected_stem(next) && !grow_fruit(next, c, r)) return;
    write(c, r, 2, "none");
    write(c, r, 2, next);
    // The record is looked up afresh after the writes, so one removed meanwhile is not touched.
    it = table->find(key);
    if (next_of(next) == "none") {
      if (it != table->end()) table->erase(it);
      return;
    }
    if (it != table->end()) it->second.stage = next;
  }
}

void Crops::grow_grass(int col, int row) {
  auto plant = [&] { return std::string(kBonePlants[static_cast<size_t>(w_.random.range(1, 9) - 1)]); };
  auto grass_below = [&](int c) {
    auto t = w_.tiles.getTileAt(c, row + 1, 2);
    return t && t->tile == kGrass;
  };
  if (empty(col, row, 1)) write(col, row, 1, plant());
  // The side cells need grass beneath them; the middle one is not tested for it here.
  if (empty(col + 1, row, 1) && grass_below(col + 1)) write(col + 1, row, 1, plant());
  if (empty(col - 1, row, 1) && grass_below(col - 1)) write(col - 1, row, 1, plant());
}

bool Crops::till_ground(int col, int row) {
  // A missing cell above does not block, so the top row can be tilled too.
  auto above = w_.tiles.getTileAt(col, row - 1, 2);
  if (above && above->tile != 0) return false;
  if (!w_.tiles.getTileAt(col, row, 2)) return false;
  w_.core.update_tile({.layer = 2, .tile = 0, .locX = col, .locY = row});
  w_.core.update_tile({.layer = 2, .tile = kFarmland, .locX = col, .locY = row});
  return true;
}

// Only a connected stem of the fruit's kind at its right turns back; any other block there stays.
void Crops::check_melons(const std::string& fruit, int col, int row) {
  std::string connected, disconnected;
  if (fruit == "pumpkin_side")
    connected = "pumpkin_stem_connected", disconnected = "pumpkin_stem_disconnected";
  if (fruit == "melon_side") connected = "melon_stem_connected", disconnected = "melon_stem_disconnected";
  if (connected.empty()) return;
  // This mirrors the `col - 1` of grow_fruit: a fruit at column 7 has its stem at column 8.
  auto t = w_.tiles.getTileAt(col + 1, row, 2);
  if (!t || t->tile == 0 || w_.content.dt.data.name_or_none(t->tile) != connected) return;
  write(col + 1, row, 2, "none");
  write(col + 1, row, 2, disconnected);
  // A stem that reached its last stage has lost its record in grow_farms, so it needs a new one to
  // be counted again.
  add_crop(col + 1, row, disconnected);
}

void Crops::remove_crop(int col, int row) {
  store_.remove_value(tile_key(col, row));
}

}  // namespace zandri
