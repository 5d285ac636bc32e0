// Probes and walking: the tiles around a mob, its ground contact, the clamp of its velocity against
// walls and ceilings, and its walk: turning at closed doors, fence ends and tall walls, stepping up
// single blocks, spiders climbing, cactus hurting and lava lighting it.
#include <cmath>

#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/processes/world_processes.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

namespace {

// Both halves of a door count, since the two side probes may meet different halves. A tile without
// a name is no door.
bool is_door_name(const std::optional<std::string>& name) {
  return name && (*name == "door_wood_lower" || *name == "door_wood_upper" || *name == "door_iron_lower" ||
                  *name == "door_iron_upper");
}

// The cactus block's tiles are named after its side image.
bool is_cactus(const std::optional<std::string>& name) {
  return name && (*name == "cactus_side" || *name == "cactus");
}

// Rises are in points and spread over kRiseMs: a step goes up 36 / 100 = 0.36 a millisecond, a
// spider's climb 12 / 100 = 0.12.
constexpr double kStepRise = 36;
constexpr double kClimbRise = 12;
constexpr double kRiseMs = 100;

}  // namespace

// Tile 0 is an empty cell; any other tile blocks unless its id is in the pass set.
bool MobCore::passable(int id) const {
  return id == 0 || w_.content.dt.pass.count(id) > 0;
}

std::optional<std::string> MobCore::tile_name(int id) const {
  return w_.content.dt.data.name(id);
}

TileRead MobCore::tile_at(double x, double y, int layer) const {
  if (auto t = w_.tiles.getTileAtLevel(x, y, layer)) return *t;
  TileRead outside;
  outside.tile = 1;  // outside the map counts as solid and has no cell
  outside.col = outside.row = -1;
  return outside;
}

// Gives nothing off the map, before the world processes exist or where no fluid lies, so comparing
// the result with a fluid name is then simply false.
std::optional<std::string> MobCore::fluid_at(double x, double y) const {
  auto c = w_.tiles.levelToLoc(x, y);
  if (!c || !w_.processes) return std::nullopt;
  auto f = w_.processes->fluids.get_fluidData(c->col, c->row);
  if (!f) return std::nullopt;
  return f->name;
}

// Reads twelve tiles around the mob's box and settles its ground contact from them. The readers
// count from 1, so p[1] is at[0], the tile under the feet. p[3] and p[5] lie to the right, p[4]
// and p[6] to the left, and p[11] and p[12] are read on layer 4 for fences.
MobProbes MobCore::check_collisions(Mob& m) {
  MobProbes p;
  const double l = m.left(), r = m.right(), t = m.top(), b = m.bottom();
  const double wd = r - l;
  p.at[0] = tile_at(m.x, b + 1, 2);
  p.at[1] = tile_at(m.x, t, 2);
  p.at[2] = tile_at(r, m.y, 2);
  p.at[3] = tile_at(l, m.y, 2);
  p.at[4] = tile_at(r + 2, b - 16, 2);
  p.at[5] = tile_at(l - 2, b - 16, 2);
  p.at[6] = tile_at(r, b, 2);
  p.at[7] = tile_at(l, b, 2);
  p.at[8] = tile_at(r, t, 2);
  p.at[9] = tile_at(l, t, 2);
  // Each fence probe lies four fifths of the way towards the side walked to: in a box from 100 to
  // 140, 108 for left and 132 for right.
  p.at[10] = tile_at(r - 0.8 * wd, m.y + 12, 4);
  p.at[11] = tile_at(l + 0.8 * wd, m.y + 12, 4);

  // Either bottom corner is enough to stand on, so a mob at a ledge does not drop while one corner
  // still rests on a block.
  if (!passable(p[1].tile) || !passable(p[7].tile) || !passable(p[8].tile)) {
    const auto fluid = fluid_at(m.x, b - 5);
    if (fluid == "lava_still" && !m.on_fire) m.on_fire = true;
    if (fluid == "water_still") m.on_fire = false;
    if (is_cactus(tile_name(p[1].tile))) hit_mob(m.id, "cactus");
    // Only the landing itself clears vy; a mob already on the ground keeps what it has.
    if (!m.onGround) {
      m.onGround = true;
      m.vy = 0;
      if (m.mounted && m.dir == "none" && m.anim) m.anim->setAnimation(0, "stand", false);
    }
  } else if (m.onGround) {
    m.onGround = false;
  }
  if (m.onGround && p[1].col > 0) {
    if (TileObj* o = w_.tiles.getTileObj(p[1].col, p[1].row, 2)) {
      const double tile_top = o->levelPosY - kCellSize / 2.0;
      // Sets the feet on the tile's top edge: with the top at 320 and the feet at 323, d is 3 and
      // the mob rises by 3. A gap of up to 1 either way is left alone.
      const double d = m.bottom() - tile_top;
      if (d > 1 || d < -1) m.y -= d;
    }
  }
  return p;
}

