/*
 * Passes the world's advert and analytics calls on to the App and builds the world over the App's
 * settings, services and sound.
 */
#include "game/app_world.h"

#include "app.h"

namespace zandri {

bool AppServices::ads_active() const {
  return app_.ads.active();
}
void AppServices::load_ad(const std::string& type) {
  app_.ads.load_ad(type);
}
void AppServices::show_ad(const std::string& type) {
  app_.ads.show_ad(type);
}
void AppServices::hide_banner() {
  app_.ads.hide_banner();
}
bool AppServices::analytics_active() const {
  return app_.analytics.active();
}
void AppServices::log_event(const std::string& name, const eng::Json& params) {
  app_.analytics.log_event(name, params);
}

// world_ is declared last, so the objects whose addresses it receives already exist; the callback
// needs the App to outlive it.
AppWorld::AppWorld(App& app)
    : settings_(app.settings, app.lang),
      services_(app),
      world_(app.engine, {}, WorldDeps{&settings_, &app.settings, &services_, &app.sound(), [&app] {
                                         app.main_menu.init_mainMenu();
                                       }}) {}

}  // namespace zandri
