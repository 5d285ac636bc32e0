/*
 * Draws pictures of blocks and items in code, on 16 by 16 frames that are doubled in size on the
 * way out. The name selects the routine by exact match, prefix or suffix, and also seeds the
 * random source, so a picture does not depend on what was drawn before it. The public functions
 * try strip_art for animated names, then block_art and item_art, and guess covers what is left.
 * Inside a routine the sequence of random draws is part of the picture: adding, removing or moving
 * one changes whatever is drawn after it.
 */
#include "assetgen/art_items.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "assetgen/art_pixel.h"

namespace assetgen::art {

namespace {

using Sv = std::string_view;

// A text shorter than the prefix gives a shorter substr and compares unequal, so no length check
// is needed: "sand" does not start with "sandstone".
bool starts(Sv s, Sv p) {
  return s.substr(0, p.size()) == p;
}
// The length is checked first because the sizes are unsigned: for a shorter text the subtraction
// would wrap round and substr would throw.
bool ends(Sv s, Sv p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
bool has(Sv s, Sv p) {
  return s.find(p) != Sv::npos;
}

// Pixels that a routine leaves untouched stay see-through, which leaves, plants, bars and doors
// rely on for their gaps and margins.
Canvas blank() {
  return Canvas(16, 16);
}
// The seed comes from the name alone, so a name gets the same picture on each run. The | 1 makes
// the seed odd and therefore never zero; two hashes that differ only in their lowest bit share a
// seed.
Rng rng_for(Sv name) {
  return Rng(hash_name(name) | 1);
}

// ---- palettes --------------------------------------------------------------------------------

struct Wood {
  Sv name;
  // Packed as 0xRRGGBB and turned into colours with hex() where they are used.
  std::uint32_t planks, bark, leaves;
};
constexpr Wood kWoods[] = {
    {"oak", 0xB4905A, 0x6B5233, 0x4C8C2C},
    {"birch", 0xD7C98E, 0xE6E2D6, 0x78A848},
    {"spruce", 0x73532F, 0x3E2C1A, 0x2F5E3A},
    {"jungle", 0xAE744E, 0x5A4A1E, 0x30A018},
};
// Finds the species anywhere in the name, so "log_birch" and "planks_birch" both give birch. A
// name without a known species gets the first entry, oak. The reference points into the constant
// table and stays valid.
const Wood& wood(Sv n) {
  for (const auto& w : kWoods)
    if (has(n, w.name)) return w;
  return kWoods[0];
}

// Shared by dye_of, which turns a name into a colour, by item_names, which makes four names from
// each entry, and by dye_colours, which hands the table to callers. A new entry therefore adds
// names to the list as well as a colour.
const std::vector<DyeColour> kDyes = {
    {"white", 0xEDEDED},  {"orange", 0xE8803A}, {"magenta", 0xBE4FC8}, {"light_blue", 0x6A94D8},
    {"yellow", 0xE5D231}, {"lime", 0x62CC2E},   {"pink", 0xE58BA6},    {"gray", 0x4A4A4E},
    {"silver", 0xA2A2A6}, {"cyan", 0x2A8A9C},   {"purple", 0x7E34B8},  {"blue", 0x32409E},
    {"brown", 0x6A4428},  {"green", 0x4E6A20},  {"red", 0xB03530},     {"black", 0x1E1C22},
};

// Reads the dye from the end of a name, or from a name that is just the dye word. With no dye it
// returns nothing, and the callers choose their own default: white for wool, stained clay and dye
// powder, clear for glass.
std::optional<Rgba> dye_of(Sv name) {
  // "light_blue" before "blue".
  for (const auto& d : kDyes)
    if (d.word == "light_blue" && ends(name, "light_blue")) return hex(d.rgb);
  for (const auto& d : kDyes) {
    // The underscore makes the dye a whole word. Without it "wool_colored" would end with "red"
    // and come out red instead of falling back to white.
    std::string word = "_";
    word += d.word;
    if (ends(name, word) || name == d.word) return hex(d.rgb);
  }
  return std::nullopt;
}

struct Metal {
  Sv name;
  std::uint32_t rgb;
};
constexpr Metal kMetals[] = {{"wood", 0xA07A44},      {"stone", 0x8C8C8C},   {"iron", 0xDCDCDC},
                             {"gold", 0xF4CC3C},      {"diamond", 0x4CE6D6}, {"leather", 0xA05A32},
                             {"chainmail", 0x9EA2A8}, {"emerald", 0x3CDC6C}};
// Matches the start of the name only, so "iron_sword" and "iron_helmet" both give iron. The bare
// word "diamond" matches too, which is why item_art checks the tool or armour suffix before it
// asks for the metal.
std::optional<Rgba> metal_of(Sv name) {
  for (const auto& m : kMetals)
    if (starts(name, m.name)) return hex(m.rgb);
  return std::nullopt;
}

constexpr std::uint32_t kStone = 0x7E7E80, kDirt = 0x8A5E3C, kStick = 0x8A6238;

// ---- block textures --------------------------------------------------------------------------

Canvas stone_like(Rgba base, Rng& r, double spread = 0.7) {
  // The common ground for stone, soil, sand, snow and clay: noise over the whole tile, then five
  // dark pairs and four single bright pixels. The spread sets how far the shades lie apart, so
  // snow passes 0.15 to stay nearly flat and bedrock 1.3 to look rough.
  Canvas c = blank();
  Ramp rp = ramp(base, spread);
  noise(c, 0, 0, 16, 16, rp, r, 1, 3);
  for (int k = 0; k < 5; ++k) {
    // x stops at 14 because the pair also covers x + 1. Both limits of range are inclusive.
    int x = r.range(0, 14), y = r.range(0, 15);
    c.set(x, y, rp[0]);
    c.set(x + 1, y, rp[1]);
  }
  for (int k = 0; k < 4; ++k) c.set(r.range(0, 15), r.range(0, 15), rp[4]);
  return c;
}

// Divides the tile among n random points: a pixel takes the shade of its nearest point, and
// becomes mortar where two points are almost equally near. Cobblestone, gravel, netherrack,
// glowstone and the lamp differ only in the number of points, the spread and the colours.
Canvas cells(Rgba base, Rng& r, int n, double spread, Rgba mortar) {
  Canvas c = blank();
  Ramp rp = ramp(base, spread);
  std::vector<std::pair<double, double>> pts;
  std::vector<int> shade;
  for (int i = 0; i < n; ++i) {
    // Positions are drawn in tenths of a pixel, from 0.0 to 15.9.
    pts.push_back({r.range(0, 159) / 10.0, r.range(0, 159) / 10.0});
    shade.push_back(r.range(1, 3));
  }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      double best = 1e9, second = 1e9;
      int bi = 0;
      // Each point is also tried shifted by 16 pixels in both directions, nine copies in all.
      // Cells thus continue across the edges, and the tile repeats without a visible seam.
      for (int i = 0; i < n; ++i)
        for (int ox = -16; ox <= 16; ox += 16)
          for (int oy = -16; oy <= 16; oy += 16) {
            double d = std::hypot(x + 0.5 - pts[i].first - ox, y + 0.5 - pts[i].second - oy);
            if (d < best) {
              // The old best has to move down to second before it is replaced, or the gap between
              // the two nearest points would be measured wrongly.
              second = best;
              best = d;
              bi = i;
            } else if (d < second) {
              second = d;
            }
          }
      // With distances 4.2 and 4.9 the gap is 0.7, so the pixel is mortar. With 2.0 and 5.5 it is
      // 3.5, deep inside a cell, and one such pixel in six is a shade lighter. The shade is at
      // most 3 before that, so the index stays within 4. The random draw happens only for gaps
      // above 3.0, so changing that limit also shifts later draws.
      if (second - best < 1.0)
        c.set(x, y, mortar);
      else
        c.set(x, y, rp[shade[static_cast<size_t>(bi)] + (second - best > 3.0 && r.range(0, 5) == 0 ? 1 : 0)]);
    }
  return c;
}

// Stamps small clusters onto a finished ground. Each takes the first n offsets of one fixed shape,
// then gets a bright corner and darker pixels towards the lower right, so it looks lit from the
// top left.
void ore_spots(Canvas& c, Rgba ore, Rng& r, int clusters = 5) {
  Ramp o = ramp(ore, 0.8);
  for (int k = 0; k < clusters; ++k) {
    // The shape reaches 2 pixels right and down, so a start of at most 13 keeps a cluster inside
    // the 16 pixels.
    int cx = r.range(1, 13), cy = r.range(1, 13);
    const int shape[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}};
    int n = r.range(3, 6);
    for (int i = 0; i < n; ++i) c.set(cx + shape[i][0], cy + shape[i][1], o[2]);
    c.set(cx, cy, o[4]);
    // Set for n = 3 as well, where the shape has not reached this offset yet, so the smallest
    // cluster is still a full 2 by 2 square.
    c.set(cx + 1, cy + 1, o[1]);
    // The offset (2, 1) is the fifth in the shape and is filled only when n is 5 or 6; shading it
    // for a smaller cluster would leave a stray dark pixel.
    if (n > 4) c.set(cx + 2, cy + 1, o[0]);
  }
}

// Four boards of four rows: a light top row, two rows of wood and a dark gap. The bookshelf and
// crafting table paint over the result.
Canvas planks(Rgba base, Rng& r) {
  Canvas c = blank();
  Ramp rp = ramp(base, 0.6);
  for (int b = 0; b < 4; ++b) {
    // Staggers the board ends: the boards 0 to 3 get their seam at columns 3, 10, 1 and 8.
    int seam = (b * 7 + 3) % 16;
    for (int y = b * 4; y < b * 4 + 4; ++y)
      for (int x = 0; x < 16; ++x) {
        int row = y % 4;
        Rgba col = row == 0 ? rp[3] : row == 3 ? rp[0] : rp[r.range(0, 6) == 0 ? 1 : 2];
        // The last row of a board is left out so that the dark gap runs unbroken across the tile.
        // The light pixel beside the seam reads as the lit edge of the next board.
        if (x == seam && row != 3) col = rp[0];
        if (x == seam + 1 && row != 3) col = rp[3];
        c.set(x, y, col);
      }
    for (int g = 0; g < 2; ++g) {
      int gx = r.range(0, 12), gy = b * 4 + r.range(1, 2);
      // The limit is drawn again on each pass, so a grain line is 2 to 4 pixels long. Starting at
      // column 12 at the latest it ends at 15, and gy keeps it on the two middle rows of the
      // board.
      for (int i = 0; i < r.range(2, 4); ++i) c.set(gx + i, gy, rp[1]);
    }
  }
  return c;
}

// Vertical ridges with a period of four columns: shade 0 in the groove, then 2, 3 and 2. Birch
// then gets short dark horizontal marks, the other species vertical cracks.
Canvas bark(const Wood& w, Rng& r) {
  Canvas c = blank();
  Ramp rp = ramp(hex(w.bark), 0.7);
  const bool birch = w.name == "birch";
  for (int x = 0; x < 16; ++x) {
    int colshade = (x % 4 == 0) ? 0 : (x % 4 == 2 ? 3 : 2);
    for (int y = 0; y < 16; ++y) {
      // One pixel in five is a shade darker. In the groove columns that would give -1, so the
      // index is held at 0.
      int s = colshade + (r.range(0, 4) == 0 ? -1 : 0);
      c.set(x, y, rp[std::max(0, s)]);
    }
  }
  if (birch) {
    for (int k = 0; k < 7; ++k) {
      int x = r.range(0, 13), y = r.range(0, 15);
      for (int i = 0; i < r.range(2, 3); ++i) c.set(x + i, y, hex(0x2E2A26));
    }
  } else {
    for (int k = 0; k < 6; ++k) {
      // A crack is at most 4 pixels long, so a start at row 12 or above ends by row 15. The birch
      // marks stop at column 13 for the same reason, being at most 3 wide.
      int x = r.range(0, 15), y = r.range(0, 12);
      for (int i = 0; i < r.range(2, 4); ++i) c.set(x, y + i, rp[0]);
    }
  }
  return c;
}

Canvas leaves(const Wood& w, Rng& r) {
  Canvas c = blank();
  Ramp rp = ramp(hex(w.leaves), 0.9);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Of the ten values, 0 leaves a hole, 1 and 2 give shade 0, 3 to 5 shade 2, 6 to 8 shade 3
      // and 9 the brightest. Shade 1 appears only in the pairs added afterwards, which may also
      // close some of the holes.
      int v = r.range(0, 9);
      if (v == 0) continue;  // gaps show what lies behind
      c.set(x, y, rp[v < 3 ? 0 : v < 6 ? 2 : v < 9 ? 3 : 4]);
    }
  for (int k = 0; k < 5; ++k) {
    int x = r.range(0, 14), y = r.range(0, 14);
    c.set(x, y, rp[1]);
    c.set(x + 1, y + 1, rp[0]);
  }
  return c;
}

