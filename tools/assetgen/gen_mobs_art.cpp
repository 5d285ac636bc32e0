// Mob textures: every body part painted inside the rectangle its kind's atlas cuts.
#include <functional>
#include <string>

#include "assetgen/art_pixel.h"
#include "assetgen/assetgen.h"
#include "data/mob_skins.h"

using namespace assetgen;
using namespace assetgen::art;

namespace {

using Sv = std::string_view;
// Matches anywhere in the name, so "head" also finds "head_front" and "head_right". Painters
// compare with == instead where just one part is meant.
bool has(Sv s, Sv p) {
  return s.find(p) != Sv::npos;
}

// A part's rectangle in canvas pixels, with x and y at its top left corner. Painters add their
// offsets to x and y, since the canvas holds the whole atlas.
struct Region {
  int x, y, w, h;
};
// Paints one part: (canvas, frame name, rectangle, random).
using Painter = std::function<void(Canvas&, Sv, Region, Rng&)>;

// The default range of 1 to 3 keeps the noise off the ramp's darkest entry, which leaves that one
// free for details such as the villager's skin[0] row. The creeper passes 0 to 4 for a rougher
// look.
void fill(Canvas& c, Region r, const Ramp& rp, Rng& rng, int lo = 1, int hi = 3) {
  noise(c, r.x, r.y, r.w, r.h, rp, rng, lo, hi);
}

// Two eyes on a front face, a third down.
void eyes(Canvas& c, Region r, Rgba white, Rgba pupil, int size = 1) {
  const int ey = r.y + r.h / 3;
  // Integer arithmetic sets the two eyes about a quarter of the width in from each side. With w =
  // 16 and size = 2 they take columns 3 and 4 and columns 10 and 11; with w = 8 and size = 1 they
  // take columns 2 and 5.
  const int lx = r.x + r.w / 4 - size / 2, rx = r.x + r.w - r.w / 4 - size;
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      c.set(lx + i, ey + j, white);
      c.set(rx + i, ey + j, white);
    }
  // The pupils go over the white, in the lower inner corner of each eye, so the mob looks ahead.
  // At size 1 the pupil replaces the white completely, which is why such callers pass the same
  // colour twice.
  c.set(lx + size - 1, ey + size - 1, pupil);
  c.set(rx, ey + size - 1, pupil);
}

// The eye on a side face, near its front edge (the right side looks to the right).
void side_eye(Canvas& c, Region r, Rgba col) {
  // A single pixel, set in from the right edge by a fifth of the width: for a face 8 wide and 8
  // high it is column 6, row 2.
  c.set(r.x + r.w - 1 - r.w / 5, r.y + r.h / 3, col);
}

// Builds one sheet: it walks the atlas's frames, finds each one's name and lets the painter fill
// its rectangle, then writes the finished canvas. The path is both the output name and part of the
// random seed, so renaming a file also changes its noise.
void paint_atlas(Context& ctx, const std::string& path, const zandri::SheetTable& atlas, const Painter& p) {
  Canvas c(atlas.contentWidth(), atlas.contentHeight());
  Rng rng(hash_name(path));
  // Frames in order; a name that shares an earlier rectangle paints it again the same way.
  for (int n = 1; n <= atlas.numFrames(); ++n) {
    const auto f = *atlas.frame(n);
    std::string name;
    // The index maps names to numbers, so the name is found by searching it backwards. A frame
    // without an entry keeps an empty name, and its painter then applies just what does not depend
    // on a name.
    for (const auto& [k, v] : atlas.frameIndex())
      if (v == n) name = k;
    // The seed depends on the path and the rectangle but not on the frame's number or name. Equal
    // rectangles therefore draw the same noise, and adding a frame leaves the noise of the others
    // as it was. An 8 by 6 part, for instance, adds 8 * 131 + 6 = 1054 to the mix.
    Rng local(hash_name(path) ^ (static_cast<std::uint64_t>(f.x) << 20) ^
              (static_cast<std::uint64_t>(f.y) << 8) ^ static_cast<std::uint64_t>(f.width * 131 + f.height));
    p(c, name, {f.x, f.y, f.width, f.height}, local);
  }
  (void)rng;
  ctx.write_png("textures/packs/dirozoz_uduzu/assets/varnstead/textures/" + path, c);
  // The second pack carries its own mobs only for some kinds; the others come from the default pack.
  if (path.find("horse") == std::string::npos && path.find("villager") == std::string::npos)
    ctx.write_png("textures/packs/rarud_u/assets/varnstead/textures/" + path, c);
}

