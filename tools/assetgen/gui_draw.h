// Drawing helpers of the interface art: anti-aliased shapes, gradients, grain and text set in the
// game's own font. One palette keeps every menu picture in the same look: dark oiled wood framed in
// brass, slate-blue bars, cream text plates.
#pragma once

#include <functional>
#include <string>

#include "assetgen/assetgen.h"

namespace gui {

using assetgen::Canvas;
using assetgen::Rgba;

namespace pal {
constexpr Rgba wood_dark{46, 30, 21, 255};
constexpr Rgba wood{84, 56, 38, 255};
constexpr Rgba wood_light{122, 84, 54, 255};
constexpr Rgba brass{214, 170, 84, 255};
constexpr Rgba brass_dark{140, 98, 40, 255};
constexpr Rgba slate{64, 88, 120, 255};
constexpr Rgba slate_light{104, 136, 172, 255};
constexpr Rgba slate_dark{34, 48, 70, 255};
constexpr Rgba cream{236, 222, 190, 255};
constexpr Rgba ink{20, 14, 10, 255};
constexpr Rgba leaf{84, 156, 62, 255};
}  // namespace pal

Rgba mix(Rgba a, Rgba b, double t);
Rgba shade(Rgba c, double f);  // f < 1 darker, f > 1 lighter
Rgba with_alpha(Rgba c, int a);

// Coverage of a rounded rectangle at a pixel centre, 0..1 (one pixel of soft edge).
double rrect_cover(double px, double py, double x, double y, double w, double h, double r);
// Fills a rounded rectangle; the colour may vary with the position inside (u, v in 0..1).
void fill_rrect(Canvas& c, double x, double y, double w, double h, double r,
                const std::function<Rgba(double u, double v)>& colour);
void fill_rrect(Canvas& c, double x, double y, double w, double h, double r, Rgba colour);
void fill_circle(Canvas& c, double cx, double cy, double r, Rgba colour);
// A plate over the whole canvas in three rounded layers: an ink outline, an edge `edge_in` pixels
// inside it, and a body `body_in` pixels inside fading from `top` to `bottom`.
struct PlateLayers {
  double outline_r;
  double edge_in, edge_r;
  Rgba edge;
  double body_in, body_r;
  Rgba top, bottom;
};
void framed_plate(Canvas& c, const PlateLayers& p);
void fill_ring(Canvas& c, double cx, double cy, double r_out, double r_in, Rgba colour);
// A thick anti-aliased segment.
void line(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgba colour);
// Fills the polygon (even-odd), anti-aliased by 4x4 supersampling.
void fill_poly(Canvas& c, const std::vector<std::pair<double, double>>& pts, Rgba colour);
// Brightness grain over the opaque pixels.
void grain(Canvas& c, std::uint64_t seed, int amount);
// Horizontal wood grain lines.
void wood_grain(Canvas& c, std::uint64_t seed, double x, double y, double w, double h, double r);

// A text in a font of the resource folder as a coverage mask (white, alpha = coverage).
Canvas text_mask(const std::string& font_file, int size, const std::string& text);
// Draws a mask tinted with a vertical gradient, with an outline and a drop shadow.
void draw_text(Canvas& c, const Canvas& mask, int x, int y, Rgba top, Rgba bottom, Rgba outline,
               int outline_px, int shadow_px);

}  // namespace gui