Canvas wool(Rgba base, Rng& r) {
  Canvas c = blank();
  Ramp rp = ramp(base, 0.45);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Two sets of diagonals, four pixels apart and crossing each other, make the weave. They use
      // shade 1 on a ground of 2, and one pixel in six is raised by one, so the index does not
      // exceed 3.
      int s = ((x + y) % 4 == 0 || (x - y + 16) % 4 == 0) ? 1 : 2;
      if (r.range(0, 5) == 0) s += 1;
      c.set(x, y, rp[s]);
    }
  return c;
}

// Without a colour this is clear glass. The frame is opaque, while the pane has alpha 40 when
// clear and 150 when stained, so the tint shows and the background still comes through. The short
// diagonal strokes are the reflection.
Canvas glass(std::optional<Rgba> colour) {
  Canvas c = blank();
  Rgba edge = colour ? scale(*colour, 0.8) : hex(0xDDEEF4);
  Rgba fill = colour ? with_alpha(*colour, 150) : hex(0xC8E4F0, 40);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) c.set(x, y, (x == 0 || y == 0 || x == 15 || y == 15) ? edge : fill);
  Rgba glint = colour ? with_alpha(mix(*colour, hex(0xFFFFFF), 0.6), 220) : hex(0xFFFFFF, 220);
  for (int i = 0; i < 4; ++i) c.set(3 + i, 6 - i, glint);
  for (int i = 0; i < 2; ++i) c.set(3 + i, 8 - i, glint);
  c.set(11, 11, glint);
  c.set(12, 10, glint);
  return c;
}

// Lays rows of bricks. The last pixel row of a course is mortar, and odd courses are shifted by
// half a brick. With the defaults the upright joints fall at columns 7 and 15 in even courses and
// 3 and 11 in odd ones. The pattern repeats across tiles as long as 16 is a multiple of len and of
// twice the course height.
Canvas bricks(Rgba brick, Rgba mortar, Rng& r, int course = 4, int len = 8) {
  Canvas c = blank();
  Ramp rp = ramp(brick, 0.5);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int row = y / course;
      int off = (row % 2) * (len / 2);
      bool m = (y % course == course - 1) || ((x + off) % len == len - 1);
      if (m)
        c.set(x, y, mortar);
      else
        c.set(x, y, rp[(y % course == 0) ? 3 : r.range(1, 2)]);
    }
  return c;
}

// Starts from two tall courses, adds joints and highlights, then applies the variant: moss and
// cracks are painted on top, and carved is a separate picture. An empty or unknown variant gives
// the plain bricks.
Canvas stonebrick(Sv variant, Rng& r) {
  Canvas c = bricks(hex(0x7A7A7C), hex(0x4E4E52), r, 8, 16);
  // The bottom course is split at a quarter, the top at the middle.
  Ramp rp = ramp(hex(0x7A7A7C), 0.5);
  for (int y = 0; y < 16; ++y) {
    // Rows 7 and 15 are already mortar from bricks.
    if (y % 8 == 7) continue;
    c.set(y < 8 ? 7 : 3, y, hex(0x4E4E52));
    c.set(y < 8 ? 15 : 11, y, hex(0x4E4E52));
  }
  // The lit top edge is painted after the joints and so runs over them in rows 0 and 8.
  for (int x = 0; x < 16; ++x) {
    c.set(x, 0, rp[3]);
    c.set(x, 8, rp[3]);
  }
  if (variant == "mossy")
    for (int k = 0; k < 26; ++k) {
      int x = r.range(0, 15), y = r.range(0, 15);
      c.set(x, y, ramp(hex(0x4E7A2E))[r.range(1, 3)]);
      c.set(x, y + 1, ramp(hex(0x4E7A2E))[1]);
    }
  if (variant == "cracked") {
    int x = 4, y = 0;
    // The crack moves at most one column per row, so it stays connected. It begins at column 4 and
    // can wander past the left edge, so set has to accept points outside the canvas.
    while (y < 16) {
      c.set(x, y, hex(0x38383C));
      y += 1;
      x += r.range(-1, 1);
    }
    line(c, 10, 9, 14, 13, hex(0x38383C));
  }
  // The carved face does not use the brick canvas, but the bricks have already drawn from r, so
  // they still influence its noise.
  if (variant == "carved") {
    Canvas d = blank();
    noise(d, 0, 0, 16, 16, rp, r, 2, 2);
    for (int i = 0; i < 16; ++i) {
      d.set(i, 0, rp[4]);
      d.set(0, i, rp[4]);
      d.set(i, 15, rp[0]);
      d.set(15, i, rp[0]);
    }
    // The outer frame is light at the top and left, and this inner one is dark there. Swapping the
    // two is what makes the panel look sunk in.
    for (int i = 3; i < 13; ++i) {
      d.set(i, 3, rp[0]);
      d.set(3, i, rp[0]);
      d.set(i, 12, rp[4]);
      d.set(12, i, rp[4]);
    }
    disc(d, 8, 8, 2.2, rp[0]);
    disc(d, 8, 8, 1.2, rp[3]);
    return d;
  }
  return c;
}

// Paints a layer such as grass or snow over the top of a side texture. The base is passed by
// value, so the caller's canvas is not changed.
Canvas top_band(Canvas base, Rgba top, int depth, Rng& r, bool drip = true) {
  Ramp tp = ramp(top, 0.5);
  for (int x = 0; x < 16; ++x) {
    // With drip the depth varies per column: one less to one more at random, and one extra in
    // columns 0, 3, 6 and so on. Grass, with depth 3, thus reaches down 2 to 5 rows. Without drip
    // the edge is straight and has no dark rim.
    int d = depth + (drip ? r.range(-1, 1) + ((x * 7) % 3 == 0 ? 1 : 0) : 0);
    for (int y = 0; y < d; ++y) base.set(x, y, tp[y == 0 ? 3 : r.range(1, 2)]);
    // Row d is the first one below the band; darkening it casts a shadow on the ground under the
    // overhang.
    if (drip) base.set(x, d, tp[0]);
  }
  return base;
}

// A bevelled block with a two-pixel border. The kind adds the surface: a cross with diagonals for
// "gem", twenty light or dark dots for "speck", and two diagonal glints for other values.
Canvas metal_block(Rgba col, Rng& r, Sv kind) {
  Canvas c = blank();
  Ramp rp = ramp(col, 0.8);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      Rgba p = rp[2];
      // The order of these tests decides the corners, because later ones win. Pixel (15, 0) is on
      // the top edge and on the right edge and ends dark; (14, 1) likewise ends with the darker
      // inner shade.
      if (x == 0 || y == 0) p = rp[4];
      if (x == 15 || y == 15) p = rp[0];
      if ((x == 1 || y == 1) && x < 15 && y < 15) p = rp[3];
      if ((x == 14 || y == 14) && x > 0 && y > 0) p = rp[1];
      c.set(x, y, p);
    }
  if (kind == "gem") {
    for (int i = 3; i < 13; ++i) {
      c.set(i, 8, rp[3]);
      c.set(8, i, rp[1]);
    }
    for (int i = 0; i < 4; ++i) {
      c.set(4 + i, 4 + i, rp[4]);
      c.set(12 - i, 4 + i, rp[3]);
    }
  } else if (kind == "speck") {
    for (int k = 0; k < 20; ++k) c.set(r.range(2, 13), r.range(2, 13), rp[r.range(0, 1) ? 0 : 4]);
  } else {
    for (int i = 2; i < 8; ++i) c.set(i + 1, 10 - i, rp[4]);
    for (int i = 2; i < 5; ++i) c.set(i + 7, 13 - i, rp[3]);
  }
  return c;
}

// A 3 by 5 font for block lettering.
void letters(Canvas& c, Sv text, int x, int y, Rgba col) {
  // A glyph is 15 characters, read in rows of three: index 7 is column 7 % 3 = 1 in row 7 / 3 = 2.
  // A shorter string would be read past its end. A character with no glyph draws nothing but still
  // takes up its 4 columns.
  static const std::map<char, const char*> glyph = {{'T', "111010010010010"}, {'N', "101111111111101"}};
  for (char ch : text) {
    auto it = glyph.find(ch);
    if (it != glyph.end())
      for (int i = 0; i < 15; ++i)
        if (it->second[i] == '1') c.set(x + i % 3, y + i / 3, col);
    x += 4;
  }
}

// Declared ahead because block_art hands some of its names to these, and they are defined further
// down.
Canvas plant(Sv name, Rng& r);
Canvas crop(Sv name, Rng& r);
Canvas fire_strip();

