// The sky behind the world: four phase skies that cross-fade with the day phase, the cloudy sky
// shown in bad weather, and the stars of the night.
//
// The phase skies, the sun and moon between them and the cloudy sky stay still on the screen but
// for the sun's slow crossing, so they lie in one layer drawn from one image of it, made again when
// a fade, the weather or the sun changes what it shows. The stars twinkle every frame and are drawn
// over that layer; in bad weather, where the cloudy sky would lie over them, they fade with it to
// what shows of them through it (they add their light, so that is the same picture).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/objects.h"
#include "game/environment/env_deps.h"

namespace zandri {

class SkyBox {
 public:
  static constexpr float kCloudyAlpha = 0.7f;
  static constexpr std::array<const char*, 4> kPhases = {"day", "night", "dusk", "dawn"};

  SkyBox(EnvironmentDeps& deps, EnvState& state) : d_(deps), st_(state) {}
  ~SkyBox() { clean_box(); }
  SkyBox(const SkyBox&) = delete;
  SkyBox& operator=(const SkyBox&) = delete;

  // The phase skies and the cloudy sky, in two groups of the sky's layer in `parent`, at the alphas
  // of `phase`.
  void init_sky(eng::Group& parent, const std::string& phase = "day");
  // The layer: what is put in it after init_sky lies between the phase skies and the cloudy sky
  // (move_cloudsFront keeps the cloudy sky in front).
  eng::Group* layer() const { return layer_.get(); }
  // What is drawn over the layer but shows through the cloudy sky: it fades with the cloudy sky.
  void set_under_clouds(eng::ObjectRef under) { under_ = std::move(under); }
  void move_cloudsFront();
  void alpha_clouds(bool show);
  void set_day();
  void set_night();
  // Fades each phase sky to its alpha for `phase` over a fifth of `total_ms`; other names do nothing.
  void transition_sky(const std::string& phase, double total_ms);
  void clean_box();

  // The phase sky of that name ("day", "night", "dusk", "dawn") or "clouds"; nothing when not built.
  eng::ObjectRef image(const std::string& name) const;

 private:
  void fade(const eng::ObjectRef& img, float alpha, double ms);
  void fade_phases(const std::string& phase, double ms);

  EnvironmentDeps& d_;
  EnvState& st_;
  eng::GroupRef layer_, phases_, cloudy_;
  eng::ObjectRef under_;
  std::array<eng::ObjectRef, 4> skies_;
  eng::ObjectRef clouds_;
  std::vector<eng::Tween> fades_;
};

class Astral {
 public:
  explicit Astral(EnvironmentDeps& deps) : d_(deps) {}
  ~Astral() { clean_stars(); }
  Astral(const Astral&) = delete;
  Astral& operator=(const Astral&) = delete;

  void init_astral(eng::Group& parent);
  void load_stars();
  void remove_stars();  // the stars already shown live out their lives
  void clean_stars();
  eng::Group* group() const { return group_.get(); }

 private:
  EnvironmentDeps& d_;
  eng::GroupRef group_;
};

}  // namespace zandri
