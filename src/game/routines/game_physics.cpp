/*
 * Advances loose bodies by one frame, updating the speed before the position so that a change of
 * speed counts at once. Unset speeds and friction get defaults on the first step, while an unset
 * coordinate stays unset. Bodies are reached through weak pointers, and entries whose owner is
 * gone are dropped on the way.
 */
#include "game/routines/game_physics.h"

#include <algorithm>

namespace zandri {

void game_physics::insert_object(const std::shared_ptr<physics_body>& body) {
  if (!body || contains(body.get())) return;
  bodies_.push_back(body);
}

void game_physics::remove_obj(const physics_body* body) {
  std::erase_if(bodies_, [&](const std::weak_ptr<physics_body>& w) {
    auto p = w.lock();
    return !p || p.get() == body;
  });
}

bool game_physics::contains(const physics_body* body) const {
  return std::any_of(bodies_.begin(), bodies_.end(), [&](const std::weak_ptr<physics_body>& w) {
    auto p = w.lock();
    return p && p.get() == body;
  });
}

void game_physics::step(physics_body& b) {
  if (!b.fric) b.fric = kFriction;
  if (!b.vx) b.vx = 0.0f;
  if (!b.vy) b.vy = 0.0f;
  if (!b.onGround) {
    if (!b.bezier && !b.isFlying) {
      // From rest the speed is 0.11575 after one frame and 0.2315 after two, up to 26.
      b.vy = std::min(*b.vy + kGravity, kMaxFall);
      if (b.y) *b.y += *b.vy;
      // No clamp at 0: a small speed swings around it.
      if (*b.vx > 0) {
        *b.vx -= kAirDrag;
      } else if (*b.vx < 0) {
        *b.vx += kAirDrag;
      }
    }
  } else {
    b.vy = 0.0f;
    if (b.dir && *b.dir == "none") {
      if (*b.vx > 0) {
        // Stops at zero: 0.1 less 0.15 gives 0, not a slide backwards.
        b.vx = std::max(0.0f, *b.vx - *b.fric);
      } else if (*b.vx < 0) {
        b.vx = std::min(0.0f, *b.vx + *b.fric);
      }
    }
  }
  if (b.x) *b.x += *b.vx;
}

void game_physics::apply_gravity(double) {
  // Backwards, so an erase shifts only entries already visited.
  for (std::size_t i = bodies_.size(); i-- > 0;) {
    auto body = bodies_[i].lock();
    if (!body) {
      // Its owner let it go without removing it: it leaves the list untouched.
      bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    step(*body);
  }
}

}  // namespace zandri
