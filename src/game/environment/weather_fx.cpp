/*
 * Keeps the weather's emitters in one layer and runs each lightning strike as a chain:
 * lightningStrike shows a bolt and starts a timer, the timer calls flash, and the end of the
 * flash's fade calls sweep, which drops what has faded. Bolts and flashes hold their own tween and
 * timer handles, so these can be cancelled before the pictures go. Without the layer that
 * init_particles makes, loading and lightning do nothing.
 */
#include "game/environment/weather_fx.h"

#include <array>
#include <memory>

#include "data/particle_presets.h"
#include "libs/kelvane_particle.h"
#include "libs/sound_lib.h"

namespace zandri {

void WeatherFx::init_particles(eng::Group& parent) {
  clean_particles();
  layer_ = d_.engine.graphics.newGroup(parent);
  strikes_ = 0;
}

void WeatherFx::load(const std::string& name) {
  if (!layer_) return;
  const eng::Json* preset = d_.presets.preset(name);
  if (!preset) {
    d_.engine.console.print("environment: no \"" + name +
                            "\" particle preset; that weather shows no particles");
    return;
  }
  auto spec = std::make_shared<emitter_spec>(emitter_spec_from_json(*preset));
  if (auto g = d_.particles.create_particle(spec)) layer_->insert(g);
}

void WeatherFx::remove_rain() {
  d_.particles.remove("rain");
}
void WeatherFx::remove_snow() {
  d_.particles.remove("snow");
}
void WeatherFx::remove_storm() {
  d_.particles.remove("storm");
}

void WeatherFx::lightningStrike() {
  if (!layer_) return;
  if (d_.engine.random.range(1, 36) != 18) return;
  // Each of the three pictures appears four times among the twelve entries, so each has a chance
  // of 1 in 3. The draw runs from 1 to 12, hence the minus 1.
  static constexpr std::array<int, 12> kPick = {1, 3, 2, 3, 1, 2, 1, 3, 2, 1, 3, 2};
  const int n = kPick[static_cast<size_t>(d_.engine.random.range(1, 12) - 1)];
  const auto& s = d_.screen;
  const int x = d_.engine.random.range(static_cast<int>(s.left), static_cast<int>(s.right));
  const int y = d_.engine.random.range(static_cast<int>(s.top), static_cast<int>(s.bot));
  eng::ImageRef img = d_.engine.graphics.newImageRect(
      *layer_, "textures/environment/lightning" + std::to_string(n) + ".png", 64, 128);
  Bolt b;
  if (img) {
    img->xScale = img->yScale = 3;
    img->x = static_cast<float>(x);
    img->y = static_cast<float>(y);
    img->alpha = 0.5f;
    img->blendMode = eng::BlendMode::Screen;
    eng::TweenParams p;
    p.props.alpha = 0;
    p.time = kFadeMs;
    b.fade = d_.engine.transitions.to(img, std::move(p));
    b.img = img;
  }
  // The timer starts even when the bolt's picture is missing, so the flash and the sound still
  // follow.
  b.flash = d_.engine.timers.start(kFlashDelayMs, [this](const eng::TimerEvent&) { flash(); });
  bolts_.push_back(std::move(b));
  ++strikes_;
}

void WeatherFx::flash() {
  if (!layer_) return;
  const auto& s = d_.screen;
  eng::ImageRef img = d_.engine.graphics.newImageRect(*layer_, "textures/environment/flash2.png", 256, 256);
  Flash f;
  if (img) {
    img->xScale = img->yScale = 3;
    img->x = s.mid_x;
    img->y = s.mid_y;
    img->alpha = 0.5f;
    img->blendMode = eng::BlendMode::Screen;
    eng::TweenParams p;
    p.props.alpha = 0;
    p.time = kFadeMs;
    p.onComplete = [this] { sweep(); };
    f.fade = d_.engine.transitions.to(img, std::move(p));
    f.img = img;
  }
  flashes_.push_back(std::move(f));
  d_.sound.lightningStrike();
  // With no picture there is no fade to call sweep, so the entry just added is cleared at once.
  if (!img) sweep();
}

void WeatherFx::sweep() {
  std::erase_if(flashes_, [&](Flash& f) {
    if (f.img && f.img->alpha > 0) return false;
    d_.engine.transitions.cancel(f.fade);
    if (f.img) f.img->removeSelf();
    return true;
  });
  std::erase_if(bolts_, [&](Bolt& b) {
    // A bolt starts its 300 ms fade 50 ms before its flash does, so it is due to be below 0.2 when
    // that flash ends and sweeps.
    if (b.img && b.img->alpha >= 0.2f) return false;
    d_.engine.transitions.cancel(b.fade);
    d_.engine.timers.cancel(b.flash);
    if (b.img) b.img->removeSelf();
    return true;
  });
}

void WeatherFx::set_clear() {
  for (auto& b : bolts_) {
    // The timer's callback would start a new flash, so it is cancelled along with the bolt.
    d_.engine.timers.cancel(b.flash);
    d_.engine.transitions.cancel(b.fade);
    if (b.img) b.img->removeSelf();
  }
  bolts_.clear();
  for (auto& f : flashes_) {
    d_.engine.transitions.cancel(f.fade);
    if (f.img) f.img->removeSelf();
  }
  flashes_.clear();
  remove_storm();
  remove_snow();
  remove_rain();
}

void WeatherFx::hold() {
  d_.particles.hold();
}

void WeatherFx::release() {
  d_.particles.release();
}

void WeatherFx::clean_particles() {
  // A world left while paused leaves no hold on the next world's weather.
  release();
  // With the layer already gone there is nothing to clear, so the destructor may follow an earlier
  // call.
  if (!layer_) return;
  set_clear();
  layer_->removeSelf();
  layer_.reset();
}

}  // namespace zandri
