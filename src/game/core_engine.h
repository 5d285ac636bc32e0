// The game core on the engine: the frame event, screen captures, alerts and the main menu, the sound
// library, and `CoreWorld`, which owns everything a world runs with on an engine (the settings and
// texts of the front end stand in until they are wired in; the environment with its weather store and
// weather particles) and enters worlds through the loading screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/particle_presets.h"
#include "game/core_modules.h"
#include "game/core_tiles.h"
#include "game/environment/environment.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/standins/standins.h"
#include "libs/kelvane_particle.h"
#include "libs/sound_lib.h"
#include "menus/build_world.h"
#include "menus/standby.h"

namespace eng {
class Engine;
}

namespace zandri {

class SaveSettings;

class EngineFrames : public FrameSource {
 public:
  explicit EngineFrames(eng::Engine& e) : engine_(e) {}
  int add_frame_listener(std::function<void(double)> fn) override;
  void remove_frame_listener(int id) override;

 private:
  eng::Engine& engine_;
};

class EngineCapture : public ScreenCapture {
 public:
  explicit EngineCapture(eng::Engine& e) : engine_(e) {}
  bool capture_jpeg(const std::string& path, double x, double y, double w, double h) override;

 private:
  eng::Engine& engine_;
};

// Alerts through the engine's widgets; the main menu and the in-game keys through the front end.
class EngineMenus : public MenuModule {
 public:
  explicit EngineMenus(eng::Engine& e) : engine_(e) {}
  void init_mainMenu() override {
    if (main_menu) main_menu();
  }
  void listen_keys() override { keys_live = true; }
  void clean_keys() override { keys_live = false; }
  void show_alert(const std::string& title, const std::string& message,
                  const std::vector<std::string>& buttons, std::function<void(int)> done) override;
  std::function<void()> main_menu;
  bool keys_live = false;

 private:
  eng::Engine& engine_;
};

class SoundLibModule : public SoundModule {
 public:
  explicit SoundLibModule(SoundLib& lib) : lib_(lib) {}
  bool sounds_loaded() const override { return lib_.sound("chicken") != nullptr; }
  void load_sounds() override { lib_.load_sounds(); }
  void run_music() override { lib_.run_music(); }
  void play_rndm(const std::string& group) override { lib_.play_rndm(group); }
  void play(const std::string& field, std::optional<int> channel) override {
    lib_.playAudio(lib_.sound(field), channel);
  }
  void stop_efx() override { lib_.stop_efx(); }
  void kill_sounds() override { lib_.kill_sounds(); }

 private:
  SoundLib& lib_;
};

// What a world takes from the running game when the front end starts it; each left empty is owned
// by the world (fresh settings, inactive adverts and analytics, a sound library of its own, the
// interface's settings kept in memory).
struct WorldDeps {
  SettingsSource* settings = nullptr;
  SaveSettings* game_settings = nullptr;
  GameServices* services = nullptr;
  SoundLib* sound = nullptr;
  std::function<void()> main_menu;
};

// The modules a world runs with are the game's own (the interface, the block rules, the player);
// a maker given in `makers` replaces one of them, the others not built yet stay stand-ins.
class CoreWorld {
 public:
  explicit CoreWorld(eng::Engine& engine, ModuleMakers makers = {}, WorldDeps deps = {});
  ~CoreWorld();
  CoreWorld(const CoreWorld&) = delete;
  CoreWorld& operator=(const CoreWorld&) = delete;

  // Enters a world through the loading screen.
  void init_build(const std::optional<std::string>& name, bool challenge = false,
                  const std::optional<std::string>& type = std::nullopt) {
    build_->init_build(name, challenge, type);
  }

  GameCore& core() { return *core_; }
  BuildWorld& build() { return *build_; }
  EngineMenus& menus() { return menus_; }
  TileEngineWorld& tiles() { return *tiles_; }
  SettingsSource& settings() { return *settings_; }
  Environment& environment() { return *env_; }

 private:
  eng::Engine& engine_;
  StandinSettings own_settings_;
  InactiveServices own_services_;
  SettingsSource* settings_;
  GameServices* services_;
  EngineFrames frames_;
  EngineCapture capture_;
  EngineMenus menus_;
  eng::Json sound_settings_ = eng::Json::object();
  std::unique_ptr<SoundLib> own_sound_;
  SoundLibModule sound_;
  GameContent content_;  // loaded once, for every world this run enters
  std::unique_ptr<TileEngineWorld> tiles_;
  // The environment's weather particles run on a particle library of their own, started with it.
  img_get env_images_;
  particle env_particles_;
  particle_data env_presets_;
  SaveEnvironment env_store_;  // the weather store: the environment reads it and the save writes it
  std::unique_ptr<Environment> env_;
  Standby standby_;
  std::unique_ptr<GameCore> core_;
  DisplayLoadingView view_;
  std::unique_ptr<BuildWorld> build_;
};

}  // namespace zandri
