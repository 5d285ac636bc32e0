// Falling blocks: sand, gravel and the like leave the map when nothing holds them, fall under the
// shared gravity as images on layer group 1, and settle as tiles in the cell above what they meet.
// One that lands on a torch breaks into its drop above the torch. Falling blocks are not saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "game/routines/catalogue.h"
#include "game/routines/game_physics.h"

namespace zandri {

struct World;
class TileEngine;
class destroy_routine;

struct falling_block : physics_body {
  std::string name;
  int lyrRef = 2;       // the layer it came from and settles on
  bool placed = false;  // placed by the player: it left no back-wall copy
  eng::ObjectRef img;
};
using falling_ref = std::shared_ptr<falling_block>;

class dynamic_blocks {
 public:
  // The tiles that fall with the block under them, and the torches a block breaks on.
  static bool falls_in_chain(int tile) { return tile == 190 || tile == 93 || tile == 178; }
  static bool is_torch(int tile) { return tile == 211 || tile == 176; }

  dynamic_blocks(World& w, const block_catalogue& cat, TileEngine& tiles, game_physics& gp)
      : w_(w), cat_(cat), tiles_(tiles), gp_(gp) {}
  ~dynamic_blocks() { clean_dyn(); }
  dynamic_blocks(const dynamic_blocks&) = delete;
  dynamic_blocks& operator=(const dynamic_blocks&) = delete;
  void set_destroy(destroy_routine* d) { destroy_ = d; }

  void init_dyn() { clean_dyn(); }
  // A block starts to fall from the cell; false when it has no image.
  bool spawn_dyn(const std::string& name, int col, int row, int layer, bool placed);
  // The block at the cell leaves the map and falls, with the chain of falling blocks above it.
  void iterate_dyn(int col, int row, const std::string& name, int layer);
  // The per-frame landing test.
  void check_dyn();
  // Every falling block's image goes (world tear-down).
  void clean_dyn();

  const std::vector<falling_ref>& blocks() const { return list_; }

 private:
  void remove_at(std::size_t i);

  World& w_;
  const block_catalogue& cat_;
  TileEngine& tiles_;
  game_physics& gp_;
  destroy_routine* destroy_ = nullptr;
  std::vector<falling_ref> list_;
};

}  // namespace zandri
