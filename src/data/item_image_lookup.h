// The item image factory's view of the content catalogue: the block and item catalogue, the tool
// table and the mob catalogue.
#pragma once

#include "data/entity_data.h"
#include "data/item_image_plan.h"
#include "data/mob_data.h"
#include "data/tool_data.h"

namespace zandri {

class CatalogueImageLookup : public ImageLookup {
 public:
  CatalogueImageLookup(const entity_data& dt, const tool_data& td, const mob_data& md)
      : dt_(dt), td_(td), md_(md) {}
  std::optional<std::string> block_text(std::string_view name, std::string_view property) const override;
  std::optional<std::string> tool_text(std::string_view name, std::string_view property) const override;
  bool is_mob_kind(std::string_view name) const override { return md_.mobs.is_kind(name); }
  std::optional<std::string> old_egg_kind(std::string_view name) const override;
  std::optional<EggColours> egg_colours(std::string_view kind) const override;

 private:
  const entity_data& dt_;
  const tool_data& td_;
  const mob_data& md_;
};

}  // namespace zandri
