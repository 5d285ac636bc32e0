// The item image factory: every image of a block or item the game shows is made here, as a new
// display object per call (owned by the caller), 32.1 by 32.1 points, from the selected texture
// pack, else the default pack, else the fallback pack "default-kvn". Images that are not square are
// strips of animation frames and come back as stopped sprites.
//
//   zandri::CatalogueImageLookup lookup(dt, td, md);          // the content catalogue
//   zandri::ItemSprites item_sprites(gfx, lookup, "dirozoz_uduzu");  // the configuration's default pack
//   item_sprites.init_index(settings.texture);                // at every world start
//   auto img = item_sprites.get_frame(layer_group, "planks_oak");  // get_imgPth
//   if (img) { img.object->x = ...; if (img.sprite) img.sprite->play(); }
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/block_builders.h"
#include "data/item_image_lookup.h"
#include "data/item_image_plan.h"
#include "engine/graphics.h"

namespace zandri {

// What `get_frame` gives.
struct ItemSprite {
  eng::ObjectRef object;   // nothing when no image exists for the name
  std::string pth;         // the image file that loaded (single images only)
  bool isChest = false;    // the chest icon
  bool stair_msk = false;  // shown under the stair mask
  eng::SpriteRef sprite;   // the animated strip, stopped; whoever shows it starts it
  explicit operator bool() const { return object != nullptr; }
};

inline constexpr std::string_view kUnsetPack = "onigiris";
inline constexpr float kItemSize = 32.1f;

class ItemSprites {
 public:
  ItemSprites(eng::Graphics& gfx, const CatalogueImageLookup& lookup, std::string default_pack)
      : gfx_(gfx), lookup_(lookup), default_pack_(std::move(default_pack)), builders_(gfx) {}

  // `init_index`: the selected pack from the settings' `texture` (nothing: none set) and the chest
  // and fence builders of this world start.
  void init_index(std::optional<std::string> texture);
  bool ready() const { return ready_; }

  // `get_frame` (the game core's `get_imgPth`): a new display object in `parent`, or nothing.
  ItemSprite get_frame(eng::Group& parent, std::optional<std::string_view> name);
  // The same, made in the factory's own group, which is never drawn: the caller inserts the object
  // where it wants it (inserting takes it out of that group). What nobody took is let go at the next
  // init_index.
  ItemSprite get_frame(std::optional<std::string_view> name) { return get_frame(*unplaced_, name); }
  // `build_sprite`: an animated sprite of a block strip, from the pack, else the default pack;
  // nothing when neither has it.
  eng::SpriteRef build_sprite(eng::Group& parent, std::string_view pack, std::string_view name);

  BlockBuilders& builders() { return builders_; }
  const std::string& selected_pack() const { return selected_; }
  const std::string& default_pack() const { return default_pack_; }

 private:
  eng::Graphics& gfx_;
  const CatalogueImageLookup& lookup_;
  std::string default_pack_;
  BlockBuilders builders_;
  std::string selected_;                // with the "onigiris" fallback
  std::optional<std::string> texture_;  // the setting itself, for strips
  bool ready_ = false;
  eng::GroupRef unplaced_ = std::make_shared<eng::Group>();
};

}  // namespace zandri