// Returns the block texture for a name, or nothing when it has none, which is how callers learn to
// try item_art or guess. The tests run from top to bottom and the first match returns, so a new
// prefix test has to come after the exact names it would otherwise swallow. The random source is
// made anew for each call.
std::optional<Canvas> block_art(Sv n) {
  Rng r = rng_for(n);
  const Rgba stone = hex(kStone);
  // Ground and spots share one random source: the spots continue from where the ground stopped. As
  // the seed comes from the full name, each ore gets its own ground as well as its own clusters.
  auto ore = [&](std::uint32_t col, Rgba base = hex(kStone)) {
    Canvas c = stone_like(base, r);
    ore_spots(c, hex(col), r);
    return c;
  };
  if (n == "stone") return stone_like(stone, r);
  if (n == "coal_ore") return ore(0x232326);
  if (n == "iron_ore") return ore(0xD8A884);
  if (n == "gold_ore") return ore(0xFCE24A);
  if (n == "diamond_ore") return ore(0x58F0F0);
  if (n == "emerald_ore") return ore(0x22DC62);
  if (n == "redstone_ore") return ore(0xF01818);
  if (n == "lapis_ore") return ore(0x2450C8);
  if (n == "quartz_ore") return ore(0xF0ECE0, hex(0x742C28));
  if (n == "cobblestone") return cells(hex(0x828284), r, 9, 0.8, hex(0x46464A));
  if (n == "cobblestone_mossy") {
    Canvas c = cells(hex(0x828284), r, 9, 0.8, hex(0x46464A));
    for (int k = 0; k < 30; ++k) c.set(r.range(0, 15), r.range(0, 15), ramp(hex(0x4E8030))[r.range(1, 3)]);
    return c;
  }
  if (n == "dirt") {
    Canvas c = stone_like(hex(kDirt), r, 0.6);
    for (int k = 0; k < 6; ++k) c.set(r.range(0, 15), r.range(0, 15), hex(0x6E7070));
    return c;
  }
  // Asking for "dirt" again seeds from that name, so the soil below the band matches the dirt
  // block pixel for pixel. The band uses this name's own source. The result can be dereferenced
  // because "dirt" is handled just above.
  if (n == "grass_side") return top_band(*block_art("dirt"), hex(0x62A838), 3, r);
  if (n == "grass_side_snowed") return top_band(*block_art("dirt"), hex(0xF4F8FC), 4, r);
  if (n == "mycelium_side") return top_band(*block_art("dirt"), hex(0x7E6E86), 3, r);
  if (n == "dirt_podzol_side") return top_band(*block_art("dirt"), hex(0x6A4420), 4, r);
  if (n == "grass_top" || n == "grass") return stone_like(hex(0x62A838), r, 0.5);
  if (starts(n, "farmland")) {
    Canvas c = stone_like(hex(n == "farmland_wet" ? 0x4E3220 : 0x76502E), r, 0.5);
    for (int x = 0; x < 16; ++x) {
      // Clearing the top row makes the field one pixel lower than a full block. The next row shows
      // the furrows, with every fourth pixel darkened and the others brightened.
      c.set(x, 0, {0, 0, 0, 0});
      c.set(x, 1, scale(c.get(x, 1), x % 4 == 0 ? 0.6 : 1.2));
    }
    return c;
  }
  if (n == "sand") return stone_like(hex(0xDCCF9C), r, 0.35);
  if (n == "gravel") {
    Canvas c = cells(hex(0x867E78), r, 14, 0.9, hex(0x5E5854));
    return c;
  }
  if (n == "clay") return stone_like(hex(0xA0A6B6), r, 0.3);
  if (n == "snow") return stone_like(hex(0xF4F8FC), r, 0.15);
  if (n == "ice") {
    Canvas c = stone_like(hex(0x92BEF2), r, 0.25);
    for (int i = 0; i < 6; ++i) c.set(3 + i, 9 - i, hex(0xD8ECFF));
    for (int i = 0; i < 3; ++i) c.set(10 + i, 13 - i, hex(0xD8ECFF));
    // Done last, so the streaks drawn above become see-through along with the ice.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) c.set(x, y, with_alpha(c.get(x, y), 210));
    return c;
  }
  if (n == "obsidian") {
    Canvas c = stone_like(hex(0x1C1428), r, 0.8);
    for (int k = 0; k < 6; ++k) c.set(r.range(0, 15), r.range(0, 15), hex(0x5A3C82));
    return c;
  }
  if (n == "netherrack") return cells(hex(0x74302C), r, 10, 0.7, hex(0x4A1C1A));
  if (n == "soul_sand") {
    Canvas c = stone_like(hex(0x56402E), r, 0.5);
    for (int k = 0; k < 3; ++k) {
      // The three dark pixels form a small face that is 3 wide and 3 high, so a start of at most
      // 11 keeps it well inside.
      int x = r.range(1, 11), y = r.range(1, 11);
      c.set(x, y, hex(0x2E2018));
      c.set(x + 2, y, hex(0x2E2018));
      c.set(x + 1, y + 2, hex(0x2E2018));
    }
    return c;
  }
  if (n == "glowstone") return cells(hex(0xE8B858), r, 8, 0.7, hex(0x8A5A28));
  if (n == "bedrock") return stone_like(hex(0x5A5A5A), r, 1.3);
  if (n == "brick") return bricks(hex(0x9A4A3A), hex(0xB8ACA0), r);
  if (n == "nether_brick") return bricks(hex(0x3A1A1E), hex(0x1A0C0E), r, 4, 8);
  if (starts(n, "stonebrick")) {
    // "stonebrick_" has 11 characters, so "stonebrick_mossy" gives "mossy". The plain name has
    // only 10 and gives an empty variant.
    Sv v = n.size() > 11 ? n.substr(11) : Sv();
    return stonebrick(v, r);
  }
  if (starts(n, "sandstone")) {
    Canvas c = stone_like(hex(0xDACE98), r, 0.25);
    Ramp rp = ramp(hex(0xDACE98), 0.5);
    // Names without extra lines, such as "sandstone_smooth", keep the plain ground.
    if (n == "sandstone_normal")
      for (int x = 0; x < 16; ++x) {
        c.set(x, 0, rp[4]);
        c.set(x, 3, rp[1]);
        c.set(x, 12, rp[1]);
        c.set(x, 15, rp[0]);
      }
    if (n == "sandstone_carved") {
      for (int x = 0; x < 16; ++x) {
        c.set(x, 2, rp[0]);
        c.set(x, 13, rp[0]);
      }
      for (int k = 0; k < 3; ++k) {
        int x = 2 + k * 5;
        c.set(x + 1, 6, rp[0]);
        c.set(x, 7, rp[0]);
        c.set(x + 2, 7, rp[0]);
        c.set(x + 1, 8, rp[0]);
        c.set(x + 1, 9, rp[0]);
      }
    }
    return c;
  }
  // The ground is shared by all names with this prefix. "quartz_block_side" stays plain, and the
  // lined and chiseled ones get grooves made from a dark line next to a light one.
  if (starts(n, "quartz_block")) {
    Canvas c = stone_like(hex(0xECE6DC), r, 0.12);
    Ramp rp = ramp(hex(0xECE6DC), 0.5);
    if (n == "quartz_block_lines")
      for (int y = 0; y < 16; ++y) {
        c.set(4, y, rp[0]);
        c.set(11, y, rp[0]);
        c.set(5, y, rp[4]);
      }
    if (n == "quartz_block_chiseled")
      for (int i = 2; i < 14; ++i) {
        c.set(i, 2, rp[0]);
        c.set(i, 13, rp[0]);
        c.set(2, i, rp[0]);
        c.set(13, i, rp[0]);
        if (i > 4 && i < 11) {
          c.set(i, 5, rp[4]);
          c.set(i, 10, rp[0]);
          c.set(5, i, rp[4]);
          c.set(10, i, rp[0]);
        }
      }
    return c;
  }
  if (n == "iron_block") return metal_block(hex(0xD8D8DA), r, "metal");
  if (n == "gold_block") return metal_block(hex(0xF6D040), r, "metal");
  if (n == "diamond_block") return metal_block(hex(0x58E4D8), r, "gem");
  if (n == "emerald_block") return metal_block(hex(0x3ED46E), r, "gem");
  if (n == "coal_block") return metal_block(hex(0x26262A), r, "speck");
  if (n == "redstone_block") return metal_block(hex(0xB01810), r, "speck");
  if (n == "lapis_block") return metal_block(hex(0x2448A8), r, "speck");
  if (starts(n, "planks")) return planks(hex(wood(n).planks), r);
  if (starts(n, "log_")) return bark(wood(n), r);
  if (starts(n, "leaves_")) return leaves(wood(n), r);
  // Without a known dye the wool is white, whereas the glass below passes the missing colour on
  // and becomes clear.
  if (starts(n, "wool_colored")) return wool(dye_of(n).value_or(hex(0xEDEDED)), r);
  if (n == "glass") return glass(std::nullopt);
  if (starts(n, "glass_")) return glass(dye_of(n));
  if (n == "hardened_clay") return stone_like(hex(0x965C42), r, 0.2);
  if (starts(n, "hardened_clay_stained")) {
    Rgba d = dye_of(n).value_or(hex(0xEDEDED));
    return stone_like(mix(scale(d, 0.9), hex(0x965C42), 0.4), r, 0.2);
  }
  if (n == "bookshelf") {
    Canvas c = planks(hex(wood("oak").planks), r);
    const std::uint32_t books[] = {0x8A2A24, 0x2A4A8A, 0x3A7A30, 0x8A6A24, 0x5A2A6A, 0x9A8A7A};
    for (int shelf = 0; shelf < 2; ++shelf) {
      // The shelves start at rows 2 and 8, hold books for five rows and end in a board at row 7
      // and at row 13.
      int top = 2 + shelf * 6;
      for (int x = 1; x < 15;) {
        int w = r.range(1, 2);
        Rgba bc = hex(books[r.range(0, 5)]);
        int h = r.range(4, 5);
        // A book two pixels wide that starts at column 14 is cut off here, which keeps column 15
        // free as the side of the case. Books stand on the board: with h = 4 the loop starts one
        // row lower and leaves a gap above.
        for (int i = 0; i < w && x + i < 15; ++i)
          for (int y = top + (5 - h); y < top + 5; ++y) c.set(x + i, y, i == 0 ? bc : scale(bc, 0.75));
        c.set(x, top + (5 - h) + 1, hex(0xE8D8A8));
        // The loop has no step of its own and moves on by the width of the book just drawn.
        x += w;
      }
      for (int x = 0; x < 16; ++x) c.set(x, top + 5, hex(0x4A3420));
    }
    return c;
  }
  if (n == "crafting_table_front" || n == "crafting_table_side" || n == "crafting_table") {
    Canvas c = planks(hex(0xA4784A), r);
    Ramp dk = ramp(hex(0x6A4A2A));
    for (int x = 0; x < 16; ++x) {
      c.set(x, 0, dk[1]);
      c.set(x, 1, dk[3]);
      c.set(x, 2, dk[1]);
    }
    // a saw and a hammer hanging on the front
    line(c, 3, 5, 3, 12, hex(0xB8B8BC));
    line(c, 4, 5, 4, 12, hex(0x8A8A8E));
    c.set(3, 13, hex(0x6A4422));
    c.set(4, 13, hex(0x6A4422));
    line(c, 10, 6, 10, 13, hex(0x6A4422));
    c.fill_rect(8, 5, 5, 2, hex(0x9A9AA0));
    return c;
  }
  if (starts(n, "furnace")) {
    Canvas c = stone_like(hex(0x8A8A8C), r, 0.5);
    Ramp rp = ramp(hex(0x8A8A8C), 0.6);
    for (int x = 0; x < 16; ++x) {
      c.set(x, 0, rp[4]);
      c.set(x, 15, rp[0]);
      c.set(x, 3, rp[1]);
    }
    // The opening covers columns 4 to 11 and rows 8 to 13. furnace_on_strip paints its flames to
    // fit this hole, so both have to change together.
    c.fill_rect(4, 8, 8, 6, hex(0x1E1C1C));
    for (int x = 4; x < 12; ++x) c.set(x, 7, rp[0]);
    for (int x = 5; x < 12; x += 2) c.set(x, 5, rp[0]);
    if (n == "furnace_front_on")
      for (int x = 5; x < 11; ++x) {
        c.set(x, 13, hex(0xF08820));
        c.set(x, 12, hex(x % 2 ? 0xF8C040 : 0xE05010));
      }
    return c;
  }
  if (n == "tnt_side" || n == "tnt") {
    Canvas c = blank();
    Ramp red = ramp(hex(0xC83A2A), 0.6);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) c.set(x, y, red[(x % 4 == 0) ? 1 : (x % 4 == 1 ? 3 : 2)]);
    c.fill_rect(0, 5, 16, 6, hex(0xEEEAE0));
    for (int x = 0; x < 16; ++x) {
      c.set(x, 5, hex(0xB8B0A8));
      c.set(x, 10, hex(0xB8B0A8));
    }
    letters(c, "TNT", 2, 5, hex(0x1A1A1A));
    return c;
  }
  // The stem, the pie and seeds are left out because they belong to crop and item_art. The test
  // "pumpkin" alone would give them the shell texture.
  if (starts(n, "pumpkin") && !has(n, "stem") && !has(n, "pie") && !has(n, "seeds")) {
    Canvas c = blank();
    Ramp o = ramp(hex(0xE08A1C), 0.6);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) c.set(x, y, o[(x % 5 == 0) ? 1 : (x % 5 == 2 ? 3 : 2)]);
    for (int x = 0; x < 16; ++x) c.set(x, 0, o[0]);
    if (has(n, "face")) {
      bool lit = ends(n, "_on");
      Rgba hole = lit ? hex(0xFCE050) : hex(0x3A2008);
      Rgba inner = lit ? hex(0xF8A020) : hex(0x24140A);
      c.fill_rect(3, 4, 3, 3, hole);
      c.fill_rect(10, 4, 3, 3, hole);
      c.set(4, 5, inner);
      c.set(11, 5, inner);
      c.fill_rect(3, 10, 10, 2, hole);
      c.fill_rect(5, 12, 6, 1, hole);
      // Two pixels of shell colour put back over the upper edge of the mouth make the teeth.
      c.set(6, 10, o[2]);
      c.set(9, 10, o[2]);
    }
    return c;
  }
  if (n == "melon_side" || n == "melon_block") {
    Canvas c = blank();
    Ramp g = ramp(hex(0x6A9A28), 0.6);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // The stripes shift sideways by one pixel every three rows, which gives them a wavy edge.
        int band = (x + (y / 3) % 2) % 4;
        c.set(x, y, g[band == 0 ? 4 : band == 2 ? 1 : 2]);
      }
    return c;
  }
  if (n == "cactus_side" || n == "cactus") {
    Canvas c = blank();
    Ramp g = ramp(hex(0x2E8A2A), 0.6);
    // The outer columns stay empty, so the cactus is narrower than a block and only its spines
    // reach the edge.
    for (int y = 0; y < 16; ++y)
      for (int x = 1; x < 15; ++x) c.set(x, y, g[(x % 4 == 1) ? 1 : (x % 4 == 3 ? 3 : 2)]);
    for (int k = 0; k < 6; ++k) {
      // The remainder is taken before the 1 is added: k from 0 to 5 gives rows 1, 4, 7, 10, 13 and
      // 1 again. The repeat does not overlap, since odd k puts the spine on the left and even k on
      // the right.
      int y = 1 + k * 3 % 15;
      c.set(k % 2 ? 0 : 15, y, hex(0xE8E0B0));
      c.set(4 + (k * 5) % 8, y, hex(0x183A14));
    }
    return c;
  }
  if (starts(n, "hay_block")) {
    Canvas c = blank();
    Ramp h = ramp(hex(0xC8A830), 0.5);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) c.set(x, y, h[r.range(0, 3) == 0 ? 1 : (x % 3 == 0 ? 3 : 2)]);
    for (int x = 0; x < 16; ++x) {
      c.set(x, 3, hex(0x8A3A1A));
      c.set(x, 12, hex(0x8A3A1A));
      c.set(x, 4, hex(0x6A2A10));
      c.set(x, 13, hex(0x6A2A10));
    }
    return c;
  }
  if (starts(n, "mushroom_block")) {
    // Returns before the cap is drawn. For the caps, only names ending in "red" get the red colour
    // and the spots; others with this prefix are brown.
    if (ends(n, "stem")) return stone_like(hex(0xD8D0BC), r, 0.2);
    Canvas c = stone_like(hex(ends(n, "red") ? 0xB82820 : 0x8E6A48), r, 0.3);
    if (ends(n, "red"))
      for (int k = 0; k < 5; ++k) {
        // A spot is up to 3 pixels wide, so column 13 is the last start that fits.
        int x = r.range(0, 13), y = r.range(0, 13);
        c.fill_rect(x, y, 2 + k % 2, 2, hex(0xEEE6DA));
      }
    return c;
  }
  if (n == "mob_spawner") {
    Canvas c = blank();
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Bars run along columns and rows 0, 5, 10 and 15. The squares between them are dark with
        // alpha 120, and the glow is laid over both.
        if (x % 5 == 0 || y % 5 == 0)
          c.set(x, y, (x + y) % 3 ? hex(0x2A3038) : hex(0x4A5868));
        else
          c.set(x, y, hex(0x101418, 120));
      }
    disc(c, 8, 9, 3, hex(0xE86020, 150));
    return c;
  }
  if (starts(n, "redstone_lamp")) {
    bool on = ends(n, "_on");
    Canvas c = cells(hex(on ? 0xE8B060 : 0x6A4A34), r, 7, 0.6, hex(on ? 0xFCE8B0 : 0x3A2618));
    for (int i = 0; i < 16; ++i) {
      c.set(i, 0, hex(0x4A3020));
      c.set(0, i, hex(0x4A3020));
      c.set(i, 15, hex(0x2A1A10));
      c.set(15, i, hex(0x2A1A10));
    }
    return c;
  }
  if (n == "iron_bars") {
    Canvas c = blank();
    for (int y = 0; y < 16; ++y)
      for (int x : {1, 5, 10, 14}) {
        c.set(x, y, hex(0x9A9AA0));
        c.set(x + 1 > 15 ? x : x + 1, y, hex(0x5A5A62));
      }
    for (int x = 0; x < 16; ++x) {
      c.set(x, 1, hex(0xB0B0B6));
      c.set(x, 14, hex(0x6A6A72));
    }
    return c;
  }
  if (n == "ladder") {
    Canvas c = blank();
    Ramp w = ramp(hex(0x9A7240), 0.6);
    for (int y = 0; y < 16; ++y) {
      c.set(2, y, w[3]);
      c.set(3, y, w[1]);
      c.set(12, y, w[3]);
      c.set(13, y, w[1]);
    }
    for (int ry : {1, 5, 9, 13})
      for (int x = 4; x < 12; ++x) {
        c.set(x, ry, w[3]);
        c.set(x, ry + 1, w[0]);
      }
    return c;
  }
  if (n == "vine") {
    Canvas c = blank();
    Ramp g = ramp(hex(0x3A7A1E), 0.7);
    for (int s = 0; s < 4; ++s) {
      int x = 2 + s * 4;
      for (int y = 0; y < 16; ++y) {
        // A strand steps one column sideways every three rows and starts over after nine. Strand 0
        // runs at column 1 for rows 0 to 2, at 2 for rows 3 to 5 and at 3 for rows 6 to 8. Adding
        // s puts the strands out of step.
        int xx = x + ((y / 3 + s) % 3) - 1;
        c.set(xx, y, g[1]);
        if (r.range(0, 3) == 0) {
          c.set(xx + 1, y, g[3]);
          c.set(xx - 1, y, g[2]);
        }
      }
    }
    return c;
  }
  if (n == "web") {
    Canvas c = blank();
    Rgba w = hex(0xE8ECF0, 210);
    line(c, 0, 0, 15, 15, w);
    line(c, 15, 0, 0, 15, w);
    line(c, 8, 0, 8, 15, w);
    line(c, 0, 8, 15, 8, w);
    // Each rr draws a diamond round (8, 8), so the web has two rings, 3 and 6 pixels from the
    // centre, over the eight spokes.
    for (int rr : {3, 6}) {
      line(c, 8 - rr, 8, 8, 8 - rr, w);
      line(c, 8, 8 - rr, 8 + rr, 8, w);
      line(c, 8 + rr, 8, 8, 8 + rr, w);
      line(c, 8, 8 + rr, 8 - rr, 8, w);
    }
    return c;
  }
  // Looks for the word anywhere, so prefixed and suffixed torch names share this picture;
  // "redstone" in the name only switches the colours of the flame.
  if (has(n, "torch")) {
    const bool red = has(n, "redstone");
    Canvas c = blank();
    for (int y = 7; y < 16; ++y) {
      c.set(7, y, hex(0x8A6238));
      c.set(8, y, hex(0x5E4022));
    }
    c.fill_rect(7, 5, 2, 2, red ? hex(0xF03020) : hex(0xFCE070));
    c.set(7, 4, red ? hex(0xB81810) : hex(0xF8A030));
    c.set(8, 4, red ? hex(0xFC8070) : hex(0xFCF0B0));
    c.set(7, 3, red ? hex(0x901008) : hex(0xF07020));
    // Overwrites the top right pixel of the stick, so the glow spills onto the wood.
    c.set(8, 7, red ? hex(0xB81810) : hex(0xF8A030));
    return c;
  }
  // The half has to be named. "door_wood" and "door_iron" by themselves fall through and are drawn
  // by item_art as the small door to carry.
  if (starts(n, "door_") && (ends(n, "_lower") || ends(n, "_upper"))) {
    bool iron = has(n, "iron");
    bool upper = ends(n, "upper");
    Canvas c = blank();
    Ramp w = ramp(hex(iron ? 0xC8C8CC : 0x9A6E3C), 0.6);
    for (int y = 0; y < 16; ++y)
      for (int x = 2; x < 14; ++x) c.set(x, y, w[(x == 2 || x == 13) ? 0 : (x % 3 == 0 ? 1 : 2)]);
    if (upper) {
      for (int x = 2; x < 14; ++x) c.set(x, 0, w[0]);
      c.fill_rect(4, 3, 3, 5, iron ? hex(0x6A7480) : hex(0xB8D8E8, 200));
      c.fill_rect(9, 3, 3, 5, iron ? hex(0x6A7480) : hex(0xB8D8E8, 200));
    } else {
      for (int x = 2; x < 14; ++x) c.set(x, 15, w[0]);
      c.fill_rect(4, 2, 8, 1, w[0]);
      c.fill_rect(4, 9, 8, 1, w[0]);
      c.set(11, 4, iron ? hex(0x4A4A50) : hex(0x3A3A3A));
      c.set(11, 5, iron ? hex(0x4A4A50) : hex(0x3A3A3A));
    }
    if (iron)
      for (int y = 1; y < 16; y += 4) {
        c.set(3, y, w[4]);
        c.set(12, y, w[4]);
      }
    return c;
  }
  // The underscore matters: plain "bed" is left to item_art. The head half has its leg at the left
  // and the foot half at the right, so the pair placed side by side stands on its outer ends.
  if (starts(n, "bed_")) {
    Canvas c = blank();
    bool head = has(n, "head");
    Ramp red = ramp(hex(0xA82A2A), 0.6);
    Ramp wd = ramp(hex(0x8A6238), 0.6);
    c.fill_rect(0, 8, 16, 4, wd[2]);
    for (int x = 0; x < 16; ++x) c.set(x, 11, wd[0]);
    c.fill_rect(head ? 0 : 13, 12, 3, 4, wd[1]);
    // The blanket covers rows 5 to 8 and is drawn after the frame, whose top row 8 it hides.
    for (int y = 5; y < 9; ++y)
      for (int x = 0; x < 16; ++x) c.set(x, y, red[y == 5 ? 3 : 2]);
    if (head) {
      c.fill_rect(0, 3, 6, 3, hex(0xEEEAE4));
      for (int x = 0; x < 6; ++x) c.set(x, 2, hex(0xD8D4CE));
    }
    return c;
  }
  // A single still tile. The names with "_still" and "_flow" are normally taken earlier by
  // strip_art and become animated.
  if (starts(n, "water") || starts(n, "lava")) {
    Canvas c = blank();
    noise(c, 0, 0, 16, 16, ramp(hex(starts(n, "water") ? 0x3A62D8 : 0xD8500C), 0.4), r, 1, 3);
    return c;
  }
  if (n == "fire") {
    Canvas strip = fire_strip();
    Canvas c = blank();
    // The strip is 128 rows high and the canvas 16, so just the first frame lands on it.
    c.blit(strip, 0, 0);
    return c;
  }
  // item_art asks for "cake" here too, so the item and the block look the same. The icing overlaps
  // the body by two rows, and the pixels at row 9 are its drips.
  if (starts(n, "cake")) {
    Canvas c = blank();
    c.fill_rect(1, 7, 14, 9, hex(0xE8C090));
    c.fill_rect(1, 6, 14, 3, hex(0xF8F4F0));
    for (int x = 1; x < 15; x += 3) c.set(x, 9, hex(0xF8F4F0));
    for (int x = 2; x < 14; x += 4) c.set(x, 6, hex(0xD82828));
    for (int x = 1; x < 15; ++x) c.set(x, 15, hex(0xA87848));
    return c;
  }
  if (n == "snow_layer") return stone_like(hex(0xF4F8FC), r, 0.15);
  if (starts(n, "flower") || starts(n, "sapling") || n == "mushroom_red" || n == "mushroom_brown" ||
      n == "reeds" || n == "tallgrass" || n == "deadbush")
    return plant(n, r);
  // Tested last because these are loose matches inside the name. They catch growing plants such as
  // "wheat_stage_3" and "melon_stem_connected".
  if (has(n, "_stage_") || has(n, "_stem_")) return crop(n, r);
  return std::nullopt;
}

