/*
 * Keeps one record per furnace cell in store_ and, apart from it, a list of lit-front sprites in
 * overlays_. burn_meta advances the records wherever they are and uses its bounds only to decide
 * which cells get a sprite. Sprites are dropped when smelting stops or the cell leaves the view,
 * and come back on a later burn_meta call. init_furnData has to run before the others, as it
 * clears old sprites and makes sure a table exists.
 */
#include "game/processes/furnaces.h"

#include "engine/engine.h"
#include "game/game_content.h"
#include "game/world.h"
#include "game/world_settings.h"
#include "libs/tile_engine/engine.h"
#include "save/tile_key.h"

namespace zandri {

Furnaces::Furnaces(World& world) : w_(world), store_(world.files, world.console) {}

void Furnaces::init_furnData(const std::string& world) {
  clean_overlay();
  store_.init_furnSave();
  if (!store_.load_rtData(world)) {
    store_.create_tbl(world);
    store_.load_rtData(world);
  }
  if (!store_.table()) store_.create_tbl(world);
}

void Furnaces::save_furn(const std::string& world) {
  store_.save_fnData(world);
}

std::optional<FurnaceRecord> Furnaces::get_furn(int col, int row) const {
  return store_.check_rt(tile_key(col, row));
}

void Furnaces::add_data(const FurnaceRecord& r) {
  store_.add_value(tile_key(r.column, r.row), r);
}

void Furnaces::remove_tbl(int col, int row) {
  store_.remove_value(tile_key(col, row));
}

void Furnaces::burn_meta(int left, int right, int top, int bottom) {
  auto* table = store_.table();
  if (!table) return;
  const auto& dt = w_.content.dt.data;
  for (auto& [key, f] : *table) {
    const int c = f.column, r = f.row;
    const ItemRecord* in = dt.find(f.input);
    // The output stops at this size, or at 64 when the input's record gives none.
    const int stack = in && in->stk ? *in->stk : 64;
    if (f.output_count == stack) remove_overlay(c, r);
    if (!(f.fuel_count > 0 && f.input_count > 0 && f.output_count < stack)) continue;
    // Strictly inside the bounds, while cull_furnaces removes strictly outside, so a furnace on an
    // edge keeps whatever it shows.
    if (c > left && c < right && r > top && r < bottom) get_furnace(c, r);
    // fuel_count includes the piece now burning, which is taken off when its ticks run out. With 2
    // pieces of 3 ticks each, the count falls to 1 on the third pass and to 0 on the sixth.
    if (--f.fuel_ticks_left <= 0) {
      if (f.fuel_count > 0) --f.fuel_count;
      if (f.fuel_count == 0) {
        f.fuel = "none";
        remove_overlay(c, r);
      }
      f.fuel_ticks_left = f.ticks_per_fuel;
    }
    // This still runs in the pass that used the last fuel. input_ticks is kept when the fuel is
    // gone, so a half-smelted item continues after refuelling.
    if (++f.input_ticks >= f.ticks_per_item) {
      f.input_ticks = 0;
      // Read through `in`, which points into the item data and so stays right when f.input becomes
      // "none" below.
      const std::string result = in && in->Result ? *in->Result : "none";
      if (--f.input_count <= 0) {
        f.input_count = 0;
        f.input = "none";
        remove_overlay(c, r);
      }
      ++f.output_count;
      f.output = result;
    }
  }
}

void Furnaces::clean_metaFurn() {
  if (auto* t = store_.table()) t->clear();
  clean_overlay();
}

void Furnaces::create_overlay(int col, int row) {
  eng::Group* g = w_.tiles.layer_group(3);
  auto p = w_.tiles.locToLevelPos(col, row);
  if (!g || !p) return;
  auto s = w_.content.sprites.build_sprite(*g, w_.settings.texture_pack(), "furnace_front_on");
  if (!s) return;
  s->toBack();
  s->x = static_cast<float>(p->x);
  s->y = static_cast<float>(p->y);
  s->play();
  overlays_.push_back({col, row, s});
}

// Checks for an existing sprite first; create_overlay does not, so calling that directly can stack
// two on one cell.
void Furnaces::get_furnace(int col, int row) {
  for (const Overlay& o : overlays_)
    if (o.col == col && o.row == row) return;
  create_overlay(col, row);
}

bool Furnaces::remove_overlay(int col, int row) {
  for (size_t i = overlays_.size(); i-- > 0;) {
    if (overlays_[i].col != col || overlays_[i].row != row) continue;
    if (overlays_[i].obj) overlays_[i].obj->removeSelf();
    overlays_.erase(overlays_.begin() + static_cast<long>(i));
    return true;
  }
  return false;
}

void Furnaces::cull_furnaces(int left, int right, int top, int bottom) {
  for (size_t i = overlays_.size(); i-- > 0;) {
    const Overlay& o = overlays_[i];
    if (o.col < left || o.col > right || o.row < top || o.row > bottom) {
      if (o.obj) o.obj->removeSelf();
      overlays_.erase(overlays_.begin() + static_cast<long>(i));
    }
  }
}

void Furnaces::clean_overlay() {
  for (Overlay& o : overlays_)
    if (o.obj) o.obj->removeSelf();
  overlays_.clear();
}

}  // namespace zandri
