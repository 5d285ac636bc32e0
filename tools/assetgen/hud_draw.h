// Drawing helpers of the in-game overlay art: anti-aliased discs, rings, rounded boxes and polygons
// in the palette of the menus (oiled wood framed in brass, slate-blue, cream).
#pragma once

#include <utility>
#include <vector>

#include "assetgen/assetgen.h"

namespace hud_art {

using assetgen::Canvas;
using assetgen::Rgba;

namespace pal {
constexpr Rgba wood_dark{46, 30, 21, 255};
constexpr Rgba wood{84, 56, 38, 255};
constexpr Rgba brass{214, 170, 84, 255};
constexpr Rgba brass_dark{140, 98, 40, 255};
constexpr Rgba slate{64, 88, 120, 255};
constexpr Rgba slate_light{104, 136, 172, 255};
constexpr Rgba slate_dark{34, 48, 70, 255};
constexpr Rgba cream{236, 222, 190, 255};
constexpr Rgba ink{20, 14, 10, 255};
constexpr Rgba violet{104, 74, 140, 255};
constexpr Rgba brown{120, 76, 44, 255};
constexpr Rgba navy{34, 52, 104, 255};
constexpr Rgba red{196, 38, 44, 255};
}  // namespace pal

Rgba shade(Rgba c, double f);
Rgba with_alpha(Rgba c, int a);
// Fills by a coverage function sampled 4 x 4 times per pixel.
template <class F>
void cover(Canvas& c, Rgba colour, F inside) {
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      int n = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) n += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
      }
      if (n == 0) continue;
      Rgba col = colour;
      col.a = static_cast<std::uint8_t>(colour.a * n / 16);
      c.blend(x, y, col);
    }
  }
}
void disc(Canvas& c, double cx, double cy, double r, Rgba colour);
void ring(Canvas& c, double cx, double cy, double r_out, double r_in, Rgba colour);
void rbox(Canvas& c, double x, double y, double w, double h, double r, Rgba colour);
// A rounded frame of a given thickness.
void rframe(Canvas& c, double x, double y, double w, double h, double r, double t, Rgba colour);
void poly(Canvas& c, const std::vector<std::pair<double, double>>& pts, Rgba colour);
void segment(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgba colour);

}  // namespace hud_art
