// Block and item pictures for the texture packs: 16 by 16 pixel art stored at 32 by 32 pixels
// (animated blocks are vertical strips of such frames).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assetgen/assetgen.h"

namespace assetgen::art {

struct ItemImage {
  std::string folder;  // "blocks" or "items"
  std::string name;
  Canvas image;
};

// Every picture for a name: usually one; "brick" has a block and an item picture.
std::vector<ItemImage> item_images(std::string_view name);
// Picture of a name in one folder (used when the catalogue names the folder); a name the art does
// not know is drawn from its word parts.
ItemImage item_image_in(std::string_view name, std::string_view folder);
// The names that the art draws on its own, in a stable order.
std::vector<std::string> item_names();

// The second pack's look: the same shapes in its own palette and shading.
Canvas second_pack_style(const Canvas& c, std::string_view name);

// Dye colour words and their colours.
struct DyeColour {
  std::string_view word;
  std::uint32_t rgb;
};
const std::vector<DyeColour>& dye_colours();

}  // namespace assetgen::art
