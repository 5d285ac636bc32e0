// Crops and farming: growing crops in the world's crop store advance a stage every 31 seconds, stems
// grow their fruit at their left, a broken fruit turns its stem back; tilling and bone meal on grass.
#pragma once

#include <string>

#include "save/save_farm.h"

namespace zandri {

struct World;

class Crops {
 public:
  explicit Crops(World& world);

  void init_grow(const std::string& world);
  void save_farm(const std::string& world);
  void grow_farms();
  // Plants the seed's first stage into the empty cell; false (the seed is not used) otherwise.
  bool plant_farm(const std::string& seed, int col, int row);
  void grow_grass(int col, int row);
  bool till_ground(int col, int row);
  void check_melons(const std::string& fruit, int col, int row);
  void remove_crop(int col, int row);

  SaveFarm& store() { return store_; }

 private:
  bool empty(int col, int row, int layer) const;
  std::string next_of(const std::string& stage) const;
  void write(int col, int row, int layer, const std::string& name);
  bool grow_fruit(const std::string& stem, int col, int row);
  void add_crop(int col, int row, const std::string& stage);

  World& w_;
  SaveFarm store_;
};

}  // namespace zandri
