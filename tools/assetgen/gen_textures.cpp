// The texture packs: every block and item picture in the two packs the game offers and in the
// fallback pack, the chest, the item frame, the crack stages, the pack icons and the fog.
#include <map>
#include <set>

#include "assetgen/art_catalogue.h"
#include "assetgen/art_items.h"
#include "assetgen/art_mob_sheet.h"
#include "assetgen/art_pixel.h"
#include "assetgen/assetgen.h"

using namespace assetgen;
using namespace assetgen::art;

namespace {

Canvas chest_image(bool second) {
  // Laid out for the chest frame table (128 by 128 content), painted at half size.
  Canvas c(64, 64);
  Rng r(4242);
  Ramp w = ramp(hex(0xA2743C), 0.6);
  Ramp band = ramp(hex(0x4A3420), 0.6);
  auto panel = [&](int x, int y, int pw, int ph) {
    for (int j = 0; j < ph; ++j)
      for (int i = 0; i < pw; ++i) {
        Rgba p = w[(j % 3 == 0) ? 3 : r.range(1, 2)];
        if (i == 0 || j == 0 || i == pw - 1 || j == ph - 1) p = band[1];
        c.set(x + i, y + j, p);
      }
  };
  // the lid (top) and the body (bottom) fronts, as the cut expects them
  panel(42, 14, 14, 5);
  panel(14, 33, 14, 10);
  // the rest of the sheet: the lid's and body's other faces
  panel(0, 14, 42, 5);
  panel(0, 33, 14, 10);
  panel(28, 33, 28, 10);
  panel(14, 0, 28, 14);
  panel(14, 19, 28, 14);
  // latch
  c.fill_rect(0, 0, 4, 5, hex(0x9A9AA2));
  c.fill_rect(0, 0, 4, 1, hex(0xD8D8DE));
  c.fill_rect(0, 4, 4, 1, hex(0x4A4A52));
  c.set(1, 2, hex(0x2A2A30));
  c.set(2, 2, hex(0x2A2A30));
  Canvas big = upscale(c, 2);
  return second ? second_pack_style(big, "chest") : big;
}

Canvas item_frame_image() {
  Canvas c(16, 16);
  Ramp w = ramp(hex(0x8A5A30), 0.6);
  Ramp l = ramp(hex(0xA0603A), 0.4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool edge = x < 2 || y < 2 || x > 13 || y > 13;
      c.set(x, y, edge ? w[(x + y) % 3 + 1] : l[(x * 3 + y) % 4 == 0 ? 1 : 2]);
    }
  for (int i = 0; i < 16; ++i) {
    c.set(i, 0, w[4]);
    c.set(0, i, w[4]);
    c.set(i, 15, w[0]);
    c.set(15, i, w[0]);
  }
  return upscale(c, 2);
}

Canvas crack_stage(int n) {
  // Drawn with the "screen" blend: black leaves the block as it is, the light lines are the cracks.
  Canvas c(16, 16, {0, 0, 0, 255});
  Rng r(9000);
  const int branches = 2 + n;
  for (int b = 0; b < branches; ++b) {
    double x = 8 + r.range(-2, 2), y = 8 + r.range(-2, 2);
    double a = r.unit() * 6.2832;
    int len = 2 + n / 2 + r.range(0, 3);
    for (int k = 0; k < len; ++k) {
      c.set(static_cast<int>(x), static_cast<int>(y), hex(0x9A9A9A));
      x += std::cos(a) * 1.2;
      y += std::sin(a) * 1.2;
      a += (r.unit() - 0.5) * 0.9;
    }
  }
  return upscale(c, 2);
}

Canvas fog_image() {
  Canvas c(16, 16);
  Rng r(239);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int v = 10 + r.range(0, 8);
      c.set(x, y,
            {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v + 4),
             255});
    }
  return upscale(c, 2);
}

}  // namespace

void gen_textures(Context& ctx) {
  const std::string main_pack = "textures/packs/dirozoz_uduzu/assets/varnstead/textures/";
  const std::string second_pack = "textures/packs/rarud_u/assets/varnstead/textures/";
  const std::string fallback = "textures/packs/default-kvn/";

  std::vector<ItemImage> images;
  std::set<std::pair<std::string, std::string>> done;
  auto add = [&](ItemImage im) {
    if (done.insert({im.folder, im.name}).second) images.push_back(std::move(im));
  };
  for (const auto& n : item_names())
    for (auto& im : item_images(n)) add(std::move(im));
  // Every name of the catalogue, in the folder the catalogue gives it.
  for (const auto& e : catalogue_entries(ctx.out())) add(item_image_in(e.name, e.folder));

  for (const auto& im : images) {
    const std::string rel = im.folder + "/" + im.name + ".png";
    ctx.write_png(main_pack + rel, im.image);
    ctx.write_png(second_pack + rel, second_pack_style(im.image, im.name));
    ctx.write_png(fallback + rel, im.image);
  }

  for (int n = 0; n <= 9; ++n) {
    const std::string rel = "blocks/destroy_stage_" + std::to_string(n) + ".png";
    ctx.write_png(main_pack + rel, crack_stage(n));
    ctx.write_png(second_pack + rel, crack_stage(n));
    ctx.write_png(fallback + rel, crack_stage(n));
  }
  ctx.write_png(main_pack + "entity/chest/normal.png", chest_image(false));
  ctx.write_png(second_pack + "entity/chest/normal.png", chest_image(true));
  ctx.write_png(fallback + "entity/chest/normal.png", chest_image(false));
  ctx.write_png(main_pack + "items/item_frame.png", item_frame_image());
  ctx.write_png(second_pack + "items/item_frame.png", second_pack_style(item_frame_image(), "item_frame"));
  ctx.write_png(fallback + "items/item_frame.png", item_frame_image());
  ctx.write_png(fallback + "fog.png", fog_image());
  // The packs' menu icons ("pack.png") are drawn with the menus (gen_gui).

  write_contact_sheet(ctx, images);
  write_mob_contact_sheet(ctx);
}
