// The world loading screen's entry point for the front end: `init_build` hands a chosen world to the
// world loading screen (game/app_world.h, menus/build_world.h) that the App connects as `start`.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zandri {

class WorldLoading {
 public:
  struct Build {
    std::string name;
    std::optional<bool> challenge;          // the new-world form only
    std::optional<std::string> world_type;  // the template name ("Grasmere" ...); the form only
  };

  void init_build(const std::string& name, std::optional<bool> challenge = std::nullopt,
                  std::optional<std::string> world_type = std::nullopt) {
    if (start) start(Build{name, challenge, std::move(world_type)});
  }
  // Starts the world: the loading screen's `init_build`.
  std::function<void(const Build&)> start;
};

}  // namespace zandri
