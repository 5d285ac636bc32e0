/*
 * Turns an image plan into a display object. `init_index` must run first, since it sets the pack
 * and prepares the chest and fence builders; until then `get_frame` returns an empty result.
 * Builder kinds are passed straight on, while image kinds load the first candidate that works, and
 * an image that is not square is replaced by a sprite from `build_sprite`.
 */
#include "data/item_images.h"

namespace zandri {

void ItemSprites::init_index(std::optional<std::string> texture) {
  unplaced_->clear();
  texture_ = texture;
  selected_ = texture && !texture->empty() ? *texture : std::string(kUnsetPack);
  builders_.init_chestBlock(selected_);
  builders_.init_fenceBlock(selected_);
  ready_ = true;
}

ItemSprite ItemSprites::get_frame(eng::Group& parent, std::optional<std::string_view> name) {
  ItemSprite out;
  if (!ready_) return out;  // before the first init_index there is no factory
  const ImagePlan plan = plan_item_image(lookup_, name, selected_, default_pack_);
  using K = ImagePlan::Kind;
  switch (plan.kind) {
    case K::Nothing:
      return out;
    case K::SpawnEgg:
      out.object = builders_.build_eggGroup(parent, plan.name, *this, lookup_);
      return out;
    case K::ItemFrame:
      out.object = builders_.build_frame(parent, selected_);
      return out;
    case K::FencePost:
      out.object = builders_.build_fence(
          parent, plan.name.empty() ? std::nullopt : std::optional<std::string_view>(plan.name), "post",
          plan.fence_model);
      return out;
    case K::Chest:
      out.object = builders_.build_chest(parent);
      out.isChest = true;
      return out;
    case K::Image:
      break;
  }
  eng::ImageRef img;
  // The first path that loads wins, and only that one is kept in `pth`; when none loads, the
  // result stays empty.
  for (const auto& path : plan.candidates) {
    img = gfx_.newImage(parent, path);
    if (img) {
      out.pth = path;
      break;
    }
  }
  if (!img) return out;
  // The image was needed only to learn its shape, so it is removed before the sprite is made, or
  // both would stay in the parent. The strip is then searched for anew in the packs' "blocks"
  // folders, whichever candidate had loaded.
  if (img->width() != img->height()) {
    // A strip of animation frames: the settings' pack itself, without the unset-pack name.
    img->removeSelf();
    out.pth.clear();
    out.sprite = build_sprite(parent, texture_.value_or(""), plan.name);
    if (!out.sprite) return out;
    out.sprite->setSize(kItemSize, kItemSize);
    out.object = out.sprite;
    return out;
  }
  if (plan.stair_mask) {
    // The flag is set only once the mask has loaded, so it tells what is really shown; without the
    // mask the stair appears as a plain square image.
    if (auto mask = gfx_.newMask(std::string(kStairMask))) {
      img->setMask(mask);
      out.stair_msk = true;
    }
  }
  if (plan.fog) {
    // The fog has its scale multiplied instead of being forced to the item size.
    img->xScale *= 1.05f;
    img->yScale *= 1.05f;
  } else {
    img->setSize(kItemSize, kItemSize);
  }
  out.object = img;
  return out;
}

eng::SpriteRef ItemSprites::build_sprite(eng::Group& parent, std::string_view pack, std::string_view name) {
  for (const auto& path : strip_candidates(pack, default_pack_, name)) {
    auto size = gfx_.imageSize(path);
    // Only a file without a readable size moves the search on to the default pack. Once a size is
    // found that file is final: having no whole frame or no sheet ends with nothing.
    if (!size) continue;
    auto layout = strip_layout(size->first, size->second);
    if (!layout) return nullptr;
    eng::SheetOptions o;
    o.width = static_cast<float>(layout->frame_size);
    o.height = static_cast<float>(layout->frame_size);
    o.numFrames = layout->frames;
    auto sheet = gfx_.newImageSheet(path, o);
    if (!sheet) return nullptr;
    eng::SequenceData seq;
    seq.name = "anim";
    seq.start = 1;
    seq.count = layout->frames;
    seq.time = layout->time_ms;
    seq.loopCount = 0;
    auto sprite = gfx_.newSprite(parent, sheet, {seq});
    // With a sprite 64 wide the layout's scale is 0.5, so it shows at 32; one of 60 or less keeps
    // its scale.
    if (sprite && sprite->width() > 60) {
      sprite->xScale *= layout->scale;
      sprite->yScale *= layout->scale;
    }
    return sprite;
  }
  return nullptr;
}

}  // namespace zandri
