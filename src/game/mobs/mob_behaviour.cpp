// Each second: night spawning, the put-away mobs' counters, one mob's idle action, growing up, wool,
// breeding, daylight burning and far culling; then the mobs' reactions to the player and each other;
// and the small actions a tap or a landing item asks of a mob.
#include <cmath>

#include "game/animated/particles.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/player/player.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

void MobCore::random_action() {
  const std::string time = w_.core.get_time();
  if (w_.core.mode() != "sandbox") night_spawn(time);
  store_.count_data();
  // Night spawning and the stored counters run even with no live mob, but the pick below needs at
  // least one entry.
  if (list_.empty()) return;
  const int r = roll(1, 10000);
  Mob& m = *list_[static_cast<size_t>(roll(0, static_cast<int>(list_.size()) - 1))];
  if (m.mounted && m.saddle.value_or(false)) return;
  // Of 10000 rolls, 2 to 4999 walk (about half), 5001 to 6999 stand (about a fifth) and 9001 to
  // 9499 graze (about a twentieth); on the rest the mob carries on as it was.
  if (r > 1 && r < 5000) {
    mob_walk(m, false);
  } else if (r > 5000 && r < 7000) {
    mob_stand(m, false);
  } else if (r > 9000 && r < 9500) {
    mob_eat(m);
  }
  if (chickens_) lay_egg();
  grow_step();
  light_mob(time);
  cull_final();
}

void MobCore::grow_step() {
  for (size_t i = 0; i < list_.size(); ++i) {
    Mob& m = *list_[i];
    if (m.age == "dead") continue;
    if (m.age == "baby" && m.gcnt) {
      if (++*m.gcnt >= kGrowth) {
        // A baby does not change in place: an adult with its looks is spawned where it stood. The
        // spec is filled before kill_mob, because m must not be read once the dead are removed.
        MobSpec s;
        s.name = m.name;
        s.baby = "adult";
        s.px = m.x;
        s.py = m.y;
        s.color = m.color;
        s.fur = m.fur;
        // A kitten of tame cats and a young villager keep their look and their tameness.
        s.skin = m.skin;
        s.tame = m.tame;
        m.age = "dead";
        kill_mob();
        spawn_mob(s, false);
        // The list has changed and m may be gone, so the pass ends here.
        return;
      }
    }
    if (m.name == "sheep" && m.fur == "sheared") {
      // Counts the seconds since shearing; a missing counter starts from 0.
      m.fur_counter = m.fur_counter.value_or(0) + 1;
      if (*m.fur_counter >= kGrowth) {
        grow_wool(m);
        m.fur_counter = 0;
      }
    }
    if (m.mood == "breed" && m.breed_counter) {
      make_babies();
      if (i >= list_.size() || list_[i].get() != &m) return;  // the list changed under the pairing
      effect("horse_mount", m.x, m.y);
      if (++*m.breed_counter >= kBreedSeconds) {
        m.mood = "nuetral";
        m.breed_counter = 0;
        m.indx = 0;
      }
    }
  }
}

void MobCore::light_mob(const std::string& time) {
  const std::string weather = w_.core.get_weather();
  const bool wet = weather == "rain" || weather == "storm";
  // Going from the end, with the index checked again, allows for fire or an explosion taking mobs
  // out of the list during the pass.
  for (size_t i = list_.size(); i-- > 0;) {
    if (i >= list_.size()) continue;
    Mob& m = *list_[i];
    if (m.age == "dead") continue;
    const MobRecord* rec = record(m.name);
    if ((time == "day" || time == "dawn") && rec && rec->volatile_ && !wet) {
      bool shaded = false;
      if (auto c = w_.tiles.levelToLoc(m.x, m.y)) {
        // Looks at the five tiles above the mob in layer 2: from row 10, rows 9 up to 5. The first
        // solid one is enough for shade.
        for (int up = 1; up <= 5 && !shaded; ++up) {
          auto t = w_.tiles.getTileAt(c->col, c->row - up, 2);
          shaded = t && t->tile > 0;
        }
      }
      m.under_shade = shaded;
      if (shaded) m.on_fire = false;
      // In still water the mob's step ends here: it is not set alight, and a fire it already has
      // does not hurt it this second.
      if (fluid_at(m.x, m.y + 16) == "water_still") continue;
      if (!m.on_fire && !shaded) m.on_fire = true;
    }
    if (m.turn_coolDown > 0) --m.turn_coolDown;
    if (m.on_fire && wet) m.on_fire = false;
    if (m.on_fire && m.name == "creeper") {
      explode(m.id, std::nullopt);  // a burning creeper bursts, and that ends this second's step
      return;
    }
    if (m.on_fire) hit_mob(m.id, "fire");
  }
}

