/*
 * Assembles display groups for chests, fences and walls, item frames and spawn eggs out of pack
 * textures and item images. The two init calls choose the pack for chests and fences and must come
 * before the matching build calls; fence sheets are then loaded on demand, while item frames keep
 * a pack of their own. Frame contents live in a side table keyed by the frame object: update_frame
 * fills it, remove_item clears it and framed_item reads it. The first two also pass the change to
 * the save store when the frame's cell can be found.
 */
#include "data/block_builders.h"
#include "data/sheet_options.h"

#include "data/item_images.h"
#include "data/sheet_data.h"

namespace zandri {

std::string BlockBuilders::pack_path(std::string_view pack, std::string_view rel) const {
  return "textures/packs/" + std::string(pack) + std::string(kPackFolder) + std::string(rel);
}

void BlockBuilders::init_chestBlock(std::string_view pack) {
  chest_pack_ = std::string(pack);
  chest_sheet_ = gfx_.newImageSheet(pack_path(pack, "entity/chest/normal.png"), sheet_options(chest_sheet()));
}

void BlockBuilders::init_fenceBlock(std::string_view pack) {
  fence_pack_ = std::string(pack);
  // The map is keyed by kind alone, so sheets cut from the former pack must go or they would still
  // be served after a pack change.
  fence_sheets_.clear();
}

eng::SheetRef BlockBuilders::fence_sheet_of(std::string_view kind) {
  auto it = fence_sheets_.find(kind);
  if (it == fence_sheets_.end()) {
    auto sheet = gfx_.newImageSheet(pack_path(fence_pack_, "blocks/" + std::string(kind) + ".png"),
                                    sheet_options(fence_sheet()));
    it = fence_sheets_.emplace(std::string(kind), std::move(sheet)).first;
  }
  return it->second;
}

eng::GroupRef BlockBuilders::build_chest(eng::Group& parent) {
  auto g = gfx_.newGroup(parent);
  if (!chest_sheet_) return g;
  const float ys[3] = {4, -10, -5};
  for (int n = 1; n <= 3; ++n) {
    // Frames count from 1 and the array from 0, so frame 3 is placed at ys[2], which is -5.
    auto part = gfx_.newImage(*g, chest_sheet_, n);
    if (!part) continue;
    part->xScale = part->yScale = 1.2f;
    part->x = 0;
    part->y = ys[n - 1];
  }
  return g;
}

eng::GroupRef BlockBuilders::build_fence(eng::Group& parent, std::optional<std::string_view> kind,
                                         std::string_view opt, std::string_view model) {
  if (!kind || kind->empty()) return nullptr;
  auto g = gfx_.newGroup(parent);
  struct Part {
    int frame;
    float x, y, xs;
  };
  // Each row holds a frame number, an offset within the group and a horizontal scale. A scale of
  // -1 mirrors the image, which lets "left" and "right" share frame 2: at x 8 as cut, and at x -8
  // flipped.
  std::vector<Part> parts;
  if (model == "post") {
    if (opt == "post") parts = {{1, 0, 0, 1}};
    if (opt == "left") parts = {{1, 0, 0, 1}, {2, 8, -9, 1}, {2, 8, 3, 1}};
    if (opt == "right") parts = {{1, 0, 0, 1}, {2, -8, -9, -1}, {2, -8, 3, -1}};
    if (opt == "middle") parts = {{1, 0, 0, 1}, {3, 0, -9, 1}, {3, 0, 3, 1}};
  } else if (model == "wall") {
    if (opt == "post") parts = {{5, 0, 0, 1}};
    if (opt == "left") parts = {{5, 0, 0, 1}, {4, 8, 3, 1}};
    if (opt == "right") parts = {{5, 0, 0, 1}, {4, -8, 3, -1}};
    if (opt == "middle") parts = {{5, 0, 0, 1}, {6, 0, 3, 1}};
  }
  if (parts.empty()) return g;
  // Only a known model and piece gets this far, so the group carries its name even when the sheet
  // turns out to be missing.
  g->name = std::string(opt);
  auto sheet = fence_sheet_of(*kind);
  if (!sheet) return g;
  for (const auto& p : parts) {
    auto img = gfx_.newImage(*g, sheet, p.frame);
    if (!img) continue;
    img->x = p.x;
    img->y = p.y;
    img->xScale = p.xs;
  }
  return g;
}

eng::GroupRef BlockBuilders::build_frame(eng::Group& parent, std::string_view pack) {
  if (!frame_pack_) frame_pack_ = std::string(pack);
  auto g = gfx_.newGroup(parent);
  if (auto base = gfx_.newImage(*g, pack_path(*frame_pack_, "items/item_frame.png")))
    base->name = "frame_base";
  return g;
}

std::optional<FramedItem> BlockBuilders::framed_item(const eng::GroupRef& frame) const {
  if (!frame) return std::nullopt;
  auto it = framed_.find(frame.get());
  if (it == framed_.end()) return std::nullopt;
  auto img = it->second.image.lock();
  // A record counts only while its image is alive, not removed and still a child of this frame. A
  // stale record is not erased here; it reads as an empty frame, and update_frame may then write
  // over it.
  if (!img || img->removed() || img->parent() != frame.get()) return std::nullopt;
  return it->second;
}

void BlockBuilders::update_frame(const eng::GroupRef& frame, std::optional<std::string_view> item, int uses,
                                 ItemSprites& images, SaveObj& store, const CellOf& cell_of) {
  if (!frame || framed_item(frame)) return;
  if (!item || item->empty() || *item == "none" || *item == "hand") return;
  const auto cell = cell_of ? cell_of(frame->x, frame->y) : std::nullopt;
  auto image = images.get_frame(*frame, item);
  if (!image) return;  // no image: the frame stays empty and nothing is stored
  image.object->x = 0;
  image.object->y = 0;
  // Multiplying keeps the proportions and the sign of the scale that get_frame gave the image: 2
  // becomes 0.8.
  image.object->xScale *= 0.4f;
  image.object->yScale *= 0.4f;
  image.object->alpha = 1;
  image.object->name = std::string(*item);
  framed_[frame.get()] = {image.object, std::string(*item), uses};
  // Without a cell the item is still shown and held in memory, but the store gets no record of it.
  if (cell) store.add_itemData(cell->first, cell->second, std::string(*item), uses);
}

void BlockBuilders::remove_item(const eng::GroupRef& frame, SaveObj& store, const CellOf& cell_of) {
  auto held = framed_item(frame);
  if (!held) return;
  if (auto cell = cell_of ? cell_of(frame->x, frame->y) : std::nullopt)
    store.remove_itemData(cell->first, cell->second);
  // held is a copy of the record, so it stays valid through the erase below.
  if (auto img = held->image.lock()) img->removeSelf();
  framed_.erase(frame.get());
}

eng::GroupRef BlockBuilders::build_eggGroup(eng::Group& parent, std::string_view kind, ItemSprites& images,
                                            const CatalogueImageLookup& lookup) {
  const auto colours = lookup.egg_colours(kind);
  if (!colours) return nullptr;
  auto g = gfx_.newGroup(parent);
  // Each image is tinted only if it was made, so when one is missing the group still comes back
  // with the other.
  if (auto base = images.get_frame(*g, "spawn_egg"))
    base.object->setFillColor(colours->base[0], colours->base[1], colours->base[2]);
  if (auto spots = images.get_frame(*g, "spawn_egg_overlay"))
    spots.object->setFillColor(colours->spots[0], colours->spots[1], colours->spots[2]);
  return g;
}

}  // namespace zandri
