/*
 * Runs the world's environment from one weather record. Loading repairs that record and builds the
 * layers from back to front; a weather change steers the sky, stars, sun, particles and rain sound
 * together. The parts share st_, through which a phase reported by the sun reaches the record, the
 * tints and the sky. Before load_environment, and again after remove_environment, the weather and
 * frame calls do nothing. Seconds of clear and bad weather are counted here, and a roll acts only
 * once its count is long enough.
 */
#include "game/environment/environment.h"

#include <cmath>

#include "engine/files.h"
#include "libs/sound_lib.h"
#include "save/world_paths.h"

namespace zandri {

// The parts keep references to d_ and st_, and the clouds and backdrop read d_'s timers while
// being built, so both members stay declared ahead of the parts in the class.
Environment::Environment(EnvironmentDeps deps)
    : d_(std::move(deps)),
      sky_(d_, st_),
      stars_(d_),
      solar_(d_, st_),
      clouds_(d_),
      mtns_(d_),
      fx_(d_),
      cover_(d_.tiles, d_.engine.random),
      fade_(d_) {}

Environment::~Environment() {
  remove_environment();
}

void Environment::read_record(const std::string& world) {
  SaveEnvironment& store = d_.store;
  store.init_save();
  const auto checked = WorldName::make(world);
  const auto path = checked ? world_path(d_.engine.files, *checked, SaveEnvironment::kFile) : std::nullopt;
  // Tells a store that exists but does not load from one that is not there; in the branch below
  // only the second is written at once.
  const bool present = path && eng::Files::exists(*path);
  EnvoData* rec = store.load_envo(world);
  if (!rec) {
    store.set_initValues();
    if (present) {
      // Nothing usable in it: the world goes on in clear weather at day, and the next save writes it.
      d_.engine.console.print("environment: the weather store of \"" + world +
                              "\" could not be read; the world starts at day in clear weather");
    } else {
      store.save_envo(world);
    }
    rec = &store.get_envoData();
  }
  if (!rec->phase) {
    rec->phase = "full";
    rec->week = 1;
    rec->day = 1;
    store.save_envo(world);
    // The reload can hand back another record, so rec follows it; if it fails, the record in hand
    // stays in use.
    if (EnvoData* again = store.load_envo(world)) rec = again;
  }
  // Values the game never writes are put right, so the sky and the weather have something to show.
  if (rec->weather && !is_weather(*rec->weather)) {
    d_.engine.console.print("environment: unknown weather \"" + *rec->weather +
                            "\" in the weather store; clear weather");
    rec->weather = "clear";
  }
  if (rec->time && !is_day_phase(*rec->time)) {
    d_.engine.console.print("environment: unknown time \"" + *rec->time + "\" in the weather store; day");
    rec->time = "day";
  }
  if (rec->sunStep && !(*rec->sunStep >= 1 && *rec->sunStep <= Solar::kArcPoints &&
                        *rec->sunStep == std::floor(*rec->sunStep))) {
    d_.engine.console.print(
        "environment: the sun's arc point in the weather store is out of range; the sun starts at noon");
    rec->sunStep.reset();
  }
  st_.record = rec;
}

void Environment::load_environment(const std::string& world) {
  remove_environment();
  world_ = world;
  clear_s_ = bad_s_ = 0;
  read_record(world);
  EnvoData& rec = *st_.record;
  const std::string time = rec.time.value_or("day");

  root_ = d_.engine.graphics.newGroup(d_.engine.stage());
  // The sky, the stars, the clouds and the backdrop change little from one frame to the next (the
  // stars fade, a cloud moves a pixel now and then): they are drawn from one kept image of them,
  // drawn again only where something changed, over the kept images of the sky's layer and of the
  // backdrop. The weather in front changes every frame.
  back_ = d_.engine.graphics.newGroup(*root_);
  d_.engine.graphics.cacheDrawing(back_);
  sky_.init_sky(*back_, time);
  stars_.init_astral(*back_);
  // Has to follow init_astral, which makes the group, and init_sky, whose clean_box forgets any
  // earlier one.
  sky_.set_under_clouds(stars_.group()->shared_from_this());
  solar_.init_solar(*sky_.layer(), time, rec.phase, rec.day, rec.week);
  // Matches what time() gives, so the first frame sees a phase change only if the sun reports one.
  st_.solarY = rec.time ? *rec.time : "day";
  sky_.move_cloudsFront();
  clouds_.init_clouds(*back_, time);
  mtns_.init_mtns(*back_, *st_.solarY);
  fx_.init_particles(*root_);
  if (time == "night") stars_.load_stars();
  // root_ is set by now, without which this call would return at once; it also starts the first
  // fade of the clouds and backdrop.
  change_weather(rec.weather.value_or("clear"));
}

void Environment::retint(const std::string& tint) {
  mtns_.fade_to(tint);
  clouds_.fade_to(tint);
}

void Environment::change_weather(const std::string& w) {
  if (!loaded()) return;
  EnvoData& rec = *st_.record;
  // Each call restarts the counts, "day" and "night" included: 290 clear seconds are forgotten
  // when set_day is called.
  clear_s_ = bad_s_ = 0;
  if (w != "day" && w != "night") fx_.set_clear();
  if (w == "day") {
    sky_.set_day();
    stars_.remove_stars();
    solar_.set_day();
    sky_.alpha_clouds(false);
  } else if (w == "night") {
    rec.time = "night";
    solar_.set_night();
    sky_.set_night();
    stars_.load_stars();
    sky_.alpha_clouds(false);
  } else if (w == "rain" || w == "storm") {
    if (w == "rain")
      fx_.load_rain();
    else
      fx_.load_storm();
    d_.sound.playRainLoop();
    rec.weather = w;
    sky_.alpha_clouds(true);
  } else if (w == "snow") {
    fx_.load_snow();
    d_.sound.stopRainLoop();
    rec.weather = "snow";
    sky_.alpha_clouds(true);
  } else if (w == "clear") {
    d_.sound.stopRainLoop();
    rec.weather = "clear";
    sky_.alpha_clouds(false);
  }
  const std::string weather = st_.weather();
  // Read from the record after the branches have written it: "night" while it rains tints with
  // "clouds", in clear weather with "night".
  retint(weather == "rain" || weather == "snow" || weather == "storm" ? "clouds" : st_.time());
}

void Environment::random_weather() {
  // Rounds to the nearest whole number: 0.137 becomes 14.2 and then 14, the roll that can end
  // rain.
  const int roll = static_cast<int>(std::floor(d_.engine.random.unit() * 100 + 0.5));
  weather_second(roll);
}

void Environment::weather_second(int r) {
  if (!loaded()) return;
  const std::string w = st_.weather();
  if (w != "clear") {
    clear_s_ = 0;
    ++bad_s_;
  } else {
    bad_s_ = 0;
    ++clear_s_;
  }
  if (bad_s_ > kLongBadSeconds) {
    change_weather("clear");
    bad_s_ = 0;
    return;
  }
  if (w == "storm") fx_.lightningStrike();
  struct Rule {
    const char* from;
    int roll;
    bool bad;  // counts the bad seconds, else the clear ones
    int above;
    const char* to;
  };
  static constexpr Rule kRules[] = {
      {"rain", 14, true, 60, "clear"},   {"storm", 11, true, 60, "clear"},
      {"snow", 82, true, 60, "clear"},   {"clear", 55, false, 300, "storm"},
      {"clear", 43, false, 300, "rain"}, {"clear", 22, false, 1000, "snow"},
  };
  for (const Rule& rule : kRules) {
    // The rolls in the table all differ, so one call follows at most one rule: a roll of 55 brings
    // a storm from the 301st clear second on.
    if (st_.weather() != rule.from || r != rule.roll) continue;
    if ((rule.bad ? bad_s_ : clear_s_) > rule.above) change_weather(rule.to);
  }
}

void Environment::run_envo(double dt) {
  if (!loaded()) return;
  clouds_.runClouds(dt);
  solar_.run_solar();
  if (st_.solarY && *st_.solarY != st_.time()) {
    const std::string phase = *st_.solarY;
    // Written before the rest so that the next frame finds both equal and the fades start once per
    // phase.
    st_.record->time = phase;
    retint(phase);
    sky_.transition_sky(phase, kPhaseSkyMs);
    check_stars(phase);
  }
}

// Dusk leaves the stars as they are.
void Environment::check_stars(const std::string& phase) {
  if (phase == "night")
    stars_.load_stars();
  else if (phase == "day" || phase == "dawn")
    stars_.remove_stars();
}

bool Environment::save_env() {
  if (!st_.record) return false;
  st_.record->sunStep = st_.solarStep;
  return d_.store.save_envo(world_);
}

bool Environment::fade_world(double ms, const std::string& mode, std::function<void()> resume) {
  fade_.fade_world(ms, mode, std::move(resume));
  return true;
}

void Environment::remove_environment() {
  // Done before the test of root_, as the overlay lies on the stage and can be up without a loaded
  // world.
  fade_.clean();
  if (!root_) return;
  fx_.clean_particles();
  solar_.clean_solar();  // its group lies in the sky's layer
  sky_.clean_box();
  mtns_.clean_mtns();
  clouds_.cleanUpClouds();
  stars_.clean_stars();
  d_.engine.graphics.uncacheDrawing(*back_);
  back_.reset();
  root_->removeSelf();
  root_.reset();
}

}  // namespace zandri
