// Mob skin atlases: where each body part lies in a mob kind's texture image.
#pragma once

#include <string_view>
#include <vector>

#include "data/sheet_data.h"

namespace zandri {

// The atlas of that module name ("cow_skin", "sheep_fur", ...), or nothing.
const SheetTable* mob_atlas(std::string_view name);
// All seventeen atlases.
const std::vector<const SheetTable*>& mob_atlases();

// What a kind cuts with an atlas: the atlas, and the images (paths under a texture pack's
// "assets/varnstead/textures/" folder) that are laid out for it.
struct MobAtlasUse {
  std::string_view atlas;
  std::vector<std::string_view> images;
};
const std::vector<MobAtlasUse>& mob_atlas_images();

}  // namespace zandri
