// The world fade: a shield that dims the view and holds off every touch, and a black cover that
// darkens over the given time, stays black for 100 ms and lightens again over the same time. Sleeping
// uses it with 3000 ms: 6100 ms in all.
#pragma once

#include <functional>
#include <string>

#include "engine/graphics.h"
#include "engine/objects.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "game/environment/env_deps.h"

namespace zandri {

class FadeWorld {
 public:
  static constexpr double kBlackMs = 100;

  explicit FadeWorld(EnvironmentDeps& deps) : d_(deps) {}
  ~FadeWorld() { clean(); }
  FadeWorld(const FadeWorld&) = delete;
  FadeWorld& operator=(const FadeWorld&) = delete;

  // `resume` lets the world run again (clears the game's pause flag): at once when a mode is given,
  // so the world keeps running under the overlay; otherwise when the overlay is gone.
  void fade_world(double ms, const std::string& mode, std::function<void()> resume);
  // Ends a fade under way: the overlay goes, nothing pending acts.
  void clean();

  bool active() const { return group_ != nullptr; }
  eng::Group* overlay() const { return group_.get(); }
  const eng::ObjectRef& cover() const { return cover_; }

 private:
  void lighten(double ms);
  void finish();

  EnvironmentDeps& d_;
  eng::GroupRef group_;
  eng::ObjectRef cover_;
  eng::Tween darken_, lighten_;
  eng::Timer wait_;
  std::function<void()> resume_;
};

}  // namespace zandri
