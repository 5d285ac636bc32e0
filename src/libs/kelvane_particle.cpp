/*
 * Turns option records into short-lived images and moves them frame by frame. create_particle
 * gives each emitter a group and a timer; every timer tick calls burst, which fills the group and
 * appends to parts_, and enterFrame later steps those entries and removes the finished ones. Ends
 * of lives and fades are absolute readings of clock_, so release has to shift them after a hold.
 * Timer callbacks and the frame listener capture this, so both are cancelled before the object
 * goes. The JSON helpers yield an empty value for a missing or wrongly typed key, and the default
 * is chosen where the option is used.
 */
#include "libs/kelvane_particle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zandri {

namespace {

// Rounds to three decimals, so 0.12345 becomes 123 thousandths, 0.123. It keeps float residue from
// piling up when step subtracts a small amount every frame.
double rnd_thirdDec(double v) {
  return std::round(v * 1000.0) * 0.001;
}

std::optional<double> num(const eng::Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}
// Needs at least two entries with numbers in the first two places; further entries are ignored.
// The order of the two numbers is not checked.
std::optional<particle_range> range_of(const eng::Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return std::nullopt;
  return particle_range{(*it)[0].get<double>(), (*it)[1].get<double>()};
}
std::optional<eng::Point> point_of(const eng::Json& j, const char* key) {
  auto r = range_of(j, key);
  if (!r) return std::nullopt;
  return eng::Point{static_cast<float>(r->a), static_cast<float>(r->b)};
}
std::optional<particle_color> color_of(const eng::Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() < 3) return std::nullopt;
  for (int i = 0; i < 3; ++i)
    if (!(*it)[static_cast<size_t>(i)].is_number()) return std::nullopt;
  return particle_color{(*it)[0].get<double>(), (*it)[1].get<double>(), (*it)[2].get<double>()};
}
std::optional<std::string> text(const eng::Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
// Only a JSON true counts: a missing key, a 1 or the text "true" all give false.
bool flag(const eng::Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// Anything but an object gives a record with every option unset, which create_particle accepts as
// one burst of one particle.
emitter_spec emitter_spec_from_json(const eng::Json& j) {
  emitter_spec s;
  if (!j.is_object()) return s;
  s.name = text(j, "name");
  // The cast drops the fraction, so 2.7 particles become 2.
  if (auto v = num(j, "numberParticles")) s.numberParticles = static_cast<int>(*v);
  s.delay = num(j, "delay");
  if (auto v = num(j, "loop")) s.loop = static_cast<int>(*v);
  s.pth = text(j, "pth");
  // A single text and a list both end up in the same vector; list entries that are not texts are
  // skipped without rejecting the others.
  if (auto it = j.find("img"); it != j.end()) {
    if (it->is_string()) s.img.push_back(it->get<std::string>());
    if (it->is_array())
      for (const auto& e : *it)
        if (e.is_string()) s.img.push_back(e.get<std::string>());
  }
  s.startLocs = point_of(j, "startLocs");
  s.emitterLocs = point_of(j, "emitterLocs");
  s.emissionShape = text(j, "emissionShape");
  s.emissionRadius = num(j, "emissionRadius");
  s.faceEmitter = flag(j, "faceEmitter");
  s.areaX = range_of(j, "areaX");
  s.areaY = range_of(j, "areaY");
  s.scale = num(j, "scale");
  s.random_scale = range_of(j, "random_scale");
  s.blendMode = text(j, "blendMode");
  s.start_alpha = num(j, "start_alpha");
  s.lifespan = num(j, "lifespan");
  s.imgRotation = num(j, "imgRotation");
  s.randomRotation = flag(j, "randomRotation");
  s.rotation_speed = range_of(j, "rotation_speed");
  s.emitterRotation = num(j, "emitterRotation");
  s.directionVariation = num(j, "directionVariation");
  s.velocityStart = num(j, "velocityStart");
  s.velocityVariation = num(j, "velocityVariation");
  s.weight = num(j, "weight");
  s.xVel = num(j, "xVel");
  s.yVel = num(j, "yVel");
  s.random_xvel = range_of(j, "random_xvel");
  s.random_yvel = range_of(j, "random_yvel");
  s.colorStart = color_of(j, "colorStart");
  s.colorChange = color_of(j, "colorChange");
  s.colorEnd = color_of(j, "colorEnd");
  s.color_changeSpeed = num(j, "color_changeSpeed");
  s.fadeInTime = num(j, "fadeInTime");
  s.fadeInSpeed = num(j, "fadeInSpeed");
  s.fadeOutTime = num(j, "fadeOutTime");
  s.fadeOutSpeed = num(j, "fadeOutSpeed");
  s.scaleInTime = num(j, "scaleInTime");
  s.scaleInSpeed = num(j, "scaleInSpeed");
  s.scaleOutTime = num(j, "scaleOutTime");
  s.scaleOutSpeed = num(j, "scaleOutSpeed");
  s.scaleOutDelay = num(j, "scaleOutDelay");
  s.destroy_alpha = flag(j, "destroy_alpha");
  s.destroy_offScreen = flag(j, "destroy_offScreen");
  return s;
}

particle::particle(eng::Timers& timers, eng::Random& rnd, img_get& images, std::function<double()> clock,
                   screen_edges edges)
    : timers_(timers), rnd_(rnd), images_(images), clock_(std::move(clock)), edges_(edges) {}

// The listener and the timers would otherwise call into a destroyed object. Images already in the
// emitter groups are left there.
particle::~particle() {
  if (runtime_ && listener_) runtime_->removeEventListener(listener_);
  for (auto& em : emitters_)
    if (em->timer) timers_.cancel(em->timer);
}

eng::ObjectRef img_get::image(eng::Group& parent, const std::string& path) {
  return g_.newImage(parent, path);
}

// The sheet is loaded once per texture path and shared by later crumbs. A failed load is kept as
// well, so that path gives null from then on without another attempt.
eng::ObjectRef img_get::crumb(eng::Group& parent, const std::string& pth, int frame) {
  auto it = sheets_.find(pth);
  if (it == sheets_.end()) {
    eng::SheetOptions o;
    o.frames = {{16, 16, 8, 8}, {0, 0, 8, 8}, {24, 24, 8, 8}};
    o.sheetContentWidth = 32;
    o.sheetContentHeight = 32;
    it = sheets_.emplace(pth, g_.newImageSheet(pth, o)).first;
  }
  if (!it->second) return nullptr;
  return g_.newImageRect(parent, it->second, frame, 8, 8);
}

// An earlier listener is taken off first, so starting twice does not step the particles twice per
// frame. Listener 0 stands for none.
void particle::start_engine(eng::Runtime* runtime) {
  if (runtime_ && listener_) runtime_->removeEventListener(listener_);
  runtime_ = runtime;
  listener_ = 0;
  if (runtime_) {
    listener_ = runtime_->addEventListener("enterFrame", [this](eng::Event& e) {
      enterFrame(e.time);
      return false;
    });
  }
  running_ = true;
}

// Cancels the timers before dropping the emitters, so no burst follows. The held state is not
// changed here.
void particle::stop_engine() {
  running_ = false;
  if (runtime_ && listener_) runtime_->removeEventListener(listener_);
  runtime_ = nullptr;
  listener_ = 0;
  for (auto& p : parts_)
    if (p.img) p.img->removeSelf();
  parts_.clear();
  for (auto& em : emitters_)
    if (em->timer) timers_.cancel(em->timer);
  emitters_.clear();
}

// Both ends are cut toward zero before the draw: 1.9 becomes 1 and -1.9 becomes -1. Callers that
// need fractions pass hundredths and divide by 100.
int particle::whole(double lo, double hi) {
  return rnd_.range(static_cast<int>(std::trunc(lo)), static_cast<int>(std::trunc(hi)));
}

// The timer starts whether or not the engine is running, so particles may be born before any frame
// steps them. A null record is replaced by an empty one, whose bursts find no image and add
// nothing.
eng::GroupRef particle::create_particle(std::shared_ptr<emitter_spec> spec) {
  if (!spec) spec = std::make_shared<emitter_spec>();
  auto em = std::make_shared<emitter>();
  em->count = spec->numberParticles.value_or(1);
  em->delay = spec->delay.value_or(1);
  em->loop = spec->loop.value_or(1);
  em->group = std::make_shared<eng::Group>();
  em->name = spec->name.value_or("");
  em->spec = spec;
  // The callback holds the emitter weakly, so the timer does not keep it alive and a tick after
  // its removal does nothing.
  std::weak_ptr<emitter> weak = em;
  em->timer = timers_.start(
      em->delay,
      [this, weak](const eng::TimerEvent&) {
        if (auto e = weak.lock()) burst(e);
      },
      em->loop <= 0 ? eng::Timers::kForever : em->loop);
  if (held_) timers_.pause(em->timer);
  emitters_.push_back(em);
  return em->group;
}

void particle::remove(const std::string& name) {
  for (auto& em : emitters_) {
    if (em->name == name && em->timer) {
      timers_.cancel(em->timer);
      // Clearing the handle makes hold, release and the destructor pass over this emitter. It
      // stays listed until enterFrame finds its group removed or emptied.
      em->timer = {};
    }
  }
}

// Later settings override earlier ones: the circle replaces startLocs, and areaX and areaY then
// replace their own axis of either. A crumb texture wins over the image list.
void particle::burst(const std::shared_ptr<emitter>& em) {
  if (!em->group || em->group->removed()) return;
  const emitter_spec& s = *em->spec;
  for (int i = 0; i < em->count; ++i) {
    const double now = clock_();
    eng::ObjectRef img;
    if (s.pth && !s.pth->empty()) {
      img = images_.crumb(*em->group, *s.pth, rnd_.range(1, 3));
    } else if (!s.img.empty()) {
      img = images_.image(*em->group,
                          s.img[static_cast<size_t>(rnd_.range(0, static_cast<int>(s.img.size()) - 1))]);
    }
    // Without an image the rest of the burst is given up; particles already made in this loop
    // stay.
    if (!img) return;
    live p;
    p.img = img;
    // The particle shares the record itself, so it can go on being stepped after its emitter has
    // been erased.
    p.spec = em->spec;
    if (s.startLocs) {
      img->x = s.startLocs->x;
      img->y = s.startLocs->y;
    }
    p.scale = s.scale.value_or(1);
    // The range is in hundredths: 50 to 150 with a draw of 75 gives a scale of 0.75. It replaces
    // the fixed scale.
    if (s.random_scale) p.scale = whole(s.random_scale->a, s.random_scale->b) / 100.0;
    img->xScale = img->yScale = static_cast<float>(p.scale);
    img->blendMode = eng::blend_mode_from_name(s.blendMode.value_or("screen"));
    img->alpha = static_cast<float>(s.start_alpha.value_or(1));
    img->name = s.name.value_or("");
    // With the clock at 5000 and no lifespan given, death is 6000, and the first step at or after
    // that marks the particle dead.
    p.death = now + s.lifespan.value_or(1000);
    double rot = s.imgRotation ? *s.imgRotation : s.emitterRotation.value_or(0);
    if (s.randomRotation) rot = rnd_.range(1, 360);
    img->rotation = static_cast<float>(rot);

    const double dv = s.directionVariation.value_or(0);
    // The spread is centred on emitterRotation: with rotation 90 and variation 20, a draw of 0.5
    // gives 90 - 10 + 10 = 90.
    const double direction = s.emitterRotation.value_or(0) - dv / 2 + rnd_.unit() * dv;
    // Turns degrees clockwise from straight up into an angle for sin and cos with y growing
    // downward. Direction 0 gives pi, so vx is 0 and vy negative (up); 90 gives pi / 2, so vx is
    // positive (right).
    const double theta = std::numbers::pi - direction / 360.0 * 2 * std::numbers::pi;
    const double vs = s.velocityStart.value_or(0), vv = s.velocityVariation.value_or(0);
    // Each axis draws its own speed, so velocityVariation bends the path a little as well as
    // changing the pace.
    p.vx = std::sin(theta) * (vs + rnd_.unit() * vv);
    p.vy = std::cos(theta) * (vs + rnd_.unit() * vv);
    p.dx = s.random_xvel ? whole(s.random_xvel->a, s.random_xvel->b) / 100.0 : s.xVel.value_or(0);
    p.dy = s.random_yvel ? whole(s.random_yvel->a, s.random_yvel->b) / 100.0 : s.yVel.value_or(0);
    p.weight = s.weight.value_or(0);
    p.color = s.colorStart.value_or(particle_color{});
    // An end this far in the past keeps the "now < end" tests in step false, and adding the held
    // time in release does not change that.
    const double never = -1e300;
    p.fadeInEnd = s.fadeInTime ? now + *s.fadeInTime : never;
    p.fadeOutEnd = s.fadeOutTime ? now + *s.fadeOutTime : never;
    p.scaleInEnd = s.scaleInTime ? now + *s.scaleInTime : never;
    p.scaleOutEnd = s.scaleOutTime ? now + s.scaleOutDelay.value_or(0) + *s.scaleOutTime : never;
    if (s.rotation_speed) p.turn = whole(s.rotation_speed->a, s.rotation_speed->b);

    if (s.emissionShape && *s.emissionShape == "circle" && s.emitterLocs) {
      // emissionRadius is halved: 100 puts particles 50 units from the centre. They land on the
      // ring itself, not inside it.
      const double radius = s.emissionRadius.value_or(0) / 2;
      const double a = rnd_.unit() * 360;
      const double th = std::numbers::pi - a / 360.0 * 2 * std::numbers::pi;
      img->x = static_cast<float>(s.emitterLocs->x + std::sin(th) * radius);
      img->y = static_cast<float>(s.emitterLocs->y + std::cos(th) * radius);
      if (s.faceEmitter) {
        // Replaces the rotation chosen above. A particle right of the centre has angle 0 and gets
        // -90; one straight below has 90 and gets 0.
        const double ang =
            std::atan2(img->y - s.emitterLocs->y, img->x - s.emitterLocs->x) * 180 / std::numbers::pi;
        img->rotation = static_cast<float>(ang - 90);
      }
    }
    if (s.areaX) img->x = static_cast<float>(whole(s.areaX->a, s.areaX->b));
    if (s.areaY) img->y = static_cast<float>(whole(s.areaY->a, s.areaY->b));
    if (img->parent() != em->group.get()) em->group->insert(img);
    // Until this is set, enterFrame must not take the still empty group for a finished emitter.
    em->received = true;
    parts_.push_back(std::move(p));
  }
}

void particle::apply_color(live& p) {
  p.img->setFillColor(eng::Color{static_cast<float>(p.color.r), static_cast<float>(p.color.g),
                                 static_cast<float>(p.color.b), 1});
}

// Advances one particle by one frame. It only marks the particle dead; enterFrame removes the
// image on its next pass.
void particle::step(live& p, double dt) {
  const emitter_spec& s = *p.spec;
  eng::DisplayObject& img = *p.img;
  const double now = clock_();
  double elapsed = now - last_step_;
  if (elapsed == 0) elapsed = 1;
  last_step_ = now;

  if (now < p.scaleInEnd) {
    p.scale += s.scaleInSpeed.value_or(0);
    // A scale still at or below 0 is counted up but not shown, so growth can begin from a negative
    // start.
    if (p.scale > 0) img.xScale = img.yScale = static_cast<float>(p.scale);
  }
  if (now < p.scaleOutEnd) {
    // Shrinks from the scale the image shows, 0.5 less 0.02 giving 0.48, and stops at 0.001 so
    // that it never reaches zero or turns negative.
    p.scale = std::max(0.001, rnd_thirdDec(img.xScale - s.scaleOutSpeed.value_or(0)));
    img.xScale = img.yScale = static_cast<float>(p.scale);
  }
  if (now < p.fadeOutEnd && s.fadeOutSpeed)
    img.alpha = static_cast<float>(rnd_thirdDec(img.alpha - *s.fadeOutSpeed));
  if (now < p.fadeInEnd && s.fadeInSpeed) img.alpha += static_cast<float>(elapsed * *s.fadeInSpeed);

  if (!p.color_started) {
    p.color_started = true;
    p.color = s.colorStart.value_or(particle_color{});
    apply_color(p);
  }
  // colorChange is added on every step and held within 0 to 1, so 0.95 plus 0.1 gives 1. It has no
  // effect once colorEnd is given.
  if (s.colorChange && !s.colorEnd) {
    p.color.r = std::clamp(p.color.r + s.colorChange->r, 0.0, 1.0);
    p.color.g = std::clamp(p.color.g + s.colorChange->g, 0.0, 1.0);
    p.color.b = std::clamp(p.color.b + s.colorChange->b, 0.0, 1.0);
    apply_color(p);
  } else if (s.colorEnd) {
    const double speed = s.color_changeSpeed.value_or(0) / 100.0;
    // Speed 5 moves a channel 0.05 per step. Both tests run in order, so a channel closer than one
    // step stays put: 0.52 toward 0.5 drops to 0.47 and returns to 0.52.
    auto toward = [speed](double& c, double end) {
      if (c > end) c -= speed;
      if (c < end) c += speed;
    };
    toward(p.color.r, s.colorEnd->r);
    toward(p.color.g, s.colorEnd->g);
    toward(p.color.b, s.colorEnd->b);
    apply_color(p);
  }
  img.x += static_cast<float>(p.dx + dt);
  img.y += static_cast<float>(p.dy + dt);
  // The weight is added before vy is applied, so it already counts in this step. With weight 1, vy
  // grows by 9.8 over ten steps.
  p.vy += p.weight * 0.98;
  img.x += static_cast<float>(p.vx);
  img.y += static_cast<float>(p.vy);
  if (p.turn) img.rotation += static_cast<float>(*p.turn);

  if (s.destroy_offScreen) {
    eng::Bounds b = img.contentBounds();
    // Only a particle wholly past an edge is dropped; one still overlapping or touching the screen
    // goes on.
    if (b.yMax < edges_.top || b.yMin > edges_.bot || b.xMax < edges_.left || b.xMin > edges_.right)
      p.dead = true;
  }
  if (now >= p.death) p.dead = true;
  if (s.destroy_alpha && img.alpha <= 0) p.dead = true;
}

// Walks the particles, clears out the finished ones, then checks the emitters. Emitters come last,
// so a group that lost its last image in this pass is seen as empty at once.
void particle::enterFrame(double now_ms) {
  if (!running_) return;
  const double t = now_ms / 1000.0;
  const double dt = t - prev_frame_s_;
  prev_frame_s_ = t;
  // Held frames still note the time, so the first frame after the release steps one frame's delta.
  if (held_) return;
  bool any_gone = false;
  for (size_t i = parts_.size(); i-- > 0;) {
    live& p = parts_[i];
    // A particle whose emitter group its holder removed is dropped with it.
    const bool orphaned = !p.img || p.img->removed() || !p.img->parent();
    if (p.dead || orphaned) {
      if (p.img) p.img->removeSelf();
      p.img.reset();
      any_gone = true;
      continue;
    }
    if (p.fresh) {
      p.fresh = false;
      continue;
    }
    step(p, dt);
  }
  // The removed particles leave the list in one pass, the others keep their order.
  if (any_gone) std::erase_if(parts_, [](const live& p) { return !p.img; });
  // Walking backwards keeps the indexes still to be visited valid when an entry is erased.
  for (size_t i = emitters_.size(); i-- > 0;) {
    auto& em = emitters_[i];
    const bool gone = !em->group || em->group->removed();
    // An emitter that has produced particles ends as soon as its group is empty, and its timer is
    // cancelled even if bursts remain.
    if (gone || (em->received && em->group->numChildren() == 0)) {
      if (em->group) em->group->removeSelf();
      if (em->timer) timers_.cancel(em->timer);
      emitters_.erase(emitters_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// A second hold is ignored, so held_at_ keeps the first moment and release counts the whole pause.
void particle::hold() {
  if (held_) return;
  held_ = true;
  held_at_ = clock_();
  for (auto& em : emitters_)
    if (em->timer) timers_.pause(em->timer);
}

void particle::release() {
  if (!held_) return;
  held_ = false;
  // Held at 2000 and released at 2600, every end moves by 600, so a death at 3000 becomes 3600.
  // last_step_ moves too, which keeps the pause out of the next fade-in step.
  const double d = clock_() - held_at_;
  for (auto& p : parts_) {
    p.death += d;
    p.fadeInEnd += d;
    p.fadeOutEnd += d;
    p.scaleInEnd += d;
    p.scaleOutEnd += d;
  }
  last_step_ += d;
  for (auto& em : emitters_)
    if (em->timer) timers_.resume(em->timer);
}

}  // namespace zandri
