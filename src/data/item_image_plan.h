// How the item image factory turns a block or item name into an image: which builder it goes to,
// or which image files it tries in which order, as the catalogues say. Kept apart from the display
// so it can be checked without a screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandri {

inline constexpr std::string_view kFallbackPack = "default-kvn";
inline constexpr std::string_view kPackFolder = "/assets/varnstead/textures/";
inline constexpr std::string_view kStairMask = "textures/masks/stair_mask.png";
inline constexpr std::string_view kFogImage = "textures/packs/default-kvn/fog.png";

class CatalogueImageLookup;

struct ImagePlan {
  enum class Kind { Nothing, SpawnEgg, ItemFrame, FencePost, Chest, Image };
  Kind kind = Kind::Nothing;
  std::string name;                     // the name images are looked for by (egg: the mob kind)
  std::string fence_model;              // FencePost: the model ("post" or "wall"); `name` is the texture
  std::vector<std::string> candidates;  // Image: resource paths in the order they are tried
  bool stair_mask = false;              // Image: a stair, shown under the stair mask
  bool fog = false;                     // Image: the fog, kept at its own size times 1.05
};

// `selected_pack`: the settings' `texture` ("onigiris" when the settings have none);
// `default_pack`: the configuration's `texture_pack`.
ImagePlan plan_item_image(const CatalogueImageLookup& lookup, std::optional<std::string_view> name,
                          std::string_view selected_pack, std::string_view default_pack);

// The image files an animated strip is taken from: the selected pack, then the default pack, both
// in the "blocks" folder.
std::vector<std::string> strip_candidates(std::string_view pack, std::string_view default_pack,
                                          std::string_view name);

// An image that is a vertical stack of square frames: frame size = width, count = height / width.
struct StripLayout {
  int frame_size = 0;
  int frames = 0;
  int time_ms = 0;     // 100 ms a frame
  float scale = 1.0f;  // 0.5 for a strip wider than 60 points
};
// Nothing for an image that has no whole frame (empty, or shorter than wide).
std::optional<StripLayout> strip_layout(int width, int height);

}  // namespace zandri
