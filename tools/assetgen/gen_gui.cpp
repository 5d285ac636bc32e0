// The interface pictures of the menus: buttons, the menu board and its panels, check boxes, radio
// and switch parts, scroll bars, the title, the splash pictures, the pack icons and the main menu's
// backdrop (sky, sun, clouds, hills).
#include <cmath>
#include <string>

#include "assetgen/assetgen.h"
#include "assetgen/gui_draw.h"

using assetgen::Canvas;
using assetgen::Context;
using assetgen::Rgba;
using namespace gui;

namespace {

// Prefix of the menu pictures only; masks, logos, pack icons and backdrops are written under their
// own folders.
constexpr const char* kGui = "textures/global_gui/";

// A bar button: a bevelled slate body in a brass rim.
Canvas bar(int w, int h, bool pressed, bool bordered) {
  Canvas c(w, h);
  // Corner and rim follow the height, so bars of different sizes keep their look: a height of 150
  // gives r 57 and a bordered rim of 13.5, a height of 80 gives 30.4 and a plain rim of 4.8.
  const double r = h * 0.38;
  const double rim = bordered ? h * 0.09 : h * 0.06;
  fill_rrect(c, 0, 0, w, h, r, pal::ink);
  fill_rrect(c, 1.5, 1.5, w - 3, h - 3, r - 1.5,
             [&](double, double v) { return mix(pal::brass, pal::brass_dark, v); });
  const Rgba top = pressed ? shade(pal::slate, 0.8) : pal::slate_light;
  const Rgba bot = pressed ? pal::slate_dark : shade(pal::slate, 0.85);
  // The body is inset by the rim plus the 1.5 pixels of ink on each side. For the 600 by 150 bar
  // it starts at 15 and is 600 - 27 - 3 = 570 wide.
  fill_rrect(c, rim + 1.5, rim + 1.5, w - 2 * rim - 3, h - 2 * rim - 3, r - rim,
             [&](double, double v) { return mix(top, bot, v); });
  if (!pressed) {  // the shine along the upper half
    fill_rrect(c, rim + h * 0.08, rim + h * 0.06, w - 2 * rim - h * 0.16, (h - 2 * rim) * 0.36, r * 0.6,
               with_alpha({255, 255, 255, 255}, 38));
  }
  if (bordered) {
    fill_rrect(c, rim * 2.2, rim * 2.2, w - rim * 4.4, h - rim * 4.4, r - rim * 2, [](double, double) {
      return Rgba{0, 0, 0, 0};
    });
    // an inner brass hairline
    for (int i = 0; i < 2; ++i) {
      // Two lines one pixel apart, at 27 and 28 for a height of 150. They run from r to w - r,
      // which keeps them clear of the rounded corners.
      const double in = rim * 2.0 + i;
      line(c, r, in, w - r, in, 1.2, with_alpha(pal::brass, 90));
    }
  }
  // Size and pressed state enter the seed, so each bar has its own grain yet comes out the same on
  // every run.
  grain(c, assetgen::hash_name("bar") + w + h + pressed, 4);
  return c;
}

Canvas close_button() {
  Canvas c(96, 96);
  fill_circle(c, 48, 48, 47, pal::ink);
  fill_circle(c, 48, 48, 45, pal::brass_dark);
  fill_circle(c, 48, 47, 43, pal::brass);
  // A square of 74 with radius 37 is a circle around 48, 48; the rounded rectangle is used here
  // because it takes a colour function for the vertical fade.
  fill_rrect(c, 11, 11, 74, 74, 37, [](double, double v) {
    return mix(Rgba{196, 62, 48, 255}, Rgba{120, 28, 22, 255}, v);
  });
  line(c, 32, 32, 64, 64, 11, pal::ink);
  line(c, 64, 32, 32, 64, 11, pal::ink);
  // The cream strokes are thinner than the ink ones and sit one pixel higher, so more of the dark
  // edge shows below the cross, like a shadow.
  line(c, 32, 31, 64, 63, 8, pal::cream);
  line(c, 64, 31, 32, 63, 8, pal::cream);
  return c;
}

// The menu board: a wooden frame with a brass inlay around a darker panel; the title sits on the
// broad upper rail.
Canvas board() {
  // The insets below are absolute pixels chosen for this size, so changing it alone would alter
  // the proportions of rails and panel.
  const int w = 1240, h = 972;
  Canvas c(w, h);
  fill_rrect(c, 0, 0, w, h, 70, pal::ink);
  fill_rrect(c, 6, 6, w - 12, h - 12, 64,
             [](double, double v) { return mix(pal::wood_light, pal::wood, v); });
  // Takes the same rectangle and radius as the fill just above, as the other two grain calls do;
  // change each pair together or the grain will not match its wood.
  wood_grain(c, 11, 6, 6, w - 12, h - 12, 64);
  fill_rrect(c, 30, 30, w - 60, h - 60, 48, pal::brass_dark);
  fill_rrect(c, 34, 34, w - 68, h - 68, 45, pal::brass);
  fill_rrect(c, 42, 42, w - 84, h - 84, 40,
             [](double, double v) { return mix(pal::wood_light, pal::wood, v * 0.7); });
  wood_grain(c, 12, 42, 42, w - 84, h - 84, 40);
  // the panel under the controls
  fill_rrect(c, 78, 118, w - 156, h - 196, 26, pal::ink);
  // The panel leaves 84 pixels at the left, right and bottom but 124 at the top, which makes the
  // upper rail the broad one.
  fill_rrect(c, 84, 124, w - 168, h - 208, 22,
             [](double, double v) { return mix(shade(pal::wood_dark, 1.25), pal::wood_dark, v); });
  wood_grain(c, 13, 84, 124, w - 168, h - 208, 22);
  // brass studs in the corners
  for (auto [x, y] : {std::pair{60, 60}, {w - 60, 60}, {60, h - 60}, {w - 60, h - 60}}) {
    fill_circle(c, x, y, 13, pal::ink);
    fill_circle(c, x, y - 1, 11, pal::brass);
    // The small highlight is moved up and to the left, so the studs look lit from that side.
    fill_circle(c, x - 3, y - 4, 4, with_alpha(pal::cream, 200));
  }
  grain(c, 14, 5);
  return c;
}

// A dark woven cloth panel with a stitched hem.
Canvas fabric() {
  const int w = 960, h = 850;
  const Rgba cloth{52, 74, 66, 255};
  Canvas c(w, h);
  fill_rrect(c, 0, 0, w, h, 50, pal::ink);
  fill_rrect(c, 12, 12, w - 24, h - 24, 42, [&](double u, double v) {
    // Half of each coordinate makes the shading run diagonally, from the upper left to the lower
    // right.
    return mix(shade(cloth, 1.15), shade(cloth, 0.8), 0.5 * u + 0.5 * v);
  });
  // The weave is two sets of faint threads 12 pixels apart, darker ones across and lighter ones
  // down. The low alpha lets the shading beneath show through.
  for (int y = 20; y < h - 20; y += 12) line(c, 30, y, w - 30, y, 1.5, with_alpha(shade(cloth, 0.6), 70));
  for (int x = 20; x < w - 20; x += 12) line(c, x, 30, x, h - 30, 1.5, with_alpha(shade(cloth, 1.4), 30));
  // Each stitch is 22 long in a step of 40, so the first spans 70 to 92 and the next starts at
  // 110. Starting at 70 keeps the hem out of the rounded corners.
  for (int x = 70; x < w - 70; x += 40) {
    line(c, x, 40, x + 22, 40, 5, pal::brass);
    line(c, x, h - 40, x + 22, h - 40, 5, pal::brass);
  }
  for (int y = 70; y < h - 70; y += 40) {
    line(c, 40, y, 40, y + 22, 5, pal::brass);
    line(c, w - 40, y, w - 40, y + 22, 5, pal::brass);
  }
  grain(c, 21, 6);
  return c;
}

Canvas plate(int w, int h, Rgba body_top, Rgba body_bot) {
  Canvas c(w, h);
  // The radius is 30 % of the shorter side, at most 60: the 500 by 150 plate gets 45, the 256 by
  // 48 one 14.4, and the 700 by 760 one is held at 60 instead of 210.
  const double r = std::min(std::min(w, h) * 0.3, 60.0);
  framed_plate(c, {r, 3, r - 3, pal::brass, 9, r - 8, body_top, body_bot});
  // Only the width varies this seed, so two plates of equal width would share it whatever their
  // heights.
  grain(c, assetgen::hash_name("plate") + w, 5);
  return c;
}

Canvas check_box() {
  Canvas c(64, 64);
  fill_rrect(c, 2, 2, 60, 60, 12, pal::ink);
  fill_rrect(c, 5, 5, 54, 54, 10, pal::brass);
  fill_rrect(c, 10, 10, 44, 44, 7,
             [](double, double v) { return mix(pal::cream, shade(pal::cream, 0.8), v); });
  return c;
}

// Drawn on the same 64-pixel square as check_box(), so the two line up when laid over each other.
// The ink strokes go first and the narrower green ones, slightly higher, leave a dark rim around
// them.
Canvas green_check() {
  Canvas c(64, 64);
  line(c, 14, 34, 27, 48, 12, pal::ink);
  line(c, 27, 48, 52, 14, 12, pal::ink);
  line(c, 14, 33, 27, 46, 8, Rgba{72, 196, 64, 255});
  line(c, 27, 46, 52, 13, 8, Rgba{72, 196, 64, 255});
  return c;
}

// Gives either the mark alone on a transparent ground or the empty ring. Both are centred at 32 on
// equal canvases, and the mark's radius of 15 fits within the ring's inner disc of 21.
Canvas radio(bool mark) {
  Canvas c(64, 64);
  if (mark) {
    fill_circle(c, 32, 32, 15, pal::ink);
    fill_circle(c, 32, 31, 13, Rgba{72, 196, 64, 255});
    fill_circle(c, 28, 27, 4, with_alpha({255, 255, 255, 255}, 150));
  } else {
    fill_circle(c, 32, 32, 30, pal::ink);
    fill_circle(c, 32, 32, 27, pal::brass);
    fill_circle(c, 32, 32, 21, [] { return shade(pal::cream, 0.85); }());
  }
  return c;
}

Canvas switch_body(bool on) {
  Canvas c(160, 64);
  const Rgba top = on ? Rgba{92, 190, 80, 255} : shade(pal::slate, 0.9);
  const Rgba bot = on ? Rgba{48, 120, 44, 255} : pal::slate_dark;
  // The two body colours go in the reverse order from plate(), with the darker green first for the
  // on state. The radii 28 and 23 are the outer 32 less the insets 4 and 9.
  framed_plate(c, {32, 4, 28, pal::brass, 9, 23, bot, top});
  return c;
}

// As high as the switch body, 64 pixels, so that knob and body share one scale; its radius of 30
// stays just inside the body's rounded end of 32.
Canvas switch_knob() {
  Canvas c(64, 64);
  fill_circle(c, 32, 32, 30, pal::ink);
  fill_circle(c, 32, 32, 27, pal::brass_dark);
  fill_circle(c, 32, 30, 25, pal::brass);
  fill_circle(c, 25, 23, 7, with_alpha(pal::cream, 180));
  return c;
}

Canvas scroll_track() {
  Canvas c(40, 660);
  fill_rrect(c, 0, 0, 40, 660, 20, pal::ink);
  fill_rrect(c, 5, 5, 30, 650, 15, shade(pal::wood_dark, 0.8));
  return c;
}

Canvas scroll_thumb() {
  Canvas c(40, 660);
  fill_rrect(c, 4, 2, 32, 656, 16, pal::ink);
  // Shaded across the width instead of down the length, which makes the bar look round.
  fill_rrect(c, 7, 5, 26, 650, 13, [](double u, double) { return mix(pal::brass, pal::brass_dark, u); });
  return c;
}

Canvas grid_box() {
  Canvas c(28, 28);
  fill_rrect(c, 0, 0, 28, 28, 4, with_alpha(pal::ink, 230));
  fill_rrect(c, 1.5, 1.5, 25, 25, 3, shade(pal::cream, 0.62));
  fill_rrect(c, 3, 3, 22, 22, 2, shade(pal::cream, 0.42));
  return c;
}

Canvas level_mask() {
  // white where the list shows, black elsewhere, with soft upper and lower ends
  Canvas c(366, 266, {0, 0, 0, 255});
  fill_rrect(c, 0, 0, 366, 266, 10, [](double, double v) {
    // The brightness rises over the first 6 % of the height, about 16 of 266 pixels, and falls
    // likewise at the end. At v = 0.03 f is 0.5 and the grey is 127; from 0.06 to 0.94 it is full
    // white.
    const double f = std::clamp(std::min(v, 1 - v) / 0.06, 0.0, 1.0);
    const auto g = static_cast<std::uint8_t>(255 * f);
    return Rgba{g, g, g, 255};
  });
  return c;
}

// The game's title, set in the bold font with a brass face, a dark outline and a block mark.
Canvas title(const Context& ctx) {
  // The font is read from the output folder, so fonts/font_bold.ttf must already be there when
  // this or logo() runs.
  const Canvas mask = text_mask((ctx.out() / "fonts/font_bold.ttf").string(), 190, "ZANDRI");
  // The canvas grows with the rendered text. Drawing at 40, 24 leaves 40 pixels on both sides, 24
  // above and 36 below for the outline and the block depth.
  Canvas c(mask.width() + 80, mask.height() + 60);
  draw_text(c, mask, 40, 24, Rgba{255, 236, 160, 255}, Rgba{206, 132, 40, 255}, pal::ink, 12, 14);
  return c;
}

// A grass block in the pixel style of the world, drawn at `px` pixels per texel.
void grass_block(Canvas& c, int x, int y, int px, std::uint64_t seed, Rgba top, Rgba side) {
  assetgen::Rng rng(seed);
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) {
      // The comparison adds 0 or 1 to the 4, so rows 0 to 3 are always the top colour and row 4 is
      // in about a third of its columns, giving a ragged edge.
      Rgba col = j < 4 + (rng.range(0, 2) == 0) ? top : side;
      // Varies each texel's brightness between 0.85 and 1.15. Both draws happen for every texel in
      // a fixed order, so an added or removed draw changes the whole block.
      col = shade(col, 0.85 + rng.unit() * 0.3);
      c.fill_rect(x + i * px, y + j * px, px, px, col);
    }
}

