/*
 * Keeps a flat list of fires and advances it through stoke_fire: spreading first, then ageing and
 * removal. Entries with `burning` set carry the cell, layer and tile they feed on; the others only
 * age. Cell lookups turn a column and row into a map position and compare it with the stored one,
 * so get_fire and destroy_fire find a fire only if it was created at exactly the position
 * locToLevelPos gives. The flames on a burning player are separate emitters and do not enter the
 * list.
 */
#include "game/processes/fire.h"

#include <cmath>

#include "engine/engine.h"
#include "game/core_modules.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/player/player.h"
#include "game/routines/block_rules.h"
#include "game/world.h"
#include "game/world_settings.h"
#include "libs/kelvane_particle.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/rotate_data.h"
#include "save/tile_key.h"

namespace zandri {

Fire::Fire(World& world) : w_(world), presets_(world.files, world.console) {}

// Maps with five layers or fewer carry the flames on layer 3, larger ones on layer 5.
int Fire::sprite_layer() const {
  return w_.tiles.get_layers() <= 5 ? 3 : 5;
}

void Fire::create_fire(double x, double y, std::optional<int> col, std::optional<int> row,
                       std::optional<int> tile, bool burning, std::optional<int> layer) {
  Entry e;
  e.x = x;
  e.y = y;
  e.col = col;
  e.row = row;
  e.tileRef = tile;
  e.lyr = layer;
  e.burning = burning;
  // The entry is kept even when no sprite can be built: the fire then spreads and ages unseen with
  // an empty `obj`.
  if (eng::Group* g = w_.tiles.layer_group(sprite_layer())) {
    if (auto s = w_.content.sprites.build_sprite(*g, w_.settings.texture_pack(), "fire_layer_0")) {
      s->x = static_cast<float>(x);
      s->y = static_cast<float>(y);
      s->play();
      e.obj = s;
    }
  }
  fires_.push_back(std::move(e));
  w_.sound.playFire();
}

void Fire::stoke_fire(const std::string& weather) {
  spread();
  burn(weather);
}

void Fire::spread() {
  const auto& dt = w_.content.dt.data;
  const int layers = w_.tiles.get_layers();
  // Fires lit in this step are not visited.
  for (size_t i = fires_.size(); i-- > 0;) {
    auto home = w_.tiles.levelToLoc(fires_[i].x, fires_[i].y);
    if (!home) continue;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        const int c = home->col + dc, r = home->row + dr;
        auto centre = w_.tiles.locToLevelPos(c, r);
        if (!centre) continue;
        // Layers are tried from the top down. Once one catches, get_fire is true for the cell, so
        // the layers below are skipped and a cell catches at most once.
        for (int layer = layers; layer >= 1; --layer) {
          auto t = w_.tiles.getTileAt(c, r, layer);
          if (!t || t->tile == 0) continue;
          const ItemRecord* rec = dt.find(dt.name_or_none(t->tile));
          if (!rec || !rec->flammable || get_fire(c, r)) continue;
          // One chance in four per flammable layer and step; a block beside two fires can be
          // rolled for twice.
          if (w_.random.range(1, 4) != 2) continue;
          create_fire(centre->x, centre->y, c, r, t->tile, true, layer);
        }
      }
    }
  }
}

