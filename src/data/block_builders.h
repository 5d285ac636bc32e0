// Display builders of the things that are not a single image: the chest icon, fence and wall
// pieces, the item frame with what it holds, and the spawn egg.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/item_image_plan.h"
#include "engine/graphics.h"
#include "save/save_obj.h"

namespace zandri {

class ItemSprites;

// What an item frame holds (`framed_item`): the item's image, its name and its wear.
struct FramedItem {
  std::weak_ptr<eng::DisplayObject> image;
  std::string name;
  int uses = 0;
};

class BlockBuilders {
 public:
  explicit BlockBuilders(eng::Graphics& gfx) : gfx_(gfx) {}

  // `init_chestBlock` and `init_fenceBlock`: the selected pack of this world start; the chest's
  // frame sheet is made once here.
  void init_chestBlock(std::string_view pack);
  void init_fenceBlock(std::string_view pack);

  // The chest icon: bottom at y 4, top at y -10, latch at y -5, each scaled 1.2.
  eng::GroupRef build_chest(eng::Group& parent);
  // A fence or wall piece ("post", "left", "right", "middle") from the sheet of the texture `kind`;
  // nothing without a kind; an empty unnamed group for an unknown model or piece.
  eng::GroupRef build_fence(eng::Group& parent, std::optional<std::string_view> kind, std::string_view opt,
                            std::string_view model);

  // An empty item frame at its image's natural size. The frame image comes from the pack of the
  // first call in the app's run.
  eng::GroupRef build_frame(eng::Group& parent, std::string_view pack);
  // Puts an item into an empty frame and records it for the frame's cell; `cell_of` turns the
  // frame's position into its column and row.
  using CellOf = std::function<std::optional<std::pair<int, int>>(float x, float y)>;
  void update_frame(const eng::GroupRef& frame, std::optional<std::string_view> item, int uses,
                    ItemSprites& images, SaveObj& store, const CellOf& cell_of);
  // Takes the item out of a frame and forgets its record; dropping it is the caller's.
  void remove_item(const eng::GroupRef& frame, SaveObj& store, const CellOf& cell_of);
  // What a frame holds, or nothing.
  std::optional<FramedItem> framed_item(const eng::GroupRef& frame) const;

  // The spawn egg of a mob kind: "spawn_egg" tinted with the kind's first colour and
  // "spawn_egg_overlay" above it with the second; nothing for a kind without egg colours.
  eng::GroupRef build_eggGroup(eng::Group& parent, std::string_view kind, ItemSprites& images,
                               const CatalogueImageLookup& lookup);

 private:
  std::string pack_path(std::string_view pack, std::string_view rel) const;
  // A fence kind's sheet, cut the first time a piece of that kind is built in this pack (a texture
  // that cannot be read is remembered as missing too).
  eng::SheetRef fence_sheet_of(std::string_view kind);
  eng::Graphics& gfx_;
  std::string chest_pack_, fence_pack_;
  std::optional<std::string> frame_pack_;
  eng::SheetRef chest_sheet_;
  std::map<std::string, eng::SheetRef, std::less<>> fence_sheets_;
  std::map<const eng::DisplayObject*, FramedItem> framed_;
};

}  // namespace zandri
