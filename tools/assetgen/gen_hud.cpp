// The pictures of the in-game overlay: the hot-bar cells and selection frame, the round buttons and
// their icons, the health heart, the zoom slider, the d-pad arrows and the on-screen stick.
#include <cmath>
#include <string>

#include "assetgen/assetgen.h"
#include "assetgen/hud_draw.h"

using assetgen::Canvas;
using assetgen::Context;
using assetgen::Rgba;
using namespace hud_art;

namespace {

// Ends in a slash so file names append to it directly. gen_hud copies it into a std::string first,
// because + cannot join two character pointers.
constexpr const char* kGui = "textures/global_gui/";
constexpr double kPi = 3.14159265358979;

// A round button's back: a brass-rimmed rounded square in a colour.
Canvas button_back(int size, Rgba colour) {
  // Boxes go from the largest to the smallest, and what each leaves uncovered becomes a rim. At
  // size 160 the dark rim is 6.4 pixels wide, the brass runs from 6.4 to 14.4 and the colour fills
  // the rest. The corner radius shrinks with each box so that the corners nest.
  Canvas c(size, size);
  const double r = size * 0.22;
  rbox(c, 0, 0, size, size, r, pal::brass_dark);
  rbox(c, size * 0.04, size * 0.04, size * 0.92, size * 0.92, r * 0.85, pal::brass);
  rbox(c, size * 0.09, size * 0.09, size * 0.82, size * 0.82, r * 0.7, colour);
  rbox(c, size * 0.12, size * 0.12, size * 0.76, size * 0.3, r * 0.5, with_alpha(shade(colour, 1.5), 90));
  return c;
}

// The brass rim alone (the border drawn under a coloured back of the same size).
Canvas button_border(int size) {
  Canvas c(size, size);
  const double r = size * 0.22;
  rframe(c, 0, 0, size, size, r, size * 0.09, pal::brass);
  // Comes after the brass and covers only its outer third; the other way round the wider brass
  // band would hide it.
  rframe(c, 0, 0, size, size, r, size * 0.03, pal::brass_dark);
  return c;
}

// The companion of button_border at the same size. The fill starts at 0.08 of the size while the
// brass reaches in to 0.09, so the two overlap and no gap shows: at 256 that is 20.48 against
// 23.04.
Canvas button_fill(int size, Rgba colour) {
  Canvas c(size, size);
  const double r = size * 0.22;
  rbox(c, size * 0.08, size * 0.08, size * 0.84, size * 0.84, r * 0.75, colour);
  rbox(c, size * 0.12, size * 0.12, size * 0.76, size * 0.28, r * 0.5, with_alpha(shade(colour, 1.6), 80));
  return c;
}

Canvas grey_cell() {
  Canvas c(32, 32);
  rbox(c, 0, 0, 32, 32, 4, with_alpha(pal::ink, 220));
  rbox(c, 2, 2, 28, 28, 3, shade(pal::cream, 0.45));
  rbox(c, 3, 3, 26, 12, 2, with_alpha(shade(pal::cream, 0.6), 120));
  return c;
}

// The selection frame, light so that the accent colour tints it.
Canvas selection_frame() {
  Canvas c(220, 220);
  rframe(c, 0, 0, 220, 220, 34, 24, with_alpha({250, 250, 250, 255}, 255));
  // Runs inside the 24 pixel band, from 10 to 14 pixels in. The middle of the canvas is left
  // unpainted, so the selected cell stays visible.
  rframe(c, 10, 10, 200, 200, 26, 4, with_alpha({200, 200, 200, 255}, 255));
  return c;
}

Canvas round_backdrop() {
  Canvas c(300, 90);
  rbox(c, 0, 0, 300, 90, 40, with_alpha(pal::wood_dark, 210));
  rframe(c, 0, 0, 300, 90, 40, 5, with_alpha(pal::brass, 230));
  return c;
}

Canvas heart() {
  // A small pixel heart.
  const char* rows[] = {"..##...##..", ".####.####.", "###########", "###########", ".#########.",
                        "..#######..", "...#####...", "....###....", ".....#....."};
  // Two pixels larger each way than the 11 by 9 pattern, which is painted shifted by 1, so a one
  // pixel margin is left all round for the outline.
  Canvas c(13, 11);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 11; ++x) {
      if (rows[y][x] == '#') c.set(x + 1, y + 1, (x < 3 && y < 3) ? Rgba{240, 120, 120, 255} : pal::red);
    }
  }
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 13; ++x) {
      if (c.get(x, y).a) continue;
      bool edge = false;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const Rgba n = c.get(x + dx, y + dy);
        if (n.a == 255 && n.r != pal::ink.r) edge = true;
      }
      if (edge) c.set(x, y, {60, 10, 12, 255});
    }
  }
  return c;
}

