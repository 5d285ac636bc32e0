// The player's collision probes and its frame: collision, alignment, movement, jumps, ladders,
// swimming and the automatic jump over a single block.
#include <cmath>

#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/player/player.h"
#include "game/player/player_core.h"
#include "game/processes/world_processes.h"
#include "game/routines/block_rules.h"
#include "game/world.h"
#include "game/world_settings.h"
#include "libs/sound_lib.h"

namespace zandri {

namespace {

// A tile id without a catalogue name counts as no door, so the result of the name lookup can be
// passed in directly.
bool is_door(const std::optional<std::string>& name) {
  return name && (*name == "door_wood_lower" || *name == "door_wood_upper" || *name == "door_iron_lower" ||
                  *name == "door_iron_upper");
}

}  // namespace

// Only the back view follows the body here; the side views are placed in align_player. The probes
// measure the back view, so code that moves the body has to call this before the bounds are read
// again.
void PlayerCore::sync_views(PlayerEntry& p) {
  p.back->x = static_cast<float>(p.body.x);
  p.back->y = static_cast<float>(p.body.y);
  p.back->rotation = static_cast<float>(p.body.rotation);
}

// Takes the back view's box in screen units and converts it to layer 2, where the cells are looked
// up. L and R lie 1 screen unit outside the box and T lies one `scale` above it, so those probes
// see what the player is about to touch. B is the bottom edge itself.
PlayerCore::LevelBounds PlayerCore::level_bounds(PlayerEntry& p) const {
  const_cast<PlayerCore*>(this)->sync_views(p);
  const eng::Bounds b = p.back->contentBounds();
  eng::Group& layer = player_.layer_group(2);
  const auto scale = static_cast<float>(world_.core.scale());
  LevelBounds r{};
  r.L = layer.contentToLocal(b.xMin - 1, b.yMin).x;
  r.R = layer.contentToLocal(b.xMax + 1, b.yMin).x;
  r.B = layer.contentToLocal(b.xMin, b.yMax).y;
  r.T = layer.contentToLocal(b.xMin, b.yMin - scale).y;
  r.left = layer.contentToLocal(b.xMin, b.yMin).x;
  r.right = layer.contentToLocal(b.xMax, b.yMin).x;
  r.top = layer.contentToLocal(b.xMin, b.yMin).y;
  r.bottom = r.B;
  return r;
}

bool PlayerCore::blocks(int id) const {
  return world_.content.dt.pass.count(id) == 0;
}

// Where the tile lookup gives nothing, `id` keeps its default and `inside` is not set. Code that
// must not act on unloaded cells has to test `inside` as well as the id.
Probe PlayerCore::probe(double x, double y) const {
  Probe t;
  t.cell = player_.cell_of(x, y);
  if (auto id = player_.tile(2, t.cell.col, t.cell.row)) {
    t.id = *id;
    t.inside = true;
  }
  return t;
}

std::optional<PlayerProbes> PlayerCore::detect_obstruction(PlayerEntry& p) {
  if (!get_player()) return std::nullopt;
  const LevelBounds b = level_bounds(p);
  const double x = p.body.x, y = p.body.y;
  PlayerProbes pr;
  // The points must stand in the order of the PlayerProbes indices, because callers pick them by
  // index. The upper and lower side probes are 37 px apart, more than a 32 px tile, so they never
  // share a row.
  pr.p = {probe(x, b.B),        probe(x, b.T),        probe(b.R, y - 42),
          probe(b.L, y - 42),   probe(b.R, y - 5),    probe(b.L, y - 5),
          probe(b.R, b.T - 10), probe(b.L, b.T - 10), probe(x, b.B - 2)};
  // A closed door stops the player although door halves are in the pass set.
  for (int i = PlayerProbes::RightUpper; i <= PlayerProbes::LeftLower; ++i) {
    Probe& t = pr.p[static_cast<size_t>(i)];
    if (!t.inside || !is_door(world_.content.dt.data.name(t.id))) continue;
    auto drawn = player_.tile_object(2, t.cell.col, t.cell.row);
    // Only the probe's copy of the id changes; the map keeps the door. This stops the player as
    // long as 99 is not in the pass set.
    if (drawn && drawn->isMask) t.id = 99;
  }
  return pr;
}

// Settles the frame's contacts in turn: the fluid, then velocity into obstacles, then losing or
// gaining ground. `onGround` decides which ground branch can run: a grounded player can only lose
// it, one in the air can only land.
void PlayerCore::detect_collision(PlayerEntry& p) {
  const eng::Bounds screen = p.back->contentBounds();
  // With the whole view more than 10 above the screen's top nothing is tested, and ground state
  // and velocity stay as they were.
  if (screen.yMax < eng_.metrics().screenOriginY - 10) return;
  const LevelBounds b = level_bounds(p);
  const double s = world_.core.scale();
  const Probe centre = probe(p.body.x, b.B);
  const Probe left = probe(p.body.x - 13 * s, b.B);
  const Probe right = probe(p.body.x + 13 * s, b.B);

  // Sampled 4 px above the bottom, so a player resting on a tile reads the cell it stands in and
  // not the one beneath.
  const Cell fc = player_.cell_of(p.body.x, b.B - 4);
  if (auto fluid = player_.fluid_at(fc.col, fc.row); fluid && *fluid != p.inFluid) p.inFluid = *fluid;

  // A rider is left out because align_player places the body from the horse. For a player on foot,
  // each velocity is cleared only when it points into the obstacle, so walking away from a touched
  // wall still works.
  if (!p.on_horse) {
    if (auto pr = detect_obstruction(p)) {
      const PlayerProbes& q = *pr;
      if (p.body.vy < 0 && blocks(q[PlayerProbes::Head].id)) p.body.vy = 0;
      if (p.body.vx < 0 && (blocks(q[PlayerProbes::LeftUpper].id) || blocks(q[PlayerProbes::LeftLower].id)))
        p.body.vx = 0;
      if (p.body.vx > 0 && (blocks(q[PlayerProbes::RightUpper].id) || blocks(q[PlayerProbes::RightLower].id)))
        p.body.vx = 0;
    }
  }

  // A ladder or vine under the feet holds the player even if its id is passable: it prevents the
  // loss of ground below and also counts as something to land on.
  const bool climbable = centre.id == kLadderId || centre.id == kVineId;
  // Ground is lost only when all three points at the feet are over loaded, passable cells. With
  // one side still over a block, or a cell not loaded, the player stays up.
  if (centre.inside && left.inside && right.inside && !blocks(centre.id) && !blocks(left.id) &&
      !blocks(right.id) && p.body.onGround) {
    if (!climbable && !p.isSleeping && !p.on_horse) {
      p.body.onGround.reset();
      // The row where the fall begins, compared with the landing row further down.
      p.lastY = centre.cell.row;
    }
  } else if (centre.inside && !p.body.onGround && (blocks(centre.id) || climbable)) {
    p.body.onGround = centre.id;
    p.body.rotation = 0;
    if (auto drawn = player_.tile_object(2, centre.cell.col, centre.cell.row); drawn && drawn->obj) {
      const float top = drawn->obj->contentBounds().yMin;
      const eng::Bounds now = p.back->contentBounds();
      // The view is lifted or lowered until its bottom meets the drawn tile's top. The test is in
      // screen units, the correction in level units: a bottom at level 103 over a top at 100 gives
      // 3, and y shrinks by 3. Differences up to 1 are left alone to avoid jitter.
      if (std::abs(now.yMax - top) > 1) {
        eng::Group& layer = player_.layer_group(2);
        const double diff = layer.contentToLocal(0, now.yMax).y - layer.contentToLocal(0, top).y;
        p.body.y -= diff;
        sync_views(p);
      }
    }
    // Falling from row 10 to row 17 is 7 rows and costs 1; up to 6 rows cost nothing, and landing
    // higher gives a negative count. A jump does not set `lastY`, so its landing is measured from
    // the row noted last. The hit comes last because it can end the player.
    if (p.lastY) {
      const int rows = centre.cell.row - *p.lastY;
      p.lastY = centre.cell.row;
      if (rows > 6) hit_player(&p, rows - 6, "fall");
    }
  }
}

// The body is settled first, from the horse when riding, then the back view, then the side views,
// which sit 1 px lower and copy its rotation. The camera comes last so that it follows the final
// position, and it is left alone while zoomed.
void PlayerCore::align_player(PlayerEntry& p) {
  if (p.on_horse && p.horse) {
    if (auto h = player_.horse(*p.horse)) {
      p.body.x = h->x + (p.side == "left" ? 5 : -5);
      p.body.y = h->y + 10;
      flip_player(h->mirrored ? "left" : "right");
    }
  }
  sync_views(p);
  for (const auto& g : {p.right, p.left}) {
    g->x = static_cast<float>(p.body.x);
    g->y = static_cast<float>(p.body.y + 1);
    g->rotation = p.back->rotation;
  }
  if (!player_.zoom()) player_.focus_camera(p.body, 75);
}

// The skeletons advance before the collision step, so the box measured from the back view belongs
// to this frame's pose. The views are aligned before movement, which takes its probes from the
// corrected position. `frame_` counts only frames with a player.
void PlayerCore::player_runtime(double dt) {
  if (PlayerEntry* p = get_player()) {
    ++frame_;
    sync_views(*p);
    spine_.run_spine(dt);
    playerCollisions(*p);
    // A fall can end in death: the player is gone then.
    if (get_player() == p) {
      align_player(*p);
      player_movement(*p);
    }
  }
  // What the player threw flies on, also once the player is gone.
  proj_.move_projectiles(dt);
}

void PlayerCore::player_movement(PlayerEntry& p) {
  if (p.teleport) return;
  // One set of probes serves the whole frame, including the steps after a stair has lifted the
  // body.
  auto pr = detect_obstruction(p);
  if (!pr) return;
  const PlayerProbes& q = *pr;
  PlayerBody& body = p.body;
  reveal_fog(body.x, body.y - 16);
  if (p.inFluid == "lava_still")
    if (world_.processes) world_.processes->burn_player(body.x, body.y);
  animate(p);
  // The entry may have stopped being the current player during the calls above; going on would
  // move one that is no longer in play.
  if (get_player() != &p) return;

  // A copy, so the whole frame acts on one direction even if a call below changes `body.dir`.
  const std::string dir = body.dir;
  if (dir == "left" || dir == "right") {
    const double speed = std::abs(body.vx);
    // Running raises dust on every third frame, 5 px behind the direction of travel.
    if (body.onGround && speed > 3 && frame_ % 3 == 0) {
      const LevelBounds b = level_bounds(p);
      if (auto name = world_.content.dt.data.name(*body.onGround))
        if (world_.rules) world_.rules->block_particles(*name, body.x + (body.vx > 0 ? -5 : 5), b.bottom - 3);
    }
    // The background slides against the movement, but not while the camera holds the player at the
    // edge, since the view does not scroll then.
    if (!body.bound) world_.core.move_bg(-body.vx);
    // The limit stops further acceleration and does not clamp: a speed just under kWalkMax can
    // still end up to one kWalkAccel above it.
    if (speed < kWalkMax) {
      const bool r = dir == "right";
      const Probe& upper = q[r ? PlayerProbes::RightUpper : PlayerProbes::LeftUpper];
      const Probe& lower = q[r ? PlayerProbes::RightLower : PlayerProbes::LeftLower];
      const Probe& above = q[r ? PlayerProbes::RightAbove : PlayerProbes::LeftAbove];
      // With both side cells free the player speeds up. With only the lower one blocked, and room
      // overhead and above the block, it hops up if the setting allows and it stands on ground. In
      // other cases the speed is left as it is.
      if (!blocks(upper.id) && !blocks(lower.id)) {
        body.vx += r ? kWalkAccel : -kWalkAccel;
      } else if (blocks(lower.id) && !blocks(upper.id) && !blocks(q[PlayerProbes::Head].id) &&
                 !blocks(above.id) && player_.auto_jump() && body.onGround) {
        auto_jump(p);
      }
    }
    // Both sides are looked at whatever the direction. The loop stops at the first stair so that
    // one frame lifts the body by half a tile at most.
    for (int i : {PlayerProbes::RightLower, PlayerProbes::LeftLower}) {
      const Probe& t = q[i];
      if (!t.inside || t.id <= 0) continue;
      auto drawn = player_.tile_object(2, t.cell.col, t.cell.row);
      if (drawn && drawn->stair_msk) {
        body.y -= 16;
        sync_views(p);
        break;
      }
    }
  }

  std::optional<RiddenHorse> horse;
  if (p.on_horse && p.horse) horse = player_.horse(*p.horse);
  if (horse && horse->saddled) {
    player_.horse_do(*p.horse, "to_back");
    // Steering by 0 passes on the direction without changing the speed, so the horse also learns
    // that the rider has let go.
    player_.steer_horse(*p.horse, 0, dir);
  }
  if (horse && std::abs(horse->vx) < kHorseMax && (dir == "left" || dir == "right") && horse->saddled) {
    const bool r = dir == "right";
    const Probe& upper = q[r ? PlayerProbes::RightUpper : PlayerProbes::LeftUpper];
    const Probe& lower = q[r ? PlayerProbes::RightLower : PlayerProbes::LeftLower];
    // The body travels with the horse, so the player's own side probes serve for it. Leaves also
    // let a horse through, provided both cells are in passWithLeaves.
    const bool free = (!blocks(upper.id) && !blocks(lower.id)) ||
                      ((world_.content.dt.passWithLeaves.count(upper.id) != 0) &&
                       (world_.content.dt.passWithLeaves.count(lower.id) != 0));
    if (free) player_.steer_horse(*p.horse, r ? kWalkAccel : -kWalkAccel, dir);
  }

  if (dir == "up" || dir == "down") {
    if (p.inFluid == "water_still") body.vy -= kSwim;
    // Mounting and dismounting end the frame here: the climbing, fall and standing steps below
    // would work with a riding state that has just changed.
    if (dir == "up" && !p.on_horse) {
      if (auto near = player_.get_horse(body.x, body.y)) {
        player_.mount(*near);
        return;
      }
    }
    if (dir == "down" && p.on_horse) {
      player_.dismount();
      return;
    }
    const Probe& way = q[dir == "up" ? PlayerProbes::Head : PlayerProbes::Feet];
    if (!blocks(way.id)) {
      std::optional<std::string> cls;
      // The first of these cells whose id has a name decides, even when it is no ladder; the later
      // ones are then not asked.
      for (int i : {PlayerProbes::AboveFeet, PlayerProbes::Feet, PlayerProbes::Head}) {
        if (auto name = world_.content.dt.data.name(q[i].id)) {
          cls = player_.block_class(*name);
          break;
        }
      }
      if (cls == "ladder") {
        // Climbing keeps moving the start of a possible fall. With the body in row 20 it is set to
        // 18, so letting go and landing in row 25 counts 7 rows and costs 1.
        p.lastY = player_.cell_of(body.x, body.y).row - 2;
        // Having any id in `onGround` keeps gravity from pulling the climber down; which id it is
        // does not matter for that.
        if (!body.onGround) body.onGround = q[PlayerProbes::Head].id;
        if (!body.onLadder) body.onLadder = q[PlayerProbes::Head].id;
        body.y += dir == "up" ? -kClimb : kClimb;
        sync_views(p);
      }
    }
  } else {
    body.onLadder.reset();
  }

  if (!body.onGround) {
    // Rising or barely falling keeps the current animation. From rest, with 0.11575 added per
    // frame, vy passes 1 on the 9th frame and 3 on the 26th.
    if (body.vy > 1 && body.vy < 3) set_fall(p);
    if (body.vy > 3) set_fallFast(p);
  }

  // These animations are not cut off by standing still. "stand" is among them so that it is not
  // started anew each frame.
  static const char* const kKeep[] = {"stand", "dig", "place", "throw", "bow_draw", "sleep", "ride"};
  bool keep = false;
  for (const char* k : kKeep) keep = keep || p.animation == k;
  if (!p.on_horse && body.vx == 0 && body.vy == 0 && !body.path && body.onGround && !body.onLadder && !keep)
    player_stand();

  // A missing health value counts as 0, so drops are then not collected.
  if (player_.stats().player_health.value_or(0) > 0) world_.core.check_drops(body.x, body.y);
}

// Carries the player up one block along a fixed curve instead of by velocity. The fully opaque
// side view gives the direction; with only the back view shown nothing happens.
void PlayerCore::auto_jump(PlayerEntry& p) {
  if (p.body.path) return;
  double sign = 0;
  if (p.right->alpha == 1)
    sign = 1;
  else if (p.left->alpha == 1)
    sign = -1;
  if (sign == 0) return;
  // Kept so that path_step can give the walking speed back at the end of the path.
  p.body.old_vx = p.body.vx;
  const double d = 32 * world_.core.scale() * sign;
  const double x = p.body.x, y = p.body.y;
  // The quadratic curve through the start, a point 52 above halfway and the end 42 up one tile on.
  auto at = [&](double t) {
    const double u = 1 - t;
    // The x terms reduce to x + t * d, so the player advances evenly. The y offset is -104t +
    // 62t²: about -36.5 at halfway, a peak near -43.6 at t = 0.84, then -42 at the end, which
    // clears a 32 px block.
    return eng::Point{static_cast<float>(u * u * x + 2 * u * t * (x + d / 2) + t * t * (x + d)),
                      static_cast<float>(u * u * y + 2 * u * t * (y - 52) + t * t * (y - 42))};
  };
  std::vector<eng::Point> pts;
  for (int i = 0; i <= 8; ++i) pts.push_back(at(i / 10.0));
  pts.push_back(at(1));
  // Must come before `path` is set and while the player is grounded: it starts the jump animation
  // and clears `onGround`. From then on `path` keeps gravity off the body.
  player_jump();
  p.body.path = true;
  path_step(weak_of(&p), std::move(pts), 0);
}

// Moves the body to one point and starts itself for the next when the tween completes. Past the
// last point it hands the body back to normal physics. If the entry is gone or is no longer the
// current player, the chain simply ends.
void PlayerCore::path_step(std::weak_ptr<PlayerEntry> weak, std::vector<eng::Point> pts, size_t i) {
  auto p = weak.lock();
  if (!p || get_player() != p.get()) return;
  if (i >= pts.size()) {
    p->body.path = false;
    p->body.vx = p->body.old_vx;
    return;
  }
  // Each stretch starts from where the body really is, so a shift made in between does not cause a
  // jump back.
  const eng::Point from{static_cast<float>(p->body.x), static_cast<float>(p->body.y)};
  const eng::Point to = pts[i];
  eng::TweenParams params;
  params.time = 2;
  params.onComplete = [this, weak, pts, i] { path_step(weak, pts, i + 1); };
  // Finished tweens are dropped before a new one is added, otherwise the list would grow by one
  // for every point.
  std::erase_if(tweens_, [this](eng::Tween t) { return !eng_.transitions.exists(t); });
  tweens_.push_back(eng_.transitions.value(
      0, 1,
      [weak, from, to](float f) {
        if (auto pl = weak.lock()) {
          pl->body.x = from.x + (to.x - from.x) * f;
          pl->body.y = from.y + (to.y - from.y) * f;
        }
      },
      params, weak));
}

// Turning away from a fast run cuts the speed to kTurnKeep in the old direction; slower speeds are
// kept. Repeating the current direction changes nothing.
void PlayerCore::set_dir(const std::string& dir, double, double) {
  PlayerEntry* p = get_player();
  if (!p || p->body.dir == dir) return;
  if (p->body.dir == "right" && p->body.vx > kTurnKeep) p->body.vx = kTurnKeep;
  if (p->body.dir == "left" && p->body.vx < -kTurnKeep) p->body.vx = -kTurnKeep;
  p->body.dir = dir;
  flip_player(dir);
}

// Gives nothing when there is no player, no ground or a teleport under way. True only means the
// jump was accepted: with a rider the horse still needs a saddle and ground of its own.
std::optional<bool> PlayerCore::player_jump() {
  PlayerEntry* p = get_player();
  if (!p || !p->body.onGround || p->teleport) return std::nullopt;
  world_.core.cancel_digOp();
  if (!p->on_horse) {
    p->body.vy -= kJump;
    set_jump(*p);
    // Clearing this at once rules out a second jump before the next landing.
    p->body.onGround.reset();
  } else if (p->horse) {
    if (auto h = player_.horse(*p->horse); h && h->saddled && h->onGround)
      player_.horse_do(*p->horse, "jump");
  }
  return true;
}

// Letting go early cuts the rise, so a short press gives a low jump: vy of -3 becomes -1. A slower
// rise or a fall is not touched.
void PlayerCore::jump_release() {
  PlayerEntry* p = get_player();
  if (p && !p->body.onGround && p->body.vy < -1) p->body.vy = -1;
}

}  // namespace zandri
