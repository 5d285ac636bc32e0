// The recipes: for each result its ingredients with the count one craft needs, the number one craft
// makes and its crafting tab, and the two ordered result lists of the inventory's small grid
// ("simple") and of the crafting table ("complex"). Content comes from data/recipie_data.json.
//
//   zandri::recipie_data rd(files, console);
//   rd.recipe("torch_on")->qty; rd.simple_recs.at("complex"); rd.get("torch_on_cat")
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/json.h"

namespace zandri {

struct Recipe {
  std::vector<std::pair<std::string, int>> ingredients;  // item and count per craft, by item name
  int qty = 1;
  std::string cat;  // "blocks", "items", "decor", "foods", "tools" or "weapons"
};

class recipie_data {
 public:
  recipie_data(const eng::Files& files, eng::Console& console);

  const Recipe* recipe(std::string_view result) const;
  // "<result>_qty" and "<result>_cat".
  std::optional<eng::Json> get(std::string_view key) const;

  std::map<std::string, Recipe, std::less<>> recs;
  std::map<std::string, std::vector<std::string>, std::less<>> simple_recs;  // "simple", "complex"
};

}  // namespace zandri
