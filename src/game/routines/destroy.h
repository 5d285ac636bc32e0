// Block removal: the start of a break (plants and torches at once, a fire put out by hand, else a
// dig), and the removal of a block with every consequence, in one fixed order.
#pragma once

#include <string>

#include "data/map_values.h"
#include "game/routines/catalogue.h"

namespace zandri {

struct World;
class TileEngine;
class break_anim;
class dynamic_blocks;
class drop_routine;
class particles;

class destroy_routine {
 public:
  destroy_routine(World& w, const block_catalogue& cat, TileEngine& tiles, break_anim& brk,
                  drop_routine& drops, particles& parts, dynamic_blocks& dyn)
      : w_(w), cat_(cat), tiles_(tiles), brk_(brk), drops_(drops), parts_(parts), dyn_(dyn) {}

  // Starts a break of the cell on the layer (the topmost filled layer when that cell is empty).
  void destroy(int col, int row, float x = 0, float y = 0, int layer = 2);
  // Removes the block with its side effects; silent: no removal sound.
  void destroy_final(TileWriteSpec r, const std::string& name, bool drop, bool silent);
  // The consequences for the cell above a removed block (r already moved up one row).
  void check_above(const TileWriteSpec& r, const std::string& name);

 private:
  // The fog of the four neighbours goes; the first neighbour outside the map stops the walk.
  void destroy_fogArea(int col, int row);
  bool has_bg_mark(int col, int row, int layer) const;
  void remove_bg_mark(int col, int row, int layer);

  World& w_;
  const block_catalogue& cat_;
  TileEngine& tiles_;
  break_anim& brk_;
  drop_routine& drops_;
  particles& parts_;
  dynamic_blocks& dyn_;
};

}  // namespace zandri
