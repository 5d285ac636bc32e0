// The teleport of a landed emerald: swirls where the player stands, the player fading out over two
// seconds, sparkles where the player will land half a second in, the jump, and the fade back in.
// The landing point is first nudged out of the blocks around it.
//
// Its state is the player's (`teleport`, `sideAlpha`); here are only the handles of what it runs, so
// that a teleport cut short (the player removed, the world left) leaves no emitter, timer or fade.
#pragma once

#include <array>
#include <optional>

#include "data/map_values.h"
#include "data/particle_presets.h"
#include "engine/timers.h"
#include "engine/transitions.h"

namespace zandri {

struct World;
class PlayerCore;
struct PlayerEntry;

class PlayerTeleport {
 public:
  static constexpr double kProbe = 10;
  static constexpr double kDown = 48, kUp = 16, kSide = 32;
  static constexpr double kDepartureUp = 32;
  static constexpr double kFadeOut = 2000, kArrival = 500, kFadeIn = 500;
  static constexpr int kChannel = 6;

  PlayerTeleport(World& world, PlayerCore& core);
  ~PlayerTeleport() { stop(); }
  PlayerTeleport(const PlayerTeleport&) = delete;
  PlayerTeleport& operator=(const PlayerTeleport&) = delete;

  // Starts a teleport toward a level point; nothing without a player or while one runs.
  void init_teleport(double x, double y);
  // Where a teleport toward the point lands: the four corrections in order.
  MapPoint landing(double x, double y) const;
  // Stops what a teleport still runs and takes its emitters away (the player goes, the world closes).
  void cancel();

 private:
  // Cancels the timer and the fades; true when any of them still ran.
  bool stop();
  bool blocked(double x, double y) const;
  void emit(const char* preset, double x, double y);
  void complete(PlayerEntry& p);

  World& w_;
  PlayerCore& core_;
  particle_data presets_;
  eng::Timer arrival_;
  std::array<eng::Tween, 3> fades_{};  // back, right, left
  eng::Tween fade_in_{};
};

}  // namespace zandri
