/*
 * Grows planted saplings into trees and takes trees apart again. Saplings are kept in saplings_
 * with their own sprites rather than as map tiles; grow_trees ages them and hands finished ones to
 * grow_tree, which works out the whole tree before placing a block. Felling runs on timers:
 * destroy_tree breaks a log after a short delay, remove_block passes on to the log above, and
 * leaves met on the way wait in decay_ for random delays. The callbacks hold `this`, so pending
 * timers are tracked and cancelled on cleaning and destruction.
 */
#include "game/processes/trees.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "game/core_modules.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/routines/block_rules.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/rotate_data.h"
#include "save/tile_key.h"

namespace zandri {

namespace {

struct Kind {
  const char* sapling;
  const char* species;
  const char* leaves;
  const char* log;
};
constexpr std::array<Kind, 4> kKinds = {{{"sapling_oak", "oak", "leaves_oak", "log_oak"},
                                         {"sapling_birch", "birch", "leaves_birch", "log_birch"},
                                         {"sapling_spruce", "spruce", "leaves_spruce", "log_spruce"},
                                         {"sapling_jungle", "jungle", "leaves_jungle", "log_jungle"}}};
// The tile number that grow_tree places for vines and destroy_vines looks for.
constexpr int kVine = 212;

const Kind* kind_of_sapling(const std::string& s) {
  for (const Kind& k : kKinds)
    if (s == k.sapling) return &k;
  return nullptr;
}
const Kind* kind_of_log(const std::string& s) {
  for (const Kind& k : kKinds)
    if (s == k.log) return &k;
  return nullptr;
}

}  // namespace

Trees::~Trees() {
  for (eng::Timer t : trunk_timers_) w_.timers.cancel(t);
  for (auto& [k, d] : decay_)
    if (d.timer) w_.timers.cancel(d.timer);
}

// `row` is the ground; the sapling stands in the cell above it, which must be inside the map,
// empty on layer 2 and without another sapling. A missing sprite does not stop the planting.
bool Trees::plant_tree(const std::string& sapling, int col, int row) {
  if (!kind_of_sapling(sapling) || check_existingTree(col, row - 1)) return false;
  auto at = w_.tiles.getTileAt(col, row - 1, 2);
  auto pos = w_.tiles.locToLevelPos(col, row - 1);
  if (!at || at->tile != 0 || !pos || row - 1 < 1) return false;
  Sapling s;
  s.name = sapling;
  s.col = col;
  s.row = row - 1;
  if (w_.tiles.layer_group(3)) {
    ItemSprite img = w_.content.sprites.get_frame(sapling);
    if (img) {
      w_.tiles.addSprite(img.object, 3);
      img.object->anchorY = 1;
      img.object->x = static_cast<float>(pos->x);
      img.object->y = static_cast<float>(pos->y + 16);
      s.obj = img.object;
    }
  }
  saplings_.push_back(std::move(s));
  return true;
}

// The pointer leads into saplings_ and is valid only until a sapling is added or erased.
Trees::Sapling* Trees::check_existingTree(int col, int row) {
  for (Sapling& s : saplings_)
    if (s.col == col && s.row == row) return &s;
  return nullptr;
}

void Trees::drop_sapling(const std::string& name, int col, int row) {
  auto p = w_.tiles.locToLevelPos(col, row);
  if (!p) return;
  DropSpec d;
  d.name = name;
  d.levelPosX = p->x;
  d.levelPosY = p->y;
  w_.core.drop_item(d);
}

bool Trees::kill_tree(int col, int row) {
  for (size_t i = saplings_.size(); i-- > 0;) {
    if (saplings_[i].col != col || saplings_[i].row != row) continue;
    // A copy, because the name is still needed for the drop after the entry is erased.
    const Sapling s = saplings_[i];
    if (s.obj) s.obj->removeSelf();
    saplings_.erase(saplings_.begin() + static_cast<long>(i));
    drop_sapling(s.name, col, row);
    return true;
  }
  return false;
}

bool Trees::boost_sapling(int col, int row) {
  Sapling* s = check_existingTree(col, row);
  if (!s) return false;
  // The boost adds one tenth of size at once, and a count of 11 makes the next grow_trees call add
  // another. The check for full size is left to that call.
  s->count = 11;
  ++s->tenths;
  if (s->obj) s->obj->xScale = s->obj->yScale = static_cast<float>(s->tenths) / 10.0f;
  return true;
}

// A sapling gains a tenth of its size on every eleventh call and becomes a tree when it reaches 14
// tenths.
void Trees::grow_trees() {
  for (size_t i = saplings_.size(); i-- > 0;) {
    // Growing a tree calls the block rules, so the list may have become shorter than it was when
    // the loop began.
    if (i >= saplings_.size()) continue;
    Sapling& s = saplings_[i];
    if (++s.count <= 10) continue;
    s.count = 0;
    ++s.tenths;
    if (s.obj) s.obj->xScale = s.obj->yScale = static_cast<float>(s.tenths) / 10.0f;
    if (s.tenths < 14) continue;
    // The sapling is copied and erased before the tree grows, so its own cell no longer holds it
    // when the trunk is placed. The row goes back to the ground row, as grow_tree counts upwards
    // from there.
    const Sapling done = s;
    if (done.obj) done.obj->removeSelf();
    saplings_.erase(saplings_.begin() + static_cast<long>(i));
    grow_tree(done.name, done.col, done.row + 1);
  }
}

// All or nothing: the cells are gathered in `parts` and checked first, and if one is taken the
// sapling drops instead and no block is placed.
bool Trees::grow_tree(const std::string& sapling, int col, int row) {
  const Kind* kind = kind_of_sapling(sapling);
  if (!kind) return false;
  auto sp = w_.content.world.trees.find(kind->species);
  if (sp == w_.content.world.trees.end() || sp->second.trees.empty()) {
    drop_sapling(sapling, col, row - 1);
    return false;
  }
  const TreeSpecies& species = sp->second;
  const TreeTemplate& t =
      species.trees[static_cast<size_t>(w_.random.range(1, static_cast<int>(species.trees.size())) - 1)];
  const auto& dt = w_.content.dt.data;
  const int leaves = dt.id(kind->leaves).value_or(0), log = dt.id(kind->log).value_or(0);
  // The bounds are sorted, so a template that lists them the other way round still gives a proper
  // range.
  const int n = w_.random.range(std::min(t.trunk_least, t.trunk_most), std::max(t.trunk_least, t.trunk_most));

  struct Part {
    int col, row, tile;
  };
  std::vector<Part> parts;
  bool blocked = false;
  auto free_at = [&](int c, int r, int layer) {
    const auto& map = w_.tiles.map;
    if (!map || r < 1 || r > map->height) return false;
    auto tr = w_.tiles.getTileAt(c, r, layer);
    return tr && tr->tile == 0;
  };
  std::optional<Cell> anchor;
  for (int i = 1; i <= n; ++i) {
    if (!free_at(col, row - i, 1)) {
      blocked = true;
      break;
    }
    parts.push_back({col, row - i, log});
    // The crown hangs on the trunk cell `height` logs from the top: with 5 logs and a height of 2
    // that is the fourth, and the offsets in `top` count from it. A trunk shorter than `height`
    // has no such cell, and the growth fails.
    if (i == n - t.height + 1) anchor = Cell{col, row - i};
  }
  // The sapling drops at the first listed cell, or at its own cell when none was listed.
  auto fail = [&] {
    if (parts.empty())
      drop_sapling(sapling, col, row - 1);
    else
      drop_sapling(sapling, parts.front().col, parts.front().row);
    return false;
  };
  if (!anchor) return fail();
  for (const Cell& o : t.top) {
    const int c = anchor->col + o.col, r = anchor->row + o.row;
    // The trunk is checked on layer 1 and the crown on layer 2, so a leaf may share a cell with a
    // log.
    if (free_at(c, r, 2))
      parts.push_back({c, r, leaves});
    else
      blocked = true;
  }
  if (std::string(kind->species) == "jungle" && !species.vines.empty()) {
    const auto& pattern =
        species.vines[static_cast<size_t>(w_.random.range(1, static_cast<int>(species.vines.size())) - 1)];
    for (const Cell& o : pattern) {
      const int c = anchor->col + o.col, r = anchor->row + o.row;
      if (free_at(c, r, 2))
        parts.push_back({c, r, kVine});
      else
        blocked = true;
    }
  }
  if (blocked) return fail();
  if (!w_.rules) return false;
  // Placed from last to first: vines, then leaves, then the trunk from the top down.
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    const std::string name = dt.name_or_none(it->tile);
    const ItemRecord* rec = dt.find(name);
    PlaceSpec p;
    p.name = name;
    p.locX = it->col;
    p.locY = it->row;
    p.layer = rec && rec->cls == "leave" ? 2 : 1;
    p.noSound = true;
    p.from_tap = false;
    w_.rules->spawn_object(p);
  }
  return true;
}

