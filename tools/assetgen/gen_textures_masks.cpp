// Masks: white shows, black hides. The stair, door and fluid-level masks fit a 32-point tile (the
// list window's level mask is drawn with the menus, gen_gui). skin_ref stands in for a skin part
// that a skin does not have, so it shows nothing.
#include <string>

#include "assetgen/art_pixel.h"
#include "assetgen/assetgen.h"

using namespace assetgen;
using namespace assetgen::art;

void gen_textures_masks(Context& ctx) {
  const Rgba white = hex(0xFFFFFF), black = hex(0x000000);
  {
    // a stair: the lower half and the upper left quarter
    Canvas c(32, 32, black);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (y >= 16 || x < 16) c.set(x, y, white);
    ctx.write_png("textures/masks/stair_mask.png", c);
  }
  {
    // a closed door seen edge-on: a slab across the middle of the cell
    Canvas c(32, 32, black);
    c.fill_rect(12, 0, 8, 32, white);
    ctx.write_png("textures/masks/door_mask.png", c);
  }
  for (int level = 1; level <= 6; ++level) {
    // level 1 is nearly full, level 6 a thin film at the bottom
    Canvas c(32, 32, black);
    const int top = level * 32 / 7;
    c.fill_rect(0, top, 32, 32 - top, white);
    ctx.write_png("textures/masks/lm_" + std::to_string(level) + ".png", c);
  }
  ctx.write_png("textures/masks/skin_ref.png", Canvas(16, 16));
}
