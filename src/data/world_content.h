// Fixed world content: the column profile of the endless flat world, the loot chests of the built-in
// worlds with the loot they can hold, and the tree templates of the four wood species. Content comes
// from data/world_content.json.
//
//   zandri::world_content wc(files, console);
//   wc.flat_tile(119) == 91                         // layer-2 tile of a flat-world row (1 = top)
//   wc.maps.at("Grasmere")                          // chest cells of a built-in world
//   wc.roll_loot("Grasmere", 63, 114, marker_written, dt, td, random)   // rows for a first opening
//   wc.trees.at("spruce").trees[4].trunk_height
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue_json.h"
#include "engine/console.h"
#include "engine/files.h"
#include "engine/random.h"

namespace zandri {

class entity_data;
class tool_data;

struct TreeTemplate {
  std::vector<Cell> top;  // leaf offsets {dx, dy} from the crown's anchor, dy negative upwards
  int height = 0;         // rows of the crown; the highest leaf is `height` rows above the anchor
  int trunk_least = 0, trunk_most = 0;
};

struct TreeSpecies {
  std::vector<TreeTemplate> trees;
  std::vector<std::vector<Cell>> vines;  // jungle only: offsets from the anchor, dy positive downwards
};

// One row of a built-in chest's loot: the item, its chest slot, count and wear.
struct LootRow {
  std::string item;
  int slot = 0;
  int count = 1;
  int wear = 0;
};

class world_content {
 public:
  world_content(const eng::Files& files, eng::Console& console);

  // The tile id of layer 2 for a row (1 to 128) of the flat profile; nothing for empty rows.
  std::optional<int> flat_tile(int row, std::string_view profile = "Flatlands") const;

  // The loot of a built-in chest opened for the first time: nothing when the cell holds no loot chest
  // of that world type or its marker is already written (the caller writes the marker when it gets
  // rows). A tool is never handed out already worn through: its wear is drawn from 1 to uses - 1.
  std::optional<std::vector<LootRow>> roll_loot(std::string_view world_type, int column, int row,
                                                bool marker_written, const entity_data& dt,
                                                const tool_data& td, eng::Random& random) const;

  std::map<std::string, std::map<int, int>, std::less<>> chunk_data;         // profile -> row -> tile id
  std::map<std::string, std::vector<Cell>, std::less<>> maps;                // world type -> chest cells
  std::map<std::string, std::vector<std::string>, std::less<>> randomChest;  // "small_possible"
  std::map<std::string, TreeSpecies, std::less<>> trees;  // "birch", "jungle", "oak", "spruce"
};

}  // namespace zandri