// Draws small plants on a see-through ground: flowers, saplings and mushrooms have their own
// branch, and the names left over, reeds, tallgrass and deadbush, share the stalks at the end and
// differ only by their seed.
Canvas plant(Sv n, Rng& r) {
  Canvas c = blank();
  Ramp g = ramp(hex(0x4A9A2A), 0.7);
  // The stem runs from the given row to the ground in column 7 and steps to column 8 on rows
  // divisible by 5, so it does not look ruled. The four pixels beside it are the leaves.
  auto stem = [&](int top) {
    for (int y = top; y < 16; ++y) c.set(7 + (y % 5 == 0 ? 1 : 0), y, g[1]);
    c.set(5, 12, g[2]);
    c.set(6, 11, g[3]);
    c.set(9, 13, g[2]);
    c.set(10, 12, g[3]);
  };
  if (starts(n, "flower")) {
    stem(7);
    // Yellow is the colour when no word matches, as for the dandelion. Several tests can match one
    // name and the last one wins.
    Rgba head = hex(0xF8D828);
    if (has(n, "rose")) head = hex(0xD82020);
    if (has(n, "orange")) head = hex(0xF08020);
    if (has(n, "pink")) head = hex(0xF0A0C0);
    if (has(n, "tulip_red")) head = hex(0xE02828);
    if (has(n, "white")) head = hex(0xF4F4F4);
    Ramp h = ramp(head, 0.6);
    if (has(n, "tulip")) {
      c.fill_rect(6, 3, 4, 4, h[2]);
      c.set(6, 2, h[3]);
      c.set(8, 2, h[3]);
      c.set(9, 2, h[1]);
      c.set(7, 6, h[1]);
    } else {
      c.fill_rect(6, 3, 4, 4, h[2]);
      c.set(5, 4, h[1]);
      c.set(10, 5, h[1]);
      c.set(7, 2, h[3]);
      c.set(8, 7, h[0]);
      // A rose gets a dark and a light petal in the middle; other round flowers get a brown
      // centre.
      c.set(7, 4, has(n, "rose") ? h[0] : hex(0xC89010));
      c.set(8, 5, has(n, "rose") ? h[4] : hex(0xC89010));
    }
    return c;
  }
  if (starts(n, "sapling")) {
    // a young tree: a thin stem with a few tufts of its species' leaves, the spruce a narrow cone
    const Wood& w = wood(n);
    const Rgba trunk = hex(w.name == "birch" ? 0xD8D4C8 : w.bark);
    for (int y = 8; y < 16; ++y) c.set(7 + (y > 12 ? 0 : (y % 3 == 0 ? 1 : 0)), y, trunk);
    c.set(8, 11, trunk);
    c.set(9, 10, trunk);
    Ramp l = ramp(hex(w.leaves), 0.8);
    auto tuft = [&](double cx, double cy, double rx, double ry) {
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          // Dividing by the radii turns the ellipse into a unit circle: d is 0 at the centre and 1
          // on the rim. The brightest shade is used up to 0.45, the middle one up to 0.8 and a
          // dark one beyond that, so the tuft looks round.
          double d = std::hypot((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry);
          if (d <= 1.0) c.set(x, y, l[d < 0.45 ? 4 : (d < 0.8 ? 2 : 1)]);
        }
    };
    if (w.name == "spruce") {
      for (int y = 1; y < 12; ++y) {
        // Half the width grows by one every three rows and drops back on rows divisible by 3. Rows
        // 5 to 8 give 3, 2, 3 and 4, which makes the layered outline of a conifer. The left side
        // is lit and the right side dark.
        int half = (y + 1) / 3 + 1 - (y % 3 == 0 ? 1 : 0);
        for (int x = 8 - half; x < 8 + half; ++x) c.set(x, y, l[x < 8 ? 3 : 1]);
      }
    } else {
      tuft(8, 5, 4.5, 3.6);
      tuft(4.5, 8.5, 2.6, 2.0);
      tuft(11.5, 8.5, 2.6, 2.0);
    }
    for (int k = 0; k < 6; ++k) c.set(r.range(3, 12), r.range(2, 9), l[0]);
    return c;
  }
  if (starts(n, "mushroom_")) {
    bool red = has(n, "red");
    for (int y = 9; y < 16; ++y) {
      c.set(7, y, hex(0xE8E0CC));
      c.set(8, y, hex(0xC8C0AC));
    }
    Ramp cap = ramp(hex(red ? 0xD02020 : 0x9A7050), 0.6);
    c.fill_rect(4, 6, 8, 3, cap[2]);
    c.fill_rect(5, 5, 6, 1, cap[3]);
    // The dark underside of the cap replaces the first row of the stem, which starts at the same
    // row 9.
    for (int x = 4; x < 12; ++x) c.set(x, 9, cap[0]);
    if (red) {
      c.set(6, 6, hex(0xF4F0E8));
      c.set(9, 7, hex(0xF4F0E8));
    }
    return c;
  }
  // reeds and grasses
  for (int s : {3, 7, 11}) {
    // Stalks are two pixels wide at columns 3, 7 and 11 with a random height. The leaf hangs four
    // rows below the top, which is row 8 at the lowest.
    int top = r.range(0, 4);
    for (int y = top; y < 16; ++y) {
      c.set(s, y, g[(y % 4 == 0) ? 0 : 3]);
      c.set(s + 1, y, g[2]);
    }
    c.set(s + 2, top + 4, g[3]);
  }
  return c;
}

