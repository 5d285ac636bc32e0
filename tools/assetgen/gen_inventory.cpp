// The pictures of the inventory screen and its crafting: the board the inventory screens stand on,
// the panel, the tabs with their pouch and crafting icons, the preview's backdrop, the slot
// backgrounds and armour emblems, the parchment of the craft dialog, and the furnace's stone backdrop
// and slot frames. Same look as the other menu
// pictures: dark oiled wood framed in brass, slate panels, cream plates.
#include <cmath>
#include <string>

#include "assetgen/assetgen.h"
#include "assetgen/gui_draw.h"

using namespace gui;

namespace {

// The board: 1079 by 772, drawn at 0.4 it fills most of the view.
Canvas inv_board() {
  const int w = 1079, h = 772;
  Canvas c(w, h);
  fill_rrect(c, 0, 0, w, h, 60, pal::ink);
  fill_rrect(c, 6, 6, w - 12, h - 12, 54,
             [](double, double v) { return mix(pal::wood_light, pal::wood, v); });
  wood_grain(c, 31, 6, 6, w - 12, h - 12, 54);
  fill_rrect(c, 26, 26, w - 52, h - 52, 40, pal::brass_dark);
  fill_rrect(c, 30, 30, w - 60, h - 60, 37, pal::brass);
  fill_rrect(c, 37, 37, w - 74, h - 74, 32,
             [](double, double v) { return mix(pal::wood, pal::wood_dark, v); });
  wood_grain(c, 32, 37, 37, w - 74, h - 74, 32);
  for (auto [x, y] : {std::pair{52, 52}, {w - 52, 52}, {52, h - 52}, {w - 52, h - 52}}) {
    fill_circle(c, x, y, 11, pal::ink);
    fill_circle(c, x, y - 1, 9, pal::brass);
    fill_circle(c, x - 2, y - 3, 3, with_alpha(pal::cream, 200));
  }
  return c;
}

// A slate panel framed in brass, for the backpack, the crafting list and the chest.
Canvas panel(int w, int h) {
  Canvas c(w, h);
  framed_plate(c, {34, 5, 30, pal::brass_dark, 10, 26, pal::slate, pal::slate_dark});
  grain(c, assetgen::hash_name("menu_fg1"), 4);
  return c;
}

// A tab: a brass-edged plate rounded on top; the dark one is the same shaded.
Canvas tab(bool dark) {
  const int w = 200, h = 220;
  Canvas c(w, h);
  const Rgba top = dark ? shade(pal::wood, 0.7) : pal::wood_light;
  const Rgba bot = dark ? shade(pal::wood_dark, 0.8) : pal::wood;
  framed_plate(c, {40, 8, 34, dark ? pal::brass_dark : pal::brass, 18, 28, top, bot});
  return c;
}

// A leather pouch, drawn as pixel art (shown with nearest-neighbour filtering).
Canvas pouch() {
  const char* rows[16] = {"................", "......####......", ".....#yyyy#.....", "......#yy#......",
                          ".....######.....", "....#llllll#....", "...#llllllll#...", "..#lllllllLLl#..",
                          "..#llllllllLl#..", "..#lllyyllLLl#..", "..#llyyyylLLl#..", "..#lllyylllLl#..",
                          "...#lllllLLL#...", "....#LLLLLL#....", ".....######.....", "................"};
  Canvas c(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const char k = rows[y][x];
      if (k == '#') c.set(x, y, pal::ink);
      if (k == 'l') c.set(x, y, Rgba{160, 104, 58, 255});
      if (k == 'L') c.set(x, y, Rgba{112, 70, 38, 255});
      if (k == 'y') c.set(x, y, pal::brass);
    }
  return c.scaled(32, 32);
}

// A hammer over a saw: the crafting tab's icon.
Canvas craft_icon() {
  Canvas c(40, 40);
  line(c, 8, 31, 30, 9, 5, pal::ink);
  line(c, 8, 31, 30, 9, 3, pal::slate_light);
  for (int i = 0; i < 5; ++i) line(c, 12 + 4 * i, 29 - 4 * i, 14 + 4 * i, 31 - 4 * i, 2, pal::ink);
  line(c, 30, 31, 14, 15, 5, pal::ink);
  line(c, 30, 31, 14, 15, 3, pal::wood_light);
  fill_rrect(c, 6, 6, 16, 10, 2, pal::ink);
  fill_rrect(c, 7, 7, 14, 8, 2, shade(pal::slate_light, 1.2));
  return c;
}

// The preview's backdrop: a cream plate with a soft sky behind the figure.
Canvas player_bg() {
  const int w = 300, h = 360;
  Canvas c(w, h);
  framed_plate(c, {30, 6, 26, pal::brass_dark, 12, 22, Rgba{120, 160, 200, 255}, Rgba{70, 96, 126, 255}});
  fill_rrect(c, 12, h - 80, w - 24, 68, 18, Rgba{80, 116, 60, 255});
  return c;
}

// An armour slot's emblem: a shield on a dark plate (tinted grey by the screen).
Canvas emblem() {
  Canvas c(68, 68);
  fill_rrect(c, 0, 0, 68, 68, 10, pal::ink);
  fill_rrect(c, 3, 3, 62, 62, 8, pal::cream);
  fill_poly(c, {{34, 14}, {52, 20}, {50, 40}, {34, 54}, {18, 40}, {16, 20}}, with_alpha(pal::ink, 90));
  return c;
}

// A backpack slot's background, drawn at half opacity.
Canvas inv_bg() {
  Canvas c(64, 64);
  fill_rrect(c, 0, 0, 64, 64, 8, pal::ink);
  fill_rrect(c, 4, 4, 56, 56, 6, shade(pal::slate_dark, 0.8));
  return c;
}

// A hot-bar slot's background on the screens.
Canvas icon_bg() {
  Canvas c(100, 100);
  framed_plate(c, {14, 5, 11, pal::brass_dark, 10, 8, pal::slate, pal::slate_dark});
  return c;
}

// The craft dialog's parchment, on which the result shows.
Canvas parchment() {
  const int w = 200, h = 160;
  Canvas c(w, h);
  fill_rrect(c, 0, 0, w, h, 16, shade(pal::wood_dark, 0.9));
  fill_rrect(c, 5, 5, w - 10, h - 10, 12,
             [](double u, double v) { return mix(pal::cream, shade(pal::cream, 0.82), 0.6 * v + 0.4 * u); });
  grain(c, assetgen::hash_name("parchment"), 8);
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
  ctx.write_png(g + "menus/menu_fg1.png", panel(740, 560));
  ctx.write_png(g + "menus/player_bg.png", player_bg());
  ctx.write_png(g + "menus/ui_parchmentSquare.png", parchment());
  ctx.write_png(g + "buttons/tab_button.png", tab(false));
  ctx.write_png(g + "buttons/tab_buttonDark.png", tab(true));
  ctx.write_png(g + "other/pouch.png", pouch());
  ctx.write_png(g + "other/craft.png", craft_icon());
  ctx.write_png(g + "inventory/emblem.png", emblem());
  ctx.write_png(g + "inventory/inv_bg.png", inv_bg());
  ctx.write_png(g + "inventory/icon_bg.png", icon_bg());
  ctx.write_png(g + "menus/stone_bg.png", stone_bg());
  ctx.write_png(g + "inventory/light_border.png", light_border());
}
