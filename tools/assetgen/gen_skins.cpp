// The ten built-in player skins, spread over the four skin formats.
#include <string>

#include "assetgen/art_pixel.h"
#include "assetgen/assetgen.h"

using namespace assetgen;
using namespace assetgen::art;

namespace {

struct Look {
  const char* file;
  int format;  // 0 old 64x32, 1 new 64x64, 2 large old 128x64, 3 large new 128x128
  std::uint32_t skin, hair, eyes, shirt, trim, pants, shoes;
  bool long_hair, pumpkin_head, jacket;
};

constexpr Look kLooks[] = {
    {"player.png", 1, 0xC68E6A, 0x3A2616, 0x3A5AA8, 0x2AA0A8, 0x1E7880, 0x3A3AA0, 0x4A4A4E, false, false,
     false},
    {"steve.png", 0, 0xB8805E, 0x2E1E10, 0x4A3AA0, 0x30A8B0, 0x208088, 0x3838A0, 0x444448, false, false,
     false},
    {"bill.png", 0, 0xE0A882, 0xC89838, 0x3A7A3A, 0xB83A2A, 0x8A2A1E, 0x4A3A2A, 0x2A1E14, false, false,
     false},
    {"zombie.png", 0, 0x5A8A48, 0x2E4A26, 0x1A1A1A, 0x2AA0A8, 0x1E7880, 0x3A3AA0, 0x4A4A4E, false, false,
     false},
    {"jill.png", 1, 0xE8B898, 0x8A3A1A, 0x3A8A3A, 0x8A3AA8, 0x6A2A88, 0x2A2A3A, 0x6A3A2A, true, false, true},
    {"sarah.png", 1, 0x8A5A3A, 0x1A1210, 0x4A2A1A, 0xE8C038, 0xB89020, 0x3A5AA8, 0xE8E8E8, true, false,
     false},
    {"pumpkin.png", 1, 0xC68E6A, 0x3A2616, 0x3A5AA8, 0x3A6A2A, 0x2A4A1E, 0x5A3A20, 0x2A1E14, false, true,
     false},
    {"joe.png", 2, 0xA8704E, 0x1A1A1A, 0x3A2A1A, 0x5A6A7A, 0x3A4A5A, 0x2A2A30, 0x1A1A1A, false, false, false},
    {"tim.png", 2, 0xF0C8A8, 0xE8D070, 0x5A8AD8, 0xE87030, 0xC85020, 0x6A6A6A, 0x3A3A3A, false, false, false},
    {"missy.png", 3, 0xF0C0A0, 0x2A1A3A, 0x8A3AA8, 0xE86A9A, 0xC84A7A, 0xF0F0F0, 0xC84A7A, true, false, true},
};

// Paints one box: faces in the order right, front, left, back, with its top and bottom above.
template <typename F>
void box(Canvas& c, int x, int y, int s, int f, int h, F face) {
  auto fill = [&](int fx, int fy, int w, int hh, int id) {
    for (int j = 0; j < hh; ++j)
      for (int i = 0; i < w; ++i) {
        auto col = face(id, i, j, w, hh);
        if (col.a) c.set(fx + i, fy + j, col);
      }
  };
  fill(x + s, y - s, f, s, 4);      // top
  fill(x + s + f, y - s, f, s, 5);  // bottom
  fill(x, y, s, h, 0);
  fill(x + s, y, f, h, 1);
  fill(x + 2 * s + f, y, f, h, 3);
  // The left face is the right one seen in a mirror, so that the figure facing left is the mirror
  // image of the figure facing right.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < s; ++i) c.set(x + s + f + (s - 1 - i), y + j, c.get(x + i, y + j));
}

Canvas paint(const Look& l) {
  const bool tall = l.format == 1 || l.format == 3;
  Canvas c(64, tall ? 64 : 32);
  Rng r(hash_name(l.file));
  const Ramp skin = ramp(hex(l.skin), 0.4), hair = ramp(hex(l.hair), 0.5), shirt = ramp(hex(l.shirt), 0.5),
             pants = ramp(hex(l.pants), 0.5), shoes = ramp(hex(l.shoes), 0.5), trim = ramp(hex(l.trim), 0.5);
  auto jitter = [&](const Ramp& rp) { return rp[r.range(0, 6) == 0 ? 1 : (r.range(0, 6) == 0 ? 3 : 2)]; };

  // head
  box(c, 0, 8, 8, 8, 8, [&](int id, int i, int j, int, int) -> Rgba {
    if (id == 4 || id == 3) return jitter(hair);  // top, back
    if (id == 5) return jitter(skin);             // chin
    if (id == 1) {                                // face
      if (j < 2 || (l.long_hair && (i == 0 || i == 7) && j < 7)) return jitter(hair);
      if (j == 4 && (i == 1 || i == 5)) return hex(0xF4F4F4);
      if (j == 4 && (i == 2 || i == 6)) return hex(l.eyes);
      if (j == 5 && (i == 3 || i == 4)) return skin[1];
      if (j == 6 && i >= 2 && i <= 5) return l.pumpkin_head ? skin[1] : scale(hex(l.skin), 0.7);
      return jitter(skin);
    }
    // sides
    const bool back_col = (id == 0 && i < 2) || (id == 2 && i > 5);
    if (j < 2 || back_col || (l.long_hair && j < 7 && ((id == 0 && i < 5) || (id == 2 && i > 2))))
      return jitter(hair);
    if (j == 4 && ((id == 0 && i == 6) || (id == 2 && i == 1))) return skin[1];
    return jitter(skin);
  });
  // hat layer: only the pumpkin head carries one
  if (l.pumpkin_head) {
    const Ramp o = ramp(hex(0xE08A1C), 0.5);
    box(c, 32, 8, 8, 8, 8, [&](int id, int i, int j, int, int) -> Rgba {
      if (id == 1 && ((j == 3 && (i == 1 || i == 2 || i == 5 || i == 6)) || (j == 6 && i > 0 && i < 7)))
        return hex(0xF8D040);
      return o[(i % 3 == 0) ? 1 : 2];
    });
  }
  // body
  box(c, 16, 20, 4, 8, 12, [&](int id, int i, int j, int w, int) -> Rgba {
    if (j >= 10) return id == 1 && (i == 3 || i == 4) ? trim[3] : jitter(pants);  // belt line
    if (id == 1 && j == 0 && i >= 2 && i <= 5) return jitter(skin);               // neck
    if (id == 1 && j == 1 && i >= 3 && i <= 4) return jitter(skin);
    if (id == 1 && (i == 0 || i == w - 1)) return trim[2];
    return jitter(shirt);
  });
  auto arm = [&](int x, int y) {
    box(c, x, y, 4, 4, 12,
        [&](int, int, int j, int, int) -> Rgba { return j < 4 ? jitter(shirt) : jitter(skin); });
  };
  auto leg = [&](int x, int y) {
    box(c, x, y, 4, 4, 12, [&](int id, int, int j, int, int) -> Rgba {
      if (id == 5 || j >= 10) return jitter(shoes);
      return jitter(pants);
    });
  };
  arm(40, 20);
  leg(0, 20);
  if (tall) {
    arm(32, 52);
    leg(16, 52);
    if (l.jacket) {
      // a sleeveless jacket over the body
      const Ramp jk = ramp(scale(hex(l.trim), 0.8), 0.5);
      box(c, 16, 36, 4, 8, 12, [&](int id, int i, int j, int, int) -> Rgba {
        if (j > 7) return {0, 0, 0, 0};
        if (id == 1 && i >= 2 && i <= 5) return {0, 0, 0, 0};
        return jk[(i + j) % 2 ? 2 : 1];
      });
    }
  }
  if (l.format >= 2) return upscale(c, 2);
  return c;
}

}  // namespace

void gen_skins(Context& ctx) {
  for (const auto& l : kLooks) ctx.write_png(std::string("textures/player_skins/") + l.file, paint(l));
}
