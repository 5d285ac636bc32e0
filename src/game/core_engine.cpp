#include "game/core_engine.h"

#include "engine/engine.h"

namespace zandri {

int EngineFrames::add_frame_listener(std::function<void(double)> fn) {
  return engine_.addFrameHook(std::move(fn));
}

void EngineFrames::remove_frame_listener(int id) {
  engine_.removeFrameHook(id);
}

bool EngineCapture::capture_jpeg(const std::string& path, double x, double y, double w, double h) {
  const eng::Bounds rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w),
                         static_cast<float>(y + h)};
  return engine_.capture(path, rect);
}

void EngineMenus::show_alert(const std::string& title, const std::string& message,
                             const std::vector<std::string>& buttons, std::function<void(int)> done) {
  engine_.widgets.showAlert(title, message, buttons, std::move(done));
}

CoreWorld::CoreWorld(eng::Engine& engine, ModuleMakers makers)
    : engine_(engine),
      settings_(&engine.files),
      frames_(engine),
      capture_(engine),
      menus_(engine),
      sound_lib_(engine.audio, engine.files, engine.random, sound_settings_, ".ogg"),
      sound_(sound_lib_),
      tiles_(std::make_unique<TileEngineWorld>(
          engine, [this] { return core_ ? core_->world_name() : std::string(); },
          [this] { return settings_.texture_pack(); })),
      env_(engine.files, engine.console),
      standby_(engine.timers, settings_, services_,
               [this] { return std::make_unique<DisplayStandbyView>(engine_, settings_); }),
      view_(engine, settings_) {
  core_ = std::make_unique<GameCore>(
      CoreContext{engine.files, engine.console, engine.random, engine.timers, frames_, capture_, settings_,
                  services_, menus_, sound_, *tiles_, env_,
                  [this](const std::string& text, bool advert) { standby_.init_standBy(text, advert); }},
      std::move(makers));
  build_ =
      std::make_unique<BuildWorld>(BuildContext{engine.files, engine.console, engine.random, engine.timers,
                                                frames_, settings_, services_, menus_, sound_, *tiles_},
                                   *core_, view_);
}

CoreWorld::~CoreWorld() = default;

}  // namespace zandri
