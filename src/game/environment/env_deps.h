// What the environment reaches in the running world, gathered in one place, and the state its
// parts share: the weather record, the day phase last reported by the sun and the sun's arc point.
#pragma once

#include <optional>
#include <string>

#include "config.h"
#include "engine/engine.h"
#include "save/save_environment.h"

namespace zandri {

class SoundLib;
class particle;
class particle_data;
class TileEngine;

struct EnvironmentDeps {
  // Graphics, timers, transitions, random numbers, console and files; the environment's layers and
  // the fade overlay are put on its stage.
  eng::Engine& engine;
  SoundLib& sound;
  particle& particles;  // the world's particle library, started by its owner
  particle_data& presets;
  TileEngine& tiles;
  SaveEnvironment& store;
  ScreenMetrics screen;
  float content_width = 480;
  std::string texture_pack = "dirozoz_uduzu";  // the sun's image is taken from it when the main one fails
};

// The four day phases and the four kinds of weather.
inline bool is_day_phase(const std::string& s) {
  return s == "day" || s == "dusk" || s == "night" || s == "dawn";
}
inline bool is_weather(const std::string& s) {
  return s == "clear" || s == "rain" || s == "storm" || s == "snow";
}

struct EnvState {
  EnvoData* record = nullptr;         // the weather store's own record
  std::optional<std::string> solarY;  // the day phase last reported by the sun
  int solarStep = 50;                 // the arc point the sun is moving to

  std::string time() const { return record && record->time ? *record->time : "day"; }
  std::string weather() const { return record && record->weather ? *record->weather : "clear"; }
};

}  // namespace zandri
