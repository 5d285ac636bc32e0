/*
 * Basic colour and canvas operations for drawing pixel art. Colours are worked out in doubles and
 * brought back to bytes by one clamp, which the shade ramps and outlines rely on through scale and
 * mix. Some canvas functions build and return a new canvas, while the others draw straight into
 * the one they are given.
 */
#include "assetgen/art_pixel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen::art {

namespace {
// Clamps before the cast, since converting an out-of-range double to a byte is undefined.
// Fractions are cut off, not rounded: 127.9 gives 127.
std::uint8_t clamp8(double v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.0);
}
}  // namespace

Rgba hex(std::uint32_t rgb, std::uint8_t a) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb), a};
}

// Alpha is kept, and bright channels saturate: 200 at 1.3 gives 255.
Rgba scale(Rgba c, double f) {
  return {clamp8(c.r * f), clamp8(c.g * f), clamp8(c.b * f), c.a};
}

// Alpha is mixed along with the colour; t 0 gives a and t 1 gives b.
Rgba mix(Rgba a, Rgba b, double t) {
  return {clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t), clamp8(a.b + (b.b - a.b) * t),
          clamp8(a.a + (b.a - a.a) * t)};
}

Rgba with_alpha(Rgba c, std::uint8_t a) {
  c.a = a;
  return c;
}

Ramp ramp(Rgba base, double spread) {
  Ramp r;
  // Index 2 is the base itself. Spread 1 gives factors 0.55, 0.78, 1, 1.14 and 1.3; spread 0 gives
  // five equal shades.
  const double f[5] = {1 - 0.45 * spread, 1 - 0.22 * spread, 1, 1 + 0.14 * spread, 1 + 0.3 * spread};
  for (int i = 0; i < 5; ++i) {
    Rgba c = scale(base, f[i]);
    // Lights lean warm, darks lean cool, as painted shading does.
    if (i > 2) c = mix(c, hex(0xFFF4D8), 0.08 * (i - 2) * spread);
    if (i < 2) c = mix(c, hex(0x20203A), 0.08 * (2 - i) * spread);
    r.s[i] = c;
  }
  return r;
}

Canvas from_rows(const std::vector<std::string_view>& rows, const Palette& pal) {
  int w = 0;
  // The widest row sets the width; shorter rows leave their right end untouched.
  for (auto r : rows) w = std::max(w, static_cast<int>(r.size()));
  Canvas c(w, static_cast<int>(rows.size()));
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x) {
      char ch = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (ch == '.' || ch == ' ') continue;
      if (auto col = pal(ch)) c.set(x, y, *col);
    }
  return c;
}

void outline(Canvas& c, double darkness) {
  // Neighbours are read from a copy, otherwise each new outline pixel would start another and the
  // outline would spread.
  Canvas src = c;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      if (src.get(x, y).a != 0) continue;
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        Rgba n = src.get(x + dx[k], y + dy[k]);
        // The first solid neighbour, in the order right, left, below, above, gives the colour.
        if (n.a > 128) {
          Rgba o = scale(n, darkness);
          o = mix(o, hex(0x141020), 0.4);
          o.a = 255;
          c.set(x, y, o);
          break;
        }
      }
    }
}

// Multiplies channels in whole numbers, so 255 leaves one unchanged and 200 by 128 gives 100. The
// alpha of t is ignored.
void tint(Canvas& c, Rgba t) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      Rgba p = c.get(x, y);
      if (p.a == 0) continue;
      c.set(x, y,
            {static_cast<std::uint8_t>(p.r * t.r / 255), static_cast<std::uint8_t>(p.g * t.g / 255),
             static_cast<std::uint8_t>(p.b * t.b / 255), p.a});
    }
}

Canvas upscale(const Canvas& c, int k) {
  return c.scaled(c.width() * k, c.height() * k);
}

Canvas mirrored(const Canvas& c) {
  Canvas out(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) out.set(c.width() - 1 - x, y, c.get(x, y));
  return out;
}

// Calls rng once per pixel, row by row, so a change of area shifts later draws from the same rng.
// lo and hi must stay within the ramp's five shades.
void noise(Canvas& c, int x, int y, int w, int h, const Ramp& r, Rng& rng, int lo, int hi) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) c.set(i, j, r[rng.range(lo, hi)]);
}

// Bresenham's line with both ends included: (0,0) to (4,2) sets (0,0), (1,1), (2,1), (3,2) and
// (4,2).
void line(Canvas& c, int x0, int y0, int x1, int y1, Rgba col) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    c.set(x0, y0, col);
    if (x0 == x1 && y0 == y1) break;
    // Saved because err changes between the two tests; when both pass, the step is diagonal.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void disc(Canvas& c, double cx, double cy, double radius, Rgba col) {
  for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
    for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
      // Measured from the pixel's centre: radius 1 around (8, 8) fills the 2 by 2 block from 7 to
      // 8.
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d <= radius) c.blend(x, y, col);
    }
}

}  // namespace assetgen::art
