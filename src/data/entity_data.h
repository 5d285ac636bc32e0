// The block and item catalogue: every block and item by name, with its tile id and properties, the
// passable ids, the blocks without a back-wall copy, the tool tiers, the door parts, the dye tables and
// the crop stages. Content comes from data/entity_data.json in the resource directory.
//
//   zandri::entity_data dt(files, console);
//   dt.init_data("english");                       // at every world start
//   const auto* rec = dt.data.find("dirt");        // typed record, nullptr when unknown
//   rec->hardness, rec->snd, rec->drops ...        // std::optional, absent when the item lacks it
//   dt.data.name(30) == "dirt"; dt.data.id("dirt") == 30;
//   dt.data.get("planks_oakburnTime")              // composed keys, as JSON values
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue_json.h"
#include "engine/console.h"
#include "engine/files.h"
#include "engine/json.h"

namespace zandri {

// Tile ids that the game's rules use by number.
namespace tile_ids {
inline constexpr int empty = 0;
inline constexpr int bed_head = 3;
inline constexpr int bedrock = 4;
inline constexpr int coal_ore = 17;
inline constexpr int diamond_ore = 29;
inline constexpr int dirt = 30;
inline constexpr int emerald_ore = 53;
inline constexpr int farmland = 56;
inline constexpr int gold_ore = 90;
inline constexpr int grass = 91;
inline constexpr int grass_snowed = 92;
inline constexpr int iron_ore = 116;
inline constexpr int ladder = 119;
inline constexpr int leaves_birch = 122, leaves_jungle = 123, leaves_oak = 124, leaves_spruce = 125;
inline constexpr int log_birch = 129, log_jungle = 130, log_oak = 131, log_spruce = 132;
inline constexpr int pumpkin_carved = 163;
inline constexpr int pumpkin_lit = 164;
inline constexpr int lamp_lit = 173;
inline constexpr int redstone_ore = 174;
inline constexpr int torch_plain = 176;
inline constexpr int snow = 189;
inline constexpr int stone = 203;
inline constexpr int tnt = 210;
inline constexpr int torch_lit = 211;
inline constexpr int vine = 212;
inline constexpr int fog = 239;
// Blocks that fall together with the falling block under them.
inline constexpr std::array<int, 3> falling_chain = {190, 93, 178};
}  // namespace tile_ids

// Every property a block or item may carry; absent ones stay absent. `cls` is the `_class`.
struct ItemRecord {
  std::string key;  // the item's name, e.g. "planks_oak"
  std::optional<int> id;
  std::optional<std::string> name;  // display name (a language key)
  std::optional<std::string> cls;   // "stair", "torch", "vegitation", "leave", "dblock", ...
  std::optional<std::string> kind;  // "block": the rotate and flip buttons act on it
  std::optional<std::string> type;  // "static", "dynamic_block", "dynamic"; without it the item is not placed
  std::optional<int> lyr;
  bool bg = false;
  bool notRotate = false;
  bool rotate = false;
  std::optional<std::string> mat, fld, path, variant, model;
  std::optional<std::string> snd;  // "ground", "stone", "wood", "cloth", "sandy", "snowy"
  std::optional<double> hardness;
  std::optional<std::string> best;           // tool class that digs it fast
  std::optional<std::array<int, 7>> drops;   // per tool tier, in `toolTbl` order
  std::optional<std::vector<DropRow>> drop;  // what breaking drops instead of the block itself
  std::optional<std::string> bgBlock, db, stage, grows, next, harvest;
  bool farm = false;
  bool flammable = false;
  std::optional<double> burnTime;     // key "<name>burnTime"
  std::optional<std::string> Result;  // key "<name>Result"
  std::optional<int> stk;
  std::optional<std::string> group;
  std::optional<double> foodPoints, damage, vel, bdrop;
  std::optional<Rgb3> color;
};

// The flat table `data`: name <-> id maps and the records.
class ItemTable {
 public:
  using Map = std::map<std::string, ItemRecord, std::less<>>;

  const ItemRecord* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  // The block name of a tile id; nothing for 0 and for ids without a block.
  std::optional<std::string> name(int id) const;
  // The same, "none" when there is none.
  std::string name_or_none(int id) const;
  std::optional<int> id(std::string_view name) const;
  // A composed key: "<name>_<property>", "<name>burnTime", "<name>Result", "<name>_id" or a tile id as
  // text. Flags read as true; absent properties read as nothing.
  std::optional<eng::Json> get(std::string_view key) const;
  const Map& all() const { return items_; }

  void clear();
  void add(ItemRecord rec, const eng::Json& props);

 private:
  Map items_;
  std::map<int, std::string> names_;
  std::map<std::string, eng::Json, std::less<>> flat_;
};

class entity_data {
 public:
  entity_data(const eng::Files& files, eng::Console& console) : files_(files), console_(console) {}

  // Builds every field afresh from the content file (called at every world start).
  void init_data(const std::string& language);
  void update_lang(const std::string& language) { language_ = language; }
  const std::string& language() const { return language_; }

  // The name a dropped item is picked up as: "stair_" + name for an item drawn as a stair, unless the
  // item already is a stair item (or no such stair item exists).
  std::string pickup_name(std::string_view name, bool stair_msk) const;

  ItemTable data;
  std::set<int> pass;
  std::set<int> passWithLeaves;
  std::set<std::string, std::less<>> no_bg;
  std::map<std::string, int, std::less<>> toolTbl;
  std::set<std::string, std::less<>> doorTbl;
  std::map<std::string, std::string, std::less<>> color_wool, color_glass, color_clay;
  std::map<std::string, Rgb3, std::less<>> color_to;
  std::vector<std::string> wheatReference, carrotReference, potatoReference, melonReference, pumpkinReference;
  std::map<std::string, std::string, std::less<>> bow_states;

 private:
  void clear();

  const eng::Files& files_;
  eng::Console& console_;
  std::string language_;
};

}  // namespace zandri
