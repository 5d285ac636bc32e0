/*
 * Looks a setting up in the live table if there is one, else among this run's values and then the
 * text settings.
 */
#include "game/interface/ui_settings.h"

#include "game/game_core.h"
#include "game/world.h"
#include "save/save_settings.h"

namespace zandri {

std::optional<eng::Json> UiSettings::get(const std::string& key) const {
  const eng::Json* live = world_.core.settings();
  const eng::Json& all = live ? *live : run_;
  if (all.is_object()) {
    if (auto it = all.find(key); it != all.end()) return *it;
  }
  // A live table is final: a key missing there isn't sought in the text settings.
  if (live) return std::nullopt;
  if (auto text = world_.settings.setting(key)) return eng::Json(*text);
  return std::nullopt;
}

void UiSettings::write(const std::string& key, const eng::Json& value) {
  if (SaveSettings* store = world_.core.ctx().game_settings) {
    store->save_params(key, value);
  } else {
    run_[key] = value;
  }
}

}  // namespace zandri
