// Pixel-art helpers shared by the texture, skin, mob, armour and environment generators.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assetgen/assetgen.h"

namespace assetgen::art {

Rgba hex(std::uint32_t rgb, std::uint8_t a = 255);
Rgba scale(Rgba c, double f);  // brightness, alpha kept
Rgba mix(Rgba a, Rgba b, double t);
Rgba with_alpha(Rgba c, std::uint8_t a);

// Five shades of a material, dark (0) to light (4).
struct Ramp {
  Rgba s[5];
  Rgba operator[](int i) const { return s[i < 0 ? 0 : (i > 4 ? 4 : i)]; }
};
Ramp ramp(Rgba base, double spread = 1.0);

// A picture from text rows: each character is looked up in the palette; '.' and unknown
// characters stay transparent.
using Palette = std::function<std::optional<Rgba>(char)>;
Canvas from_rows(const std::vector<std::string_view>& rows, const Palette& pal);

// A dark edge around every opaque shape (4-neighbour), of the shape's own colour darkened.
void outline(Canvas& c, double darkness = 0.35);
// Every opaque pixel multiplied by a tint.
void tint(Canvas& c, Rgba t);
// Nearest-neighbour enlargement by a whole factor.
Canvas upscale(const Canvas& c, int k);
// Mirror left to right.
Canvas mirrored(const Canvas& c);

// Noise fill with a ramp: each pixel picks a shade around `mid` from a seeded generator.
void noise(Canvas& c, int x, int y, int w, int h, const Ramp& r, Rng& rng, int lo = 1, int hi = 3);
void line(Canvas& c, int x0, int y0, int x1, int y1, Rgba col);
void disc(Canvas& c, double cx, double cy, double radius, Rgba col);

}  // namespace assetgen::art
