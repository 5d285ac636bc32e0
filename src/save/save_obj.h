// Item frames: what each item frame holds, under the tile key of its column and row, inside the
// object `item_frame` of the file. Every load replaces the table, so each world starts with its own
// frames; a world without the file starts with none and first writes it when saved.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/console.h"
#include "engine/files.h"

namespace zandri {

// [item name, wear]
struct FrameItem {
  std::string item;
  int wear = 0;
  bool operator==(const FrameItem&) const = default;
};

struct ObjTable {
  // Nothing until a file that holds it is read or an entry is made.
  std::optional<std::map<std::string, FrameItem, std::less<>>> item_frame;
  bool operator==(const ObjTable&) const = default;
};

class SaveObj {
 public:
  static constexpr std::string_view kFile = "block_data/obj_data.json";

  SaveObj(eng::Files& files, eng::Console& console) : files_(files), console_(console) {}

  // The table becomes the file's content; an absent file, or one that holds no table, gives an empty
  // table. Gives the table.
  ObjTable& load_ObjData(std::string_view world);
  // Stores [item, wear] for the frame at the cell, replacing what was there.
  void add_itemData(int column, int row, std::string item, int wear);
  void remove_itemData(int column, int row);
  std::optional<FrameItem> get_itemData(int column, int row);
  bool save_ObjData(std::string_view world) const;

  ObjTable& obj_data() { return table_; }

 private:
  eng::Files& files_;
  eng::Console& console_;
  ObjTable table_;
};

}  // namespace zandri
