// The world side of the running game: what the front end starts a world with. The loading screen,
// the game core and the world's modules read the App's settings store and language table, adverts,
// analytics and sound library, and a world that is left opens the App's main menu.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/core_engine.h"

namespace zandri {

class App;

class AppServices : public GameServices {
 public:
  explicit AppServices(App& app) : app_(app) {}
  bool ads_active() const override;
  void load_ad(const std::string& type) override;
  void show_ad(const std::string& type) override;
  void hide_banner() override;
  bool analytics_active() const override;
  void log_event(const std::string& name, const eng::Json& params) override;

 private:
  App& app_;
};

class AppWorld {
 public:
  explicit AppWorld(App& app);
  void init_build(const std::string& name, std::optional<bool> challenge, std::optional<std::string> type) {
    world_.init_build(name, challenge.value_or(false), type);
  }
  CoreWorld& world() { return world_; }

 private:
  WorldSettings settings_;
  AppServices services_;
  CoreWorld world_;
};

}  // namespace zandri