// Runs after spread(), so a fire lit in this step already counts 1 here. Walking backwards keeps
// the indexes still to be visited right after an erase.
void Fire::burn(const std::string& weather) {
  const bool wet = weather == "rain" || weather == "storm";
  for (size_t i = fires_.size(); i-- > 0;) {
    Entry& f = fires_[i];
    ++f.count;
    if (wet || (!f.burning && f.count >= 5)) {
      remove_at(i);
      continue;
    }
    if (!f.burning || !f.lyr || !f.col || !f.row || f.count <= 15) continue;
    const int c = *f.col, r = *f.row, layer = *f.lyr;
    // The burn takes only the block that caught; anything put there since stays.
    auto t = w_.tiles.getTileAt(c, r, layer);
    if (t && f.tileRef && t->tile == *f.tileRef) {
      const std::string name = w_.content.dt.data.name_or_none(*f.tileRef);
      w_.tiles.update_t({.layer = layer, .tile = 0, .locX = c, .locY = r});
      // The saved background and rotation values go with the tile; left behind, they would
      // describe a block that is gone.
      w_.core.bg_data().remove_value(tile_key(c, r, layer));
      w_.core.rt_data().remove_value(tile_key(c, r, layer, "rt"));
      w_.core.rt_data().remove_value(tile_key(c, r, layer, "bl"));
      w_.core.remove_tick(c, r, 2);
      // `f` refers into the vector, so its position is used before remove_at erases the entry.
      if (w_.rules) w_.rules->block_particles(name, f.x, f.y);
    }
    remove_at(i);
  }
  // Tested on each call, so a list emptied by destroy_fire or clean_fire between two steps is
  // silenced here too.
  if (fires_.empty()) w_.sound.stopFireChannels();
}

void Fire::remove_at(size_t i) {
  if (fires_[i].obj) fires_[i].obj->removeSelf();
  fires_.erase(fires_.begin() + static_cast<long>(i));
}

bool Fire::get_fire(int col, int row) const {
  auto p = w_.tiles.locToLevelPos(col, row);
  if (!p) return false;
  for (const Entry& f : fires_)
    if (f.x == p->x && f.y == p->y) return true;
  return false;
}

void Fire::destroy_fire(int col, int row) {
  auto p = w_.tiles.locToLevelPos(col, row);
  if (!p) return;
  for (size_t i = fires_.size(); i-- > 0;)
    if (fires_[i].x == p->x && fires_[i].y == p->y) remove_at(i);
}

// Looser than get_fire: a fire less than 15 map pixels from the cell's position on both axes
// counts, so one lit slightly off that position is found.
bool Fire::get_fireArea(int col, int row) const {
  auto p = w_.tiles.locToLevelPos(col, row);
  if (!p) return false;
  for (const Entry& f : fires_)
    if (std::abs(f.x - p->x) < 15 && std::abs(f.y - p->y) < 15) return true;
  return false;
}

void Fire::burn_player(double x, double y) {
  if (w_.random.range(1, 10) != 10) return;
  const PlayerEntry* p = w_.player ? w_.player->core.get_player() : nullptr;
  if (!p || !p->right) return;
  // The right view's size as shown, in map pixels.
  const eng::Bounds b = p->right->contentBounds();
  const int layer = sprite_layer();
  const auto tl = w_.tiles.screenToPos(b.xMin, b.yMin, layer);
  const auto br = w_.tiles.screenToPos(b.xMax, b.yMax, layer);
  if (!tl || !br) return;
  // A body shown 20 by 60 map pixels gives 6 and 18: particles start from -6 to 6 and -18 to 18
  // around a point 24 above the given place.
  flames(x, y - 24, 0.3 * std::abs(br->x - tl->x), 0.3 * std::abs(br->y - tl->y));
}

void Fire::flames(double x, double y, double w, double h) {
  for (const char* name : {"smoke", "fire", "fire2"}) {
    const eng::Json* j = presets_.preset(name);
    if (!j) continue;
    // The area belongs to this emitter alone: the next burning body sets its own.
    auto spec = std::make_shared<emitter_spec>(emitter_spec_from_json(*j));
    spec->areaX = particle_range{-w, w};
    spec->areaY = particle_range{-h, h};
    auto g = w_.particles.create_particle(spec);
    if (!g) continue;
    w_.tiles.addSprite(g, sprite_layer());
    g->x = static_cast<float>(x);
    g->y = static_cast<float>(y);
  }
}

void Fire::clean_fire() {
  for (Entry& f : fires_)
    if (f.obj) f.obj->removeSelf();
  fires_.clear();
}

}  // namespace zandri