// Draws a plant at the growth stage written in its name. Stems and cocoa pods have their own
// shapes and return early; the rest is treated as a field crop whose height and colour follow the
// stage.
Canvas crop(Sv n, Rng& r) {
  Canvas c = blank();
  int stage = 0;
  auto p = n.rfind('_');
  // Reads the one digit after the last underscore: "wheat_stage_7" gives 7. In
  // "melon_stem_connected" a letter follows, so the stage stays 0. The cast is needed because
  // isdigit is undefined for negative char values.
  if (p != Sv::npos && p + 1 < n.size() && std::isdigit(static_cast<unsigned char>(n[p + 1])))
    stage = n[p + 1] - '0';
  Ramp g = ramp(hex(0x5AA030), 0.7);
  if (has(n, "stem")) {
    // "disconnected" contains "connected", so the first test alone would be true for both.
    bool connected = has(n, "connected") && !has(n, "disconnected");
    Ramp s = ramp(hex(connected ? 0xA89A30 : 0x6AA030), 0.6);
    for (int y = 6; y < 16; ++y) c.set(8 + (y % 3 == 0 ? 1 : 0), y, s[2]);
    // A connected stem sends a shoot to the left edge, at row 9 beside the stem and rising to row
    // 7, to meet the fruit in the neighbouring tile. A free one ends in three pixels above the
    // stem.
    if (connected)
      for (int x = 0; x < 8; ++x) c.set(x, 7 + x / 3, s[1]);
    else
      for (int k = 0; k < 3; ++k) c.set(6 + k, 5 - k % 2, s[3]);
    return c;
  }
  if (starts(n, "cocoa")) {
    Ramp pod = ramp(hex(stage == 0 ? 0x7A9A30 : stage == 1 ? 0xA8782E : 0x9A5A2A), 0.6);
    // The pod is 4, 6 or 8 pixels wide for stages 0 to 2 and stays centred on column 8. At stage 1
    // it covers columns 5 to 10 and rows 3 to 10, and the light line follows its left side over
    // the same rows.
    int sz = 4 + stage * 2;
    c.fill_rect(8 - sz / 2, 3, sz, sz + 2, pod[2]);
    for (int y = 3; y < sz + 5; ++y) c.set(8 - sz / 2, y, pod[3]);
    c.set(8, 1, hex(0x6A5A20));
    c.set(8, 2, hex(0x6A5A20));
    return c;
  }
  // The last stage of each crop; item_names lists wheat up to 7 and carrots and potatoes up to 3,
  // so the two places have to agree.
  int stages = starts(n, "wheat") ? 7 : 3;
  double t = stages ? static_cast<double>(stage) / stages : 1.0;
  // Grows from 3 rows at stage 0 to 15 at the last stage. Wheat at stage 3 gives 3 / 7 * 12 = 5.1,
  // cut to 5, so 8 rows.
  int h = 3 + static_cast<int>(t * 12);
  // Squaring t delays the change of colour: halfway through growth only a quarter of the ripe
  // yellow is mixed in. Other crops stay green.
  Rgba ripe = starts(n, "wheat") ? mix(hex(0x5AA030), hex(0xC8A838), t * t) : hex(0x4A9A28);
  Ramp gg = ramp(ripe, 0.6);
  for (int s = 0; s < 4; ++s) {
    int x = 2 + s * 4;
    // The remainder gives 0 to 2, so shades 1 to 3 alternate along the stalk. Every fourth row
    // steps one column to the right, and s shifts that step so that neighbouring stalks differ.
    for (int y = 16 - h; y < 16; ++y) c.set(x + ((y + s) % 4 == 0 ? 1 : 0), y, gg[(y + s) % 3 + 1]);
    if (starts(n, "wheat") && stage >= 5) {
      c.set(x, 16 - h, gg[4]);
      c.set(x + 1, 17 - h, gg[3]);
    }
  }
  // A ripe root crop shows its top at the ground: orange for carrots, pale brown for the other
  // crops.
  if (!starts(n, "wheat") && stage == stages) {
    Rgba veg = starts(n, "carrot") ? hex(0xF08A20) : hex(0xC8A050);
    for (int s = 0; s < 3; ++s) c.fill_rect(3 + s * 4, 14, 2, 2, veg);
  }
  (void)g;
  (void)r;
  return c;
}

// ---- item pictures ---------------------------------------------------------------------------

// '1'..'4' main material dark to light, 'h'/'H' handle dark/light, 'w' white, 'k' near black,
// 'a'..'d' a second material dark to light.
Palette pal(const Ramp& m, const Ramp& h = ramp(hex(kStick), 0.6), const Ramp& s = ramp(hex(0xFFFFFF))) {
  // The ramps are captured by value because callers often pass temporaries, which are gone when
  // the palette is used. Digit '4' takes shade 4 and skips 3, so highlights stand out from the
  // body. A character without a case, such as '.' or a space, gives no colour and leaves the pixel
  // empty.
  return [m, h, s](char ch) -> std::optional<Rgba> {
    switch (ch) {
      case '1':
        return m[0];
      case '2':
        return m[1];
      case '3':
        return m[2];
      case '4':
        return m[4];
      case 'h':
        return h[1];
      case 'H':
        return h[3];
      case 'w':
        return hex(0xFCFCF8);
      case 'k':
        return hex(0x1A1820);
      case 'a':
        return s[0];
      case 'b':
        return s[1];
      case 'c':
        return s[2];
      case 'd':
        return s[4];
      default:
        return std::nullopt;
    }
  };
}

using Rows = std::vector<Sv>;

// The pictures are written as text, one string per pixel row from the top, and each character is a
// key for the palette made by pal. Tools use digits for the head, which takes the metal's colour,
// and 'h' and 'H' for the wooden handle, so one grid serves all metals.
const Rows kPickaxe = {"................", "....34444443....", "...3222222223...", "....111...H124..",
                       ".........hH..24.", "........hH....4.", ".......hH.....3.", "......hH......2.",
                       ".....hH.......1.", "....hH..........", "...hH...........", "..hH............",
                       ".hH.............", "hH..............", "................", "................"};
const Rows kAxe = {"................", ".....4443.......", "....443332......", "....4333322.hH..",
                   "....4333221hH...", ".....43321hH....", "......421hH.....", "........hH......",
                   ".......hH.......", "......hH........", ".....hH.........", "....hH..........",
                   "...hH...........", "..hH............", ".hH.............", "................"};
const Rows kShovel = {"................", ".........3322...", "........333322..", "........4333322.",
                      "........4433332.", ".........44333..", ".........h443...", "........hH.4....",
                      ".......hH.......", "......hH........", ".....hH.........", "....hH..........",
                      "...hH...........", "..hH............", ".hH.............", "................"};
const Rows kHoe = {"................", ".....344443.....", ".....1222H4.....", "......11hH......",
                   ".......hH.......", "......hH........", ".....hH.........", "....hH..........",
                   "...hH...........", "..hH............", ".hH.............", "hH..............",
                   "................", "................", "................", "................"};
const Rows kSword = {"................", ".............44.", "............434.", "...........4321.",
                     "..........4321..", ".........4321...", "........4321....", "...2....321.....",
                     "...32..321......", "....3.321.......", ".....3h1........", "....hH.31.......",
                     "...hH...31......", ".22H............", ".22.............", "................"};
const Rows kHammer = {"................", "....1234........", "...12344........", "...1233H4.......",
                      "....12hH44......", ".....hH.234.....", "....hH...1......", "...hH...........",
                      "..hH............", ".hH.............", "hH..............", "................",
                      "................", "................", "................", "................"};
// The armour grids use digits only, so the whole piece takes the colour of its material. The space
// in a row is a gap, just like a dot.
const Rows kHelmet = {"................", "................", "................", "....33444433....",
                      "...3222222223...", "..322222222223..", "..32222222222 3.", "..3211111111123.",
                      "..321......123..", "..321......123..", "..221......122..", "................",
                      "................", "................", "................", "................"};
const Rows kChest = {"................", "..334.....433...", ".32234...43223..", ".3222344442223..",
                     ".3222222222223..", "..11222222211...", "....3222223.....", "....3222223.....",
                     "....3222223.....", "....3222223.....", "....3222223.....", "....2222222.....",
                     "....1111111.....", "................", "................", "................"};
const Rows kLegs = {"................", "................", "...4444444444...", "...3222222222...",
                    "...3222222222...", "...3222..2222...", "...3222..2222...", "...322....222...",
                    "...322....222...", "...322....222...", "...322....222...", "...322....222...",
                    "...211....111...", "................", "................", "................"};
const Rows kBoots = {"................", "................", "................", "................",
                     "................", "................", "...344....443...", "...322....223...",
                     "...322....223...", "...322....223...", "..3222...32222..", "..2222...22222..",
                     "..1111...11111..", "................", "................", "................"};
const Rows kIngot = {"................", "................", "................", "................",
                     "................", ".......44443....", ".....4433332....", "...443333322....",
                     "..4333333221....", "..3333332211....", "..222222111.....", "..11111111......",
                     "................", "................", "................", "................"};
const Rows kGem = {"................", "................", "................", ".....444444.....",
                   "....44w33344....", "...4433333322...", "...1444444442...", "....32444421....",
                   ".....324421.....", "......3421......", ".......21.......", "................",
                   "................", "................", "................", "................"};
const Rows kLump = {"................", "................", "................", "................",
                    "......344.......", ".....32344......", "....3222234.....", "...322222234....",
                    "...2221222223...", "...22122212223..", "....211222122...", ".....1112111....",
                    "................", "................", "................", "................"};
const Rows kDust = {"................", "................", "................", "................",
                    "................", "................", "........4.......", ".......434......",
                    "......33343.....", ".....3233343....", "....322233343...", "...32222233333..",
                    "..1222222222221.", "...1111111111...", "................", "................"};
