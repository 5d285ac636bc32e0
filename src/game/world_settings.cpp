/*
 * Answers a world's questions about settings and texts straight from the live store and language
 * table. Nothing is cached here, so a changed setting shows at the next call, and missing names
 * fall back to fixed defaults.
 */
#include "game/world_settings.h"

#include "misc/localisation.h"
#include "save/save_settings.h"

namespace zandri {

std::string WorldSettings::texture_pack() const {
  return store_.string_setting("texture").value_or("dirozoz_uduzu");
}

std::string WorldSettings::language() const {
  return store_.string_setting("language").value_or("english");
}

std::string WorldSettings::skin() const {
  return store_.string_setting("skin").value_or("steve.png");
}

std::optional<Rgb3> WorldSettings::accent_color() const {
  const auto& s = store_.get_settings();
  auto it = s.find("color");
  // Exactly three numbers are accepted: [0.2, 0.5, 1] gives a colour, while [1, 0] or a list
  // holding a text gives nothing.
  if (it == s.end() || !it->is_array() || it->size() != 3) return std::nullopt;
  Rgb3 c{};
  for (size_t i = 0; i < 3; ++i) {
    if (!(*it)[i].is_number()) return std::nullopt;
    c[i] = (*it)[i].get<double>();
  }
  return c;
}

std::optional<std::string> WorldSettings::text(const std::string& key) const {
  const LangTable* t = lang_.result_language();
  // With no language table in force the answer is the same as for a missing key, so callers need
  // one fallback.
  if (!t || !t->has(key)) return std::nullopt;
  return t->text(key);
}

std::optional<std::string> WorldSettings::setting(const std::string& key) const {
  return store_.string_setting(key);
}

void WorldSettings::save_name(const std::string& world) {
  store_.save_name(world);
}

}  // namespace zandri
