// Fights: monsters hunt the player in survival and otherwise attack their foes, the good mobs defend
// themselves; melee kinds run at their target and hit it, shooters face it and shoot every fifth
// second. The arrows and snowballs they shoot fly under their own drop until they hit.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/player/player.h"
#include "game/routines/block_rules.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

namespace {

// Fights measure with these pixel ranges. A foe counts below 175; a hunted player is struck below
// 40 and chased beyond that, while a foe mob is struck below 50. The fight methods compare them
// with dist(), which rounds to two decimals. Kinds with proj never use the strike ranges: they go
// through shoot(), and what they fire is moved and tested for hits each frame by
// move_projectiles().
constexpr double kEngage = 175;
constexpr double kHitPlayer = 40;
constexpr double kHitMob = 50;
constexpr double kPi = std::numbers::pi;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Fights

namespace {

// The raised speed is set only on the change into hostility, so a mob that hit_mob has already
// made hostile keeps the speed of 1 it was given there. The counter restarts on every call, so
// run_mobs calms the mob only after a full count of frames without a foe in range.
void become_hostile(Mob& m) {
  if (m.mood != "hostile") {
    m.mood = "hostile";
    m.speed = 1.2;
  }
  m.mcounter = 0;
}

}  // namespace

// Returns true only when a melee kind is engaged with the player. A shooter gets false even after
// a shot, the same answer as when there is no player or the player is out of range.
bool MobCore::hunt_player(Mob& m) {
  PlayerEntry* p = w_.player ? w_.player->core.get_player() : nullptr;
  const auto at = player_at();
  if (!p || !at) return false;
  const MobRecord* rec = record(m.name);
  const double d = dist(m.x, m.y, at->x, at->y);
  if (d >= kEngage) return false;
  if (rec && rec->proj) {
    shoot(m, at->x, at->y, "arrow");
    return false;
  }
  become_hostile(m);
  if (d < kHitPlayer) {
    // A creeper lights its fuse with the distance it burns at; other kinds strike.
    if (m.name == "creeper") {
      // Lighting only when no fuse burns keeps repeated calls from restarting it.
      if (!m.explode) fuse_creeper(m, d);
    } else {
      mob_attack(m);
      // The damage is the attack of the mob's record, or 0 where it has none; the mob's name goes
      // along as the cause.
      w_.player->core.hit_player(p, rec && rec->attack ? *rec->attack : 0, m.name);
    }
  } else if (d > kHitPlayer) {
    m.dir = m.x > at->x ? "left" : "right";
    mob_run(m, true);
    // A creeper whose target has moved beyond 40 puts its fuse out and keeps running.
    if (m.explode) cancel_exp(m);
  }
  return true;
}

// Goes through every live mob whose name is in the record's foe list, so one call can strike or
// shoot at several foes, and the last one handled leaves its direction on the mob. No mob is
// erased on a strike: hit_mob lowers the life and leaves the death to its 150 ms timer, so the
// references into the list hold.
void MobCore::attack_mobs(Mob& m) {
  const MobRecord* rec = record(m.name);
  if (!rec || !rec->foe) return;
  for (size_t i = list_.size(); i-- > 0;) {
    Mob& foe = *list_[i];
    if (&foe == &m || foe.age == "dead") continue;
    for (const std::string& name : *rec->foe) {
      if (foe.name != name) continue;
      const double d = dist(m.x, m.y, foe.x, foe.y);
      if (d >= kEngage) continue;
      if (rec->proj) {
        shoot(m, foe.x, foe.y, "arrow");
        continue;
      }
      become_hostile(m);
      // A creeper with a burning fuse stands still. Any other mob turns and runs even when the foe
      // is already close enough to hit; at equal x it keeps its direction.
      if (!m.explode) {
        if (m.x > foe.x) {
          m.dir = "left";
        } else if (m.x < foe.x) {
          m.dir = "right";
        }
        mob_run(m, true);
      }
      if (d < kHitMob) {
        if (m.name == "creeper") {
          // No distance is passed here, unlike in the hunt for the player, where the fuse gets the
          // one it was lit at.
          if (!m.explode) fuse_creeper(m, std::nullopt);
        } else {
          // A spider leaps as it bites: y grows downwards, so taking away 32 scaled pixels lifts
          // it, and the gravity in run_mobs brings it down again.
          if (m.name == "spider") m.y -= 32 * w_.core.scale();
          mob_attack(m);
          hit_mob(foe.id, m.name);
        }
      } else if (d > kHitMob && m.explode) {
        cancel_exp(m);
      }
    }
  }
}

// Works like attack_mobs but throws snowballs and has no creeper or spider case. Here too each
// matching foe in range is handled in the same call.
void MobCore::defend_self(Mob& m) {
  const MobRecord* rec = record(m.name);
  if (!rec || !rec->foe) return;
  for (size_t i = 0; i < list_.size(); ++i) {
    Mob& foe = *list_[i];
    if (&foe == &m || foe.age == "dead") continue;
    for (const std::string& name : *rec->foe) {
      if (foe.name != name) continue;
      const double d = dist(m.x, m.y, foe.x, foe.y);
      if (d >= kEngage) continue;
      if (rec->proj) {
        shoot(m, foe.x, foe.y, "snowball");
        continue;
      }
      become_hostile(m);
      m.dir = m.x > foe.x ? "left" : "right";
      mob_run(m, true);
      if (d < kHitMob) {
        mob_attack(m);
        hit_mob(foe.id, m.name);
      }
    }
  }
}

// The shooting routine: hostile, facing the target, and a shot at every fifth count.
void MobCore::shoot(Mob& m, double tx, double ty, const std::string& kind) {
  m.mood = "hostile";
  m.mcounter = 0;
  // The facing is set before the shot because spawn_projectile picks the side of the shooter by
  // it. At equal x the old facing stays.
  if (m.sp) {
    if (m.x > tx) m.sp->skeleton.flipX = true;
    if (m.x < tx) m.sp->skeleton.flipX = false;
  }
  // The count goes 1, 2, 3, 4, and the fifth call fires and sets it back to 0. It is not reset
  // when the target gets away, so a later target can be shot at sooner.
  m.pcnt = m.pcnt.value_or(0) + 1;
  if (*m.pcnt >= 5) {
    m.pcnt = 0;
    spawn_projectile(tx, ty, m, kind);
    mob_attack(m);
  }
}

// ---------------------------------------------------------------------------------------------
// Projectiles

void MobCore::spawn_projectile(double tx, double ty, Mob& shooter, const std::string& kind) {
  MobProjectile p;
  p.name = kind;
  // A start 40 pixels to the side is outside the reach of 32 that proj_detect uses, so a fresh
  // projectile does not hit its own shooter at once.
  p.x = shooter.x + (shooter.flipped() ? -40 : 40);
  p.y = shooter.y - 10;
  // Without the layer or the frame there is no image, but the projectile still flies and hits;
  // every later use of the image tests for it.
  if (eng::Group* layer = w_.tiles.layer_group(3)) {
    p.image = w_.content.sprites.get_frame(*layer, kind).object;
    if (p.image) {
      p.image->rotation = 45;
      p.image->xScale = p.image->yScale = 0.5f;
      p.image->x = static_cast<float>(p.x);
      p.image->y = static_cast<float>(p.y);
      p.image->toFront();
    }
  }
  if (kind == "arrow" && p.image) {
    // The angle is taken from the projectile's start, not from the shooter, and added to the 45
    // degrees set above. A target straight above gives -90, which becomes 270, and the arrow ends
    // at 315. A snowball keeps its 45.
    double deg = std::atan2(ty - p.y, tx - p.x) * 180 / kPi;
    if (deg < 0) deg += 360;
    p.image->rotation += static_cast<float>(deg);
  }
  const ItemRecord* rec = w_.content.dt.data.find(kind);
  p.drop = rec && rec->bdrop ? *rec->bdrop : 0;
  const double speed = rec && rec->vel ? *rec->vel : 10;
  const double dx = std::max(tx - p.x, -360.0), dy = ty - p.y;
  const double len = std::hypot(dx, dy);
  // Scales the direction to the speed: with dx 30, dy 40 and speed 10 the length is 50, so vx is 6
  // and vy is 8. The test avoids dividing by zero when the target is at the start point.
  if (len > 0) {
    p.vx = dx * speed / len;
    p.vy = dy * speed / len;
  }
  projectiles_.push_back(std::move(p));
}

// Moves every projectile before any is tested, since proj_detect erases from the same list.
void MobCore::move_projectiles(double dt) {
  for (size_t i = projectiles_.size(); i-- > 0;) {
    MobProjectile& p = projectiles_[i];
    p.vy += p.drop + dt;
    p.x += p.vx + dt;
    p.y += p.vy + dt;
    if (p.image) {
      p.image->x = static_cast<float>(p.x);
      p.image->y = static_cast<float>(p.y);
    }
  }
  proj_detect();
}

// Dropping the entry alone would leave the image on its layer, so it is taken off first. The erase
// shifts later entries down and breaks references to them, which is why callers walk backwards and
// copy what they still need.
void MobCore::remove_projectile(size_t i) {
  if (projectiles_[i].image) projectiles_[i].image->removeSelf();
  projectiles_.erase(projectiles_.begin() + static_cast<std::ptrdiff_t>(i));
}

void MobCore::proj_detect() {
  if (projectiles_.empty()) return;
  const TileMap* map = w_.tiles.map.get();
  for (size_t i = projectiles_.size(); i-- > 0;) {
    MobProjectile& p = projectiles_[i];
    // One that has left a map with edges will never come down on anything: it goes.
    if (map && !map->endless()) {
      const auto c = w_.tiles.levelToLoc(p.x, p.y);
      // A row above the top is not tested, because the drop can still bring the projectile back
      // down into the map.
      if (!c || c->col < 1 || c->col > map->width || c->row > map->height) {
        remove_projectile(i);
        continue;
      }
    }
    const TileRead t = tile_at(p.x, p.y, 2);
    bool blocked = !passable(t.tile);
    if (!blocked) {
      const auto name = tile_name(t.tile);
      if (name && (*name == "door_wood_lower" || *name == "door_wood_upper" || *name == "door_iron_lower" ||
                   *name == "door_iron_upper")) {
        // A door tile that lets things through by its number is asked again through its tile
        // object, whose mask tells whether this door blocks.
        TileObj* o = t.col > 0 ? w_.tiles.getTileObj(t.col, t.row, 2) : nullptr;
        blocked = o && o->isMask;
      }
    }
    if (blocked) {
      if (w_.rules) w_.rules->block_particles(p.name, p.x, p.y);
      // Flags the projectile and sweeps the list, after which p is no longer valid. The return
      // leaves the projectiles not yet tested for the next frame.
      p.alive = false;
      for (size_t j = projectiles_.size(); j-- > 0;)
        if (!projectiles_[j].alive) remove_projectile(j);
      return;
    }
    if (Mob* m = mob_at(p.x, p.y, 32)) {
      // Name and point are copied because removal ends p. The name also serves hit_mob as the
      // weapon whose damage is looked up.
      const std::string name = p.name;
      const double x = p.x, y = p.y;
      remove_projectile(i);
      hit_mob(m->id, name);
      if (w_.rules) w_.rules->block_particles(name, x, y);
      return;
    }
    if (w_.player) {
      // Reached only when neither a tile nor a mob stopped the projectile. Unlike those cases this
      // one goes on with the loop, so several can hit the player in one pass.
      if (PlayerEntry* pl = w_.player->core.get_playerArea(p.x, p.y)) {
        const ItemRecord* rec = w_.content.dt.data.find(p.name);
        const std::string name = p.name;
        if (w_.rules) w_.rules->block_particles(name, p.x, p.y);
        remove_projectile(i);
        w_.player->core.hit_player(pl, rec && rec->damage ? *rec->damage : 0, name);
      }
    }
  }
}

}  // namespace zandri
