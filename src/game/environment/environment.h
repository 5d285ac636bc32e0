// The environment of the running world: its weather record, the sky, sun and moon, clouds, backdrop
// and stars, the weather with its particles and lightning, the snow cover and the world fade.
//
// The game core drives it: `load_environment` when a world starts (before the map, so all of it lies
// behind the world), `run_envo` every unpaused frame, `random_weather` and `check_cover` from its
// one-second timer, `pause_solar`/`resume_solar` from its pause gate, `save_env` in its save and
// `remove_environment` when the world is left. After that nothing of the environment acts any more.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/objects.h"
#include "game/environment/backdrop.h"
#include "game/environment/env_deps.h"
#include "game/environment/fade.h"
#include "game/environment/sky.h"
#include "game/environment/snow_cover.h"
#include "game/environment/solar.h"
#include "game/environment/weather_fx.h"

namespace zandri {

class Environment {
 public:
  static constexpr int kLongBadSeconds = 600;  // bad weather ends after this, whatever the rolls
  static constexpr double kPhaseSkyMs = 40000;

  explicit Environment(EnvironmentDeps deps);
  ~Environment();
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  void load_environment(const std::string& world);
  // "day", "night", "clear", "rain", "storm" or "snow", applied at once.
  void change_weather(const std::string& w);
  // One second of the weather: draws the roll (0 to 100) and runs weather_second with it.
  void random_weather();
  void weather_second(int roll);
  void run_envo(double dt);
  void check_stars(const std::string& phase);
  void move_mtns(double dx) { mtns_.move_background(dx); }
  // The pause gate holds the sun's step and the weather particles, and lets both go on.
  void pause_solar() {
    solar_.stop_solar();
    fx_.hold();
  }
  void resume_solar() {
    solar_.start_solar();
    fx_.release();
  }
  bool save_env();
  void remove_environment();

  // The game core's views of the record, and its sleep.
  std::string get_time() const { return st_.time(); }
  std::string get_weather() const { return st_.weather(); }
  void set_day() { change_weather("day"); }

  // Snow cover: once a second, and for a grass or snow tile the tile engine has just drawn.
  void check_cover(const std::string& weather) { cover_.check_blocks(weather); }
  void direct_check(int col, int row, const std::string& weather, TileId id) {
    cover_.direct_check(col, row, weather, id);
  }
  // The world fade; `resume` clears the game's pause flag (see FadeWorld). Always true.
  bool fade_world(double ms, const std::string& mode, std::function<void()> resume);

  bool loaded() const { return root_ != nullptr; }
  int clear_seconds() const { return clear_s_; }
  int bad_seconds() const { return bad_s_; }
  const EnvState& state() const { return st_; }
  eng::Group* root() const { return root_.get(); }
  SkyBox& sky() { return sky_; }
  Astral& stars() { return stars_; }
  Solar& solar() { return solar_; }
  Clouds& clouds() { return clouds_; }
  Mtns& mtns() { return mtns_; }
  WeatherFx& weather_fx() { return fx_; }
  SnowCover& cover() { return cover_; }
  FadeWorld& fade() { return fade_; }

 private:
  void read_record(const std::string& world);
  void retint(const std::string& tint);

  EnvironmentDeps d_;
  EnvState st_;
  std::string world_;
  eng::GroupRef root_;
  eng::GroupRef back_;  // in root_, behind the weather: what is drawn from one kept image
  SkyBox sky_;
  Astral stars_;
  Solar solar_;
  Clouds clouds_;
  Mtns mtns_;
  WeatherFx fx_;
  SnowCover cover_;
  FadeWorld fade_;
  int clear_s_ = 0, bad_s_ = 0;
};

}  // namespace zandri
