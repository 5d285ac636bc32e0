// Block removal: the start of a break (plants and torches at once, a fire put out by hand, else a
// dig), and the removal of a block with every consequence, in one fixed order.
#pragma once

#include <string>

#include "game/routines/world_ports.h"

namespace zandri {

class break_anim;
class drop_routine;
class particles;

class destroy_routine {
 public:
  destroy_routine(world_ports& w, break_anim& brk, drop_routine& drops, particles& parts)
      : w_(w), brk_(brk), drops_(drops), parts_(parts) {}

  // Starts a break of the cell on the layer (the topmost filled layer when that cell is empty).
  void destroy(int col, int row, float x = 0, float y = 0, int layer = 2);
  // Removes the block with its side effects; silent: no removal sound.
  void destroy_final(TileWriteSpec r, const std::string& name, bool drop, bool silent);
  // The consequences for the cell above a removed block (r already moved up one row).
  void check_above(const TileWriteSpec& r, const std::string& name);

 private:
  world_ports& w_;
  break_anim& brk_;
  drop_routine& drops_;
  particles& parts_;
};

}  // namespace zandri
