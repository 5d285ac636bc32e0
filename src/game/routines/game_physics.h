// Shared gravity: one list of loose bodies (dropped items, falling blocks and torches, the player and
// the mobs), moved by the same per-frame amounts. Each owner decides when its bodies land and sets
// `onGround`; this module only moves them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zandri {

// A body of the gravity list. Speeds and amounts are level pixels per frame; y grows downwards.
struct physics_body {
  std::optional<float> x, y;
  std::optional<float> vx, vy;
  bool onGround = false;
  std::optional<std::string> dir;  // "none" lets ground friction act
  std::optional<float> fric;       // ground friction per frame
  bool bezier = false;             // moved along a jump curve: no gravity, no drag
  bool isFlying = false;
  virtual ~physics_body() = default;
};

class game_physics {
 public:
  static constexpr float kGravity = 0.11575f;
  static constexpr float kMaxFall = 26.0f;
  static constexpr float kAirDrag = 0.03875f;
  static constexpr float kFriction = 0.15f;

  // Appends the body. The list holds it weakly: a body its owner drops leaves the list at once.
  void insert_object(const std::shared_ptr<physics_body>& body);
  void remove_obj(const physics_body* body);
  void remove_obj(const std::shared_ptr<physics_body>& body) { remove_obj(body.get()); }
  // One step for every body, last inserted first. The frame time is not applied.
  void apply_gravity(double frame_time = 0);
  // World tear-down: the list is emptied.
  void clear() { bodies_.clear(); }

  std::size_t size() const { return bodies_.size(); }
  bool contains(const physics_body* body) const;

  // One step of one body (the rule applied to every body of the list).
  static void step(physics_body& b);

 private:
  std::vector<std::weak_ptr<physics_body>> bodies_;
};

}  // namespace zandri
