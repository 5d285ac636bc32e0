// The player's flying projectiles: arrows from the bow and thrown snowballs, eggs and emeralds. Each
// is the item's image on tile layer 3, moved every frame under its own small gravity and tested
// against what lies just ahead of it: a solid block or a closed door stops it, a mob is hit by it.
// An egg that lands may hatch a chick, an emerald takes the player where it lands.
#pragma once

#include <string>
#include <vector>

#include "engine/display.h"

namespace zandri {

struct World;

struct PlayerProjectile {
  std::string name;  // the item id: "arrow", "snowball", "egg" or "emerald"
  eng::ObjectRef image;
  bool alive = true;
  double vx = 0, vy = 0;  // px per frame
  double ttlVel = 0;      // the item's speed from the catalogue
};

class PlayerProj {
 public:
  static constexpr double kStartAlong = 35, kStartUp = 30;
  static constexpr double kArrowScale = 0.7, kOtherScale = 0.4;
  static constexpr double kGravity = 0.08;  // px per frame, added every frame, no cap
  static constexpr double kMobReach = 32;
  static constexpr int kEggRoll = 7, kEggHatch = 4;

  explicit PlayerProj(World& world) : w_(world) {}
  ~PlayerProj() { clean_proj(); }
  PlayerProj(const PlayerProj&) = delete;
  PlayerProj& operator=(const PlayerProj&) = delete;

  void init_projectile() { clean_proj(); }
  // One projectile of the item from the thrower's point (the back view's position) toward a level
  // point. In survival it takes what it throws: an arrow (and a use of the bow) for a shot, one of
  // the held item for a throw.
  void create_proj(double tx, double ty, const std::string& item, double from_x, double from_y);
  // One frame: every projectile falls a little and moves, then the hit test ends at most one.
  void move_projectiles(double dt);
  void clean_proj();

  const std::vector<PlayerProjectile>& list() const { return list_; }

 private:
  void hit_test();
  void end(size_t i);

  World& w_;
  std::vector<PlayerProjectile> list_;
};

}  // namespace zandri
