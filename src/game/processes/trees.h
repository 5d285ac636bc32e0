// Saplings and trees: saplings grow once a second and become a tree of a random template of their
// kind (oak, birch, spruce, jungle) when they are due; a blocked tree drops its sapling instead. A
// broken log takes the trunk above it down one log every 100 ms, and the crown's leaves decay.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/map_values.h"
#include "engine/display.h"
#include "engine/timers.h"

namespace zandri {

struct World;

class Trees {
 public:
  struct Sapling {
    std::string name;
    int col = 0, row = 0;  // the sapling's own cell
    int count = 0;
    int tenths = 10;  // the image's scale, in tenths
    eng::ObjectRef obj;
  };
  struct Decay {
    int delay = 0;
    int col = 0, row = 0;
    std::string leaves;
    eng::Timer timer;
  };

  explicit Trees(World& world) : w_(world) {}
  ~Trees();

  void init_tree() { clean_trees(); }
  // Plants a sapling in the cell above the block at (col, row); false when there is no room.
  bool plant_tree(const std::string& sapling, int col, int row);
  Sapling* check_existingTree(int col, int row);
  bool get_tree(int col, int row) { return check_existingTree(col, row) != nullptr; }
  bool kill_tree(int col, int row);
  // Bone meal: the sapling's next growth second makes a growth step.
  bool boost_sapling(int col, int row);
  void grow_trees();
  // Builds a tree on the block at (col, row); false when it is blocked (its sapling drops).
  bool grow_tree(const std::string& sapling, int col, int row);
  void destroy_tree(const TileRead& log);
  void destroy_leaf(int col, int row, const std::string& leaves);
  void destroy_vines(int col, int row);
  // The saplings go and the pending trunk and leaf timers are cancelled.
  void clean_trees();

  const std::vector<Sapling>& saplings() const { return saplings_; }
  const std::map<std::string, Decay, std::less<>>& decays() const { return decay_; }

 private:
  // Removes the block with its drop, only while the cell still holds it.
  void remove_block(int col, int row, int layer, int tile);
  void drop_sapling(const std::string& name, int col, int row);
  void start_decay_timers();

  World& w_;
  std::vector<Sapling> saplings_;
  std::map<std::string, Decay, std::less<>> decay_;
  std::vector<eng::Timer> trunk_timers_;
};

}  // namespace zandri