Canvas logo(const Context& ctx) {
  const Canvas mask = text_mask((ctx.out() / "fonts/font_bold.ttf").string(), 150, "Zandri");
  Canvas c(1000, 420);
  fill_rrect(c, 0, 0, 1000, 420, 80, pal::ink);
  fill_rrect(c, 10, 10, 980, 400, 72, pal::brass);
  fill_rrect(c, 24, 24, 952, 372, 60,
             [](double, double v) { return mix(pal::wood_light, pal::wood_dark, v); });
  // 16 texels of 14 pixels make a block 224 high; from y = 98 it ends at 322, which centres it in
  // the 420. It ends at x = 294, before the text starts at 340.
  grass_block(c, 70, 98, 14, 5, pal::leaf, Rgba{134, 96, 60, 255});
  draw_text(c, mask, 340, (420 - mask.height()) / 2, pal::cream, Rgba{214, 190, 140, 255}, pal::ink, 8, 8);
  return c;
}

// The splash picture: a bright morning over layered hills, in chunky pixels; light enough under
// the logo for the dark maker line.
Canvas intro() {
  Canvas c(256, 256);
  for (int y = 0; y < 256; ++y) {
    // The exponent above 1 keeps the blue longer: halfway down, the mix is only about 38 % towards
    // the warm colour.
    const Rgba col = mix(Rgba{150, 196, 236, 255}, Rgba{252, 236, 200, 255}, std::pow(y / 255.0, 1.4));
    c.fill_rect(0, y, 256, 1, col);
  }
  fill_circle(c, 186, 96, 26, Rgba{255, 246, 200, 255});
  const Rgba layers[] = {{206, 222, 200, 255}, {178, 206, 164, 255}, {150, 190, 132, 255}};
  // Hills go from far to near, each filled down to the bottom edge, so a later layer covers the
  // lower part of the one before.
  for (int l = 0; l < 3; ++l) {
    for (int x = 0; x < 256; x += 4) {
      const double h =
          118 + l * 34 + 16 * std::sin(x * (0.02 + l * 0.013) + l * 2) + 8 * std::sin(x * 0.07 + l);
      // Truncating and then dividing by 4 snaps the height to the 4-pixel columns: 125.7 becomes
      // 125, then 31, then 124.
      const int top = static_cast<int>(h) / 4 * 4;
      c.fill_rect(x, top, 4, 256 - top, layers[l]);
    }
  }
  return c;
}

