/*
 * Answers the image planner's questions by copying single values out of the block, tool and mob
 * tables. The tables are held by reference, so they must outlive this object, and a later change
 * to them shows in the next answer.
 */
#include "data/item_image_lookup.h"

namespace zandri {

std::optional<std::string> CatalogueImageLookup::block_text(std::string_view name,
                                                            std::string_view property) const {
  const ItemRecord* r = dt_.data.find(name);
  if (!r) return std::nullopt;
  if (property == "class") return r->cls;
  if (property == "mat") return r->mat;
  if (property == "fld") return r->fld;
  if (property == "path") return r->path;
  if (property == "variant") return r->variant;
  if (property == "model") return r->model;
  // A property outside these six gives the same answer as an unknown item, so a caller cannot tell
  // the two apart.
  return std::nullopt;
}

std::optional<std::string> CatalogueImageLookup::tool_text(std::string_view name,
                                                           std::string_view property) const {
  const ToolRecord* r = td_.td.find(name);
  if (!r) return std::nullopt;
  if (property == "fld") return r->fld;
  if (property == "path") return r->path;
  return std::nullopt;
}

std::optional<std::string> CatalogueImageLookup::old_egg_kind(std::string_view name) const {
  auto it = md_.conversion.find(name);
  if (it == md_.conversion.end()) return std::nullopt;
  return it->second;
}

std::optional<CatalogueImageLookup::EggColours> CatalogueImageLookup::egg_colours(
    std::string_view kind) const {
  auto it = md_.colors.find(kind);
  if (it == md_.colors.end()) return std::nullopt;
  EggColours c{};
  for (int i = 0; i < 3; ++i) {
    // The catalogue keeps doubles; they are narrowed to float here, and its `overlay` colour
    // becomes `spots`.
    c.base[i] = static_cast<float>(it->second.base[static_cast<size_t>(i)]);
    c.spots[i] = static_cast<float>(it->second.overlay[static_cast<size_t>(i)]);
  }
  return c;
}

}  // namespace zandri