const Rows kStickRows = {"................", "................", "...........H....", "..........hH....",
                         ".........hH.....", "........hH......", ".......hH.......", "......hH........",
                         ".....hH.........", "....hH..........", "...hH...........", "..hH............",
                         "................", "................", "................", "................"};
// Digits are the pail, 'a' and 'b' what is in it. The empty, water, lava and milk buckets are this
// one grid with a different second colour.
const Rows kBucket = {"................", "................", "....22222222....", "...2........2...",
                      "..3444444444442.", "..3aaaaaaaaaa2..", "..34bbbbbbbb22..", "...4333333332...",
                      "...4333333322...", "....43333322....", "....43333322....", ".....4333222....",
                      ".....2222221....", "................", "................", "................"};
const Rows kBowl = {"................", "................", "................", "................",
                    "................", "................", "..444444444444..", "..3aaaaaaaaaa3..",
                    "..3222222222223.", "...32222222223..", "....322222223...", ".....1111111....",
                    "................", "................", "................", "................"};
const Rows kApple = {"................", ".......h........", ".......h.aa.....", ".......hab......",
                     "....3333333.....", "...333w3333 3...", "...33w333332....", "...33333333 2...",
                     "...3333333322...", "...3333333322...", "....33333322....", ".....332222.....",
                     "......2..2......", "................", "................", "................"};
const Rows kMeat = {"................", "................", "................", "......3333......",
                    "....33433333....", "...3343332333...", "...33222232333..", "..w33222222333..",
                    ".ww33322222233..", ".www.332222233..", "..w...33322233..", ".......3333333..",
                    "........33333...", "................", "................", "................"};
const Rows kDrumstick = {"................", "................", "......3333......", ".....334333.....",
                         "....33433333....", "....33322233....", "....33222223....", ".....3322223....",
                         "......332233....", ".......w33......", "......ww........", ".....ww.........",
                         "....ww..........", "...www..........", "................", "................"};
const Rows kFish = {"................", "................", "................", "................",
                    ".......3333.....", ".....33444433...", "..3.3344444k33..", "..3333333333333.",
                    "..3.3322222233..", ".....22222222...", "........2222....", "................",
                    "................", "................", "................", "................"};
const Rows kPotato = {"................", "................", "................", "................",
                      "......3344......", ".....333344.....", "....33233334....", "....32333334....",
                      "....33333233....", "....23333333....", ".....2233322....", "......2222......",
                      "................", "................", "................", "................"};
// Digits are the root and letters the leaves, so the two colours given to food are orange and
// green.
const Rows kCarrot = {"................", "..........aba...", ".........abab...", "........4cba....",
                      ".......443b.....", "......4333......", ".....4332.......", "....3332........",
                      "...3322.........", "..332...........", "..32............", "..2.............",
                      "................", "................", "................", "................"};
const Rows kBread = {"................", "................", "................", "................",
                     "................", ".......44444....", "....444333334...", "..44333343333...",
                     ".43334333433....", ".2333433343 2...", ".2223333322.....", "..22222222......",
                     "................", "................", "................", "................"};
const Rows kCookie = {"................", "................", "................", "................",
                      ".....444444.....", "....43333334....", "...4331333334...", "...4333333133...",
                      "...4313333333...", "...4333331333...", "....33333332....", ".....222222.....",
                      "................", "................", "................", "................"};
const Rows kPie = {"................", "................", "................", "................",
                   "................", "......aaaaaa....", "....aabbbbbbaa..", "...abbc4bbcbbba.",
                   "..a3333333333333", "..32222222222223", "..21111111111112", "...222222222222.",
                   "................", "................", "................", "................"};
// 'k' marks the pips, which stay near black whatever colours are passed, and 'a' is the rind at
// the tip.
const Rows kSlice = {"................", "................", "................", "................",
                     "................", "................", "....3k3k3k3k3...", "...3333333333...",
                     "....33333333....", ".....3k3333.....", "......aaaa......", "................",
                     "................", "................", "................", "................"};
const Rows kEgg = {"................", "................", "................", "......344.......",
                   ".....33344......", "....333334......", "....333333......", "...33333334.....",
                   "...32333333.....", "...22333333.....", "....2233332.....", ".....22222......",
                   "................", "................", "................", "................"};
const Rows kBall = {"................", "................", "................", "................",
                    "......3444......", ".....333444.....", "....33333344....", "....32333334....",
                    "....22333333....", "....22233332....", ".....222222.....", "......1111......",
                    "................", "................", "................", "................"};
const Rows kString = {"................", "................", "............3...", "...........3.3..",
                      "..........3...3.", ".........3......", "........3.......", ".......3........",
                      "......3.........", ".....3..........", "....3...........", "...3............",
                      "..3.3...........", ".3...3..........", "................", "................"};
const Rows kFeather = {"................", "................", "...........344..", "..........3444..",
                       ".........33w44..", "........333w4...", ".......333w3....", "......333w3.....",
                       ".....333w3......", "....33.h3.......", "...3...h........", "......h.........",
                       ".....h..........", "................", "................", "................"};
const Rows kBone = {"................", "................", "..........344...", "..........3343..",
                    "...........334..", "..........3.....", ".........3......", "........3.......",
                    ".......3........", "......3.........", "..433...........", "..3343..........",
                    "...33...........", "................", "................", "................"};
const Rows kLeather = {"................", "................", "................", "....33333333....",
                       "...3444433433...", "...3433333333...", "....33233333....", "....3333333.....",
                       "....32333333....", "...33333333.3...", "...3333222233...", "....2222..22....",
                       "................", "................", "................", "................"};
const Rows kBook = {"................", "................", "................", ".....3333333....",
                    "....3444444a....", "...3444444a3....", "..3444444a33....", "..2222222a33....",
                    "..2bbbbbb233....", "..2dddddd23.....", "..2bbbbbb2......", "..2222222.......",
                    "................", "................", "................", "................"};
const Rows kSaddle = {"................", "................", "................", "..3..........3..",
                      "..33........33..", "..344444444443..", "...3333333333...", "....22222222....",
                      ".......a........", ".......a........", "......aaa.......", "......a.a.......",
                      "......aaa.......", "................", "................", "................"};
const Rows kShears = {"................", "............43..", "...........432..", "..........432...",
                      ".........432....", "...43...432.....", "....432432......", ".....4332.......",
                      "......32........", ".....aa.aa......", "....a..a..a.....", "....a..a..a.....",
                      ".....aa.aa......", "................", "................", "................"};
const Rows kFlintSteel = {"................", "................", "........4443....", ".......4....3...",
                          "............3...", "............3...", "...........3....", ".......4333.....",
                          "................", "...aab..........", "..abbbc.........", "..abbbbc........",
                          "...abbc.........", "....ac..........", "................", "................"};
// The bow is drawn with the handle keys, and 'w' is its string, which is white in all palettes.
const Rows kBowStandby = {"................", ".........hHH....", "........h...H...", "...........w.H..",
                          "..........w...H.", ".........w....H.", "........w.....H.", ".......w......H.",
                          "......w......H..", ".....w.......H..", "....w.......H...", "...w.......H....",
                          "..w......HH.....", "....HHH.........", "................", "................"};
// The digits here are the arrow on the string, so this grid needs a grey main ramp beside the
// wooden one, unlike the bow at rest.
const Rows kBowPulling = {"................", "........hHH.....", ".......h..H.....", "...........H....",
                          ".....3.......H..", "......3......H..", "......w3.....H..", ".....w..3....H..",
                          "....w....3...H..", "...w.....1..H...", "..w........H....", ".w.......H......",
                          "........HH......", "....HHH.........", "................", "................"};
const Rows kArrow = {"................", "................", "...........344..", "...........23...",
                     "..........h.2...", ".........h......", "........h.......", ".......h........",
                     "......h.........", ".....h..........", "..w.h...........", "..ww............",
                     "...ww...........", "................", "................", "................"};
const Rows kGunpowder = {"................", "................", "................", "................",
                         "................", "........3.......", ".....3.33.3.....", "....32323223....",
                         "...3223232233...", "...2323332322...", "...22322232221..", "....1111111.....",
                         "................", "................", "................", "................"};
const Rows kNugget = {"................", "................", "................", "................",
                      "................", "................", "......44........", ".....4334.......",
                      ".....33322......", "......322.......", "................", "................",
                      "................", "................", "................", "................"};
const Rows kPouch = {"................", "................", "................", "......4.4.......",
                     ".......4........", "......2222......", ".....333333.....", "....33344333....",
                     "....33433333....", "....33333333....", "....23333332....", ".....222222.....",
                     "................", "................", "................", "................"};
const Rows kSeeds = {"................", "................", "................", "................",
                     "......43........", "......32...43...", "...43......32...", "...32..43.......",
                     ".......32...43..", "..43........32..", "..32..43........", "......32..43....",
                     "..........32....", "................", "................", "................"};
// Digits are the ears, and 'a' and 'b' the stalks with their binding.
const Rows kWheat = {"................", "....4..4..4.....", "...434434434....", "...343343343....",
                     "....3..3..3.....", ".....b.b.b......", ".....b.b.b......", "......bbb.......",
                     "......aaa.......", "......bbb.......", ".....b.b.b......", "....b..b..b.....",
                     "...b...b...b....", "................", "................", "................"};
const Rows kEgg2 = {"................", "................", "......3344......", ".....333344.....",
                    "....33333344....", "....33333334....", "...3333333334...", "...3333333334...",
                    "...2333333333...", "...2233333333...", "....22333333....", ".....222222.....",
                    "................", "................", "................", "................"};
const Rows kEggSpots = {"................", "................", "................", ".......33.......",
                        "................", "....33......3...", "...........33...", "......33........",
                        "................", ".33.........3...", "........33......", "................",
                        "................", "................", "................", "................"};
// 'b' is the window and 'k' the knob. Wooden and iron doors share the grid and differ in the two
// colours.
const Rows kDoorItem = {"................", "....22222222....", "....23333332....", "....2bb33bb2....",
                        "....2bb33bb2....", "....23333332....", "....23333332....", "....23333332....",
                        "....22222222....", "....23333332....", "....2333333k....", "....23333332....",
                        "....23333332....", "....22222222....", "................", "................"};
// Digits are the blanket, 'a' and 'd' the light bedding from the second material, and 'h' and 'H'
// the wooden frame.
const Rows kBedItem = {"................", "................", "................", "................",
                       "................", "................", "....aaaa........", "...aaaaa3333333.",
                       ".dddd33333333333", ".dddd3333333333.", ".hHHHHHHHHHHHHH.", ".h.............h",
                       "................", "................", "................", "................"};
// The same bowl shape as kBowl but filled, with the third shade of the second material scattered
// over the surface as lumps.
const Rows kStew = {"................", "................", "................", "................",
                    "................", "................", "..aaaaaaaaaaaa..", "..3cbcbbcbcbb3..",
                    "..3222222222223.", "...32222222223..", "....322222223...", ".....1111111....",
                    "................", "................", "................", "................"};
const Rows kSugar = {"................", "................", "................", "................",
                     "................", "................", ".......4........", "......w4w.......",
                     ".....w4w4w......", "....w4w4w4w.....", "...3w3w3w3w3....", "..3333333333....",
                     "................", "................", "................", "................"};
const Rows kFlint = {"................", "................", "................", ".......44.......",
                     "......4334......", ".....423334.....", ".....3223333....", "....32223333....",
                     "....2222333.....", "....122223......", ".....1122.......", "................",
                     "................", "................", "................", "................"};
const Rows kEye = {"................", "................", "................", "................",
                   ".....333333.....", "....34444443....", "...3444kk4443...", "...344kkkk443...",
                   "...3444kk4443...", "....34444443....", ".....333333.....", "................",
                   "................", "................", "................", "................"};
const Rows kSlime = {"................", "................", "................", "................",
                     "......3333......", ".....344443.....", "....34w44443....", "....3444444 3...",
                     "....34444443....", "....23444432....", ".....222222.....", "................",
                     "................", "................", "................", "................"};

// The usual way to turn a grid into a picture. The outline follows the painted shape, so it has to
// come after the pixels are set; seeds and the spawn egg call from_rows directly because they need
// no outline or a weaker one.
Canvas draw(const Rows& rows, const Palette& p) {
  Canvas c = from_rows(rows, p);
  outline(c);
  return c;
}