// Makes a painter for the four-legged animals. It lays the base noise, then spots, then hooves,
// and calls face last so that eyes and muzzle are not painted over. The lambda captures by value,
// because it is used after this function has returned.
Painter animal(std::uint32_t base, std::uint32_t spots, std::uint32_t hoof,
               std::function<void(Canvas&, Sv, Region)> face) {
  return [=](Canvas& c, Sv name, Region r, Rng& rng) {
    Ramp b = ramp(hex(base), 0.45);
    fill(c, r, b, rng);
    // Passing the same colour for spots and base turns the spots off, as the pig and the sheep do.
    // Otherwise there is one patch for each 24 pixels of area: a 16 by 10 part gets 6, and a part
    // under 24 pixels gets none.
    if (spots != base && (has(name, "body") || has(name, "head")))
      for (int k = 0; k < r.w * r.h / 24; ++k) {
        // The limits keep a patch inside its part. At a width of 16 it starts at most 13 pixels
        // in; at a width of 2 the upper limit is held at 0 and the patch is cut to 2 pixels.
        int x = r.x + rng.range(0, std::max(0, r.w - 3)), y = r.y + rng.range(0, std::max(0, r.h - 3));
        c.fill_rect(x, y, std::min(3, r.w), std::min(3, r.h), ramp(hex(spots), 0.3)[2]);
      }
    // The hoof takes the lowest sixth of the leg but at least 2 rows: 2 rows at a height of 12, 4
    // at 24. Parts under 6 rows high keep the plain coat.
    if (has(name, "leg") && r.h >= 6)
      for (int y = r.y + r.h - std::max(2, r.h / 6); y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) c.set(x, y, ramp(hex(hoof), 0.4)[rng.range(1, 2)]);
    if (face) face(c, name, r);
  };
}

void gen_cats(Context& ctx) {
  const auto* atlas = zandri::mob_atlas("cat_skin");
  // Equal colours switch a feature off: the siamese has mark equal to base and so no stripes,
  // while the other coats have points equal to base and so no contrasting ears, tail, muzzle or
  // legs.
  struct Coat {
    const char* file;
    std::uint32_t base, mark, points;
  };
  const Coat coats[] = {{"ocelot.png", 0xE0B050, 0x6A4A20, 0xE0B050},
                        {"black.png", 0x2A2A32, 0x1A1A20, 0x2A2A32},
                        {"red.png", 0xE08A3A, 0xB8602A, 0xE08A3A},
                        {"siamese.png", 0xEEE2CC, 0xEEE2CC, 0x4A3428}};
  for (const auto& k : coats)
    paint_atlas(ctx, std::string("mobs/cat/") + k.file, *atlas, [&](Canvas& c, Sv name, Region r, Rng& rng) {
      bool point = has(name, "ear") || has(name, "tail") || has(name, "muzzle") || has(name, "leg");
      fill(c, r, ramp(hex(point ? k.points : k.base), 0.4), rng);
      // Dotted stripes on every third row. As y / 3 grows by one from stripe to stripe, its parity
      // shifts every second stripe by a pixel: rows 1, 4 and 7 get shifts of 0, 1 and 0.
      if (k.mark != k.base && has(name, "body"))
        for (int y = r.y + 1; y < r.y + r.h; y += 3)
          for (int x = r.x; x < r.x + r.w; x += 2) c.set(x + (y / 3) % 2, y, hex(k.mark));
      // Fixed offsets for a small face: the eyes at columns 1 and 3, and the nose between them one
      // row lower.
      if (name == "head_front") {
        c.set(r.x + 1, r.y + 2, hex(0x4AC83A));
        c.set(r.x + 3, r.y + 2, hex(0x4AC83A));
        c.set(r.x + 2, r.y + 3, hex(0xE88A9A));
      }
      if (name == "head_right") c.set(r.x + 3, r.y + 2, hex(0x4AC83A));
    });
}

