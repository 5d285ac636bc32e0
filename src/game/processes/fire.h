// Fires of the running world: lit by flint and steel (they burn five seconds) or spread onto
// flammable blocks (they burn the block away at their sixteenth second). Once a second they spread,
// burn and, in rain or a storm, go out. Fires are not saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"

namespace zandri {

struct World;

class Fire {
 public:
  struct Entry {
    double x = 0, y = 0;
    std::optional<int> col, row, lyr, tileRef;  // spreading fires only
    int count = 0;
    bool burning = false;
    eng::ObjectRef obj;
  };

  explicit Fire(World& world) : w_(world) {}

  void init_fire() { clean_fire(); }
  void create_fire(double x, double y, std::optional<int> col = std::nullopt,
                   std::optional<int> row = std::nullopt, std::optional<int> tile = std::nullopt,
                   bool burning = false, std::optional<int> layer = std::nullopt);
  void stoke_fire(const std::string& weather);
  bool get_fire(int col, int row) const;
  void destroy_fire(int col, int row);
  bool get_fireArea(int col, int row) const;
  void clean_fire();

  const std::vector<Entry>& fires() const { return fires_; }

 private:
  void spread();
  void burn(const std::string& weather);
  void remove_at(size_t i);
  int sprite_layer() const;

  World& w_;
  std::vector<Entry> fires_;
};

}  // namespace zandri