Canvas pack_icon(bool pumpkin) {
  Canvas c(128, 128);
  fill_rrect(c, 0, 0, 128, 128, 18, pal::ink);
  fill_rrect(c, 4, 4, 120, 120, 15, pal::brass);
  fill_rrect(c, 9, 9, 110, 110, 11, pumpkin ? Rgba{56, 92, 140, 255} : Rgba{70, 62, 84, 255});
  if (pumpkin) {
    // The block is 96 pixels high from y = 72, so it runs past the icon's lower edge at 128, where
    // Canvas::set drops the rest.
    grass_block(c, 16, 72, 6, 7, pal::leaf, Rgba{134, 96, 60, 255});
    c.fill_rect(16, 72, 96, 4, shade(pal::leaf, 1.1));
    // a pumpkin on the block
    for (int j = 0; j < 9; ++j)
      for (int i = 0; i < 10; ++i) {
        // Every third column is a darker rib. Cells of 6 pixels put the nine rows between y = 18
        // and 72, so the pumpkin rests exactly on the block.
        Rgba col = (i % 3 == 0) ? Rgba{196, 100, 20, 255} : Rgba{232, 136, 36, 255};
        // Row 3 holds the two eyes, and cells 3 to 6 of row 6 the mouth.
        if ((j == 3 && (i == 2 || i == 7)) || (j == 6 && i > 2 && i < 7)) col = Rgba{60, 30, 10, 255};
        c.fill_rect(34 + i * 6, 18 + j * 6, 6, 6, col);
      }
    c.fill_rect(62, 10, 6, 8, Rgba{70, 110, 40, 255});
  } else {
    // stone bricks
    assetgen::Rng rng(9);
    for (int j = 0; j < 16; ++j)
      for (int i = 0; i < 16; ++i) {
        // Every fourth row is mortar, leaving courses three texels high. Upright joints come every
        // 8 texels and shift by 4 in alternate courses: columns 7 and 15 in the first, 3 and 11 in
        // the second.
        const bool mortar = j % 4 == 3 || (i + (j / 4 % 2) * 4) % 8 == 7;
        Rgba col = mortar ? Rgba{70, 70, 76, 255} : shade(Rgba{150, 150, 160, 255}, 0.85 + rng.unit() * 0.3);
        c.fill_rect(16 + i * 6, 16 + j * 6, 6, 6, col);
      }
  }
  return c;
}

