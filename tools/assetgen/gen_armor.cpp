// Armour sheets: two layer images a material, painted inside the frames of the layer tables.
#include <string>

#include "assetgen/art_pixel.h"
#include "assetgen/assetgen.h"
#include "data/armor_data.h"

using namespace assetgen;
using namespace assetgen::art;

namespace {

std::uint32_t colour_of(std::string_view m) {
  if (m == "leather") return 0xB87A4A;
  if (m == "iron") return 0xD0D0D4;
  if (m == "gold") return 0xF0C838;
  if (m == "diamond") return 0x48DCD0;
  return 0x9A9EA4;  // chainmail
}

void paint(Canvas& c, const zandri::SheetTable& t, std::string_view material) {
  const Ramp rp = ramp(hex(colour_of(material)), 0.55);
  const bool chain = material == "chainmail";
  Rng rng(hash_name(material));
  for (const auto& [name, n] : t.frameIndex()) {
    const auto f = *t.frame(n);
    for (int j = 0; j < f.height; ++j)
      for (int i = 0; i < f.width; ++i) {
        // every part is 2 pixels to a skin pixel
        const int u = i / 2, v = j / 2, uw = f.width / 2, vh = f.height / 2;
        bool on = true;
        if (name.find("_acc") != std::string::npos)
          on = v == 1 && (u + v) % 2 == 0 && material != "leather";
        else if (name.rfind("helmet", 0) == 0) {
          on = v < 3 || (name != "helmet_front" && v < 6) ||
               (name == "helmet_front" && (u == 0 || u == uw - 1) && v < 6);
          if (name == "helmet_back") on = v < 7;
        } else if (name.rfind("boot", 0) == 0)
          on = v >= vh - 4;
        else if (name.rfind("armor_arm", 0) == 0)
          on = v < 5;
        else if (name.rfind("legging", 0) == 0)
          on = v < vh - 3;
        if (!on) continue;
        if (chain && (u + v) % 2 == 1 && name.rfind("belt", 0) != 0) continue;
        int s = 2;
        if (v == 0 || u == 0) s = 3;
        if (u == uw - 1 || v == vh - 1) s = 1;
        if (rng.range(0, 9) == 0) s += 1;
        c.set(f.x + i, f.y + j, rp[s]);
      }
  }
}

}  // namespace

void gen_armor(Context& ctx) {
  for (std::string_view m : zandri::kArmorMaterials) {
    for (int layer : {1, 2}) {
      const auto& t = layer == 1 ? zandri::armor_skin_layer1() : zandri::armor_skin_layer2();
      Canvas c(t.contentWidth(), t.contentHeight());
      paint(c, t, m);
      const std::string rel = zandri::armor_image_path(m, layer);
      ctx.write_png("textures/packs/dirozoz_uduzu/assets/varnstead/textures/" + rel, c);
      // The second pack has its own iron, gold and diamond, and lacks the iron legs (they come from
      // the default pack) as well as leather and chainmail.
      if ((m == "iron" && layer == 1) || m == "gold" || m == "diamond")
        ctx.write_png("textures/packs/rarud_u/assets/varnstead/textures/" + rel, c);
    }
  }
}
