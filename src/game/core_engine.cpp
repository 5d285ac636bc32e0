/*
 * Assembles a running world and adapts the engine to the small interfaces the game core works
 * with: frame hooks, screen capture and alerts. Construction follows dependency: the tiles,
 * particles and presets come first, then the environment, the game core and the build world, which
 * receive references to earlier parts. Settings, services and sound that the caller leaves out are
 * replaced by the world's own, and absent rule or player makers by default ones. Several callbacks
 * capture the object itself, so it must stay at one address.
 */
#include "game/core_engine.h"

#include "engine/engine.h"
#include "game/core_player.h"
#include "game/core_rules.h"

namespace zandri {

int EngineFrames::add_frame_listener(std::function<void(double)> fn) {
  return engine_.addFrameHook(std::move(fn));
}

void EngineFrames::remove_frame_listener(int id) {
  engine_.removeFrameHook(id);
}

bool EngineCapture::capture_jpeg(const std::string& path, double x, double y, double w, double h) {
  // The engine takes edges, not a size: x 10 with w 100 becomes a right edge of 110.
  const eng::Bounds rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w),
                         static_cast<float>(y + h)};
  return engine_.capture(path, rect);
}

void EngineMenus::show_alert(const std::string& title, const std::string& message,
                             const std::vector<std::string>& buttons, std::function<void(int)> done) {
  engine_.widgets.showAlert(title, message, buttons, std::move(done));
}

namespace {
// Picks the library for a reference member. The caller's library stays the caller's and leaves
// `own` empty; otherwise `own` is filled and keeps the new one alive, so it must be constructed
// before this runs.
SoundLib& sound_of(eng::Engine& e, SoundLib* given, std::unique_ptr<SoundLib>& own, eng::Json& settings) {
  if (given) return *given;
  own = std::make_unique<SoundLib>(e.audio, e.files, e.random, settings, ".ogg");
  return *own;
}
}  // namespace

CoreWorld::CoreWorld(eng::Engine& engine, ModuleMakers makers, WorldDeps deps)
    : engine_(engine),
      own_settings_(&engine.files),
      settings_(deps.settings ? deps.settings : &own_settings_),
      services_(deps.services ? deps.services : &own_services_),
      frames_(engine),
      capture_(engine),
      menus_(engine),
      sound_(sound_of(engine, deps.sound, own_sound_, sound_settings_)),
      content_(engine),
      tiles_(std::make_unique<TileEngineWorld>(
          engine, content_, [this] { return core_ ? core_->world_name() : std::string(); },
          [this] { return settings_->texture_pack(); })),
      env_images_(engine.graphics),
      env_particles_(engine.timers, engine.random, env_images_, [&engine] { return engine.now(); }),
      env_presets_(engine.files, engine.console),
      env_store_(engine.files, engine.console),
      standby_(engine.timers, *settings_, *services_,
               [this] { return std::make_unique<DisplayStandbyView>(engine_, *settings_); }),
      view_(engine, *settings_) {
  menus_.main_menu = std::move(deps.main_menu);
  SoundLib* lib = deps.sound ? deps.sound : own_sound_.get();
  // The particle engine is started before the environment receives it.
  env_particles_.start_engine(&engine.runtime);
  env_ = std::make_unique<Environment>(EnvironmentDeps{
      .graphics = engine.graphics,
      .timers = engine.timers,
      .transitions = engine.transitions,
      .random = engine.random,
      .console = engine.console,
      .files = engine.files,
      .stage = engine.stage(),
      .sound = *lib,
      .particles = env_particles_,
      .presets = env_presets_,
      .tiles = tiles_->engine(),
      .store = env_store_,
      .screen = make_screen_metrics(engine.metrics().screenOriginX, engine.metrics().screenOriginY),
      .content_width = static_cast<float>(AppSettings::content_width),
      .texture_pack = settings_->texture_pack(),
  });
  // The default makers are only stored here; they run with the finished core as argument, so they
  // capture what they need by pointer or reference.
  if (!makers.rules) {
    makers.rules = [this, lib](GameCore& core) {
      return std::make_unique<CoreRules>(core, engine_, *tiles_, lib);
    };
  }
  if (!makers.player) {
    makers.player = [this](GameCore& core) {
      return std::make_unique<CorePlayer>(core, engine_, *tiles_, content_);
    };
  }
  // The context dereferences env_ and tiles_, so both must exist by now, and build_ below needs
  // *core_ in the same way.
  core_ = std::make_unique<GameCore>(
      CoreContext{engine.files, engine.console, engine.random, engine.timers, frames_, capture_, *settings_,
                  *services_, menus_, sound_, *tiles_, *env_,
                  [this](const std::string& text, bool advert) { standby_.init_standBy(text, advert); },
                  &content_, deps.game_settings, &engine},
      std::move(makers));
  build_ =
      std::make_unique<BuildWorld>(BuildContext{engine.files, engine.console, engine.random, engine.timers,
                                                frames_, *settings_, *services_, menus_, sound_, *tiles_},
                                   *core_, view_);
}

CoreWorld::~CoreWorld() = default;

}  // namespace zandri