Canvas sky() {
  Canvas c(512, 512);
  for (int y = 0; y < 512; ++y) {
    // Dividing by 511 makes the last row reach exactly the lower colour. Squaring t below holds
    // the deeper blue longer, with only a quarter of the change done at half height.
    const double t = y / 511.0;
    c.fill_rect(0, y, 512, 1, mix(Rgba{78, 142, 222, 255}, Rgba{196, 228, 250, 255}, t * t));
  }
  return c;
}

Canvas sun() {
  Canvas c(512, 512);
  // Thirteen faint discs, from radius 250 down to 130, overlap so that the glow builds up towards
  // the solid sun drawn after them.
  for (int r = 250; r > 120; r -= 10) fill_circle(c, 256, 256, r, Rgba{255, 240, 180, 10});
  fill_circle(c, 256, 256, 120, Rgba{255, 236, 140, 255});
  fill_circle(c, 256, 256, 100, Rgba{255, 250, 210, 255});
  return c;
}

Canvas cloud(int n) {
  // The number sets the seed, the width and the puff count together, so cloud 1 is 320 wide with 6
  // puffs and cloud 5 is 400 wide with 10.
  assetgen::Rng rng(100 + n);
  const int w = 300 + n * 20, h = 150;
  Canvas c(w, h);
  const int puffs = 5 + n;
  for (int k = 0; k < puffs; ++k) {
    const double cx = 50 + (w - 100) * (k + 0.5) / puffs + rng.range(-10, 10);
    // Inner puffs are 15 larger than the two at the ends, so the cloud swells in the middle. The
    // centre below rises by half the radius, which keeps the undersides roughly level.
    const double r = 30 + rng.range(0, 30) + (k > 0 && k < puffs - 1 ? 15 : 0);
    fill_circle(c, cx, h - 40 - r * 0.5, r, Rgba{236, 242, 250, 255});
  }
  // A flat bar across the lower part joins the puffs into one body.
  fill_rrect(c, 30, h - 60, w - 60, 40, 20, Rgba{236, 242, 250, 255});
  for (int y = 0; y < h; ++y)  // a soft grey underside
    for (int x = 0; x < w; ++x) {
      Rgba p = c.get(x, y);
      // The grey starts at 55 % of the height, y = 82.5, and is about half mixed in at 116. It
      // takes the pixel's own alpha, so the soft edges of the cloud keep their coverage.
      if (p.a) c.set(x, y, mix(p, Rgba{196, 206, 224, p.a}, std::max(0.0, (y - h * 0.55) / (h * 0.45))));
    }
  return c;
}

