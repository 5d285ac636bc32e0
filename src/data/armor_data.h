// Armour sheets: the two layer layouts of the per-material armour images.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/sheet_data.h"

namespace zandri {

// Layer 1: helmet, chest piece with sleeves, boots. Layer 2: leggings and belt. Both 128 x 64.
const SheetTable& armor_skin_layer1();
const SheetTable& armor_skin_layer2();

// The materials, in the order the sheets are built.
inline constexpr std::array<std::string_view, 5> kArmorMaterials = {"leather", "iron", "gold", "diamond",
                                                                    "chainmail"};

// The image of a material's layer under a pack's "assets/varnstead/textures/" folder:
// "models/armor/<material>_layer_<layer>.png".
std::string armor_image_path(std::string_view material, int layer);

// The layer (1 or 2) that holds a frame name, or nothing.
std::optional<int> armor_layer_of(std::string_view frame_name);

// `get_armr`: {frame number, sequence name} for a frame name and a material, or nothing when neither
// layer holds the name.
std::optional<std::pair<int, std::string>> get_armr(std::string_view frame_name, std::string_view material);

}  // namespace zandri

namespace zandri {

// One armour image sheet to make: its name ("iron1"), the image path (under the resource folder)
// and the layer table that cuts it.
struct ArmorSheetSource {
  std::string sheet;
  std::string path;
  int layer;
  bool from_default_pack;
};
// The sheets of `create_armorSheets` in material order, each image from the given pack or, where
// that pack lacks it, from the default pack.
std::vector<ArmorSheetSource> armor_sheet_sources(std::string_view pack, std::string_view default_pack,
                                                  const std::function<bool(const std::string&)>& exists);

// The frame sequences every armour piece carries: one a sheet, over 20 (layer 1) or 8 (layer 2) frames.
struct ArmorSequence {
  std::string name;  // the sheet name
  int start;
  int count;
};
std::vector<ArmorSequence> armor_sequences();

}  // namespace zandri
