// The drifting clouds and the four-strip backdrop of mountains and trees. Both re-tint toward the
// colour of the day phase, or the grey of bad weather, one hundredth of a channel every 100 ms.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/catalogue_json.h"
#include "engine/objects.h"
#include "engine/timers.h"
#include "game/environment/env_deps.h"

namespace zandri {

// The colour of a tint name ("day", "night", "dusk", "dawn" or "clouds"); the day's for others.
Rgb3 cloud_tint(const std::string& name);
Rgb3 backdrop_tint(const std::string& name);

// Steps a set of images toward a colour: one step at once, then one every 100 ms until every
// image has it.
class TintFade {
 public:
  static constexpr double kStepMs = 100;
  struct Tinted {
    eng::ObjectRef img;
    Rgb3 color{1, 1, 1};
  };

  explicit TintFade(eng::Timers& timers) : timers_(timers) {}
  ~TintFade() { cancel(); }
  TintFade(const TintFade&) = delete;
  TintFade& operator=(const TintFade&) = delete;

  void fade_to(Rgb3 target);
  void cancel();
  bool running() const { return timers_.exists(timer_); }
  // Steps taken since the last fade_to.
  int steps() const { return steps_; }
  std::vector<Tinted> items;

 private:
  bool step();  // true when some image still differs from the target

  eng::Timers& timers_;
  eng::Timer timer_;
  Rgb3 target_;
  int steps_ = 0;
};

class Clouds {
 public:
  static constexpr int kCount = 8;
  static constexpr float kAlpha = 0.7f;
  static constexpr double kSpeed = 0.05;

  explicit Clouds(EnvironmentDeps& deps) : d_(deps), tint_(deps.engine.timers) {}
  ~Clouds() { cleanUpClouds(); }
  Clouds(const Clouds&) = delete;
  Clouds& operator=(const Clouds&) = delete;

  void init_clouds(eng::Group& parent, const std::string& phase);
  void runClouds(double dt);
  void fade_to(const std::string& tint) { tint_.fade_to(cloud_tint(tint)); }
  void cleanUpClouds();

  const std::vector<TintFade::Tinted>& clouds() const { return tint_.items; }
  const TintFade& tint() const { return tint_; }

 private:
  EnvironmentDeps& d_;
  eng::GroupRef group_;
  TintFade tint_;
};

class Mtns {
 public:
  struct Strip {
    const char* name;
    double speed;
    float offset;
  };
  static constexpr std::array<Strip, 4> kStrips = {
      {{"mtns_1", 0.03, -50}, {"mtns_2", 0.04, -50}, {"tree_1", 0.06, 50}, {"tree_2", 0.08, 50}}};
  static constexpr float kScale = 0.7f;

  struct Copy {
    int strip = 0;  // index into kStrips
    bool center = false;
  };

  explicit Mtns(EnvironmentDeps& deps) : d_(deps), tint_(deps.engine.timers) {}
  ~Mtns() { clean_mtns(); }
  Mtns(const Mtns&) = delete;
  Mtns& operator=(const Mtns&) = delete;

  void init_mtns(eng::Group& parent, const std::string& phase);
  void move_background(double d);
  void fade_to(const std::string& tint) { tint_.fade_to(backdrop_tint(tint)); }
  void clean_mtns();

  // The eight copies, two per strip, in the order made (back to front).
  const std::vector<TintFade::Tinted>& images() const { return tint_.items; }
  const std::vector<Copy>& copies() const { return copies_; }
  const TintFade& tint() const { return tint_; }

 private:
  EnvironmentDeps& d_;
  eng::GroupRef group_;
  TintFade tint_;
  std::vector<Copy> copies_;
};

}  // namespace zandri
