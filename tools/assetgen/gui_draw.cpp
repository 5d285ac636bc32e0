/*
 * Draws shapes, texture and text onto a Canvas by working out how much of each pixel a shape
 * covers, scaling the colour's alpha by that share and blending it in. Rounded boxes, circles and
 * plates share one distance function; rings and lines measure their own distance, and polygons
 * count sample points. Text takes two steps: text_mask renders a string into an alpha mask, then
 * draw_text tints and places it. Later calls paint over earlier ones, so pictures are built from
 * back to front.
 */
#include "assetgen/gui_draw.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gui {

// Clamps t first, so a gradient position slightly outside 0..1 takes the end colour. Alpha is
// mixed too; 0 and 255 at t = 0.5 give 127.5, rounded to 128.
Rgba mix(Rgba a, Rgba b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Clamps before narrowing to a byte, so a bright channel saturates instead of wrapping: 214 at f =
// 1.5 gives 321, stored as 255.
Rgba shade(Rgba c, double f) {
  auto s = [f](int v) { return static_cast<std::uint8_t>(std::clamp<long>(std::lround(v * f), 0, 255)); };
  return {s(c.r), s(c.g), s(c.b), c.a};
}

Rgba with_alpha(Rgba c, int a) {
  c.a = static_cast<std::uint8_t>(std::clamp(a, 0, 255));
  return c;
}

// Finds the nearest point of the inner rectangle left after taking r off each side. Outside that
// rectangle, the distance to the point minus r is the distance to the outline; within it, the
// nearest side counts. Adding half a pixel gives 0.5 to a centre right on the outline and 0.25 to
// one 0.25 outside.
double rrect_cover(double px, double py, double x, double y, double w, double h, double r) {
  // A radius over half the shorter side would cross the clamp limits below, so it is cut to that
  // half.
  r = std::min({r, w / 2, h / 2});
  const double cx = std::clamp(px, x + r, x + w - r);
  const double cy = std::clamp(py, y + r, y + h - r);
  const double dx = px - cx, dy = py - cy;
  const double d = std::sqrt(dx * dx + dy * dy) - r;  // < 0 inside the corner arc
  double inside_x = std::min(px - x, x + w - px), inside_y = std::min(py - y, y + h - py);
  double edge = std::min(inside_x, inside_y);
  double dist = (dx != 0 || dy != 0) ? -d : edge;
  return std::clamp(dist + 0.5, 0.0, 1.0);
}

void fill_rrect(Canvas& c, double x, double y, double w, double h, double r,
                const std::function<Rgba(double, double)>& colour) {
  const int x0 = std::max(0, static_cast<int>(std::floor(x))),
            y0 = std::max(0, static_cast<int>(std::floor(y)));
  const int x1 = std::min(c.width(), static_cast<int>(std::ceil(x + w)));
  const int y1 = std::min(c.height(), static_cast<int>(std::ceil(y + h)));
  for (int j = y0; j < y1; ++j) {
    for (int i = x0; i < x1; ++i) {
      const double cov = rrect_cover(i + 0.5, j + 0.5, x, y, w, h, r);
      if (cov <= 0) continue;
      Rgba col = colour((i + 0.5 - x) / w, (j + 0.5 - y) / h);
      col.a = static_cast<std::uint8_t>(std::lround(col.a * cov));
      c.blend(i, j, col);
    }
  }
}

void fill_rrect(Canvas& c, double x, double y, double w, double h, double r, Rgba colour) {
  fill_rrect(c, x, y, w, h, r, [colour](double, double) { return colour; });
}

// Each layer is painted over the one before, leaving visible just the margin between their insets.
// The gradient runs over the body's own height, not the canvas's.
void framed_plate(Canvas& c, const PlateLayers& p) {
  const double w = c.width(), h = c.height();
  fill_rrect(c, 0, 0, w, h, p.outline_r, pal::ink);
  fill_rrect(c, p.edge_in, p.edge_in, w - 2 * p.edge_in, h - 2 * p.edge_in, p.edge_r, p.edge);
  fill_rrect(c, p.body_in, p.body_in, w - 2 * p.body_in, h - 2 * p.body_in, p.body_r,
             [&](double, double v) { return mix(p.top, p.bottom, v); });
}

// A box of side 2r with radius r has an inner rectangle of one point, the centre, so rrect_cover
// measures a circle.
void fill_circle(Canvas& c, double cx, double cy, double r, Rgba colour) {
  fill_rrect(c, cx - r, cy - r, 2 * r, 2 * r, r, colour);
}

void fill_ring(Canvas& c, double cx, double cy, double r_out, double r_in, Rgba colour) {
  const int x0 = std::max(0, static_cast<int>(cx - r_out - 1)),
            x1 = std::min(c.width(), static_cast<int>(cx + r_out + 2));
  const int y0 = std::max(0, static_cast<int>(cy - r_out - 1)),
            y1 = std::min(c.height(), static_cast<int>(cy + r_out + 2));
  for (int j = y0; j < y1; ++j) {
    for (int i = x0; i < x1; ++i) {
      const double d = std::hypot(i + 0.5 - cx, j + 0.5 - cy);
      // The nearer rim decides, so both edges are equally soft. With radii 10 and 8, d = 9 is
      // fully covered and d = 10 half.
      const double cov = std::clamp(std::min(r_out - d, d - r_in) + 0.5, 0.0, 1.0);
      if (cov <= 0) continue;
      Rgba col = colour;
      col.a = static_cast<std::uint8_t>(std::lround(col.a * cov));
      c.blend(i, j, col);
    }
  }
}

void line(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgba colour) {
  const double hw = width / 2;
  const int bx0 = std::max(0, static_cast<int>(std::min(x0, x1) - hw - 1));
  const int bx1 = std::min(c.width(), static_cast<int>(std::max(x0, x1) + hw + 2));
  const int by0 = std::max(0, static_cast<int>(std::min(y0, y1) - hw - 1));
  const int by1 = std::min(c.height(), static_cast<int>(std::max(y0, y1) + hw + 2));
  const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int j = by0; j < by1; ++j) {
    for (int i = bx0; i < bx1; ++i) {
      const double px = i + 0.5, py = j + 0.5;
      // t is the place along the segment nearest to the pixel; clamping it to the ends gives round
      // caps. A zero-length segment keeps t = 0 and becomes a dot.
      double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      const double d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
      const double cov = std::clamp(hw - d + 0.5, 0.0, 1.0);
      if (cov <= 0) continue;
      Rgba col = colour;
      col.a = static_cast<std::uint8_t>(std::lround(col.a * cov));
      c.blend(i, j, col);
    }
  }
}

