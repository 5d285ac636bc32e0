// A visit to a world: what a world runs with on an engine (the run's content, the tile engine, the
// sound library, the environment with its weather store and weather particles), assembled once per
// run, and the visit's own parts: the loading screen that enters a world, the game core that runs
// its frames and saves it, the standby overlay, and the way back to the front end when the world is
// left. Closing the window or ending the application during a world saves it first.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/particle_presets.h"
#include "game/core_modules.h"
#include "game/environment/environment.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/visit/build_world.h"
#include "game/visit/standby.h"
#include "libs/kelvane_particle.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "misc/localisation.h"
#include "save/save_chunk.h"
#include "save/save_settings.h"

namespace eng {
class Engine;
}

namespace zandri {

class SaveSettings;

// What the tile engine takes from the world it runs in: the engine's services, the item image factory
// (images made in `scratch`, then moved into the map's layers), the catalogue's block names and
// colours, the chunk store of endless worlds and the running world's name.
TileServices tile_services(eng::Engine& engine, GameContent& content, SaveChunk& chunks, eng::Group& scratch,
                           std::function<std::string()> world_name);

// What the front end does when a world hands control back.
struct WorldExits {
  std::function<void()> main_menu;  // opens the main menu
};

// What a world takes from the running game when the front end starts it; each left empty is owned
// by the world (fresh settings, inactive adverts and analytics, a sound library of its own, the
// interface's settings kept in memory).
struct WorldDeps {
  WorldSettings* settings = nullptr;
  SaveSettings* game_settings = nullptr;
  GameServices* services = nullptr;
  SoundLib* sound = nullptr;
  std::function<void()> main_menu;
};

// The modules a world runs with are the game's own (the interface, the block rules, the player, the
// mobs); a player maker given in `makers` replaces the player.
class Visit {
 public:
  explicit Visit(eng::Engine& engine, ModuleMakers makers = {}, WorldDeps deps = {});
  ~Visit();
  Visit(const Visit&) = delete;
  Visit& operator=(const Visit&) = delete;

  // Enters a world through the loading screen: a saved world by its name, a new one with the new-world
  // form's challenge and template. Returns at once; the loading screen runs on timers.
  void init_build(const std::optional<std::string>& name, bool challenge = false,
                  const std::optional<std::string>& type = std::nullopt) {
    build_->init_build(name, challenge, type);
  }

  GameCore& core() { return *core_; }
  BuildWorld& build() { return *build_; }
  WorldExits& menus() { return exits_; }
  TileEngine& tiles() { return *tiles_; }
  WorldSettings& settings() { return *settings_; }
  Environment& environment() { return *env_; }

 private:
  eng::Engine& engine_;
  // The settings and texts of a world started without the front end's: a settings store of its own
  // and the English table.
  std::unique_ptr<SaveSettings> own_store_;
  BaseLang own_lang_;
  std::unique_ptr<WorldSettings> own_settings_;
  InactiveServices own_services_;
  WorldSettings* settings_;
  GameServices* services_;
  WorldExits exits_;
  eng::Json sound_settings_ = eng::Json::object();
  std::unique_ptr<SoundLib> own_sound_;
  SoundLib& sound_;
  GameContent content_;  // loaded once, for every world this run enters
  // The tile engine of every world of the run, with its chunk store and the group its images are
  // made in.
  SaveChunk chunk_store_;
  eng::Group scratch_;
  std::unique_ptr<TileEngine> tiles_;
  // The run's particle library (block particles, torches, stars, the weather), started by the core
  // when a world starts.
  img_get particle_images_;
  particle particles_;
  particle_data env_presets_;
  SaveEnvironment env_store_;  // the weather store: the environment reads it and the save writes it
  std::unique_ptr<Environment> env_;
  Standby standby_;
  std::unique_ptr<GameCore> core_;
  LoadingView view_;
  std::unique_ptr<BuildWorld> build_;
  int exit_listener_ = 0;
};

}  // namespace zandri