void gen_horses(Context& ctx) {
  const auto* atlas = zandri::mob_atlas("horse_skin");
  struct Coat {
    const char* file;
    std::uint32_t coat, mane;
  };
  for (const Coat& k : {Coat{"horse_black", 0x2A2426, 0x141012}, Coat{"horse_white", 0xE8E4DC, 0xB8B0A4},
                        Coat{"horse_brown", 0x8A5A30, 0x3A2414}})
    paint_atlas(ctx, std::string("mobs/horse/") + k.file + ".png", *atlas,
                [&](Canvas& c, Sv name, Region r, Rng& rng) {
                  // The tests below run from general to specific and the last match wins, so a
                  // part with "_lower" in its name turns dark whatever colour it was given before.
                  std::uint32_t col = k.coat;
                  if (has(name, "mane") || has(name, "tail")) col = k.mane;
                  if (has(name, "stirups") || has(name, "bridle") || has(name, "cantle") ||
                      has(name, "pommel") || has(name, "reigns"))
                    col = has(name, "stirups") || has(name, "clamp") ? 0x9A9AA2 : 0x6A3A1E;
                  if (has(name, "_lower")) col = 0x2A2020;
                  fill(c, r, ramp(hex(col), 0.35), rng);
                  if (name == "head") c.set(r.x + r.w - 2, r.y + 1, hex(0x101010));
                });
  const auto* marks = zandri::mob_atlas("horse_markings");
  for (const char* m : {"horse_markings_white", "horse_markings_whitefield"}) {
    // Compared as a string_view so that the text is compared; == on two character pointers would
    // compare addresses.
    const bool field = std::string_view(m) == "horse_markings_whitefield";
    paint_atlas(ctx, std::string("mobs/horse/") + m + ".png", *marks, [&](Canvas& c, Sv, Region r, Rng& rng) {
      // Nothing is filled first, so pixels that miss the draw stay unpainted. The whitefield sheet
      // paints on any draw from 0 to 2 except 0, the other only on a 0 out of 0 to 5, which makes
      // it much sparser.
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
          if (field ? rng.range(0, 2) != 0 : rng.range(0, 5) == 0) c.set(x, y, hex(0xF4F2EE));
    });
  }
}

void gen_villagers(Context& ctx) {
  const auto* atlas = zandri::mob_atlas("villager_skin");
  struct Job {
    const char* file;
    std::uint32_t robe, trim;
  };
  const Job jobs[] = {{"butcher.png", 0xE8E4DC, 0xB83A2A},   {"farmer.png", 0x7A5A34, 0xD8C070},
                      {"librarian.png", 0xEEEAE4, 0x3A3A3A}, {"priest.png", 0x8A2AA8, 0xE8C040},
                      {"smith.png", 0x3A3A3E, 0x8A8A8A},     {"villager.png", 0x6A4A34, 0x4A7A3A}};
  for (const auto& j : jobs)
    paint_atlas(ctx, std::string("mobs/villager/") + j.file, *atlas,
                [&](Canvas& c, Sv name, Region r, Rng& rng) {
                  const Ramp skin = ramp(hex(0xC89A78), 0.35);
                  if (has(name, "head") || name == "nose" || name == "arm2") {
                    fill(c, r, skin, rng);
                    if (name == "head_right") {
                      // The region is passed two rows lower but with its full height, so the eye
                      // moves down by exactly 2: from row 3 to row 5 in a face 10 high.
                      side_eye(c, {r.x, r.y + 2, r.w, r.h}, hex(0x2A6A2A));
                      for (int x = r.x; x < r.x + r.w; ++x) c.set(x, r.y, skin[0]);
                    }
                    // Leaves before the robe's fill, which would otherwise cover the skin.
                    return;
                  }
                  fill(c, r, ramp(hex(j.robe), 0.4), rng);
                  if (name == "clothing" || name == "body_right")
                    for (int y = r.y; y < r.y + r.h; ++y) c.set(r.x + r.w / 2, y, hex(j.trim));
                  if (name == "leg")
                    for (int x = r.x; x < r.x + r.w; ++x) c.set(x, r.y + r.h - 1, hex(0x3A2A1A));
                });
}

}  // namespace