void MobCore::cull_final() {
  MapPoint ref;
  if (auto p = player_at()) {
    ref = *p;
  } else if (auto at = w_.tiles.screenToPos(2 * 480, 2 * 320, 2)) {
    // Without a player, distance is measured from the level point under screen position 960, 640.
    ref = *at;
  }
  for (size_t i = list_.size(); i-- > 0;) {
    Mob& m = *list_[i];
    if (!m.off_screen || m.age == "dead" || dist(m.x, m.y, ref.x, ref.y) <= kFarCull) continue;
    // Hostile mobs are dropped for good, and one removal ends the pass, so the others wait for a
    // later call.
    if (m.side == "bad") {
      m.age = "dead";
      kill_mob();
      return;
    }
    // The row is taken while the mob still has its real age, since the next line overwrites it
    // with "dead".
    store_.add_mob(row_of(m, true));
    m.age = "dead";
    kill_mob();
  }
}

void MobCore::listen_player(bool with_player) {
  if (!with_player) return;
  const auto me = player_at();
  const std::string held = w_.state.equipped;
  const bool survival = w_.core.mode() == "survival";
  for (size_t i = 0; i < list_.size(); ++i) {
    Mob& m = *list_[i];
    if (m.age == "dead") continue;
    if (m.name == "zombie" && m.held.value_or("none") == "none") pick_up(m);
    // A mob follows a player who holds its food, unless it is mounted or sitting. With the mob at
    // x 300 and the player at 200 the direction is left.
    if (me && !m.food.empty() && held == m.food && !m.mounted && m.animation != "sit") {
      m.dir = m.x > me->x ? "left" : "right";
      mob_walk(m, true);
    }
    if (m.side == "bad") {
      // In survival the player comes first, and other mobs are attacked only when hunt_player
      // returns false. In other modes hunt_player is not called at all.
      if (!(survival && hunt_player(m))) attack_mobs(m);
    } else if (m.side == "good") {
      defend_self(m);
    }
  }
  kill_mob();
}

// ---------------------------------------------------------------------------------------------
// Small actions

bool MobCore::shear_sheep(double x, double y) {
  Mob* m = mob_at(x, y, 32);
  if (!m || m->name != "sheep") return false;
  shear(*m);
  return true;  // the tap ends on any sheep, shorn or not
}

void MobCore::set_breed(int id) {
  Mob* m = find(id);
  // A mob already in the mood is left as it is, so a second feeding cannot replace its pair key.
  if (!m || m->mood == "breed") return;
  m->mood = "breed";
  find_mate(*m);
}

void MobCore::create_cat(int id) {
  Mob* m = find(id);
  if (!m) return;
  // The ocelot is replaced, not altered: its place is copied before kill_mob, after which m must
  // not be used.
  MobSpec s;
  s.name = "ocelot";
  s.px = m->x;
  s.py = m->y;
  s.baby = "adult";
  s.tame = "tame";
  s.skin = "rnd";
  m->age = "dead";
  kill_mob();
  spawn_mob(s, false);
}

}  // namespace zandri
