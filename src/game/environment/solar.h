// The sun and the moon on their arc. The sun moves one arc point every 6000 ms; when the arc wraps the
// sun and the moon swap, and each return of the sun counts a day, which steps the moon's phase. The
// arc point reached decides the day phase, reported to the environment through `EnvState::solarY`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/objects.h"
#include "game/environment/env_deps.h"
#include "libs/curve.h"

namespace zandri {

class Solar {
 public:
  static constexpr double kStepMs = 6000;
  static constexpr int kArcPoints = 100;
  // The landscape layout's top band: the hot bar and, below it, the health and hunger bars reach this
  // far below the screen's top.
  static constexpr float kHudBand = 62;
  // The sun's disc (21 points from its centre) and the moon's (20) keep this far below the band's
  // edge, so a few points of sky show between the bars and the top of either.
  static constexpr float kDiscClear = 24;

  // The arc of points 1 to 100: from the lower left corner over a middle anchor 260 points above the
  // screen to the lower right corner, its top at half of `bot` less 130. Where that puts the sun or
  // the moon under the top band, those points are lowered just clear of it, so the sun and the moon
  // cross the top of the sky below the bars; the rising and setting stay as they are.
  static std::vector<CurvePoint> make_arc(const ScreenMetrics& s);

  Solar(EnvironmentDeps& deps, EnvState& state) : d_(deps), st_(state) {}
  ~Solar() { clean_solar(); }
  Solar(const Solar&) = delete;
  Solar& operator=(const Solar&) = delete;

  // Builds the arc, the sun and the moon inside `parent`, and starts the first step.
  void init_solar(eng::Group& parent, const std::string& time, const std::optional<std::string>& phase,
                  std::optional<double> day, std::optional<double> week);
  void step_solar();
  void run_solar();  // the moon sits on the sun's position
  void set_day();
  void set_night();
  void start_solar();  // resumes the step under way
  void stop_solar();   // holds the step under way
  void clean_solar();

  int step() const { return step_; }
  int day() const { return day_; }
  int week() const { return week_; }
  bool sun_shown() const { return sun_ && sun_->alpha > 0.5f; }
  // The moon's frame (1 to 8), as the moon sheet shows it.
  int moon_frame() const { return moon_frame_; }
  const std::vector<CurvePoint>& arc() const { return arc_; }
  const eng::ObjectRef& sun() const { return sun_; }
  const eng::ObjectRef& moon() const { return moon_; }
  eng::Group* group() const { return group_.get(); }

 private:
  void place_sun(int point);
  void show_sun(bool sun);
  void count_day();
  void show_moon_frame(int frame);
  void report_phase();

  EnvironmentDeps& d_;
  EnvState& st_;
  std::vector<CurvePoint> arc_;  // points 1 to 100 at index 0 to 99
  eng::GroupRef group_;
  eng::ObjectRef sun_, moon_;
  eng::Tween move_;
  int step_ = 50;
  int day_ = 1, week_ = 1;
  int moon_frame_ = 1;
};

}  // namespace zandri