// Each radius is half its box's height (20 of 40, 17 of 34, 12 of 24), so the ends are half
// circles and the rims keep an even width around them.
Canvas volume_bar() {
  Canvas c(400, 40);
  rbox(c, 0, 0, 400, 40, 20, pal::brass_dark);
  rbox(c, 3, 3, 394, 34, 17, pal::brass);
  rbox(c, 8, 8, 384, 24, 12, pal::slate_dark);
  return c;
}

Canvas volume_fill() {
  Canvas c(64, 16);
  rbox(c, 0, 0, 64, 16, 8, {255, 255, 255, 255});
  return c;
}

Canvas knob() {
  Canvas c(200, 200);
  rbox(c, 0, 0, 200, 200, 40, pal::brass_dark);
  rbox(c, 8, 8, 184, 184, 34, shade(pal::slate_light, 0.85));
  // This face sits lower than the plate beneath it, leaving a lip of 14 pixels at the top and 2 at
  // the bottom, so the knob looks lit from above.
  rbox(c, 16, 22, 168, 168, 28, pal::slate);
  return c;
}

Canvas zoom_glyph() {
  Canvas c(184, 184);
  ring(c, 78, 78, 56, 38, pal::cream);
  segment(c, 118, 118, 164, 164, 26, pal::cream);
  segment(c, 56, 78, 100, 78, 12, pal::cream);
  segment(c, 78, 56, 78, 100, 12, pal::cream);
  return c;
}

Canvas drop_arrow() {
  Canvas c(80, 44);
  // One concave outline: the lower edge runs through the tip at (40, 40), then the upper edge
  // comes back through the notch at (40, 24). In another order the edges would cross.
  poly(c, {{4, 6}, {40, 40}, {76, 6}, {64, 2}, {40, 24}, {16, 2}}, pal::cream);
  return c;
}

Canvas dir_arrow() {
  Canvas c(64, 64);
  disc(c, 32, 32, 31, with_alpha(pal::slate_dark, 200));
  ring(c, 32, 32, 31, 27, pal::brass);
  poly(c, {{20, 16}, {48, 32}, {20, 48}}, pal::cream);
  return c;
}

Canvas jump_icon() {
  Canvas c(160, 160);
  poly(c, {{80, 14}, {144, 84}, {104, 84}, {104, 146}, {56, 146}, {56, 84}, {16, 84}}, pal::cream);
  return c;
}

Canvas pickaxe() {
  Canvas c(160, 160);
  segment(c, 40, 140, 112, 52, 18, shade(pal::wood, 1.3));
  poly(c, {{30, 40}, {70, 18}, {118, 20}, {150, 58}, {146, 80}, {122, 54}, {92, 40}, {58, 46}},
       pal::slate_light);
  poly(c, {{58, 46}, {92, 40}, {122, 54}, {112, 64}, {90, 54}, {64, 56}}, shade(pal::slate_light, 0.7));
  return c;
}

// The arc is 60 short thick chords of 4.5 degrees each, 270 degrees in all, starting at -36
// degrees. As y grows downward, the angles run clockwise on the canvas and the open quarter lies
// at the top.
Canvas rotate_icon() {
  Canvas c(160, 160);
  for (int i = 0; i < 60; ++i) {
    const double a0 = -kPi * 0.2 + i * (kPi * 1.5 / 60), a1 = a0 + kPi * 1.5 / 60;
    segment(c, 80 + 52 * std::cos(a0), 80 + 52 * std::sin(a0), 80 + 52 * std::cos(a1), 80 + 52 * std::sin(a1),
            20, {255, 255, 255, 255});
  }
  // The head sits on the arc's start, near (122, 49), with its tip above, so the arrow reads as
  // anticlockwise.
  const double a = -kPi * 0.2;
  const double ex = 80 + 52 * std::cos(a), ey = 80 + 52 * std::sin(a);
  poly(c, {{ex - 26, ey + 6}, {ex + 26, ey + 6}, {ex, ey - 30}}, {255, 255, 255, 255});
  return c;
}

