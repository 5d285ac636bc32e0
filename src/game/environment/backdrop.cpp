/*
 * Makes the drifting clouds and the scrolling backdrop strips, and fades their tint in small timed
 * steps. Clouds and Mtns each keep their images in the items of a TintFade, next to the current
 * colour, so movement and fading work on one list. Setting up starts with a clean-up, which stops
 * the fade timer before the list is emptied.
 */
#include "game/environment/backdrop.h"

#include <algorithm>
#include <cmath>

namespace zandri {

namespace {

// v to two decimals, halves up.
double round_two_decimals(double v) {
  // 0.567 gives floor(57.2) * 0.01, about 0.57. The product can differ from the written decimal in
  // its last bits, which is why toward compares with a tolerance.
  return std::floor(v * 100 + 0.5) * 0.01;
}

// Moves v about 0.01 nearer to the target without passing it, as min and max stop it there. Close
// values snap to the exact target, because TintFade compares colours with != and would otherwise
// not finish. From 0.28 to 0.58 takes 30 calls.
double toward(double v, double target) {
  constexpr double kEps = 1e-9;
  if (std::abs(v - target) < kEps) return target;
  const double n = v < target ? std::min(target, round_two_decimals(v + 0.01))
                              : std::max(target, round_two_decimals(v - 0.01));
  return std::abs(n - target) < kEps ? target : n;
}

void apply(const TintFade::Tinted& t) {
  if (t.img)
    t.img->setFillColor(static_cast<float>(t.color[0]), static_cast<float>(t.color[1]),
                        static_cast<float>(t.color[2]));
}

}  // namespace

// Unknown names get full white, which leaves the image's own colours as they are.
Rgb3 cloud_tint(const std::string& name) {
  if (name == "night") return {0.28, 0.28, 0.28};
  if (name == "dusk" || name == "dawn") return {0.58, 0.28, 0.28};
  if (name == "clouds") return {0.28, 0.28, 0.28};
  return {1, 1, 1};
}

// Differs from the clouds' table in two places: "clouds" is lighter at 0.38, and the default is
// 0.99.
Rgb3 backdrop_tint(const std::string& name) {
  if (name == "night") return {0.28, 0.28, 0.28};
  if (name == "dusk" || name == "dawn") return {0.58, 0.28, 0.28};
  if (name == "clouds") return {0.38, 0.38, 0.38};
  return {0.99, 0.99, 0.99};
}

// ---- tint fade ----

void TintFade::fade_to(Rgb3 target) {
  // An earlier fade must stop first, or two timers would step the same items and the old handle
  // would be lost.
  cancel();
  target_ = target;
  steps_ = 0;
  // The first step is taken at once. If everything has then arrived, or there are no items, no
  // timer is started.
  if (!step()) return;
  timer_ = timers_.start(
      kStepMs,
      [this](const eng::TimerEvent& e) {
        // The timer repeats without limit, so this cancel is what ends a finished fade.
        if (!step()) timers_.cancel(e.source);
      },
      eng::Timers::kForever);
}

bool TintFade::step() {
  ++steps_;
  bool differs = false;
  for (auto& t : items) {
    // Each channel moves by itself: from night to dusk red climbs from 0.28 to 0.58 while green
    // and blue stay put. The comparison follows the move, so the step that arrives already returns
    // false.
    for (size_t i = 0; i < 3; ++i) t.color[i] = toward(t.color[i], target_[i]);
    apply(t);
    differs = differs || t.color != target_;
  }
  return differs;
}

void TintFade::cancel() {
  timers_.cancel(timer_);
  timer_ = {};
}

// ---- clouds ----

void Clouds::init_clouds(eng::Group& parent, const std::string& phase) {
  cleanUpClouds();
  group_ = d_.engine.graphics.newGroup(parent);
  static constexpr std::array<float, 6> kSizes = {0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f};
  const Rgb3 tint = cloud_tint(phase);
  for (int i = 0; i < kCount; ++i) {
    const std::string file =
        "textures/environment/layers/clouds/cloud_" + std::to_string(d_.engine.random.range(1, 5)) + ".png";
    const float size = kSizes[static_cast<size_t>(d_.engine.random.range(1, 6) - 1)];
    const bool mirror = d_.engine.random.range(1, 2) == 2;
    eng::ImageRef img = d_.engine.graphics.newImage(*group_, file);
    // The position is drawn before the image is tested, so a cloud uses five random numbers
    // whether or not its file loads.
    const int x = d_.engine.random.range(1, static_cast<int>(d_.content_width));
    const int y = d_.engine.random.range(10, 100);
    if (!img) {
      d_.engine.console.print("environment: no cloud image \"" + file + "\"; that cloud is left out");
      continue;
    }
    img->xScale = mirror ? -size : size;
    img->yScale = size;
    img->x = static_cast<float>(x);
    img->y = static_cast<float>(y);
    img->alpha = kAlpha;
    // Only loaded images enter the list, which lets runClouds use each one without a null test.
    tint_.items.push_back({img, tint});
    apply(tint_.items.back());
  }
}

void Clouds::runClouds(double dt) {
  const auto& s = d_.screen;
  for (auto it = tint_.items.rbegin(); it != tint_.items.rend(); ++it) {
    auto& c = *it->img;
    // The drift was tuned as a fixed step plus the frame time, not scaled by it.
    c.x = static_cast<float>(c.x - kSpeed + dt);
    // A cloud more than 100 units past the left edge reappears its own width beyond the right
    // edge, so it drifts in from out of sight.
    if (c.contentBounds().xMax < s.left - 100) c.x = s.right + c.contentWidth();
  }
}

void Clouds::cleanUpClouds() {
  tint_.cancel();
  tint_.items.clear();
  if (group_) group_->removeSelf();
  group_.reset();
}

// ---- backdrop ----

void Mtns::init_mtns(eng::Group& parent, const std::string& phase) {
  clean_mtns();
  group_ = d_.engine.graphics.newGroup(parent);
  // The strips stay still on the screen but while the camera moves or a tint fades: they are
  // drawn from one image of them, made again when they move or change colour.
  d_.engine.graphics.cacheDrawing(group_);
  const Rgb3 tint = backdrop_tint(phase);
  for (size_t i = 0; i < kStrips.size(); ++i) {
    const std::string file = std::string("textures/environment/layers/mtns/") + kStrips[i].name + ".png";
    float first_right = 0;
    for (int copy = 0; copy < 2; ++copy) {
      eng::ImageRef img = d_.engine.graphics.newImage(*group_, file);
      if (!img) {
        d_.engine.console.print("environment: no backdrop image \"" + file + "\"; that strip is left out");
        break;
      }
      img->xScale = img->yScale = kScale;
      img->anchorY = 1;
      img->y = d_.screen.bot + kStrips[i].offset;
      const float w = img->width() * kScale;
      // The copies lie edge to edge. With w = 1000 the first sits at 0 and ends at 500, so the
      // second is centred at 1000.
      img->x = copy == 0 ? 0.f : first_right + w / 2;
      first_right = img->x + w / 2;
      tint_.items.push_back({img, tint});
      apply(tint_.items.back());
      // copies_ and the tint items must grow together, since move_background pairs them by index.
      // The strip number is stored because a strip left out shifts the positions.
      copies_.push_back({static_cast<int>(i), copy == 0});
    }
  }
}

void Mtns::move_background(double d) {
  if (d == 0) return;
  // Only the direction of d counts: 7.5 becomes 2, and each strip multiplies that by its own
  // speed.
  d = d > 0 ? 2 : -2;
  const auto& s = d_.screen;
  auto& imgs = tint_.items;
  for (size_t i = 0; i < imgs.size(); ++i) {
    auto& img = *imgs[i].img;
    img.x = static_cast<float>(img.x + d * kStrips[static_cast<size_t>(copies_[i].strip)].speed);
    if (!copies_[i].center) continue;
    // The other copy of the same strip.
    size_t o = i;
    for (size_t j = 0; j < imgs.size(); ++j)
      if (j != i && copies_[j].strip == copies_[i].strip) o = j;
    // A strip with a single loaded copy has no partner to move, so it just scrolls.
    if (o == i) continue;
    const auto b = img.contentBounds();
    const float w = img.contentWidth();
    // Once the centre copy's left edge nears the screen's left edge, the partner is put directly
    // to its left. With the edge at 0, an xMin of -8 triggers this and -12 does not. The other
    // branch mirrors it on the right.
    if (d > 0 && b.xMin > s.left - 10) {
      imgs[o].img->x = img.x - w;
    } else if (d < 0 && b.xMax < s.right + 10) {
      imgs[o].img->x = img.x + w;
    } else {
      continue;
    }
    // The partner takes over as centre, so the next edge tests follow the copy that is coming into
    // view.
    copies_[o].center = true;
    copies_[i].center = false;
  }
}

void Mtns::clean_mtns() {
  tint_.cancel();
  tint_.items.clear();
  copies_.clear();
  if (group_) {
    // Drawing from the cached image is ended while the group still exists, before it is removed.
    d_.engine.graphics.uncacheDrawing(*group_);
    group_->removeSelf();
  }
  group_.reset();
}

}  // namespace zandri
