/*
 * Decides how an item is drawn from its name and the catalogues alone, without loading an image.
 * Eggs, item frames, fences and chests leave early with a plan for their builder; what remains
 * gets a list of paths for the caller to try in order. The strip functions do the same for
 * animations, giving paths and then the frame arithmetic once the size is known.
 */
#include "data/item_image_plan.h"

#include "data/item_image_lookup.h"

namespace zandri {

ImagePlan plan_item_image(const CatalogueImageLookup& lookup, std::optional<std::string_view> name_in,
                          std::string_view selected_pack, std::string_view default_pack) {
  ImagePlan plan;
  if (!name_in || *name_in == "none" || *name_in == "hand" || name_in->empty()) return plan;
  std::string name(*name_in);

  // Mob kinds are tested before old egg ids, so a name that is both is drawn as its own egg.
  if (lookup.is_mob_kind(name)) {
    plan.kind = ImagePlan::Kind::SpawnEgg;
    plan.name = name;
    return plan;
  }
  if (auto kind = lookup.old_egg_kind(name)) {
    // An old egg id is drawn as the egg of the kind it converts to: the egg colours are kept by kind.
    plan.kind = ImagePlan::Kind::SpawnEgg;
    plan.name = *kind;
    return plan;
  }

  // The class must be read before the material replaces the name: the item's own class decides
  // fence or stair, while the lookups below go by the material's name.
  const auto cls = lookup.block_text(name, "class");
  if (auto mat = lookup.block_text(name, "mat")) name = *mat;

  if (name == "item_frame") {
    plan.kind = ImagePlan::Kind::ItemFrame;
    plan.name = name;
    return plan;
  }
  if (cls == "fence") {
    plan.kind = ImagePlan::Kind::FencePost;
    plan.name = lookup.block_text(name, "variant").value_or("");
    plan.fence_model = lookup.block_text(name, "model").value_or("");
    return plan;
  }
  if (name == "wood_chest") {
    plan.kind = ImagePlan::Kind::Chest;
    plan.name = name;
    return plan;
  }
  if (name == "water") name = "water_still";

  // The block catalogue is asked before the tool table, and "items" is the last resort. The folder
  // is looked up before brick_b is renamed, the path prefix after it.
  std::string folder =
      lookup.block_text(name, "fld").value_or(lookup.tool_text(name, "fld").value_or("items"));
  if (name == "brick_b") name = "brick";
  const auto prefix = lookup.block_text(name, "path").has_value() ? lookup.block_text(name, "path")
                                                                  : lookup.tool_text(name, "path");

  plan.kind = ImagePlan::Kind::Image;
  plan.name = name;
  plan.fog = name == "fog";
  plan.stair_mask = cls == "stair";
  const std::string tail = folder + "/" + name + ".png";
  std::string first = "textures/packs/" + std::string(selected_pack) + std::string(kPackFolder) + tail;
  if (plan.fog) first = std::string(kFogImage);
  // A path prefix takes the first place even from the fog image, and is joined to the name with no
  // separator added.
  if (prefix) first = *prefix + name + ".png";
  plan.candidates = {first, "textures/packs/" + std::string(default_pack) + std::string(kPackFolder) + tail,
                     "textures/packs/" + std::string(kFallbackPack) + "/" + tail};
  return plan;
}

std::vector<std::string> strip_candidates(std::string_view pack, std::string_view default_pack,
                                          std::string_view name) {
  std::vector<std::string> out;
  for (auto p : {pack, default_pack})
    out.push_back("textures/packs/" + std::string(p) + std::string(kPackFolder) + "blocks/" +
                  std::string(name) + ".png");
  return out;
}

std::optional<StripLayout> strip_layout(int width, int height) {
  // This rules out a division by zero and ensures at least one frame below. A 32 by 100 image
  // gives 3 frames, 300 ms and scale 1; a 64 by 128 one gives 2 frames, 200 ms and scale 0.5.
  if (width <= 0 || height < width) return std::nullopt;
  StripLayout s;
  s.frame_size = width;
  s.frames = height / width;  // a partial frame at the bottom is left out
  s.time_ms = s.frames * 100;
  s.scale = width > 60 ? 0.5f : 1.0f;
  return s;
}

}  // namespace zandri
