#include "game/app_world.h"

#include "app.h"

namespace zandri {

std::string AppSettingsSource::texture_pack() const {
  return app_.settings.string_setting("texture").value_or("dirozoz_uduzu");
}

std::string AppSettingsSource::language() const {
  return app_.settings.string_setting("language").value_or("english");
}

std::string AppSettingsSource::skin() const {
  return app_.settings.string_setting("skin").value_or("steve.png");
}

std::optional<Rgb3> AppSettingsSource::accent_color() const {
  const auto& s = app_.settings.get_settings();
  auto it = s.find("color");
  if (it == s.end() || !it->is_array() || it->size() != 3) return std::nullopt;
  Rgb3 c{};
  for (size_t i = 0; i < 3; ++i) {
    if (!(*it)[i].is_number()) return std::nullopt;
    c[i] = (*it)[i].get<double>();
  }
  return c;
}

std::optional<std::string> AppSettingsSource::text(const std::string& key) const {
  const LangTable* t = app_.lang.result_language();
  if (!t || !t->has(key)) return std::nullopt;
  return t->text(key);
}

std::optional<std::string> AppSettingsSource::setting(const std::string& key) const {
  return app_.settings.string_setting(key);
}

void AppSettingsSource::save_name(const std::string& world) {
  app_.settings.save_name(world);
}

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

AppWorld::AppWorld(App& app)
    : settings_(app),
      services_(app),
      world_(app.engine, {}, WorldDeps{&settings_, &app.settings, &services_, &app.sound(), [&app] {
                                         app.main_menu.init_mainMenu();
                                       }}) {}

}  // namespace zandri