void gen_mobs_art(Context& ctx) {
  // Returns a copy, which lives until the paint_atlas call it is passed to has ended. The lookup's
  // result is dereferenced untested, so the name has to be one that mob_atlas knows.
  auto atlas = [](const char* n) { return *zandri::mob_atlas(n); };
  gen_cats(ctx);
  gen_horses(ctx);
  gen_villagers(ctx);

  const auto chicken = [](Canvas& c, Sv name, Region r, Rng& rng) {
    std::uint32_t col = 0xF4F4F0;
    if (name == "beak" || name == "leg" || name == "foot") col = 0xE8A030;
    if (name == "wodle") col = 0xD82020;
    fill(c, r, ramp(hex(col), 0.25), rng);
    if (name == "head_front") eyes(c, r, hex(0x101010), hex(0x101010));
    if (name == "head_right") side_eye(c, r, hex(0x101010));
    // Each row starts one pixel further right than the one above: rows 2, 5 and 8 start at columns
    // 0, 1 and 2, which slants the wing's front edge.
    if (name == "wing_right")  // feather rows, so the folded wing stands out from the body
      for (int y = r.y + 2; y < r.y + r.h; y += 3)
        for (int x = r.x + (y - r.y) / 3; x < r.x + r.w; ++x) c.set(x, y, hex(0xC8C8C0));
  };
  paint_atlas(ctx, "mobs/chicken.png", atlas("chicken_skin"), chicken);
  // The same painter and atlas as above, but the path is part of the seed, so the noise differs
  // between the two files.
  paint_atlas(ctx, "mobs/entity/chicken.png", atlas("chicken_skin"), chicken);

  paint_atlas(ctx, "mobs/cow/cow.png", atlas("cow_skin"),
              animal(0x4A3428, 0xE8E4DC, 0x2A1E16, [](Canvas& c, Sv name, Region r) {
                if (name == "head_front") {
                  eyes(c, r, hex(0xF4F4F4), hex(0x101010), 2);
                  // The muzzle is inset by 3 and the nostrils by 2 more. In a face 16 wide the
                  // muzzle covers columns 3 to 12 and the nostrils sit at 5 and 10. The side view
                  // below uses the same five rows, so the two views line up.
                  c.fill_rect(r.x + 3, r.y + r.h - 5, r.w - 6, 5, hex(0xC8A090));
                  c.set(r.x + 5, r.y + r.h - 3, hex(0x3A2A22));
                  c.set(r.x + r.w - 6, r.y + r.h - 3, hex(0x3A2A22));
                }
                if (name == "head_right") {
                  side_eye(c, r, hex(0x101010));
                  c.fill_rect(r.x + r.w - 3, r.y + r.h - 5, 3, 5, hex(0xC8A090));
                }
                if (name == "horn_right") c.fill_rect(r.x, r.y, r.w, r.h, hex(0xD8D0C0));
                if (name == "utter_right") c.fill_rect(r.x, r.y, r.w, r.h, hex(0xE8A0A0));
              }));

  paint_atlas(ctx, "mobs/creeper/creeper.png", atlas("creeper_skin"),
              [](Canvas& c, Sv name, Region r, Rng& rng) {
                fill(c, r, ramp(hex(0x4EAA3A), 0.8), rng, 0, 4);
                if (name == "head_front") {
                  // The face is laid out on a grid of 8 by 8 cells of u pixels, so it scales with
                  // the texture: u is 2 for a head 16 wide. Below a width of 8, u is 0 and the
                  // features have no size.
                  const int u = r.w / 8;
                  c.fill_rect(r.x + u, r.y + 2 * u, 2 * u, 2 * u, hex(0x101010));
                  c.fill_rect(r.x + 5 * u, r.y + 2 * u, 2 * u, 2 * u, hex(0x101010));
                  c.fill_rect(r.x + 3 * u, r.y + 4 * u, 2 * u, 3 * u, hex(0x101010));
                  c.fill_rect(r.x + 2 * u, r.y + 5 * u, u, 3 * u, hex(0x101010));
                  c.fill_rect(r.x + 5 * u, r.y + 5 * u, u, 3 * u, hex(0x101010));
                }
              });

  paint_atlas(ctx, "mobs/pig/pig.png", atlas("pig_skin"),
              animal(0xF0A0A0, 0xF0A0A0, 0xC87878, [](Canvas& c, Sv name, Region r) {
                if (name == "head_front") {
                  eyes(c, r, hex(0xF4F4F4), hex(0x101010), 2);
                  c.fill_rect(r.x + 4, r.y + r.h - 7, r.w - 8, 4, hex(0xF8C0C0));
                  c.set(r.x + 5, r.y + r.h - 6, hex(0x8A4A4A));
                  c.set(r.x + r.w - 6, r.y + r.h - 6, hex(0x8A4A4A));
                }
                if (name == "head_right") side_eye(c, r, hex(0x101010));
                if (name == "snout") {
                  c.fill_rect(r.x, r.y, r.w, r.h, hex(0xF8C0C0));
                  c.set(r.x, r.y + 1, hex(0x8A4A4A));
                  c.set(r.x, r.y + r.h - 2, hex(0x8A4A4A));
                }
              }));

  paint_atlas(ctx, "mobs/sheep/sheep.png", atlas("sheep_skin"),
              animal(0xD8C8B8, 0xD8C8B8, 0x6A5A4A, [](Canvas& c, Sv name, Region r) {
                if (name == "head_front") eyes(c, r, hex(0xF4F4F4), hex(0x101010), 2);
                if (name == "head_right") side_eye(c, r, hex(0x101010));
              }));
  paint_atlas(ctx, "mobs/sheep/sheep_fur.png", atlas("sheep_fur"), [](Canvas& c, Sv, Region r, Rng& rng) {
    // White wool, tinted with the sheep's colour where it is shown.
    Ramp w = ramp(hex(0xF2F2F2), 0.25);
    // Every third diagonal takes a darker shade, as at (0, 0), (2, 1) and (1, 2). It counts in
    // canvas coordinates, not from the part's corner, so the pattern runs on across neighbouring
    // parts.
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) c.set(x, y, w[((x + y) % 3 == 0) ? 1 : rng.range(2, 3)]);
  });

  paint_atlas(ctx, "mobs/skeleton/skeleton.png", atlas("skeleton_skin"),
              [](Canvas& c, Sv name, Region r, Rng& rng) {
                if (name == "head_acc") return;  // no hat of its own: the golden helmet is drawn over it
                fill(c, r, ramp(hex(0xC8C8C4), 0.35), rng);
                if (name == "head_front") {
                  // At a head width of 16, u is 2, which puts the eyes from row 6 and the mouth
                  // from row 12, the same rows the side view uses as fixed offsets.
                  const int u = r.w / 8;
                  c.fill_rect(r.x + u, r.y + 3 * u, 2 * u, u, hex(0x1A1A1A));
                  c.fill_rect(r.x + 5 * u, r.y + 3 * u, 2 * u, u, hex(0x1A1A1A));
                  c.fill_rect(r.x + 2 * u, r.y + 6 * u, 4 * u, u / 2 + 1, hex(0x3A3A3A));
                }
                if (name == "head_right") {
                  // The eye socket and the teeth seen from the side.
                  c.fill_rect(r.x + r.w - 6, r.y + 6, 3, 3, hex(0x1A1A1A));
                  c.fill_rect(r.x + r.w - 5, r.y + 12, 5, 1, hex(0x3A3A3A));
                }
                if (name == "body_right" || name == "leg" || name == "arm")
                  for (int y = r.y + 2; y < r.y + r.h; y += 3)
                    for (int x = r.x; x < r.x + r.w; ++x) c.set(x, y, hex(0x6A6A66));
              });

  paint_atlas(ctx, "mobs/snowman.png", atlas("snow_skin"), [](Canvas& c, Sv name, Region r, Rng& rng) {
    // Arms and the head's side return early, since the snow fill at the end applies to whatever is
    // left and would cover them.
    if (name == "arm") {
      fill(c, r, ramp(hex(0x6A4A2A), 0.4), rng);
      return;
    }
    if (name == "head_right") {
      fill(c, r, ramp(hex(0xE08A1C), 0.5), rng);
      c.set(r.x + r.w - 2, r.y + 3, hex(0x3A2008));
      return;
    }
    fill(c, r, ramp(hex(0xF4F8FC), 0.15), rng);
  });

  paint_atlas(ctx, "mobs/spider/spider.png", atlas("spider_skin"),
              [](Canvas& c, Sv name, Region r, Rng& rng) {
                fill(c, r, ramp(hex(0x3A3230), 0.6), rng);
                if (name == "head_front") {
                  // Four small eyes at columns 3, 6, 9 and 12, which is even about the middle of a
                  // face 16 wide. The larger pair below mirrors itself from both edges.
                  for (int k = 0; k < 4; ++k) c.set(r.x + 3 + k * 3, r.y + 6, hex(0xE82020));
                  c.fill_rect(r.x + 4, r.y + 8, 2, 2, hex(0xF04040));
                  c.fill_rect(r.x + r.w - 6, r.y + 8, 2, 2, hex(0xF04040));
                }
                if (name == "head_right") c.fill_rect(r.x + r.w - 3, r.y + 7, 2, 2, hex(0xF04040));
                // Bands on every fourth row, kept 3 rows and 4 columns away from the edges. On a
                // part too small for these margins the loops do not run.
                if (name == "body2")
                  for (int y = r.y + 3; y < r.y + r.h - 3; y += 4)
                    for (int x = r.x + 4; x < r.x + r.w - 4; ++x) c.set(x, y, hex(0x5A3A2A));
              });

  paint_atlas(ctx, "mobs/wolf/wolf.png", atlas("wolf_skin"), [](Canvas& c, Sv name, Region r, Rng& rng) {
    fill(c, r, ramp(hex(name == "fur" ? 0xC8C4C0 : 0xA8A4A0), 0.4), rng);
    if (name == "head_front") {
      eyes(c, r, hex(0x1A1A1A), hex(0x1A1A1A), 1);
      c.set(r.x + r.w / 2, r.y + r.h - 3, hex(0x1A1A1A));
    }
    if (name == "muzzle") c.set(r.x + r.w - 1, r.y, hex(0x1A1A1A));
    if (name == "head_right") side_eye(c, r, hex(0x1A1A1A));
  });
  paint_atlas(ctx, "mobs/wolf/wolf_collar.png", atlas("wolf_collar_skin"), [](Canvas& c, Sv, Region r, Rng&) {
    // White, so the dye's tint gives the collar its colour.
    c.fill_rect(r.x, r.y, r.w, r.h, hex(0xF0F0F0));
    c.set(r.x, r.y + r.h / 2, hex(0xD8C040));
  });

  paint_atlas(ctx, "mobs/zombie/zombie.png", atlas("zombie_skin"),
              [](Canvas& c, Sv name, Region r, Rng& rng) {
                std::uint32_t col = 0x5A8A48;
                if (name == "body_right") col = 0x2AA0A8;
                if (name == "leg") col = 0x3A3AA0;
                fill(c, r, ramp(hex(col), 0.45), rng);
                // A sleeve in the body's colour over the upper third of the arm, 4 rows of 12; the
                // rest keeps the skin. It follows the fill, which would otherwise hide it.
                if (name == "arm") c.fill_rect(r.x, r.y, r.w, r.h / 3, ramp(hex(0x2AA0A8), 0.4)[2]);
                if (name == "head_front") {
                  const int u = r.w / 8;
                  c.fill_rect(r.x + u, r.y + 4 * u, 2 * u, u, hex(0x1A1A1A));
                  c.fill_rect(r.x + 5 * u, r.y + 4 * u, 2 * u, u, hex(0x1A1A1A));
                  c.fill_rect(r.x + 2 * u, r.y + 6 * u, 4 * u, u, hex(0x2E4A26));
                }
                // Fixed offsets that match the front view at a head width of 16, where u is 2 and
                // the eyes take rows 8 and 9.
                if (name == "head_right") c.fill_rect(r.x + r.w - 3, r.y + 8, 2, 2, hex(0x1A1A1A));
              });
}
