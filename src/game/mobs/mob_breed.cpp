// Breeding: a fed mob pairs with another breeding mob of its kind, the two walk toward each other and
// a baby is born when they meet. The snow golem: a carved pumpkin over two snow blocks comes alive.
#include <cmath>

#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/tile_key.h"

namespace zandri {

namespace {

// Applied to each axis on its own, so mobs 63 pixels apart both across and down still meet.
constexpr double kMeet = 64;

}  // namespace

// A mate must already be breeding, so the first mob fed finds nobody and the second one pairs with
// it.
void MobCore::find_mate(Mob& fed) {
  for (auto& e : list_) {
    Mob& o = *e;
    if (&o == &fed || o.age == "dead" || o.name != fed.name || o.mood != "breed") continue;
    if (!o.indx || *o.indx != 0 || o.x == fed.x) continue;
    // The product is at least 1, so a pair's key can never be mistaken for 0, which means
    // unpaired.
    const long key = static_cast<long>(roll(1, 1000)) * roll(1, 10000);
    fed.indx = key;
    o.indx = key;
  }
}

void MobCore::make_babies() {
  for (size_t i = 0; i < list_.size(); ++i) {
    Mob& a = *list_[i];
    if (a.age == "dead" || a.mood != "breed" || (a.indx && *a.indx == 0)) continue;
    for (size_t j = 0; j < list_.size(); ++j) {
      Mob& b = *list_[j];
      if (&b == &a || b.age == "dead" || b.mood != "breed" || b.indx != a.indx) continue;
      // The loops see each pair in both orders; this test turns the two toward each other in just
      // one of them. The direction is set first because a forced walk reads it.
      if (b.x > a.x) {
        b.dir = "left";
        mob_walk(b, true);
        a.dir = "right";
        mob_walk(a, true);
      }
      if (std::fabs(b.x - a.x) < kMeet && std::fabs(b.y - a.y) < kMeet) {
        // Clearing mood and key before the spawn keeps the same pair from having a second baby
        // when the loops reach it the other way round.
        a.mood = b.mood = "nuetral";
        a.indx = b.indx = 0;
        MobSpec s;
        s.name = b.name;
        s.px = b.x;
        s.py = b.y;
        s.baby = "baby";
        const bool first = roll(0, 1) == 0;
        if (b.name == "sheep") s.color = first ? a.color : b.color;
        if (b.name == "ocelot") s.skin = first ? a.skin : b.skin;
        spawn_mob(s, false);
        break;
      }
    }
  }
}

void MobCore::check_golem(int col, int row) {
  check_snowGolem(col, row);
}

void MobCore::check_snowGolem(int col, int row) {
  auto is = [this, col](int r, int id) {
    TileObj* o = w_.tiles.getTileObj(col, r, 2);
    return o && o->index == id;
  };
  // For row 10, tops 7 to 11 are tried; the figures that contain row 10 have tops 8, 9 and 10.
  for (int top = row - 3; top <= row + 1; ++top) {
    if (!(is(top, kPumpkin) && is(top + 1, kSnow) && is(top + 2, kSnow))) continue;
    for (int r = top; r <= top + 2; ++r) {
      w_.tiles.update_t({.layer = 2, .tile = 0, .locX = col, .locY = r});
      const std::string key = tile_key(col, r, 2);
      if (w_.stores.bg_data.check_bg(key)) w_.stores.bg_data.remove_value(key);
    }
    // The golem appears at the lowest of the three cleared tiles.
    auto at = w_.tiles.locToLevelPos(col, top + 2);
    if (!at) return;
    MobSpec s;
    s.name = "snow_golem";
    s.px = at->x;
    s.py = at->y;
    spawn_mob(s, false);
    return;
  }
}

}  // namespace zandri
