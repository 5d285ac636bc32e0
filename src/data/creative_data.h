// The creative catalogue's tabs: eight ordered lists of the items creative mode hands out, keyed
// "blocks", "items", "decor", "food", "tools", "weapon", "armor" and "eggs" (spawn eggs are mob kinds).
// Content comes from data/creative_data.json.
//
//   zandri::creative_list cl(files, console); cl.inv.at("blocks")
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/files.h"

namespace zandri {

class creative_list {
 public:
  creative_list(const eng::Files& files, eng::Console& console);

  std::map<std::string, std::vector<std::string>, std::less<>> inv;
};

}  // namespace zandri
