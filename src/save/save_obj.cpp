/*
 * Holds the items shown in frames, keyed by tile, and carries them between memory and a world's
 * JSON file. Loading fills the held table, the item methods change or query it, and saving writes
 * it whole. Inside it the frame map may be absent, which is kept apart from an empty map.
 */
#include "save/save_obj.h"

#include "save/json_fields.h"
#include "save/store_file.h"
#include "save/tile_key.h"
#include "save/world_paths.h"

namespace zandri {

ObjTable& SaveObj::load_ObjData(std::string_view world) {
  // Cleared before anything can fail, so an early return leaves an empty table and not the items
  // of the world loaded before.
  table_ = ObjTable{};
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, kFile) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line(kFile, world));
    return table_;
  }
  StoreText text = read_store_file(*path, console_);
  if (!text.usable()) return table_;
  if (!text.value.is_object()) {
    // An empty array is accepted quietly as an empty table; other values that are not objects are
    // reported.
    if (!text.value.is_array() || !text.value.empty()) report_unread(*path, console_, "holds no table");
    return table_;
  }
  auto frames = text.value.find("item_frame");
  if (frames == text.value.end()) return table_;
  // Made as soon as the key exists, even if no entry is kept, so the next save writes the key
  // again.
  table_.item_frame.emplace();
  if (frames->is_array() && frames->empty()) return table_;
  DropLog drops;
  if (!frames->is_object()) {
    drops.add("item_frame is not a table");
  } else {
    for (auto it = frames->begin(); it != frames->end(); ++it) {
      json_fields::ListReader r(it.value(), 2, "a frame entry");
      // The 0 only holds the place until value 2 is read; an entry whose value fails is dropped,
      // not stored with 0.
      FrameItem entry{r.text(0), 0};
      if (auto wear = json_fields::truncated(r.value(1))) {
        entry.wear = *wear;
      } else {
        r.fail("value 2 is not a number");
      }
      if (r.ok()) {
        table_.item_frame->emplace(it.key(), std::move(entry));
      } else {
        drops.add(it.key() + ": " + r.why());
      }
    }
  }
  drops.report(console_, *path);
  return table_;
}

// An item already stored for this tile is replaced.
void SaveObj::add_itemData(int column, int row, std::string item, int wear) {
  if (!table_.item_frame) table_.item_frame.emplace();
  (*table_.item_frame)[tile_key(column, row)] = FrameItem{std::move(item), wear};
}

void SaveObj::remove_itemData(int column, int row) {
  if (!table_.item_frame) return;
  if (auto it = table_.item_frame->find(tile_key(column, row)); it != table_.item_frame->end()) {
    table_.item_frame->erase(it);
  }
}

// Not const, because a lookup creates a missing map; a save after it then writes an empty
// "item_frame". The item is returned as a copy, so changing it does not touch the table.
std::optional<FrameItem> SaveObj::get_itemData(int column, int row) {
  if (!table_.item_frame) table_.item_frame.emplace();
  auto it = table_.item_frame->find(tile_key(column, row));
  if (it == table_.item_frame->end()) return std::nullopt;
  return it->second;
}

bool SaveObj::save_ObjData(std::string_view world) const {
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, kFile) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line(kFile, world));
    return false;
  }
  eng::Json out = eng::Json::object();
  if (table_.item_frame) {
    eng::Json frames = eng::Json::object();
    for (const auto& [key, entry] : *table_.item_frame)
      frames[key] = eng::Json::array({entry.item, entry.wear});
    out["item_frame"] = std::move(frames);
  }
  return write_store_file(*path, out, console_);
}

}  // namespace zandri
