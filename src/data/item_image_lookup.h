// The item image factory's view of the content catalogue: the block and item catalogue, the tool
// table and the mob catalogue.
#pragma once

#include "data/entity_data.h"
#include "data/item_image_plan.h"
#include "data/mob_data.h"
#include "data/tool_data.h"

namespace zandri {

class CatalogueImageLookup {
 public:
  CatalogueImageLookup(const entity_data& dt, const tool_data& td, const mob_data& md)
      : dt_(dt), td_(td), md_(md) {}
  // A text property of the block and item catalogue (`<name>_class`, `_mat`, `_fld`, `_path`,
  // `_variant`, `_model`), or nothing.
  std::optional<std::string> block_text(std::string_view name, std::string_view property) const;
  // A text property of the tool table (`_fld`, `_path`), or nothing.
  std::optional<std::string> tool_text(std::string_view name, std::string_view property) const;
  // True for a mob kind of the mob catalogue (it has `<name>_name`).
  bool is_mob_kind(std::string_view name) const { return md_.mobs.is_kind(name); }
  // The mob kind of an old spawn-egg id (the mob catalogue's `conversion`), or nothing.
  std::optional<std::string> old_egg_kind(std::string_view name) const;
  // The two spawn-egg colours {r, g, b} of a mob kind (the mob catalogue's `colors`), or nothing.
  struct EggColours {
    float base[3];
    float spots[3];
  };
  std::optional<EggColours> egg_colours(std::string_view kind) const;

 private:
  const entity_data& dt_;
  const tool_data& td_;
  const mob_data& md_;
};

}  // namespace zandri