void fill_poly(Canvas& c, const std::vector<std::pair<double, double>>& pts, Rgba colour) {
  if (pts.size() < 3) return;
  double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
  for (auto [x, y] : pts) {
    minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
  }
  auto inside = [&](double x, double y) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const auto [xi, yi] = pts[i];
      const auto [xj, yj] = pts[j];
      // The first test passes just for edges that cross this height, so the division never meets
      // yj == yi. Each crossing to the right of the point flips the state.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
  for (int j = std::max(0, static_cast<int>(miny)); j < std::min(c.height(), static_cast<int>(maxy) + 1);
       ++j) {
    for (int i = std::max(0, static_cast<int>(minx)); i < std::min(c.width(), static_cast<int>(maxx) + 1);
         ++i) {
      int n = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) n += inside(i + (sx + 0.5) / 4, j + (sy + 0.5) / 4);
      if (!n) continue;
      Rgba col = colour;
      col.a = static_cast<std::uint8_t>(col.a * n / 16);
      c.blend(i, j, col);
    }
  }
}

void grain(Canvas& c, std::uint64_t seed, int amount) {
  assetgen::Rng rng(seed);
  for (int j = 0; j < c.height(); ++j) {
    for (int i = 0; i < c.width(); ++i) {
      Rgba p = c.get(i, j);
      // Drawn before the transparency test, so a pixel's grain does not depend on which others are
      // transparent. One offset for all three channels changes brightness with little shift in
      // hue.
      const int d = rng.range(-amount, amount);
      if (p.a == 0) continue;
      auto s = [d](int v) { return static_cast<std::uint8_t>(std::clamp(v + d, 0, 255)); };
      c.set(i, j, {s(p.r), s(p.g), s(p.b), p.a});
    }
  }
}

