/*
 * Simulates flowing fluids from the records in store_, while shown_ holds only the sprites, so a
 * flow runs on whether it is drawn or not. meta_flow lets a record act once, when its step reaches
 * its delay; it then rests until check_fluid sets the step back to zero. New cells inherit the
 * group of the cell they came from, and erasing a cell marks neighbours of that group to dry,
 * which later visits carry outward. init_fluid has to run first: with no table in the store,
 * flowing, culling and spawning do nothing.
 */
#include "game/processes/fluids.h"

#include <vector>

#include "engine/engine.h"
#include "game/core_modules.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/routines/block_rules.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/tile_key.h"

namespace zandri {

namespace {

constexpr int kFluidLayer = 4;
constexpr int kMaxLevel = 6;

std::string fluid_of(const std::string& name) {
  if (name == "bucket_water") return "water_still";
  if (name == "bucket_lava") return "lava_still";
  return name;
}

}  // namespace

Fluids::Fluids(World& world) : w_(world), store_(world.files, world.console) {}

int Fluids::delay_of(const std::string& name) {
  if (name == "water_still" || name == "water_flow" || name == "water") return 1;
  if (name == "lava_still" || name == "lava_flow" || name == "lava") return 2;
  return 0;
}

bool Fluids::is_water(const std::string& name) {
  return delay_of(name) == 1;
}

// The old sprites go before the store is reset, so none is left pointing at a cell of the previous
// world. A failed load creates the table and loads again; the last line covers a load that still
// leaves no table.
void Fluids::init_fluid(const std::string& world) {
  clean_fluid();
  store_.init_fluidSave();
  if (!store_.load_flData(world)) {
    store_.create_tbl(world);
    store_.load_flData(world);
  }
  if (!store_.table()) store_.create_tbl(world);
}

void Fluids::save_fluid(const std::string& world) {
  store_.save_fmData(world);
}

void Fluids::clean_fluid() {
  for (auto& [k, s] : shown_)
    if (s.obj) s.obj->removeSelf();
  shown_.clear();
}

// The pointer leads into the store's table. Look it up again after a call that can add or erase
// records.
FluidRecord* Fluids::record(int col, int row) {
  auto* t = store_.table();
  if (!t) return nullptr;
  auto it = t->find(tile_key(col, row));
  return it == t->end() ? nullptr : &it->second;
}

bool Fluids::spawn_fmeta(const std::string& name, int col, int row, bool source, FlowGroup group, int level,
                         std::optional<std::string> direction) {
  const std::string fluid = fluid_of(name);
  const int delay = delay_of(fluid);
  // A delay of 0 is how delay_of rejects a name that is no fluid. An occupied cell is refused too,
  // so an existing flow is never overwritten here.
  if (delay == 0 || !store_.table() || record(col, row)) return false;
  FluidRecord r;
  r.column = col;
  r.row = row;
  r.fluid = fluid;
  r.delay = delay;
  r.source = source;
  r.group = std::move(group);
  r.level = level;
  r.direction = std::move(direction);
  store_.add_value(tile_key(col, row), std::move(r));
  return true;
}

// A row outside the map is neither empty nor floor: nothing flows out of the map's bottom.
Fluids::Ground Fluids::ground(int col, int row) const {
  const auto& map = w_.tiles.map;
  if (!map || row < 1 || row > map->height) return Ground::Outside;
  auto t = w_.tiles.getTileAt(col, row, 2);
  if (!t) return Ground::Outside;
  return t->tile == 0 ? Ground::Empty : Ground::Floor;
}

bool Fluids::torch_at(int col, int row) const {
  auto t = w_.tiles.getTileAt(col, row, 2);
  if (!t || t->tile == 0) return false;
  return w_.content.dt.data.name(t->tile) == "torch_on";
}

void Fluids::break_torch(int col, int row) {
  if (!w_.rules) return;
  auto p = w_.tiles.locToLevelPos(col, row);
  if (!p) return;
  w_.rules->destroy(col, row, p->x, p->y, 2);
}

// The stone depends on the fluid that flows in, not on the one already there: water running into
// lava leaves obsidian, lava running into water leaves cobblestone. check_fluid then erases the
// record under the stone and wakes the cells beside and above it.
void Fluids::create_cobbleOb(const std::string& fluid, int col, int row) {
  const std::string stone = is_water(fluid) ? "obsidian" : "cobblestone";
  auto id = w_.content.dt.data.id(stone);
  if (!id) return;
  w_.core.update_tile({.layer = 2, .tile = *id, .locX = col, .locY = row});
  w_.core.bg_data().add_value(tile_key(col, row, 2), *id);
  check_fluid(col, row);
}

// One pass over the records. Keys are copied first because acting adds and erases records, which
// would upset a loop over the table itself.
void Fluids::meta_flow() {
  auto* table = store_.table();
  if (!table) return;
  pass_over_ = false;
  // Records made during the pass flow first in the next pass; erased ones are skipped.
  std::vector<std::string> keys;
  keys.reserve(table->size());
  for (const auto& [k, v] : *table) keys.push_back(k);

  for (const std::string& key : keys) {
    auto it = table->find(key);
    if (it == table->end()) continue;
    FluidRecord* R = &it->second;
    const int c = R->column, r = R->row;
    const std::string F = R->fluid;
    bool acts = false;
    // Water with delay 1 acts on its first visit, lava with delay 2 on its second. Afterwards step
    // equals delay, so the branch is skipped until something resets step to 0.
    if (R->step < R->delay) {
      ++R->step;
      acts = R->step >= R->delay;
    }
    // A drying cell flows no more: else it would pour back into the cell that just dried, and the
    // flow would walk away across the floor instead of drying out.
    if (acts && R->drying == 0) {
      // The reads before a torch breaks stand for the whole act.
      const Ground below = ground(c, r + 1);
      // A torch below was read as floor, so in this act the fluid still spreads sideways even
      // though the torch is now broken.
      if (below != Ground::Outside && torch_at(c, r + 1)) break_torch(c, r + 1);
      FluidRecord* under = record(c, r + 1);
      if (under && under->fluid != F) {
        // Meeting the other fluid ends the whole pass. Records not yet visited keep their step for
        // the next one, and once the stone is placed this cell has step 0 again, so it will act
        // anew.
        create_cobbleOb(F, c, r + 1);
        return;
      }
      // Breaking the torch runs the block rules, which may have changed the table, so the record
      // is fetched again.
      R = record(c, r);
      if (!R) continue;
      if (under) {
        // Fluid falling onto a shallow cell fills it: level 0 means full and unmasked. The old
        // level is kept in saved_level for remove_liquid to bring back.
        if (under->level > 0) {
          under->saved_level = under->level;
          under->level = 0;
          if (auto s = shown_.find(cell(c, r + 1)); s != shown_.end()) {
            s->second.level = 0;
            if (s->second.obj) s->second.obj->setMask(nullptr);
          }
        }
      } else if (below == Ground::Empty) {
        std::optional<std::string> dir = "down";
        // A falling cell is "down" while there is no floor under it. Where it lands, it is "right"
        // if the cell to its left is floor, otherwise "left".
        if (ground(c, r + 2) == Ground::Floor) dir = ground(c - 1, r + 1) == Ground::Floor ? "right" : "left";
        spawn_fmeta(F, c, r + 1, false, R->group, 0, dir);
        R = record(c, r);
      } else if (below == Ground::Floor) {
        const int m = R->level;
        const FlowGroup group = R->group;
        const Ground left = ground(c - 1, r), right = ground(c + 1, r);
        if (FluidRecord* L = record(c - 1, r); L && L->fluid != F) {
          create_cobbleOb(F, c - 1, r);
          return;
        }
        if (left != Ground::Outside && torch_at(c - 1, r)) break_torch(c - 1, r);
        // The level counts the distance from the start: a source at level 0 gives 1 on both sides,
        // and the next cells outward get 2, 3 and so on. A cell at level 6 spreads no further.
        // With nothing on the opposite side the count starts again at 1.
        if (!record(c - 1, r) && left == Ground::Empty && m < kMaxLevel)
          spawn_fmeta(F, c - 1, r, false, group, record(c + 1, r) ? m + 1 : 1, "left");
        if (FluidRecord* Rt = record(c + 1, r); Rt && Rt->fluid != F) {
          create_cobbleOb(F, c + 1, r);
          return;
        }
        if (right != Ground::Outside && torch_at(c + 1, r)) break_torch(c + 1, r);
        if (!record(c + 1, r) && right == Ground::Empty && m < kMaxLevel)
          spawn_fmeta(F, c + 1, r, false, group, record(c - 1, r) ? m + 1 : 1, "right");
        R = record(c, r);
      }
      if (!R) continue;
    }
    // Drying is counted down on each visit, apart from the acting branch. At zero the cell is
    // erased, and that erase marks the next cells of the flow.
    if (R->drying > 0 && --R->drying == 0) remove_liquid(c, r, true);
  }
}

// Call this when the cell's content changes. The cells left, above and right get step 0 so that
// they flow again into the changed place; the one below is left alone, as fluid does not rise.
void Fluids::check_fluid(int col, int row) {
  remove_liquid(col, row, true);
  for (auto [c, r] : {std::pair{col - 1, row}, std::pair{col, row - 1}, std::pair{col + 1, row}})
    if (FluidRecord* n = record(c, r)) n->step = 0;
}

// With `erase` the record goes and its flow starts to dry; without it only the sprite is dropped,
// as cull_fluids needs while it walks the table. The group is copied first because the record no
// longer exists when dry_fluid is called.
void Fluids::remove_liquid(int col, int row, bool erase) {
  std::optional<FlowGroup> group;
  if (FluidRecord* here = record(col, row)) group = here->group;
  if (erase && group) store_.remove_value(tile_key(col, row));
  for (auto [c, r] : {std::pair{col - 1, row}, std::pair{col, row + 1}, std::pair{col + 1, row}}) {
    FluidRecord* n = record(c, r);
    if (!n || n->saved_level <= 0) continue;
    // A cell of level 3 that was set to 0 by fluid falling on it returns to 3 here, with its mask.
    n->level = n->saved_level;
    if (auto s = shown_.find(cell(c, r)); s != shown_.end()) {
      s->second.level = n->level;
      put_mask(s->second.obj, n->level, n->direction);
    }
  }
  if (auto s = shown_.find(cell(col, row)); s != shown_.end()) {
    if (s->second.obj) s->second.obj->removeSelf();
    shown_.erase(s);
  }
  // The drying needs only the cell and its group, so a flow dries out in view or not.
  if (erase && group) dry_fluid(col, row, *group);
}

// Marks only cells that lead away from the erased one: the left neighbour if it runs left or down,
// the right one if it runs right or down, the one below whatever its direction. Records without a
// direction, the default in spawn_fmeta, and records of another group are not marked.
void Fluids::dry_fluid(int col, int row, const FlowGroup& group) {
  auto mark = [&](int c, int r, bool by_down, bool by_left, bool by_right) {
    FluidRecord* n = record(c, r);
    if (!n || n->group != group || !n->direction) return;
    const std::string& d = *n->direction;
    if ((d == "down" && by_down) || (d == "left" && by_left) || (d == "right" && by_right))
      n->drying = n->delay;
  };
  mark(col - 1, row, true, true, false);
  mark(col, row + 1, true, true, true);
  mark(col + 1, row, true, false, true);
}

// Cells outside the bounds are hidden and cells strictly inside are shown; those exactly on an
// edge keep their state, so they do not flicker. With left at 10, column 9 is hidden, 10 is
// unchanged and 11 can be shown.
void Fluids::cull_fluids(int left, int right, int top, int bottom) {
  auto* table = store_.table();
  if (!table) return;
  for (const auto& [key, rec] : *table) {
    auto s = shown_.find(cell(rec.column, rec.row));
    const bool is_shown = s != shown_.end() && s->second.fluid == rec.fluid;
    if (rec.column < left || rec.column > right || rec.row < top || rec.row > bottom) {
      if (is_shown) {
        const int c = rec.column, r = rec.row;
        remove_liquid(c, r, false);
      }
    } else if (rec.column > left && rec.column < right && rec.row > top && rec.row < bottom && !is_shown) {
      spawn_liquid(rec);
    }
  }
}

// Level 0 or less means a full cell without a mask. If the mask image cannot be loaded, the object
// keeps the one it had.
void Fluids::put_mask(const eng::ObjectRef& obj, int level, const std::optional<std::string>& direction) {
  if (!obj) return;
  if (level <= 0) {
    obj->setMask(nullptr);
    return;
  }
  auto m = w_.engine.graphics.newMask("textures/masks/lm_" + std::to_string(level) + ".png");
  if (!m) return;
  obj->setMask(std::move(m));
  obj->maskRotation = 0;
  obj->maskScaleX = 1;
  // These angles pair with the sprite rotation set in spawn_liquid: 90 and 270 for left, 270 and
  // 90 for right, each adding up to 360. The right side is also mirrored.
  if (direction == "left") obj->maskRotation = 270;
  if (direction == "right") {
    obj->maskRotation = 90;
    obj->maskScaleX = -1;
  }
}

void Fluids::spawn_liquid(const FluidRecord& r) {
  std::string image = r.fluid;
  if (!r.source) image = is_water(r.fluid) ? "water_flow" : "lava_flow";
  auto pos = w_.tiles.locToLevelPos(r.column, r.row);
  if (!pos || !w_.tiles.layer_group(kFluidLayer)) return;
  ItemSprite img = w_.content.sprites.get_frame(image);
  if (!img) return;
  w_.tiles.addSprite(img.object, kFluidLayer);
  if (img.sprite) img.sprite->play();
  img.object->x = static_cast<float>(pos->x);
  img.object->y = static_cast<float>(pos->y);
  if (r.source) img.object->setFillColor(0.6f, 0.6f, 0.6f);
  if (r.direction == "left") img.object->rotation = 90;
  if (r.direction == "right") img.object->rotation = 270;
  put_mask(img.object, r.level, r.direction);
  // A stale sprite of another fluid at the cell goes first: one sprite per cell.
  if (auto s = shown_.find(cell(r.column, r.row)); s != shown_.end() && s->second.obj)
    s->second.obj->removeSelf();
  shown_[cell(r.column, r.row)] = Shown{r.column, r.row, r.fluid, r.level, r.group, r.source, img.object};
}

std::optional<FluidInfo> Fluids::get_fluidData(int col, int row) {
  FluidRecord* r = record(col, row);
  if (!r) return std::nullopt;
  return FluidInfo{r->fluid, r->direction.value_or(""), r->source};
}

std::optional<std::string> Fluids::get_fluid(int col, int row) const {
  auto s = shown_.find(cell(col, row));
  if (s == shown_.end()) return std::nullopt;
  return s->second.fluid;
}

}  // namespace zandri
