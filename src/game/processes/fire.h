// Fires of the running world: lit by flint and steel (they burn five seconds) or spread onto
// flammable blocks (they burn the block away at their sixteenth second). Once a second they spread,
// burn and, in rain or a storm, go out. Fires are not saved. A player standing in lava is shown
// burning: smoke and flames at the player that light nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/particle_presets.h"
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

  explicit Fire(World& world);

  void init_fire() { clean_fire(); }
  void create_fire(double x, double y, std::optional<int> col = std::nullopt,
                   std::optional<int> row = std::nullopt, std::optional<int> tile = std::nullopt,
                   bool burning = false, std::optional<int> layer = std::nullopt);
  void stoke_fire(const std::string& weather);
  bool get_fire(int col, int row) const;
  void destroy_fire(int col, int row);
  bool get_fireArea(int col, int row) const;
  void clean_fire();
  // Called every frame while the player stands in lava, with the place of its body: one frame in
  // ten starts smoke and flames over the player, spread over a part of its shown size.
  void burn_player(double x, double y);

  const std::vector<Entry>& fires() const { return fires_; }

 private:
  void spread();
  void burn(const std::string& weather);
  void remove_at(size_t i);
  int sprite_layer() const;
  // The smoke and flames of a burning body at a map point, spread from -w to w and -h to h.
  void flames(double x, double y, double w, double h);

  World& w_;
  particle_data presets_;
  std::vector<Entry> fires_;
};

}  // namespace zandri