void wood_grain(Canvas& c, std::uint64_t seed, double x, double y, double w, double h, double r) {
  assetgen::Rng rng(seed);
  const int lines = static_cast<int>(h / 6);
  for (int k = 0; k < lines; ++k) {
    const double base = y + (k + 0.5) * h / lines;
    const double amp = rng.range(1, 4), freq = 0.004 + rng.unit() * 0.01, phase = rng.unit() * 6.28;
    const Rgba col = with_alpha(pal::wood_dark, 40 + rng.range(0, 50));
    double px = x, py = base + amp * std::sin(phase);
    for (double xx = x + 4; xx <= x + w; xx += 4) {
      const double yy = base + amp * std::sin(phase + xx * freq * 6.28);
      // Pieces ending on or near the outline are left out, which keeps the grain inside rounded
      // corners. The pen moves on regardless.
      if (rrect_cover(xx, yy, x, y, w, h, r) > 0.9) line(c, px, py, xx, yy, 1.2, col);
      px = xx, py = yy;
    }
  }
}

Canvas text_mask(const std::string& font_file, int size, const std::string& text) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
  TTF_Font* font = TTF_OpenFont(font_file.c_str(), size);
  if (!font) throw std::runtime_error("font " + font_file + ": " + TTF_GetError());
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  if (!s) throw std::runtime_error(TTF_GetError());
  // RGBA32 fixes the byte order in memory, so byte 3 of a pixel is its alpha on any machine. Rows
  // are stepped by pitch because they may be padded.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) throw std::runtime_error(SDL_GetError());
  Canvas out(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    auto* row = static_cast<std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) out.set(x, y, {255, 255, 255, row[x * 4 + 3]});
  }
  SDL_FreeSurface(rgba);
  return out;
}

void draw_text(Canvas& c, const Canvas& mask, int x, int y, Rgba top, Rgba bottom, Rgba outline,
               int outline_px, int shadow_px) {
  auto stamp = [&](int ox, int oy, Rgba col) {
    for (int j = 0; j < mask.height(); ++j)
      for (int i = 0; i < mask.width(); ++i) {
        const int a = mask.get(i, j).a;
        if (a) c.blend(x + i + ox, y + j + oy, with_alpha(col, col.a * a / 255));
      }
  };
  if (shadow_px) stamp(shadow_px, shadow_px, with_alpha(pal::ink, 160));
  // Copies shifted in 16 directions, 22.5 degrees apart, form the outline. Smaller radii are
  // stamped as well, since one wide ring could leave gaps beside thin strokes.
  for (int r = outline_px; r >= 1; --r)
    for (int k = 0; k < 16; ++k) {
      const double a = k * 3.14159265 / 8;
      stamp(static_cast<int>(std::lround(r * std::cos(a))), static_cast<int>(std::lround(r * std::sin(a))),
            outline);
    }
  for (int j = 0; j < mask.height(); ++j) {
    // The max avoids dividing by zero for a mask one row high. The face takes its alpha from the
    // mask, so the alpha of top and bottom has no effect.
    const Rgba col = mix(top, bottom, static_cast<double>(j) / std::max(1, mask.height() - 1));
    for (int i = 0; i < mask.width(); ++i) {
      const int a = mask.get(i, j).a;
      if (a) c.blend(x + i, y + j, with_alpha(col, a));
    }
  }
}

}  // namespace gui