// A ground layer: a ridge line over a fill, optionally with trees along it.
Canvas ridge(int w, int h, std::uint64_t seed, Rgba fill, Rgba top, double base, double amp, bool trees) {
  Canvas c(w, h);
  assetgen::Rng rng(seed);
  // Whole waves across the width and trees wrapped round its edges, so copies laid side by side
  // join without a seam.
  const double turn = 2 * 3.14159265358979 / w;
  // The first wave fits once or twice into the width and the second two to four times; only whole
  // counts make the height at x = w equal that at x = 0. The random phases merely slide them.
  const double p1 = rng.unit() * 6, p2 = rng.unit() * 6, f1 = turn * (1 + rng.range(0, 1)),
               f2 = turn * (2 + rng.range(0, 2));
  std::vector<double> ys(w);
  for (int x = 0; x < w; ++x)
    ys[x] = base - amp * (0.6 * std::sin(x * f1 + p1) + 0.4 * std::sin(x * f2 + p2));
  // Trees are drawn before the ground, because each trunk ends a tenth of the crown's radius below
  // the ridge at its centre and the fill must cover its foot.
  if (trees) {
    for (int x = 20; x < w; x += 34 + rng.range(0, 40)) {
      const double r = 22 + rng.range(0, 16), ty = ys[x] - r * 1.2;
      // A tree near an edge is repeated one width away. At x = 20 with radius 38 the crown reaches
      // -18, and the copy at x + w paints that missing strip at the right edge.
      for (int shift : {-w, 0, w}) {
        c.fill_rect(x + shift - 4, static_cast<int>(ty), 8, static_cast<int>(r * 1.3), shade(pal::wood, 0.7));
        fill_circle(c, x + shift, ty, r, shade(fill, 1.15));
        fill_circle(c, x + shift - r * 0.3, ty - r * 0.3, r * 0.45, with_alpha(shade(fill, 1.4), 120));
      }
    }
  }
  for (int x = 0; x < w; ++x) {
    const double y0 = ys[x];
    for (int y = std::max(0, static_cast<int>(y0)); y < h; ++y) {
      // The share of the pixel below the ridge becomes its alpha, which smooths the edge. With y0
      // = 100.3, row 100 is covered 0.7 and gets alpha 178; row 101 is opaque.
      const double cov = std::clamp(y + 1 - y0, 0.0, 1.0);
      // The first 10 pixels under the ridge form the top band; below it the fill darkens with
      // depth towards three quarters of its brightness.
      Rgba col = (y - y0 < 10) ? top : mix(fill, shade(fill, 0.75), (y - y0) / h);
      col.a = static_cast<std::uint8_t>(255 * cov);
      // Blending, not setting, lets the trees behind show through the partly covered ridge pixels.
      c.blend(x, y, col);
    }
  }
  return c;
}

}  // namespace

