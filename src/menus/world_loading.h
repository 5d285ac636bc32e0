// The world loading screen's entry point for the front end: `init_build` notes what it was handed
// (so the front end's hand-over can be seen and tested) and hands it to the world loading screen
// (game/app_world.h, menus/build_world.h) that the App connects as `start`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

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
    builds_.push_back({name, challenge, std::move(world_type)});
    if (start) start(builds_.back());
  }
  // Starts the world: the loading screen's `init_build`.
  std::function<void(const Build&)> start;
  const std::vector<Build>& builds() const { return builds_; }

 private:
  std::vector<Build> builds_;
};

}  // namespace zandri