// Called from timers, so the block may have changed since it was chosen. The tile is compared
// first, and a cell that now holds something else is left alone.
void Trees::remove_block(int col, int row, int layer, int tile) {
  auto t = w_.tiles.getTileAt(col, row, layer);
  if (!t || t->tile != tile || tile == 0) return;
  const std::string name = w_.content.dt.data.name_or_none(tile);
  auto p = w_.tiles.locToLevelPos(col, row);
  w_.tiles.update_t({.layer = layer, .tile = 0, .locX = col, .locY = row});
  w_.core.bg_data().remove_value(tile_key(col, row, layer));
  w_.core.rt_data().remove_value(tile_key(col, row, layer, "rt"));
  w_.core.rt_data().remove_value(tile_key(col, row, layer, "bl"));
  if (p) {
    if (w_.rules) w_.rules->block_particles(name, p->x, p->y);
    DropSpec d;
    d.name = name;
    d.levelPosX = p->x;
    d.levelPosY = p->y;
    d.pop = true;
    w_.core.drop_item(d);
  }
  // What stood on a log: a sapling drops, the next log up breaks in turn.
  if (layer == 1) {
    kill_tree(col, row - 1);
    // Tiles 129 to 132 count as logs here. Each passes through destroy_tree with its own delay of
    // 100, so four logs in a column go one after another at 100, 200, 300 and 400.
    if (auto above = w_.tiles.getTileAt(col, row - 1, 1); above && above->tile >= 129 && above->tile <= 132)
      destroy_tree(*above);
  }
}

