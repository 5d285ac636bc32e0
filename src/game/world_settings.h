// The settings and texts a world reads: the game's live settings store and the language table in
// force, the same ones the front end shows and writes.
#pragma once

#include <optional>
#include <string>

#include "data/map_values.h"

namespace zandri {

class SaveSettings;
class BaseLang;

class WorldSettings {
 public:
  WorldSettings(SaveSettings& store, const BaseLang& lang) : store_(store), lang_(lang) {}

  std::string texture_pack() const;
  std::string language() const;
  std::string skin() const;
  // The accent colour of the settings, nothing when it has none or a malformed one.
  std::optional<Rgb3> accent_color() const;
  // The language text of a key, nothing when the table has none.
  std::optional<std::string> text(const std::string& key) const;
  // A text setting of the game's settings ("auto_jump", "draw_mode"), nothing when it has none.
  std::optional<std::string> setting(const std::string& key) const;
  // Enters a world in the saved-worlds list with "save" and writes the list.
  void save_name(const std::string& world);

  SaveSettings& store() { return store_; }

 private:
  SaveSettings& store_;
  const BaseLang& lang_;
};

}  // namespace zandri
