/*
 * Describes where each piece of armour lies on the two image layers, and names the sheets and
 * sequences cut from them. The layer tables are built on first use, and the lookups and frame
 * counts read them. A sheet name is the material followed by the layer number; the lookup, the
 * sheet list and the sequence list must all form it alike, or a sequence would not find its sheet.
 */
#include "data/armor_data.h"

namespace zandri {

namespace {

// Adds four frames side by side in one row. The first "helmet" frame with suffix "_acc" is named
// "helmet_right_acc" and covers x 64, y 16, 16 by 16.
void add_faces(SheetTable& t, std::string_view part, std::string_view suffix, int y, int h,
               std::array<int, 4> xs, std::array<int, 4> ws) {
  // The order matches the entries of `xs` and `ws`; changing it would put the wrong name on a
  // frame.
  const char* faces[] = {"right", "front", "left", "back"};
  for (int i = 0; i < 4; ++i)
    t.add({xs[static_cast<size_t>(i)], y, ws[static_cast<size_t>(i)], h},
          {std::string(part) + "_" + faces[i] + std::string(suffix)});
}

}  // namespace

const SheetTable& armor_skin_layer1() {
  // A local static is built once, at the first call, so the returned reference stays valid.
  static const SheetTable t = [] {
    SheetTable s("armor_skin_layer1", 128, 64);
    add_faces(s, "helmet", "", 16, 16, {0, 16, 32, 48}, {16, 16, 16, 16});
    add_faces(s, "helmet", "_acc", 16, 16, {64, 80, 96, 112}, {16, 16, 16, 16});
    add_faces(s, "boot", "", 40, 24, {0, 8, 16, 24}, {8, 8, 8, 8});
    // Front and back are twice as wide as the sides. The four end at 80, where the sleeves begin.
    add_faces(s, "armor", "", 40, 24, {32, 40, 56, 64}, {8, 16, 8, 16});
    add_faces(s, "armor_arm", "", 40, 24, {80, 88, 96, 104}, {8, 8, 8, 8});
    return s;
  }();
  return t;
}

const SheetTable& armor_skin_layer2() {
  static const SheetTable t = [] {
    SheetTable s("armor_skin_layer2", 128, 64);
    add_faces(s, "legging", "", 40, 24, {0, 8, 16, 24}, {8, 8, 8, 8});
    // Starts at 54 and is 10 high, so it ends at the sheet's lower edge, 64.
    add_faces(s, "belt", "", 54, 10, {32, 40, 56, 64}, {8, 16, 8, 16});
    return s;
  }();
  return t;
}

std::string armor_image_path(std::string_view material, int layer) {
  return "models/armor/" + std::string(material) + "_layer_" + std::to_string(layer) + ".png";
}

std::optional<int> armor_layer_of(std::string_view frame_name) {
  if (armor_skin_layer1().getFrameIndex(frame_name)) return 1;
  if (armor_skin_layer2().getFrameIndex(frame_name)) return 2;
  return std::nullopt;
}

std::optional<std::pair<int, std::string>> get_armr(std::string_view frame_name, std::string_view material) {
  // The material is not checked against the list: "legging_front" with "iron" gives that frame's
  // number in layer 2 and "iron2".
  if (frame_name.empty()) return std::nullopt;
  if (auto n = armor_skin_layer1().getFrameIndex(frame_name))
    return std::pair{*n, std::string(material) + "1"};
  if (auto n = armor_skin_layer2().getFrameIndex(frame_name))
    return std::pair{*n, std::string(material) + "2"};
  return std::nullopt;
}

}  // namespace zandri

namespace zandri {

std::vector<ArmorSheetSource> armor_sheet_sources(std::string_view pack, std::string_view default_pack,
                                                  const std::function<bool(const std::string&)>& exists) {
  std::vector<ArmorSheetSource> out;
  for (auto m : kArmorMaterials)
    for (int layer : {1, 2}) {
      const std::string rel = armor_image_path(m, layer);
      std::string path = "textures/packs/" + std::string(pack) + "/assets/varnstead/textures/" + rel;
      bool fallback = false;
      // Each image is decided alone, so a pack with only some of them mixes with the default pack.
      // `exists` is asked only about the given pack.
      if (!exists(path)) {
        path = "textures/packs/" + std::string(default_pack) + "/assets/varnstead/textures/" + rel;
        fallback = true;
      }
      out.push_back({std::string(m) + std::to_string(layer), path, layer, fallback});
    }
  return out;
}

std::vector<ArmorSequence> armor_sequences() {
  std::vector<ArmorSequence> out;
  for (auto m : kArmorMaterials) {
    // The counts come from the tables, so a part added there lengthens the sequence too.
    out.push_back({std::string(m) + "1", 1, armor_skin_layer1().numFrames()});
    out.push_back({std::string(m) + "2", 1, armor_skin_layer2().numFrames()});
  }
  return out;
}

}  // namespace zandri
