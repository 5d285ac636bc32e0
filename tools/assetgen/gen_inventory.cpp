// The pictures of the inventory screens: the board they are built on, the panels, the slot and
// hot-bar backgrounds, the tabs, the furnace's stone backdrop and its slot frames. Same look as the
// menu art: dark oiled wood framed in brass, slate panels.
#include "assetgen/assetgen.h"
#include "assetgen/gui_draw.h"

namespace {

using namespace gui;

// The inventory board: a brass-framed wooden board with a slate well, 1079 by 772.
Canvas inv_board() {
  const int w = 1079, h = 772;
  Canvas c(w, h);
  fill_rrect(c, 0, 0, w, h, 60, pal::ink);
  fill_rrect(c, 6, 6, w - 12, h - 12, 54,
             [](double, double v) { return mix(pal::wood_light, pal::wood, v); });
  wood_grain(c, 21, 6, 6, w - 12, h - 12, 54);
  fill_rrect(c, 26, 26, w - 52, h - 52, 40, pal::brass_dark);
  fill_rrect(c, 30, 30, w - 60, h - 60, 37, pal::brass);
  fill_rrect(c, 38, 38, w - 76, h - 76, 32,
             [](double, double v) { return mix(shade(pal::slate_dark, 1.3), pal::slate_dark, v); });
  for (auto [x, y] : {std::pair{52, 52}, {w - 52, 52}, {52, h - 52}, {w - 52, h - 52}}) {
    fill_circle(c, x, y, 11, pal::ink);
    fill_circle(c, x, y - 1, 9, pal::brass);
  }
  grain(c, 22, 4);
  return c;
}

// A panel inside the board: a lighter slate field with a dark rim, 700 by 560.
Canvas panel() {
  const int w = 700, h = 560;
  Canvas c(w, h);
  fill_rrect(c, 0, 0, w, h, 30, pal::ink);
  fill_rrect(c, 8, 8, w - 16, h - 16, 24,
             [](double, double v) { return mix(pal::slate, shade(pal::slate, 0.8), v); });
  grain(c, 23, 4);
  return c;
}

// A slot background: a dark sunken square, 64 by 64 (drawn at 32 points).
Canvas slot_bg() {
  Canvas c(64, 64);
  fill_rrect(c, 0, 0, 64, 64, 8, pal::ink);
  fill_rrect(c, 4, 4, 56, 56, 6, shade(pal::slate_dark, 0.8));
  fill_rrect(c, 6, 6, 52, 52, 5, shade(pal::slate_dark, 1.1));
  return c;
}

// A hot-bar background: a brass-rimmed square, 100 by 100.
Canvas hotbar_bg() {
  Canvas c(100, 100);
  fill_rrect(c, 0, 0, 100, 100, 14, pal::ink);
  fill_rrect(c, 4, 4, 92, 92, 11, pal::brass_dark);
  fill_rrect(c, 10, 10, 80, 80, 8, shade(pal::slate_dark, 0.9));
  return c;
}

// A tab: light (selected) or dark, 340 by 260 (drawn at 0.1).
Canvas tab(bool dark) {
  const int w = 340, h = 260;
  Canvas c(w, h);
  fill_rrect(c, 0, 0, w, h, 50, pal::ink);
  fill_rrect(c, 12, 12, w - 24, h - 24, 40, dark ? pal::wood_dark : pal::brass);
  fill_rrect(c, 28, 28, w - 56, h - 56, 30, dark ? shade(pal::wood, 0.8) : pal::wood_light);
  return c;
}

// The furnace's backdrop: cobbled stone, 500 by 300.
Canvas stone_bg() {
  const int w = 500, h = 300;
  Canvas c(w, h);
  fill_rrect(c, 0, 0, w, h, 24, pal::ink);
  fill_rrect(c, 6, 6, w - 12, h - 12, 20, Rgba{112, 112, 112, 255});
  assetgen::Rng rng(24);
  for (int y = 10; y < h - 20; y += 28) {
    for (int x = 10 + (y / 28 % 2) * 20; x < w - 30; x += 44) {
      const int g = 96 + rng.range(0, 40);
      fill_rrect(c, x, y, 40, 24, 5,
                 Rgba{static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g),
                      static_cast<std::uint8_t>(g), 255});
    }
  }
  grain(c, 25, 6);
  return c;
}

// A slot frame of the furnace: a light rim around a clear middle, 72 by 72.
Canvas light_border() {
  Canvas c(72, 72);
  fill_rrect(c, 0, 0, 72, 72, 8, pal::ink);
  fill_rrect(c, 3, 3, 66, 66, 6, pal::cream);
  fill_rrect(c, 8, 8, 56, 56, 4, shade(pal::slate_dark, 0.9));
  return c;
}

}  // namespace

void gen_inventory(assetgen::Context& ctx) {
  const std::string g = "textures/global_gui/";
  ctx.write_png(g + "menus/inv_board.png", inv_board());
  ctx.write_png(g + "menus/menu_fg1.png", panel());
  ctx.write_png(g + "menus/stone_bg.png", stone_bg());
  ctx.write_png(g + "inventory/inv_bg.png", slot_bg());
  ctx.write_png(g + "inventory/icon_bg.png", hotbar_bg());
  ctx.write_png(g + "inventory/light_border.png", light_border());
  ctx.write_png(g + "buttons/tab_button.png", tab(false));
  ctx.write_png(g + "buttons/tab_buttonDark.png", tab(true));
}
