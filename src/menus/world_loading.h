// The world loading screen's entry point. Until the world loading screen is built, `init_build`
// only records what it was handed, so the front end's hand-over can be seen and tested.
#pragma once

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
  }
  const std::vector<Build>& builds() const { return builds_; }

 private:
  std::vector<Build> builds_;
};

}  // namespace zandri