// Returns the picture of an item to carry, or nothing for an unknown name. Suffix tests for tools
// and armour come first and then exact names. Some names, such as "brick", exist in block_art as
// well with a different picture, and item_images returns both.
std::optional<Canvas> item_art(Sv n) {
  Rng r = rng_for(n);
  const Ramp stick = ramp(hex(kStick), 0.6);
  auto tool = [&](const Rows& rows, Rgba mat) { return draw(rows, pal(ramp(mat, 0.8), stick)); };
  // The first colour feeds the digits of the grid and the second the letters 'a' to 'd', white
  // unless given. It serves any item without a metal, not just things to eat.
  auto food = [&](const Rows& rows, std::uint32_t a, std::uint32_t b = 0xFFFFFF) {
    return draw(rows, pal(ramp(hex(a), 0.7), stick, ramp(hex(b), 0.6)));
  };
  // tools: <material>_<kind>
  const std::pair<Sv, const Rows*> tools[] = {{"_pickaxe", &kPickaxe}, {"_axe", &kAxe},
                                              {"_shovel", &kShovel},   {"_hoe", &kHoe},
                                              {"_sword", &kSword},     {"_hammer", &kHammer}};
  for (auto [suffix, rows] : tools)
    if (ends(n, suffix))
      if (auto m = metal_of(n)) return tool(*rows, *m);
  if (n == "light_sword_green") {
    Canvas c = draw(kSword, pal(ramp(hex(0x50F070), 0.6), ramp(hex(0x6A6A72), 0.6)));
    return c;
  }
  const std::pair<Sv, const Rows*> armour[] = {
      {"_helmet", &kHelmet}, {"_chestplate", &kChest}, {"_leggings", &kLegs}, {"_boots", &kBoots}};
  for (auto [suffix, rows] : armour)
    if (ends(n, suffix))
      if (auto m = metal_of(n)) {
        Canvas c = tool(*rows, *m);
        if (starts(n, "chainmail"))
          for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
              if ((x + y) % 2 == 0 && c.get(x, y).a && c.get(x + 1, y).a && c.get(x - 1, y).a)
                c.set(x, y, hex(0x4A4C52));
        return c;
      }
  if (n == "iron_ingot") return food(kIngot, 0xD8D8DC);
  if (n == "gold_ingot") return food(kIngot, 0xF4D040);
  if (n == "brick") return food(kIngot, 0xA8503A);
  if (n == "nether_brick_item" || n == "netherbrick") return food(kIngot, 0x4A2024);
  if (n == "gold_nugget") return food(kNugget, 0xF8D848);
  if (n == "diamond") return food(kGem, 0x58E8E0);
  if (n == "emerald") return food(kGem, 0x30D468);
  if (n == "quartz") return food(kGem, 0xEEEAE2);
  if (n == "coal") return food(kLump, 0x303036);
  if (n == "charcoal") return food(kLump, 0x4A3E34);
  if (n == "redstone") return food(kDust, 0xD01C10);
  if (n == "glowstone_dust") return food(kDust, 0xE8C060);
  if (starts(n, "dye_powder"))
    return food(kPouch, dye_of(n).value_or(hex(0xEDEDED)).r * 0x10000u +
                            dye_of(n).value_or(hex(0xEDEDED)).g * 0x100u +
                            dye_of(n).value_or(hex(0xEDEDED)).b);
  // Both ramps are the stick's own colour, since the grid uses only the handle keys.
  if (n == "stick") return draw(kStickRows, pal(stick, stick));
  if (n == "bucket_empty") return food(kBucket, 0xB8B8BE, 0x3A3A40);
  if (n == "bucket_water") return food(kBucket, 0xB8B8BE, 0x3A62D8);
  if (n == "bucket_lava") return food(kBucket, 0xB8B8BE, 0xE8601A);
  if (n == "bucket_milk") return food(kBucket, 0xB8B8BE, 0xF4F4F4);
  if (n == "bowl") return food(kBowl, 0x8A6238, 0x4A3018);
  if (n == "mushroom_stew") return food(kStew, 0x8A6238, 0xC8905A);
  if (n == "apple") return food(kApple, 0xD82A2A, 0x4A9A2A);
  if (n == "beef_raw") return food(kMeat, 0xC83A3A);
  if (n == "beef_cooked") return food(kMeat, 0x8A5230);
  if (n == "porkchop_raw") return food(kMeat, 0xF08A8A);
  if (n == "porkchop_cooked") return food(kMeat, 0xC8905A);
  if (n == "mutton_raw") return food(kMeat, 0xD8504A);
  if (n == "mutton_cooked") return food(kMeat, 0x9A5A3A);
  if (n == "chicken_raw") return food(kDrumstick, 0xF0C0A8);
  if (n == "chicken_cooked") return food(kDrumstick, 0xC88A48);
  if (n == "rotten_flesh") return food(kMeat, 0x7A8A3A);
  if (n == "fish_raw") return food(kFish, 0x7A9AB0);
  if (n == "fish_cooked") return food(kFish, 0xC09060);
  if (n == "potato") return food(kPotato, 0xD8B060);
  if (n == "potato_baked") return food(kPotato, 0xC88A38);
  if (n == "potato_poisonous") return food(kPotato, 0x9AB048);
  if (n == "carrot") return food(kCarrot, 0xF08A20, 0x4AA02A);
  if (n == "bread") return food(kBread, 0xC8904A);
  if (n == "cookie") return food(kCookie, 0xD89A50);
  if (n == "pumpkin_pie") return food(kPie, 0xE08A30, 0xF4D8A0);
  if (n == "melon" || n == "melon_slice") return food(kSlice, 0xE83A3A, 0x4A9A2A);
  if (n == "spider_eye") return food(kEye, 0xA82A3A);
  if (n == "sugar") return food(kSugar, 0xE8E8F0);
  if (n == "egg") return food(kEgg, 0xE8D8B8);
  if (n == "snowball") return food(kBall, 0xF4F8FC);
  if (n == "clay_ball") return food(kBall, 0xA0A6B6);
  if (n == "slimeball") return food(kSlime, 0x70C850);
  if (n == "string") return food(kString, 0xEEEEEE);
  if (n == "feather") return food(kFeather, 0xE8E8E8);
  if (n == "bone") return food(kBone, 0xE8E4D4);
  if (n == "flint") return food(kFlint, 0x4A4A50);
  if (n == "gunpowder") return food(kGunpowder, 0x5A5A5A);
  if (n == "leather") return food(kLeather, 0xA05A32);
  if (n == "book_normal" || n == "book") return food(kBook, 0x8A4A2A, 0xF0ECE0);
  if (n == "saddle") return food(kSaddle, 0x8A4A24, 0xA0A0A8);
  if (n == "shears") return food(kShears, 0xD8D8DC, 0x6A4422);
  if (n == "flint_and_steel") return food(kFlintSteel, 0x4A4A50, 0xB8B8C0);
  if (n == "bow_standby" || n == "bow") return draw(kBowStandby, pal(stick, stick));
  // All pulling stages share one picture, whatever number follows the prefix.
  if (starts(n, "bow_pulling")) return draw(kBowPulling, pal(ramp(hex(0x9A9AA0)), stick));
  if (n == "arrow") return draw(kArrow, pal(ramp(hex(0x9A9AA0)), stick));
  if (starts(n, "seeds_"))  // small seeds read better without an outline
    return from_rows(kSeeds, pal(ramp(hex(has(n, "wheat")   ? 0x6AA030
                                          : has(n, "melon") ? 0x3A3426
                                                            : 0xE8D8A0),
                                      0.7)));
  if (n == "wheat") return food(kWheat, 0xD8B84A, 0xB89A3A);

  if (n == "spawn_egg") {
    Canvas c = from_rows(kEgg2, pal(ramp(hex(0xE8E8E8), 0.4)));
    outline(c, 0.4);
    return c;
  }
  // The spots are a picture of their own on a see-through ground and get no outline, as they are
  // meant to lie over the egg.
  if (n == "spawn_egg_overlay") return from_rows(kEggSpots, pal(ramp(hex(0xF4F4F4), 0.2)));
  if (n == "door_wood") return food(kDoorItem, 0x9A6E3C, 0xB8D8E8);
  if (n == "door_iron") return food(kDoorItem, 0xC8C8CC, 0x6A7480);
  if (n == "bed") return draw(kBedItem, pal(ramp(hex(0xB02A2A), 0.6), stick, ramp(hex(0xF0ECE8), 0.3)));
  if (n == "cake") return *block_art("cake");
  return std::nullopt;
  (void)r;
}

// ---- animated strips -------------------------------------------------------------------------

Canvas fluid_strip(Sv n) {
  // Paints eight frames below one another in a strip 16 wide and 128 high. Colour comes from sine
  // waves over the tile, with the frame number moving their phase, so no random source is needed
  // and the result is the same on each call.
  const bool lava = starts(n, "lava");
  const bool flow = ends(n, "_flow");
  const int frames = 8;
  Canvas strip(16, 16 * frames);
  Ramp rp = ramp(hex(lava ? 0xD8540E : 0x3060D0), lava ? 0.6 : 0.35);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // The phase goes once round the circle in eight frames: frame 2 is at a quarter turn, and
        // a ninth would equal frame 0. The animation therefore loops without a jump as long as the
        // phase enters with whole factors.
        double ph = f * 2 * 3.14159265 / frames;
        // Flowing liquid uses one slanted wave that travels as the phase grows, bent by a second
        // sine. Still liquid adds two waves whose phases run in opposite directions, so it swells
        // in place.
        double v = flow ? std::sin((x + y * 0.5) * 0.8 - ph * 1.0 + std::sin(y * 0.9) * 0.7)
                        : std::sin(x * 0.7 + ph) * 0.6 + std::sin(y * 0.9 - ph + x * 0.3) * 0.6;
        // Cuts the wave into four flat shades with uneven limits: the brightest only above 0.75,
        // so highlights stay thin.
        int s = v > 0.75 ? 4 : v > 0.2 ? 3 : v > -0.5 ? 2 : 1;
        Rgba c = rp[s];
        // Water lets the ground show through; lava stays opaque.
        if (!lava) c.a = 190;
        strip.set(x, f * 16 + y, c);
      }
  return strip;
}

Canvas fire_strip() {
  const int frames = 8;
  Canvas strip(16, 16 * frames);
  // A fixed seed makes all calls return the same strip, so both fire layers and the still "fire"
  // tile match.
  Rng r(77);
  // The field is 20 rows high although a frame shows 16. The four extra rows lie above the
  // picture, and the fire is fed from row 19 at the bottom.
  std::vector<double> heat(16 * 20, 0);
  for (int f = 0; f < frames + 8; ++f) {
    // a small cellular flame: heat rises and cools
    std::vector<double> next(heat.size(), 0);
    // Relights the bottom row with values from 0.70 to 1.00 on each pass, so the flames keep
    // flickering.
    for (int x = 0; x < 16; ++x) heat[19 * 16 + x] = 0.7 + r.range(0, 30) / 100.0;
    for (int y = 0; y < 19; ++y)
      for (int x = 0; x < 16; ++x) {
        // The cell straight below counts twice and its two neighbours once, four parts in all. At
        // the left and right edge the missing neighbour is replaced by the edge cell itself.
        double s = heat[(y + 1) * 16 + x] * 2 + heat[(y + 1) * 16 + std::max(0, x - 1)] +
                   heat[(y + 1) * 16 + std::min(15, x + 1)];
        // Each step up loses 0.035 and up to 0.08 more at random. Above a row at 0.8 the next
        // value lies between 0.685 and 0.765. Cold cells are held at zero.
        next[y * 16 + x] = std::max(0.0, s / 4.0 - 0.035 - r.range(0, 8) / 100.0);
      }
    // next starts out as zeros and the loop above ends at row 18. Without this copy the lowest row
    // of the picture would be cold and stay empty.
    for (int x = 0; x < 16; ++x) next[19 * 16 + x] = heat[19 * 16 + x];
    heat = next;
    // Heat climbs one row per pass, so the first eight passes only build up the flame and are not
    // kept.
    if (f < 8) continue;
    int fi = f - 8;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Shifted by four to skip the hidden rows: picture row 15 shows the source row 19.
        double h = heat[(y + 4) * 16 + x];
        // Below this limit the pixel stays see-through, which gives the flame its ragged outline.
        // From there the colour goes from a dim red, slightly see-through, over orange to pale
        // yellow above 0.6.
        if (h < 0.18) continue;
        Rgba c = h > 0.6    ? hex(0xFCEE90)
                 : h > 0.42 ? hex(0xF8B030)
                 : h > 0.3  ? hex(0xE86A18)
                            : hex(0xB83A10, 220);
        strip.set(x, fi * 16 + y, c);
      }
  }
  return strip;
}