Canvas flip_icon() {
  Canvas c(160, 160);
  segment(c, 80, 10, 80, 150, 8, {255, 255, 255, 255});
  poly(c, {{68, 40}, {68, 120}, {12, 80}}, {255, 255, 255, 255});
  poly(c, {{92, 40}, {92, 120}, {148, 80}}, {255, 255, 255, 255});
  return c;
}

Canvas border_bg() {
  Canvas c(128, 128);
  disc(c, 64, 64, 63, with_alpha(pal::ink, 170));
  ring(c, 64, 64, 63, 58, with_alpha(pal::brass, 200));
  return c;
}

Canvas stick_background() {
  Canvas c(256, 256);
  disc(c, 128, 128, 127, with_alpha(pal::slate_dark, 150));
  return c;
}

Canvas stick_border() {
  Canvas c(256, 256);
  ring(c, 128, 128, 127, 116, pal::brass);
  ring(c, 128, 128, 127, 124, pal::brass_dark);
  return c;
}

Canvas stick_accent() {
  Canvas c(300, 300);
  const Rgba col = with_alpha(pal::cream, 170);
  poly(c, {{150, 8}, {176, 40}, {124, 40}}, col);
  poly(c, {{150, 292}, {176, 260}, {124, 260}}, col);
  poly(c, {{8, 150}, {40, 124}, {40, 176}}, col);
  poly(c, {{292, 150}, {260, 124}, {260, 176}}, col);
  return c;
}

Canvas stick_thumb() {
  Canvas c(128, 128);
  disc(c, 64, 64, 63, pal::brass_dark);
  disc(c, 64, 64, 57, pal::brass);
  // Centred 4 pixels above the brass disc, which leaves a brass lip of 5 pixels at the top and 13
  // at the bottom.
  disc(c, 64, 60, 48, shade(pal::cream, 0.9));
  disc(c, 58, 50, 22, with_alpha({255, 255, 255, 255}, 90));
  return c;
}

}  // namespace

void gen_hud(Context& ctx) {
  const std::string g = kGui;
  ctx.write_png(g + "white_block.png", Canvas(16, 16, {255, 255, 255, 255}));
  ctx.write_png(g + "inventory/gry_scl.png", grey_cell());
  ctx.write_png(g + "inventory/inv_fg1.png", selection_frame());
  ctx.write_png(g + "menus/bg_rectRound.png", round_backdrop());
  ctx.write_png(g + "other/heart_small.png", heart());
  ctx.write_png(g + "other/volume_bar.png", volume_bar());
  ctx.write_png(g + "other/volume_barFG.png", volume_fill());
  ctx.write_png(g + "buttons/icon_border.png", button_border(256));
  ctx.write_png(g + "buttons/icon_blue.png", button_fill(256, pal::slate));
  ctx.write_png(g + "buttons/icon_violet.png", button_fill(256, pal::violet));
  ctx.write_png(g + "buttons/icon_border_bg.png", border_bg());
  ctx.write_png(g + "buttons/icon_brown.png", button_back(160, pal::brown));
  ctx.write_png(g + "buttons/icon_navy.png", button_back(160, pal::navy));
  ctx.write_png(g + "buttons/jmp_icon.png", jump_icon());
  ctx.write_png(g + "buttons/pickaxe.png", pickaxe());
  ctx.write_png(g + "buttons/rotate.png", rotate_icon());
  ctx.write_png(g + "buttons/flip.png", flip_icon());
  ctx.write_png(g + "buttons/square_btnPressed.png", knob());
  ctx.write_png(g + "buttons/zoom.png", zoom_glyph());
  ctx.write_png(g + "buttons/drop_arrow.png", drop_arrow());
  ctx.write_png(g + "buttons/dir.png", dir_arrow());
  ctx.write_png(g + "joystick/round_background.png", stick_background());
  ctx.write_png(g + "joystick/round_border.png", stick_border());
  ctx.write_png(g + "joystick/dir_accent.png", stick_accent());
  ctx.write_png(g + "joystick/direction_key.png", stick_thumb());
}
