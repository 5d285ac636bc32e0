// The sky, sun, moon phases, clouds, backdrop strips, lightning, flash and particle images.
#include <cmath>
#include <string>

#include "assetgen/art_pixel.h"
#include "assetgen/assetgen.h"
#include "data/sheet_data.h"

using namespace assetgen;
using namespace assetgen::art;

namespace {

Canvas gradient(int w, int h, Rgba top, Rgba bottom, Rgba horizon, double horizon_at) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y) {
    double t = static_cast<double>(y) / (h - 1);
    Rgba col = t < horizon_at ? mix(top, horizon, t / horizon_at)
                              : mix(horizon, bottom, (t - horizon_at) / (1 - horizon_at));
    for (int x = 0; x < w; ++x) c.set(x, y, col);
  }
  return c;
}

Canvas sun(int size) {
  Canvas c(size, size);
  const double cx = size / 2.0, r = size * 0.22;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // pixel blocks of size/32
      const int k = std::max(1, size / 32);
      double px = (x / k) * k + k / 2.0, py = (y / k) * k + k / 2.0;
      double d = std::max(std::abs(px - cx), std::abs(py - cx));
      if (d <= r)
        c.set(x, y, d > r * 0.75 ? hex(0xFCE070) : hex(0xFFF8C8));
      else {
        double glow = std::max(0.0, 1.0 - (std::hypot(px - cx, py - cx) - r) / (size * 0.3));
        if (glow > 0) c.set(x, y, hex(0xFCD050, static_cast<std::uint8_t>(glow * glow * 150)));
      }
    }
  return c;
}

Canvas moon_phases_image() {
  // 256 by 128 with eight 64-pixel cells; each moon keeps a margin of several pixels, so cutting the
  // lower row by the table's 126-high content (it reaches 1.6 % further down) loses no moon.
  Canvas c(256, 128);
  const double phases[8] = {1.0, 0.75, 0.5, 0.25, 0.0, -0.25, -0.5, -0.75};
  for (int i = 0; i < 8; ++i) {
    const int ox = 64 * (i % 4), oy = 64 * (i / 4);
    const double cx = ox + 32, cy = oy + 32, r = 20;
    const double p = phases[i];
    for (int y = oy; y < oy + 64; ++y)
      for (int x = ox; x < ox + 64; ++x) {
        const int bx = (x - ox) / 2 * 2 + ox, by = (y - oy) / 2 * 2 + oy;  // 2-pixel blocks
        double dx = (bx + 1 - cx) / r, dy = (by + 1 - cy) / r;
        if (dx * dx + dy * dy > 1) continue;
        double half = std::sqrt(1 - dy * dy);
        // lit part: waning phases darken from the right, waxing from the left
        double edge = half * (2 * std::abs(p) - 1);
        bool lit = p >= 0 ? dx <= edge : dx >= -edge;
        if (p == 0) lit = false;
        Rgba col = lit ? hex(0xE8ECF4) : hex(0x2A2E3A);
        if (lit && ((bx / 2 * 7 + by / 2 * 3) % 11 == 0)) col = hex(0xB8C0CC);
        c.set(x, y, col);
      }
  }
  return c;
}

Canvas bolt(int variant) {
  Canvas small(32, 64);
  Rng r(static_cast<std::uint64_t>(variant) * 31 + 5);
  int x = 16, y = 0;
  while (y < 64) {
    int nx = std::clamp(x + r.range(-4, 4), 2, 29), ny = y + r.range(3, 7);
    line(small, x, y, nx, ny, hex(0xF4F8FF));
    line(small, x + 1, y, nx + 1, ny, hex(0xA8C0FF, 200));
    if (r.range(0, 3) == 0)
      line(small, nx, ny, std::clamp(nx + r.range(-8, 8), 0, 31), ny + r.range(4, 10), hex(0xC8D8FF, 200));
    x = nx;
    y = ny;
  }
  return upscale(small, 2);
}

