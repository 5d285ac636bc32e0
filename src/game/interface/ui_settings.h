// The settings the interface reads and writes (the controls' places and kind, the accent colour, the
// icons' place, the draw mode): the game's live settings table when the world runs with the game's
// settings store, written at once; otherwise a table kept for this world's run over the game's text
// settings.
#pragma once

#include <optional>
#include <string>

#include "engine/json.h"

namespace zandri {

struct World;

class UiSettings {
 public:
  explicit UiSettings(World& world) : world_(world) {}

  std::optional<eng::Json> get(const std::string& key) const;
  void write(const std::string& key, const eng::Json& value);

 private:
  World& world_;
  eng::Json run_ = eng::Json::object();  // what this run wrote, without a settings store
};

}  // namespace zandri
