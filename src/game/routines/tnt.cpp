#include "game/routines/tnt.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "game/animated/particles.h"
#include "game/game_core.h"
#include "game/routines/destroy.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/tile_key.h"

namespace zandri {

namespace {

// The neighbours a torch lights, in the order they are tried.
constexpr std::array<Cell, 4> kBeside = {{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};
// The cells of a blast, row by row from the top.
constexpr std::array<Cell, 9> kArea = {
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

}  // namespace

bool tnt_block::check_tnt(int col, int row) {
  for (const Cell d : kBeside) {
    if (holds_tnt(col + d.col, row + d.row)) {
      light_fuse(col + d.col, row + d.row);
      return true;
    }
  }
  return false;
}

bool tnt_block::ignite(int col, int row) {
  if (!holds_tnt(col, row)) return false;
  light_fuse(col, row);
  return true;
}

void tnt_block::light_fuse(int col, int row) {
  w_.sound.play("fuse", sound_channels::fuse);
  if (TileObj* t = tiles_.getTileObj(col, row, 2); t && t->obj) t->obj->alpha = kLitAlpha;
  after(kFuseMs, [this, col, row] { explode_tnt(col, row); });
  const std::uint64_t id = next_++;
  flashes_[id] = Flash{{col, row}, {}};
  flash(id, 1.0f);
}

void tnt_block::flash(std::uint64_t id, float alpha) {
  auto it = flashes_.find(id);
  if (it == flashes_.end()) return;
  const Cell c = it->second.cell;
  // The object drawn now; one drawn again in the meantime is met by the next half.
  eng::ObjectRef obj;
  if (TileObj* t = tiles_.getTileObj(c.col, c.row, 2)) obj = t->obj;
  it->second.timer = w_.timers.start(
      kFlashMs,
      [this, id, alpha, obj](const eng::TimerEvent&) {
        if (obj) obj->alpha = alpha;
        flash(id, alpha == 1.0f ? kLitAlpha : 1.0f);
      },
      1);
}

void tnt_block::stop_flashing(Cell cell) {
  for (auto it = flashes_.begin(); it != flashes_.end();) {
    if (it->second.cell == cell) {
      w_.timers.cancel(it->second.timer);
      it = flashes_.erase(it);
    } else {
      ++it;
    }
  }
}

void tnt_block::explode_tnt(int col, int row) {
  w_.sound.play_rndm("explosion");
  // Its own cell is cleared without a drop, whatever it holds by now, but for bedrock.
  if (auto own = tiles_.getTileAt(col, row, 2); own && own->tile != kBedrock) {
    w_.core.update_tile(TileWriteSpec{.layer = 2, .tile = 0, .locX = col, .locY = row});
    w_.stores.bg_data.remove_value(tile_key(col, row, 2));
  }
  // The chain: the TNT around it goes off a moment later, each at once, without a fuse.
  after(kChainMs, [this, col, row] {
    for (const Cell d : kArea)
      if (holds_tnt(col + d.col, row + d.row)) explode_tnt(col + d.col, row + d.row);
  });
  const MapPoint centre = cell_centre(col, row);
  parts_.create_particles("tnt_explode", static_cast<float>(centre.x), static_cast<float>(centre.y - 2));
  blast(col, row);
  w_.core.rec_expl(col, row);
  stop_flashing({col, row});
}

void tnt_block::blast(int col, int row) {
  for (const Cell d : kArea) {
    const int c = col + d.col, r = row + d.row;
    if (!in_map(c, r)) continue;
    // The layers that held a tile before any removal here, last layer first; each is read again
    // when its turn comes, since removing one block can change another.
    const std::vector<LayerEntry> held = tiles_.getTilesAt(c, r);
    for (const LayerEntry& e : held) {
      auto now = tiles_.getTileAt(c, r, e.layer);
      if (!now || now->tile <= 0 || now->tile == kTnt || now->tile == kBedrock) continue;
      auto name = cat_.name_of(now->tile);
      if (!name) continue;
      removal_.destroy_final(TileWriteSpec{.layer = e.layer, .tile = 0, .locX = c, .locY = r}, *name, false,
                             true);
    }
  }
}

void tnt_block::clean_tnt() {
  for (auto& [id, t] : timers_) w_.timers.cancel(t);
  timers_.clear();
  for (auto& [id, f] : flashes_) w_.timers.cancel(f.timer);
  flashes_.clear();
}

void tnt_block::after(double ms, std::function<void()> fn) {
  const std::uint64_t id = next_++;
  timers_[id] = w_.timers.start(
      ms,
      [this, id, fn = std::move(fn)](const eng::TimerEvent&) {
        timers_.erase(id);
        fn();
      },
      1);
}

bool tnt_block::in_map(int col, int row) const {
  if (!tiles_.map || row < 1 || (tiles_.map->height > 0 && row > tiles_.map->height)) return false;
  return tiles_.getTileAt(col, row, 2).has_value();
}

bool tnt_block::holds_tnt(int col, int row) const {
  auto t = tiles_.getTileAt(col, row, 2);
  return t && t->tile == kTnt;
}

}  // namespace zandri
