/*
 * Builds the sky as stacked images and changes its look by alpha tweens, so a phase change is four
 * fades at once, one toward 1 and the others toward 0. The tweens are kept in a list that
 * clean_box cancels before the images go. The stars are particles from a preset, put in a group of
 * their own that init_astral has to make before they can be loaded. Setting day or night also
 * writes the phase to the shared record.
 */
#include "game/environment/sky.h"

#include <algorithm>
#include <memory>

#include "data/particle_presets.h"
#include "libs/kelvane_particle.h"

namespace zandri {

namespace {

float phase_alpha(const std::string& phase, const char* sky) {
  return phase == sky ? 1.f : 0.f;
}

}  // namespace

void SkyBox::init_sky(eng::Group& parent, const std::string& phase) {
  clean_box();
  const auto& s = d_.screen;
  auto make = [&](eng::Group& g, const std::string& name) -> eng::ObjectRef {
    eng::ObjectRef img =
        d_.engine.graphics.newImageRect(g, "textures/environment/" + name + ".png", 512, 512);
    if (!img) {
      d_.engine.console.print("environment: no sky image \"" + name + "\"; that sky is not drawn");
      // An empty group stands in, so the fades and image() still get an object and need no special
      // case.
      img = d_.engine.graphics.newGroup(g);
    }
    img->xScale = img->yScale = 1.5f;
    img->x = s.mid_x;
    img->y = s.mid_y;
    return img;
  };
  layer_ = d_.engine.graphics.newGroup(parent);
  d_.engine.graphics.cacheDrawing(layer_);
  phases_ = d_.engine.graphics.newGroup(*layer_);
  for (size_t i = 0; i < kPhases.size(); ++i) {
    skies_[i] = make(*phases_, kPhases[i]);
    skies_[i]->alpha = phase_alpha(phase, kPhases[i]);
  }
  cloudy_ = d_.engine.graphics.newGroup(*layer_);
  clouds_ = make(*cloudy_, "clouds");
  clouds_->alpha = 0;
}

eng::ObjectRef SkyBox::image(const std::string& name) const {
  if (name == "clouds") return clouds_;
  for (size_t i = 0; i < kPhases.size(); ++i)
    if (name == kPhases[i]) return skies_[i];
  return nullptr;
}

void SkyBox::move_cloudsFront() {
  if (cloudy_) cloudy_->toFront();
}

void SkyBox::fade(const eng::ObjectRef& img, float alpha, double ms) {
  if (!img) return;
  // Ended fades are dropped from the list; the ones still running stay there for clean_box.
  std::erase_if(fades_, [&](eng::Tween t) { return !d_.engine.transitions.exists(t); });
  eng::TweenParams p;
  p.props.alpha = alpha;
  p.time = ms;
  fades_.push_back(d_.engine.transitions.to(img, std::move(p)));
}

void SkyBox::fade_phases(const std::string& phase, double ms) {
  for (size_t i = 0; i < kPhases.size(); ++i) fade(skies_[i], phase_alpha(phase, kPhases[i]), ms);
}

// In bad weather the cloudy sky goes to 0.7 and what lies under it to 1 - 0.7 = 0.3; in clear
// weather they go to 0 and 1.
void SkyBox::alpha_clouds(bool show) {
  fade(clouds_, show ? kCloudyAlpha : 0.f, 1000);
  fade(under_, show ? 1 - kCloudyAlpha : 1.f, 1000);
}

void SkyBox::set_day() {
  fade_phases("day", 1000);
  if (st_.record) st_.record->time = "day";
}

void SkyBox::set_night() {
  fade_phases("night", 1000);
  if (st_.record) st_.record->time = "night";
}

void SkyBox::transition_sky(const std::string& phase, double total_ms) {
  if (!is_day_phase(phase)) return;
  // The 40000 ms the environment passes become fades of 8000 ms.
  fade_phases(phase, total_ms / 5);
}

void SkyBox::clean_box() {
  for (auto t : fades_) d_.engine.transitions.cancel(t);
  fades_.clear();
  if (layer_) {
    d_.engine.graphics.uncacheDrawing(*layer_);
    layer_->removeSelf();
  }
  layer_.reset();
  phases_.reset();
  cloudy_.reset();
  // Only the reference is dropped: the stars' group belongs to Astral, which removes it.
  under_.reset();
  skies_ = {};
  clouds_.reset();
}

void Astral::init_astral(eng::Group& parent) {
  clean_stars();
  group_ = d_.engine.graphics.newGroup(parent);
}

void Astral::load_stars() {
  if (!group_) return;
  const eng::Json* preset = d_.presets.preset("star");
  if (!preset) {
    d_.engine.console.print("environment: no \"star\" particle preset; no stars shown");
    return;
  }
  auto spec = std::make_shared<emitter_spec>(emitter_spec_from_json(*preset));
  // Put into the group so that the stars are drawn at its place, over the sky's layer.
  if (auto g = d_.particles.create_particle(spec)) group_->insert(g);
}

void Astral::remove_stars() {
  d_.particles.remove("star");
}

void Astral::clean_stars() {
  if (!group_) return;
  remove_stars();
  group_->removeSelf();
  group_.reset();
}

}  // namespace zandri
