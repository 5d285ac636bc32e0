/*
 * Carries the sun along a 100-point arc by chaining tweens: step_solar starts a move to the next
 * point, and the end of that move calls step_solar again. One disc is shown at a time, and which
 * one is up lives in the alpha values that sun_shown reads back. When the steps wrap, the discs
 * swap. init_solar has to run first, because it builds the arc and discs the other methods use,
 * and clean_solar cuts the tween chain.
 */
#include "game/environment/solar.h"

#include <algorithm>
#include <cmath>

#include "data/sheet_data.h"
#include "data/sheet_options.h"

namespace zandri {

namespace {

int whole_or(std::optional<double> v, int fallback) {
  if (!v || !std::isfinite(*v)) return fallback;
  return static_cast<int>(std::lround(*v));
}

}  // namespace

std::vector<CurvePoint> Solar::make_arc(const ScreenMetrics& s) {
  CurveSpec spec;
  spec.anchorPoints = {{s.left, s.bot}, {s.mid_x, -260}, {s.right, s.bot}};
  spec.curveSegments = kArcPoints;
  spec.timePerSegment = 600;
  std::vector<CurvePoint> arc = renderCurve(spec).pathPoints;
  // y grows downwards, so std::max lowers a point. With s.top at 0 the limit is 0 + 62 + 24 = 86:
  // a point at 40 moves to 86, while one at 200 stays.
  const double highest = s.top + kHudBand + kDiscClear;
  for (CurvePoint& p : arc) p.y = std::max(p.y, highest);
  return arc;
}

void Solar::init_solar(eng::Group& parent, const std::string& time, const std::optional<std::string>& phase,
                       std::optional<double> day, std::optional<double> week) {
  clean_solar();
  day_ = whole_or(day, 1);
  week_ = whole_or(week, 1);
  step_ = whole_or(st_.record ? st_.record->sunStep : std::nullopt, 50);
  if (step_ < 1 || step_ > kArcPoints) step_ = 50;  // the loader has said so already

  const auto& s = d_.screen;
  arc_ = make_arc(s);

  group_ = d_.engine.graphics.newGroup(parent);
  eng::ImageRef sun = d_.engine.graphics.newImage(*group_, "textures/environment/sun.png");
  if (!sun)
    sun = d_.engine.graphics.newImage(
        *group_, "textures/packs/" + d_.texture_pack + "/assets/varnstead/textures/environment/sun.png");
  if (sun) {
    sun->blendMode = eng::BlendMode::Screen;
    sun_ = sun;
  } else {
    d_.engine.console.print("environment: no sun image; the sun is not drawn");
    // An empty group takes the picture's place, so placing, tweening and the alpha test behind the
    // day count still work.
    sun_ = d_.engine.graphics.newGroup(*group_);
  }

  const SheetTable& table = moon_phases();
  auto sheet = d_.engine.graphics.newImageSheet("textures/environment/moon_phases.png", sheet_options(table));
  eng::SpriteRef moon;
  if (sheet) {
    eng::SequenceData seq;
    seq.name = "phases";
    seq.start = 1;
    seq.count = 8;
    moon = d_.engine.graphics.newSprite(*group_, sheet, {seq});
  }
  if (moon) {
    moon->blendMode = eng::BlendMode::Add;
    moon_ = moon;
  } else {
    d_.engine.console.print("environment: no moon image; the moon is not drawn");
    moon_ = d_.engine.graphics.newGroup(*group_);
  }

  place_sun(step_);
  sun_->alpha = 1;
  moon_->alpha = 0;
  run_solar();
  show_moon_frame(phase ? table.getFrameIndex(*phase).value_or(1) : 1);
  // Dawn counts as moon time here, matching report_phase, which reports dawn while the moon is
  // still up.
  show_sun(!(time == "night" || time == "dawn"));
  step_solar();
}

void Solar::place_sun(int point) {
  if (!sun_ || arc_.empty()) return;
  const auto& p = arc_[static_cast<size_t>(std::clamp(point, 1, kArcPoints) - 1)];
  sun_->x = static_cast<float>(p.x);
  sun_->y = static_cast<float>(p.y);
}

void Solar::show_sun(bool sun) {
  if (!sun_) return;
  sun_->alpha = sun ? 1.f : 0.f;
  moon_->alpha = sun ? 0.f : 1.f;
}

void Solar::show_moon_frame(int frame) {
  moon_frame_ = std::clamp(frame, 1, 8);
  if (auto* sprite = dynamic_cast<eng::Sprite*>(moon_.get())) sprite->setFrame(moon_frame_);
}

void Solar::count_day() {
  if (day_ < 2) ++day_;
  // A day_ of 1 goes to 2 and straight back to 1, so each return of the sun moves the week on;
  // week 8 wraps to 1.
  if (day_ == 2) {
    day_ = 1;
    week_ = week_ < 8 ? week_ + 1 : 1;
    show_moon_frame(week_);
  }
}

void Solar::step_solar() {
  if (!sun_ || sun_->removed()) return;
  // From step 100 the sun jumps back to point 1, and step_ becomes 0 and then 1, so the swap below
  // runs once per crossing.
  if (step_ == kArcPoints) {
    step_ = 0;
    place_sun(1);
  }
  ++step_;
  st_.solarStep = step_;
  if (step_ == 1) {
    if (!sun_shown()) {
      show_sun(true);
      count_day();
    } else {
      show_sun(false);
    }
  }
  const auto& p = arc_[static_cast<size_t>(step_ - 1)];
  eng::TweenParams tp;
  tp.props.x = static_cast<float>(p.x);
  tp.props.y = static_cast<float>(p.y);
  tp.time = kStepMs;
  tp.onComplete = [this] { step_solar(); };
  move_ = d_.engine.transitions.to(sun_, std::move(tp));
  report_phase();
}

void Solar::report_phase() {
  const std::string time = st_.time();
  const bool sun = sun_shown();
  auto report = [&](const char* phase) {
    if (time != phase) st_.solarY = phase;
  };
  // Example of one crossing: the sun at step 91 reports dusk, step 1 brings the moon, and step 2
  // reports night. Steps 15 to 90 report nothing.
  if (step_ > 90 && sun) report("dusk");
  if (step_ > 90 && !sun) report("dawn");
  if (step_ >= 2 && step_ <= 14 && !sun) report("night");
  if (step_ >= 2 && step_ <= 14 && sun) report("day");
}

void Solar::run_solar() {
  if (!sun_ || !moon_) return;
  moon_->x = sun_->x;
  moon_->y = sun_->y;
}

void Solar::set_day() {
  d_.engine.transitions.pause(move_);
  step_ = 50;
  place_sun(50);
  show_sun(true);
  st_.solarY = "day";
  d_.engine.transitions.resume(move_);
}

void Solar::set_night() {
  step_ = 50;
  place_sun(50);
  show_sun(false);
  st_.solarY = "night";
}

void Solar::start_solar() {
  d_.engine.transitions.resume(move_);
}
void Solar::stop_solar() {
  d_.engine.transitions.pause(move_);
}

void Solar::clean_solar() {
  // The pending tween calls back into this object, so it is cancelled before the group and the
  // discs are dropped.
  d_.engine.transitions.cancel(move_);
  move_ = {};
  if (group_) group_->removeSelf();
  group_.reset();
  sun_.reset();
  moon_.reset();
}

}  // namespace zandri