// Stops only the part of the velocity that points into a solid tile, so a mob against a wall can
// still fall or move away.
void MobCore::velocity_check(Mob& m, const MobProbes& p) {
  const double vx = m.vx, vy = m.vy;
  if (vy < 0 && !passable(p[2].tile)) m.vy = 0;
  if (vx < 0 && !passable(p[4].tile)) m.vx = 0;
  if (vx < 0 && vy <= 0 && !passable(p[6].tile)) m.vx = 0;
  if (vx > 0 && !passable(p[3].tile)) m.vx = 0;
  if (vx > 0 && !passable(p[5].tile)) m.vx = 0;
}

// Handles one walking step, testing door, fence and wall in that order. Most obstacles return
// early, which leaves the position unchanged for this call.
void MobCore::move_mobs(Mob& m, double dt, const MobProbes& p) {
  if (!m.sp) return;
  const bool ridden_saddled = m.mounted && m.saddle.value_or(false);
  auto turn = [&m] {
    if (m.dir == "right") {
      m.sp->skeleton.flipX = true;
      m.dir = "left";
    } else {
      m.sp->skeleton.flipX = false;
      m.dir = "right";
    }
  };
  if (m.dir == "right" || m.dir == "left") {
    const bool right = m.dir == "right";
    const TileRead& mid = right ? p[3] : p[4];
    const TileRead& step = right ? p[5] : p[6];
    const TileRead& fence = right ? p[12] : p[11];
    // A closed door turns the mob.
    if (is_door_name(tile_name(mid.tile)) || is_door_name(tile_name(step.tile))) {
      TileObj* a = mid.col > 0 ? w_.tiles.getTileObj(mid.col, mid.row, 2) : nullptr;
      TileObj* b = step.col > 0 ? w_.tiles.getTileObj(step.col, step.row, 2) : nullptr;
      // Only a door whose tile object is a mask turns the mob here; otherwise the fence and wall
      // tests below still apply.
      if ((a && a->isMask) || (b && b->isMask)) {
        turn();
        return;
      }
    }
    // A fence end turns it, or stops it while it may not turn again.
    if (fence.col > 0) {
      TileObj* f = w_.tiles.get_tileImg(fence.col, fence.row, 4);
      if (f && (f->name == "left" || f->name == "right")) {
        // Each turn sets a wait of 1 to 10. Meeting another end before it has run down halts the
        // mob instead of letting it flip back and forth.
        if (m.turn_coolDown <= 0) {
          turn();
          m.turn_coolDown = roll(1, 10);
        } else {
          m.dir = "none";
          mob_stand(m, true);
        }
        return;
      }
    }
    // A wall.
    if (!passable(mid.tile) || !passable(step.tile)) {
      if (is_cactus(tile_name(mid.tile)) || is_cactus(tile_name(step.tile))) {
        hit_mob(m.id, "cactus");
        return;
      }
      // The cell above the low side probe tells a single block from a taller wall. Off the map it
      // counts as solid, so the edge is treated as a tall wall.
      const TileRead above = step.col > 0 ? tile_at(w_.tiles.locToLevelPos(step.col, step.row - 1)->x,
                                                    w_.tiles.locToLevelPos(step.col, step.row - 1)->y, 2)
                                          : TileRead{1, -1, -1, 2, 0};
      if (!passable(above.tile)) {
        if (m.name == "spider") {
          if (passable(p[2].tile)) {
            // A rise under way is not restarted, or step_left would be refilled on every call.
            if (!m.stepping()) {
              m.step_left = kClimbRise;
              m.step_rate = kClimbRise / kRiseMs;
            }
          } else {
            turn();
          }
          return;
        }
        // A mob still drawn facing away from the wall is not turned; it goes on to the walking
        // code below, which can set its facing first.
        const bool facing = m.flipped() == !right;
        if (facing) {
          if (m.turn_coolDown <= 0) {
            if (ridden_saddled) return;
            turn();
            m.turn_coolDown = roll(1, 10);
          } else {
            m.dir = "none";
            mob_stand(m, true);
          }
          return;
        }
      } else {
        if (!passable(step.tile)) {
          if (!m.stepping()) {
            m.step_left = kStepRise;
            m.step_rate = kStepRise / kRiseMs;
          }
          return;
        }
        if (!right) return;
      }
    }
  }
  if (m.speed <= 0) m.speed = 2;
  if (fluid_at(m.x, m.y + 16) == "lava_still" && !m.on_fire) m.on_fire = true;
  if (m.dir == "right" && (passable(p[3].tile) || passable(p[5].tile))) {
    m.sp->skeleton.flipX = false;
    // A ridden, saddled horse gets only its facing here; steer_horse drives it through vx instead.
    if (!ridden_saddled) m.x += m.speed + dt;
  } else if (m.dir == "left" && (passable(p[4].tile) || passable(p[6].tile))) {
    m.sp->skeleton.flipX = true;
    if (!ridden_saddled) m.x += -m.speed + dt;
  }
  // The cap follows the move, so a mob that came in with speed 0 walks once at 2 before a
  // "nuetral" mood lowers it to 0.5.
  if (m.mood == "nuetral" && m.speed > 0.5) m.speed = 0.5;
}

}  // namespace zandri
