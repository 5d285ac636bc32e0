// Player skin formats: four layouts told apart by the image's pixel size alone.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/sheet_data.h"

namespace zandri {

// 64 x 32 "old_skin", 64 x 64 "new_skin", 128 x 64 "large_old_skin", 128 x 128 "large_new_skin".
std::optional<std::string> skin_format_key(int width, int height);
// The frame table of a format key, or nothing.
const SheetTable* skin_format(std::string_view format_key);
// Preview scale of a format: 3 for the small formats, 1.5 for the large ones; 0 for an unknown key.
double skin_preview_scale(std::string_view format_key);
bool skin_format_is_new(std::string_view format_key);

// One sprite of a front-view preview figure.
struct PreviewSprite {
  std::string frame;
  float x, y, xScale, yScale;
};
struct PreviewLayout {
  std::vector<PreviewSprite> sprites;
  std::vector<int> to_front;  // sprite numbers (from 1) brought to the front, in this order
};
// The preview layout of a format key (empty for an unknown key).
PreviewLayout skin_preview_layout(std::string_view format_key);

// Armour drawn over a preview figure, by slot.
struct ArmorPlacement {
  std::string frame;
  float x, y, xScale;
};
struct ArmorSlot {
  std::string name;  // "helmet", "chestplate", "leggings", "boots"
  int index;         // 1 to 4
  std::vector<ArmorPlacement> pieces;
};
const std::vector<ArmorSlot>& armor_slots();
const ArmorSlot* armor_slot(std::string_view name);

// The ten built-in skins ("player.png" is the default).
const std::set<std::string, std::less<>>& defaultSkins();
inline constexpr std::string_view kDefaultSkin = "player.png";

}  // namespace zandri
