// The names of the game's catalogue, read from its data files, so that every block and item of
// the catalogue gets a picture; and the contact sheet for reviewing the pictures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "assetgen/art_items.h"
#include "assetgen/assetgen.h"

namespace assetgen::art {

struct CatalogueEntry {
  std::string name;
  std::string folder;  // "blocks", "items" or what the catalogue gives
};
// Every block, item and tool of the catalogue in the resource folder (empty when it has none).
std::vector<CatalogueEntry> catalogue_entries(const std::filesystem::path& resources);

// One PNG "contact_sheet.png" showing every picture with its name.
void write_contact_sheet(const Context& ctx, const std::vector<ItemImage>& images);

}  // namespace assetgen::art
