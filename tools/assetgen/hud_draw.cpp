/*
 * Each shape here is a yes-or-no test for a point, handed to cover, which samples it over the
 * whole canvas and blends the colour by the share of hits. Smooth edges therefore come from cover
 * alone, and a shape's cost depends on the canvas size, not its own.
 */
#include "assetgen/hud_draw.h"

#include <algorithm>
#include <cmath>

namespace hud_art {

Rgba shade(Rgba c, double f) {
  // The cast drops the fraction: 46 at f = 0.7 is 32.2, stored as 32.
  auto ch = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0, 255.0)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

Rgba with_alpha(Rgba c, int a) {
  c.a = static_cast<std::uint8_t>(std::clamp(a, 0, 255));
  return c;
}

void disc(Canvas& c, double cx, double cy, double r, Rgba colour) {
  cover(c, colour, [&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

void ring(Canvas& c, double cx, double cy, double r_out, double r_in, Rgba colour) {
  cover(c, colour, [&](double x, double y) {
    const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d <= r_out * r_out && d >= r_in * r_in;
  });
}

namespace {
bool in_rbox(double px, double py, double x, double y, double w, double h, double r) {
  if (px < x || py < y || px > x + w || py > y + h) return false;
  // The clamp limits must not cross, so r may be at most half of w and of h.
  const double qx = std::clamp(px, x + r, x + w - r), qy = std::clamp(py, y + r, y + h - r);
  return (px - qx) * (px - qx) + (py - qy) * (py - qy) <= r * r;
}
}  // namespace

void rbox(Canvas& c, double x, double y, double w, double h, double r, Rgba colour) {
  cover(c, colour, [&](double px, double py) { return in_rbox(px, py, x, y, w, h, r); });
}

void rframe(Canvas& c, double x, double y, double w, double h, double r, double t, Rgba colour) {
  cover(c, colour, [&](double px, double py) {
    // The hole's radius shrinks by t, which keeps the band equally thick around corners. If t is
    // over half a side, the hole has negative size, in_rbox rejects each point and the box comes
    // out solid.
    return in_rbox(px, py, x, y, w, h, r) &&
           !in_rbox(px, py, x + t, y + t, w - 2 * t, h - 2 * t, std::max(0.0, r - t));
  });
}

void poly(Canvas& c, const std::vector<std::pair<double, double>>& pts, Rgba colour) {
  cover(c, colour, [&](double px, double py) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const auto [xi, yi] = pts[i];
      const auto [xj, yj] = pts[j];
      if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  });
}

void segment(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgba colour) {
  const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  cover(c, colour, [&](double px, double py) {
    const double t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0;
    const double qx = x0 + t * dx - px, qy = y0 + t * dy - py;
    // Compares squares, which saves a root; the clamped t gives round ends.
    return qx * qx + qy * qy <= width * width / 4;
  });
}

}  // namespace hud_art