Canvas glow(int size, Rgba col, double power) {
  Canvas c(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
      if (d < 1) c.set(x, y, with_alpha(col, static_cast<std::uint8_t>(255 * std::pow(1 - d, power))));
    }
  return c;
}

// A night star: a solid white core in a soft halo. The sky shows it scaled 0.05 to 0.2, so it is drawn
// large enough that even the smallest keeps a point of full white.
Canvas star(int size) {
  Canvas c(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
      if (d < 0.35)
        c.set(x, y, hex(0xFFFFFF));
      else if (d < 1)
        c.set(x, y, hex(0xFFFFFF, static_cast<std::uint8_t>(255 * std::pow((1 - d) / 0.65, 2))));
    }
  return c;
}

Canvas puff(std::uint32_t col, std::uint64_t seed) {
  Canvas small(16, 16);
  Rng r(seed);
  for (int k = 0; k < 5; ++k)
    disc(small, 8 + r.range(-3, 3), 8 + r.range(-3, 3), r.range(3, 5), hex(col, 200));
  return upscale(small, 2);
}

}  // namespace

void gen_env_art(Context& ctx) {
  const std::string env = "textures/environment/";
  // The day sky, the splash sun, the clouds and the backdrop strips are drawn with the splash's
  // pictures (gen_gui), which the world shows too; the other skies here follow the day sky's look.
  ctx.write_png(env + "night.png", gradient(256, 256, hex(0x04060E), hex(0x1A2240), hex(0x0C1024), 0.6));
  ctx.write_png(env + "dusk.png", gradient(256, 256, hex(0x2A2A6A), hex(0xF8A058), hex(0xC85A6A), 0.55));
  ctx.write_png(env + "dawn.png", gradient(256, 256, hex(0x4A6AB0), hex(0xF8C890), hex(0xE8A0A0), 0.55));
  ctx.write_png(env + "clouds.png", gradient(256, 256, hex(0x6A6E78), hex(0x9A9EA8), hex(0x80848E), 0.5));
  ctx.write_png(env + "sun.png", sun(96));
  ctx.write_png("textures/packs/dirozoz_uduzu/assets/varnstead/textures/environment/sun.png", sun(96));
  ctx.write_png(env + "moon_phases.png", moon_phases_image());
  for (int i = 1; i <= 3; ++i) ctx.write_png(env + "lightning" + std::to_string(i) + ".png", bolt(i));
  ctx.write_png(env + "flash2.png", glow(256, hex(0xE8F0FF), 1.6));

  const std::string part = "textures/particle/";
  ctx.write_png(part + "starcloud.png", glow(32, hex(0xFFF4C8), 2.0));
  ctx.write_png(part + "cloud9.png", puff(0xE8E0F8, 9));
  ctx.write_png(part + "cloud10.png", puff(0xC8B8F0, 10));
  ctx.write_png(part + "smoke.png", puff(0x8A8A8A, 1));
  ctx.write_png(part + "flame.png", glow(16, hex(0xF8A030), 1.2));
  ctx.write_png(part + "spark.png", glow(8, hex(0xFFE8A0), 1.0));
  ctx.write_png(part + "star.png", star(64));
  ctx.write_png(part + "heart.png", [] {
    Canvas h(8, 8);
    const char* rows[] = {".11.11..", "1111111.", "1111111.", ".11111..",
                          "..111...", "...1....", "........", "........"};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (rows[y][x] == '1') h.set(x, y, hex(0xE83A4A));
    return upscale(h, 2);
  }());
  Canvas drop(4, 16);
  for (int y = 0; y < 16; ++y)
    for (int x : {1, 2}) drop.set(x, y, hex(0x9AB8F0, static_cast<std::uint8_t>(80 + y * 10)));
  ctx.write_png(part + "rain.png", drop);
  ctx.write_png(part + "snow.png", glow(8, hex(0xFFFFFF), 0.6));
  ctx.write_png(part + "bubble.png", glow(8, hex(0xC8E0FF), 0.4));
}
