// The tool catalogue: the items that wear out (tools, weapons, bow, shears, flint and steel, hammer,
// armour) and the bare hand, the held-item placement in the hand and the wear rule. Content comes from
// data/tool_data.json.
//
//   zandri::tool_data td(files, console);
//   td.init_data("english");                        // right after the block catalogue's
//   td.td.find("iron_pickaxe")->uses                // typed record
//   td.td.get("iron_pickaxe_uses")                  // composed key, as JSON
//   td.get_damage("wood_pickaxe", 36)               // wear bar, "break" or nothing
//   td.placement(cls, "right")                      // hand placement by class, "default" fallback
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/catalogue_json.h"
#include "engine/console.h"
#include "engine/files.h"
#include "engine/json.h"

namespace zandri {

struct ToolRecord {
  std::string key;
  std::optional<std::string> name;  // display name; its presence makes the item a tool in the tap action
  std::optional<std::string> cls;   // "pickaxe", "axe", ..., "bow", "armor"; the hand is "hand"
  std::optional<int> uses;
  std::optional<int> stack;
  std::optional<double> damage;
  std::optional<int> indx;          // armour slot 1 helmet, 2 chestplate, 3 leggings, 4 boots
  std::optional<std::string> kind;  // armour material
  std::optional<Rgb3> color;
  std::optional<std::string> fld, path;
};

class ToolTable {
 public:
  using Map = std::map<std::string, ToolRecord, std::less<>>;
  const ToolRecord* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  std::optional<eng::Json> get(std::string_view key) const;
  const Map& all() const { return items_; }
  void clear();
  void add(ToolRecord rec, const eng::Json& props);

 private:
  Map items_;
  std::map<std::string, eng::Json, std::less<>> flat_;
};

// Placement of the held item's image in the hand.
struct HandPlacement {
  double rotation = 0, x = 0, y = 0, scaleX = 1, scaleY = 1;
  bool operator==(const HandPlacement&) const = default;
};

// The wear rule's answer for a worn item: either "break" (the slot empties) or a bar.
struct Wear {
  bool breaks = false;
  Rgb3 color{};
  double fraction = 0;
};

class tool_data {
 public:
  tool_data(const eng::Files& files, eng::Console& console) : files_(files), console_(console) {}

  void init_data(const std::string& language);
  void update_lang(const std::string& language) { language_ = language; }
  const std::string& language() const { return language_; }

  // Nothing when the item does not wear; "break" when `uses` reached the maximum; else the bar.
  std::optional<Wear> get_damage(std::string_view item, int uses) const;

  // By the held item's class; no class and "armor" take "default". Nothing for an unknown side.
  std::optional<HandPlacement> placement(const std::optional<std::string>& cls, std::string_view side) const;

  ToolTable td;
  // Keyed "<type>_<side>", e.g. "default_right".
  std::map<std::string, HandPlacement, std::less<>> locData;

 private:
  const eng::Files& files_;
  eng::Console& console_;
  std::string language_;
};

}  // namespace zandri