// Four frames of the cold furnace with flames painted into its opening, so the stone does not
// flicker from frame to frame.
Canvas furnace_on_strip() {
  const int frames = 4;
  Canvas base = *block_art("furnace_front_off");
  Canvas strip(16, 16 * frames);
  for (int f = 0; f < frames; ++f) {
    strip.blit(base, 0, f * 16);
    for (int x = 5; x < 11; ++x) {
      // Heights run from 2 to 5. Since 5 leaves 1 when divided by 4, a column grows by one per
      // frame and then drops back: column 5 goes 5, 2, 3, 4. Each height occurs once, so the loop
      // closes, and the tallest flame ends at row 9, inside the opening.
      int h = 2 + ((x * 3 + f * 5) % 4);
      for (int k = 0; k < h; ++k)
        strip.set(x, f * 16 + 13 - k, k == h - 1 ? hex(0xF8D060) : (k < 2 ? hex(0xE85010) : hex(0xF89020)));
    }
  }
  return strip;
}

}  // namespace

// Returns a reference to the shared table, not a copy. The vector is filled while the program
// starts, so static initialisers in other files must not call this.
const std::vector<DyeColour>& dye_colours() {
  return kDyes;
}

// The names drawn even when no game catalogue is at hand. Fixed names are written out, and
// families are put together from the same tables the art uses. The order of the result is the
// order of the lists here, with block textures first.
std::vector<std::string> item_names() {
  std::vector<std::string> v = {"stone",
                                "cobblestone",
                                "cobblestone_mossy",
                                "dirt",
                                "grass_side",
                                "grass_side_snowed",
                                "mycelium_side",
                                "dirt_podzol_side",
                                "farmland_dry",
                                "farmland_wet",
                                "sand",
                                "gravel",
                                "clay",
                                "snow",
                                "ice",
                                "obsidian",
                                "netherrack",
                                "soul_sand",
                                "glowstone",
                                "bedrock",
                                "coal_ore",
                                "iron_ore",
                                "gold_ore",
                                "diamond_ore",
                                "emerald_ore",
                                "redstone_ore",
                                "lapis_ore",
                                "quartz_ore",
                                "iron_block",
                                "gold_block",
                                "diamond_block",
                                "emerald_block",
                                "coal_block",
                                "redstone_block",
                                "lapis_block",
                                "brick",
                                "nether_brick",
                                "stonebrick",
                                "stonebrick_mossy",
                                "stonebrick_cracked",
                                "stonebrick_carved",
                                "sandstone_normal",
                                "sandstone_smooth",
                                "sandstone_carved",
                                "quartz_block_side",
                                "quartz_block_lines",
                                "quartz_block_chiseled",
                                "glass",
                                "hardened_clay",
                                "bookshelf",
                                "crafting_table_front",
                                "furnace_front_off",
                                "furnace_front_on",
                                "tnt_side",
                                "pumpkin_side",
                                "pumpkin_face_off",
                                "pumpkin_face_on",
                                "melon_side",
                                "cactus_side",
                                "hay_block_side",
                                "mushroom_block_skin_brown",
                                "mushroom_block_skin_red",
                                "mushroom_block_skin_stem",
                                "mob_spawner",
                                "redstone_lamp_off",
                                "redstone_lamp_on",
                                "iron_bars",
                                "ladder",
                                "vine",
                                "web",
                                "torch_on",
                                "door_wood_lower",
                                "door_wood_upper",
                                "door_iron_lower",
                                "door_iron_upper",
                                "bed_feet_side",
                                "bed_head_side",
                                "water_still",
                                "water_flow",
                                "lava_still",
                                "lava_flow",
                                "fire_layer_0",
                                "flower_dandelion",
                                "flower_rose",
                                "flower_tulip_orange",
                                "flower_tulip_pink",
                                "flower_tulip_red",
                                "flower_tulip_white",
                                "mushroom_brown",
                                "mushroom_red",
                                "reeds",
                                "melon_stem_disconnected",
                                "melon_stem_connected",
                                "pumpkin_stem_disconnected",
                                "pumpkin_stem_connected",
                                "cocoa_stage_0",
                                "cocoa_stage_1",
                                "cocoa_stage_2"};
  // Each species gives four names, which wood() later resolves by finding the species inside them.
  for (const auto& w : kWoods) {
    for (const char* k : {"planks_", "log_", "leaves_", "sapling_"})
      v.push_back(std::string(k) + std::string(w.name));
  }
  for (int s = 0; s <= 7; ++s) v.push_back("wheat_stage_" + std::to_string(s));
  for (int s = 0; s <= 3; ++s) {
    v.push_back("carrots_stage_" + std::to_string(s));
    v.push_back("potatoes_stage_" + std::to_string(s));
  }
  // The dye goes at the end of the name because dye_of looks for it there.
  for (const auto& d : kDyes) {
    v.push_back("wool_colored_" + std::string(d.word));
    v.push_back("glass_" + std::string(d.word));
    v.push_back("hardened_clay_stained_" + std::string(d.word));
    v.push_back("dye_powder_" + std::string(d.word));
  }
  for (const char* m : {"wood", "stone", "iron", "gold", "diamond"})
    for (const char* t : {"_pickaxe", "_axe", "_shovel", "_hoe", "_sword"}) v.push_back(std::string(m) + t);
  // Built separately from the tools, since leather and chainmail have only armour, and wood and
  // stone only tools.
  for (const char* m : {"leather", "iron", "gold", "diamond", "chainmail"})
    for (const char* t : {"_helmet", "_chestplate", "_leggings", "_boots"}) v.push_back(std::string(m) + t);
  for (const char* n : {"wood_hammer",
                        "light_sword_green",
                        "shears",
                        "flint_and_steel",
                        "bow_standby",
                        "bow_pulling_0",
                        "bow_pulling_1",
                        "bow_pulling_2",
                        "arrow",
                        "iron_ingot",
                        "gold_ingot",
                        "gold_nugget",
                        "diamond",
                        "emerald",
                        "quartz",
                        "coal",
                        "charcoal",
                        "redstone",
                        "stick",
                        "bucket_empty",
                        "bucket_water",
                        "bucket_lava",
                        "bowl",
                        "mushroom_stew",
                        "apple",
                        "beef_raw",
                        "beef_cooked",
                        "porkchop_raw",
                        "porkchop_cooked",
                        "mutton_raw",
                        "mutton_cooked",
                        "chicken_raw",
                        "chicken_cooked",
                        "rotten_flesh",
                        "fish_raw",
                        "fish_cooked",
                        "potato",
                        "potato_baked",
                        "potato_poisonous",
                        "carrot",
                        "bread",
                        "cookie",
                        "pumpkin_pie",
                        "melon",
                        "spider_eye",
                        "sugar",
                        "egg",
                        "snowball",
                        "clay_ball",
                        "slimeball",
                        "string",
                        "feather",
                        "bone",
                        "flint",
                        "gunpowder",
                        "leather",
                        "book_normal",
                        "saddle",
                        "seeds_wheat",
                        "seeds_melon",
                        "seeds_pumpkin",
                        "wheat",
                        "spawn_egg",
                        "spawn_egg_overlay",
                        "door_wood",
                        "door_iron",
                        "bed",
                        "cake"})
    v.push_back(n);
  return v;
}

namespace {

// Names whose picture is a strip of frames. The public functions ask here before block_art,
// because block_art would answer some of these names with a single still tile.
std::optional<Canvas> strip_art(Sv n) {
  if (n == "water_still" || n == "water_flow" || n == "lava_still" || n == "lava_flow") return fluid_strip(n);
  if (n == "fire_layer_0" || n == "fire_layer_1") return fire_strip();
  if (n == "furnace_front_on") return furnace_on_strip();
  return std::nullopt;
}

// A name the art has no picture for is drawn from its word parts.
Canvas guess(Sv n, Sv folder) {
  // The normal art is tried again because guess also calls itself with a shortened name, which may
  // well be known.
  if (auto b = block_art(n)) return *b;
  if (auto i = item_art(n)) return *i;
  Rng r = rng_for(n);
  // "stair_planks_oak" becomes "planks_oak" and gets the oak planks. Every such step shortens the
  // name, so the recursion ends.
  for (Sv prefix : {"stair_", "fence_", "slab_", "wall_"})
    if (starts(n, prefix)) return guess(n.substr(prefix.size()), folder);
  if (has(n, "ore")) {
    Canvas c = stone_like(hex(kStone), r);
    // Uses the hash as the ore's colour. Setting 0x40 in each channel keeps it at 64 or more, so
    // the spots do not vanish into black: 0x102030 becomes 0x506070.
    ore_spots(c, hex(static_cast<std::uint32_t>(hash_name(n) & 0xFFFFFF) | 0x404040), r);
    return c;
  }
  if (folder == "blocks")
    return stone_like(hex(static_cast<std::uint32_t>(hash_name(n) & 0x7F7F7F) + 0x303030), r);
  return draw(kLump, pal(ramp(hex(static_cast<std::uint32_t>(hash_name(n) & 0x7F7F7F) + 0x404040))));
}

}  // namespace

// Yields exactly one picture, under the folder asked for. The folder decides which art is tried
// first; the other kind comes next, and guess makes sure there is something to return. A picture
// that is not animated leaves here at 32 by 32.
ItemImage item_image_in(std::string_view name, std::string_view folder) {
  if (auto s = strip_art(name)) return {std::string(folder), std::string(name), upscale(*s, 2)};
  std::optional<Canvas> c = folder == "blocks" ? block_art(name) : item_art(name);
  if (!c) c = folder == "blocks" ? item_art(name) : block_art(name);
  if (!c) c = guess(name, folder);
  return {std::string(folder), std::string(name), upscale(*c, 2)};
}

// Yields one entry per kind the name has: "brick" gives a wall texture and an item. An animated
// name gives only its strip, filed under "blocks".
std::vector<ItemImage> item_images(std::string_view name) {
  std::vector<ItemImage> out;
  if (auto s = strip_art(name)) {
    out.push_back({"blocks", std::string(name), upscale(*s, 2)});
    return out;
  }
  if (auto b = block_art(name)) out.push_back({"blocks", std::string(name), upscale(*b, 2)});
  if (auto i = item_art(name)) out.push_back({"items", std::string(name), upscale(*i, 2)});
  // Reached when neither kind knows the name, so this call ends in guess, and the result is filed
  // as an item.
  if (out.empty()) out.push_back(item_image_in(name, "items"));
  return out;
}

// Recolours a finished picture for the second pack and leaves its shape alone: alpha is kept and
// empty pixels are skipped. The source canvas is copied, not changed.
Canvas second_pack_style(const Canvas& src, std::string_view name) {
  // Warmer, more saturated and with a stronger light from the top left.
  Canvas c = src;
  // Frames are square, so the width is also the height of one frame in a strip.
  const int frame = std::max(1, c.width());
  Rng r = rng_for(name);
  (void)r;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      Rgba p = c.get(x, y);
      if (p.a == 0) continue;
      // The row within the frame, so that all frames of a strip are lit alike instead of the light
      // fading down the whole strip.
      int fy = y % frame;
      // The factor is 1.12 at the top left, 1.0 along the other diagonal and about 0.89 at the
      // bottom right of a frame 32 wide.
      double light = 1.0 + 0.12 * (1.0 - (x + fy) / static_cast<double>(frame));
      int grey = (p.r + p.g + p.b) / 3;
      // Moves a channel away from the pixel's grey by 35 percent: 200 with grey 120 becomes 228.
      // Results can leave the range of a byte, hence the clamp before the cast.
      auto sat = [&](int v) { return grey + (v - grey) * 1.35; };
      Rgba q{static_cast<std::uint8_t>(std::clamp(sat(p.r) * light * 1.04, 0.0, 255.0)),
             static_cast<std::uint8_t>(std::clamp(sat(p.g) * light * 0.98, 0.0, 255.0)),
             static_cast<std::uint8_t>(std::clamp(sat(p.b) * light * 0.9, 0.0, 255.0)), p.a};
      // posterise to a coarser palette, as a hand-painted pack of few colours would be
      q.r = static_cast<std::uint8_t>(q.r / 24 * 24 + 12 > 255 ? 255 : q.r / 24 * 24 + 12);
      q.g = static_cast<std::uint8_t>(q.g / 24 * 24 + 12 > 255 ? 255 : q.g / 24 * 24 + 12);
      q.b = static_cast<std::uint8_t>(q.b / 24 * 24 + 12 > 255 ? 255 : q.b / 24 * 24 + 12);
      c.set(x, y, q);
    }
  return c;
}

}  // namespace assetgen::art