void gen_gui(Context& ctx) {
  const std::string g = kGui;
  ctx.write_png(g + "buttons/button_barBordered.png", bar(600, 150, false, true));
  ctx.write_png(g + "buttons/button_barLong.png", bar(320, 80, false, false));
  // Pressed bars are 72 high instead of 80 at the same width, so the button looks pushed in as
  // well as darker.
  ctx.write_png(g + "buttons/button_barLongPressed.png", bar(320, 72, true, false));
  ctx.write_png(g + "buttons/button_barShort.png", bar(260, 80, false, false));
  ctx.write_png(g + "buttons/button_barShortPressed.png", bar(260, 72, true, false));
  ctx.write_png(g + "buttons/close.png", close_button());
  ctx.write_png(g + "menus/ui_board.png", board());
  ctx.write_png(g + "menus/old_fabric.png", fabric());
  ctx.write_png(g + "other/title_board.png", plate(500, 150, pal::wood_light, pal::wood));
  ctx.write_png(g + "other/status.png", plate(700, 760, shade(pal::slate_dark, 1.2), pal::slate_dark));
  ctx.write_png(g + "other/text_entry.png", plate(256, 48, shade(pal::ink, 2.0), pal::ink));
  ctx.write_png(g + "other/check_box.png", check_box());
  ctx.write_png(g + "other/green_check.png", green_check());
  ctx.write_png(g + "radio/radio_bg.png", radio(false));
  ctx.write_png(g + "radio/radio_on.png", radio(true));
  ctx.write_png(g + "switch/switch_off.png", switch_body(false));
  ctx.write_png(g + "switch/switch_on.png", switch_body(true));
  ctx.write_png(g + "switch/switch_btn.png", switch_knob());
  ctx.write_png(g + "scroll/scroll_bg.png", scroll_track());
  ctx.write_png(g + "scroll/scroll_bar.png", scroll_thumb());
  ctx.write_png(g + "inventory/grid_bx.png", grid_box());
  ctx.write_png(g + "title.png", title(ctx));
  ctx.write_png("textures/masks/level_mask.png", level_mask());
  ctx.write_png("textures/logo/intro.png", intro());
  ctx.write_png("textures/logo/logo.png", logo(ctx));
  ctx.write_png("textures/packs/dirozoz_uduzu/pack.png", pack_icon(true));
  ctx.write_png("textures/packs/rarud_u/pack.png", pack_icon(false));
  ctx.write_png("textures/environment/day.png", sky());
  ctx.write_png("textures/environment/layers/sun.png", sun());
  for (int n = 1; n <= 5; ++n) {
    ctx.write_png("textures/environment/layers/clouds/cloud_" + std::to_string(n) + ".png", cloud(n));
  }
  // The four strips use seeds of their own, so their ridges differ. The crest stays within the
  // base plus or minus the amplitude, for mtns_1 between 60 and 240 of 360, so ground always fills
  // the bottom rows.
  const std::string m = "textures/environment/layers/mtns/";
  ctx.write_png(m + "mtns_1.png",
                ridge(1024, 360, 31, Rgba{120, 146, 186, 255}, Rgba{150, 172, 204, 255}, 150, 90, false));
  ctx.write_png(m + "mtns_2.png",
                ridge(1024, 300, 32, Rgba{86, 118, 150, 255}, Rgba{110, 140, 168, 255}, 150, 60, false));
  ctx.write_png(m + "tree_1.png",
                ridge(1024, 300, 33, Rgba{70, 132, 64, 255}, Rgba{96, 160, 78, 255}, 120, 30, true));
  ctx.write_png(m + "tree_2.png",
                ridge(1024, 260, 34, Rgba{46, 98, 46, 255}, Rgba{70, 124, 58, 255}, 110, 22, true));
}
