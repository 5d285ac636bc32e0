// Rain, snow and storms as particle emitters in a layer of their own behind the world, and the
// storm's lightning: a bolt, 50 ms later a flash over the whole screen and now and then thunder.
#pragma once

#include <string>
#include <vector>

#include "engine/objects.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "game/environment/env_deps.h"

namespace zandri {

class WeatherFx {
 public:
  static constexpr double kFlashDelayMs = 50;
  static constexpr double kFadeMs = 300;

  explicit WeatherFx(EnvironmentDeps& deps) : d_(deps) {}
  ~WeatherFx() { clean_particles(); }
  WeatherFx(const WeatherFx&) = delete;
  WeatherFx& operator=(const WeatherFx&) = delete;

  void init_particles(eng::Group& parent);
  void load_rain() { load("rain"); }
  void load_snow() { load("snow"); }
  void load_storm() { load("storm"); }
  void remove_rain();
  void remove_snow();
  void remove_storm();
  // One lightning attempt: a bolt with chance 1 in 36.
  void lightningStrike();
  // Every bolt and flash goes, with what is pending for them; the emitters stop bursting.
  void set_clear();
  void clean_particles();
  // The pause: the weather particles stop where they are and no new ones come until the release.
  // Bolts and flashes already shown fade on.
  void hold();
  void release();

  eng::Group* layer() const { return layer_.get(); }
  size_t bolts() const { return bolts_.size(); }
  size_t flashes() const { return flashes_.size(); }
  int strikes() const { return strikes_; }  // bolts shown since the layer was made

 private:
  struct Bolt {
    eng::ObjectRef img;
    eng::Tween fade;
    eng::Timer flash;
  };
  struct Flash {
    eng::ObjectRef img;
    eng::Tween fade;
  };
  void load(const std::string& preset);
  void flash();
  void sweep();

  EnvironmentDeps& d_;
  eng::GroupRef layer_;
  std::vector<Bolt> bolts_;
  std::vector<Flash> flashes_;
  int strikes_ = 0;
};

}  // namespace zandri