void Trees::destroy_tree(const TileRead& log) {
  // Copied out for the callback: `log` may refer to a local of the caller, as in remove_block,
  // that is gone when the timer fires.
  const int col = log.col, row = log.row, tile = log.tile;
  eng::Timer t = w_.timers.start(100, [this, col, row, tile](const eng::TimerEvent& e) {
    // A timer that has fired leaves the list, so only pending ones are cancelled later.
    std::erase(trunk_timers_, e.source);
    remove_block(col, row, 1, tile);
  });
  trunk_timers_.push_back(t);
  const Kind* kind = kind_of_log(w_.content.dt.data.name_or_none(tile));
  if (!kind) return;
  // Only a log with its own kind of leaf in the same cell starts a path through the crown.
  auto l2 = w_.tiles.getTileAt(col, row, 2);
  if (l2 && l2->tile != 0 && w_.content.dt.data.name_or_none(l2->tile) == kind->leaves)
    destroy_leaf(col, row, kind->leaves);
}

// Marks leaves for decay by stepping from cell to cell without going back to try other branches.
// Each step marks a leaf not yet in decay_, so the walk ends when no unmarked neighbour of this
// kind is left; the 4096 is an upper limit.
void Trees::destroy_leaf(int col, int row, const std::string& leaves) {
  // One path through the crown: always the first fitting neighbour.
  for (int guard = 0; guard < 4096; ++guard) {
    static constexpr std::array<std::pair<int, int>, 8> kAround = {
        {{-1, 0}, {-1, -1}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
    bool moved = false;
    for (auto [dc, dr] : kAround) {
      const int c = col + dc, r = row + dr;
      auto t = w_.tiles.getTileAt(c, r, 2);
      if (!t || t->tile == 0 || w_.content.dt.data.name_or_none(t->tile) != leaves) continue;
      const std::string key = tile_key(c, r);
      if (decay_.count(key)) continue;
      // The random delay makes the leaves fall one by one. The empty timer is filled in by
      // start_decay_timers.
      decay_[key] = Decay{w_.random.range(1000, 6000), c, r, leaves, {}};
      col = c, row = r;
      moved = true;
      break;
    }
    if (!moved) break;
  }
  start_decay_timers();
}

void Trees::start_decay_timers() {
  for (auto& [key, d] : decay_) {
    // Leaves marked by an earlier log already have a timer and keep it.
    if (d.timer) continue;
    const std::string k = key;
    d.timer = w_.timers.start(d.delay, [this, k](const eng::TimerEvent&) {
      auto it = decay_.find(k);
      if (it == decay_.end()) return;
      // The entry is copied and erased before the block goes: the erase ends `it`, and the cell
      // can be marked again later.
      const Decay due = it->second;
      decay_.erase(it);
      if (auto id = w_.content.dt.data.id(due.leaves)) remove_block(due.col, due.row, 2, *id);
    });
  }
}

// Removes a hanging vine from this cell downwards until a cell holds none. Layer 1 is read first
// and layer 2 only where layer 1 is empty, so another block on layer 1 ends the run.
void Trees::destroy_vines(int col, int row) {
  for (int guard = 0; guard < 4096; ++guard) {
    int layer = 1;
    auto t = w_.tiles.getTileAt(col, row, 1);
    if (!t) return;
    if (t->tile != 0 && t->tile != kVine) return;
    if (t->tile == 0) {
      layer = 2;
      t = w_.tiles.getTileAt(col, row, 2);
      if (!t || t->tile != kVine) return;
    }
    if (auto p = w_.tiles.locToLevelPos(col, row); p && w_.rules)
      w_.rules->block_particles("vine", p->x, p->y);
    w_.core.update_tile({.layer = layer, .tile = 0, .locX = col, .locY = row});
    ++row;
  }
}

// Nothing is dropped here. Pending timers are cancelled as well, so no log or leaf breaks after
// the cleaning.
void Trees::clean_trees() {
  for (Sapling& s : saplings_)
    if (s.obj) s.obj->removeSelf();
  saplings_.clear();
  for (eng::Timer t : trunk_timers_) w_.timers.cancel(t);
  trunk_timers_.clear();
  for (auto& [k, d] : decay_)
    if (d.timer) w_.timers.cancel(d.timer);
  decay_.clear();
}

}  // namespace zandri
