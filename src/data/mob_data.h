// The mob catalogue: what the game knows of each mob kind (display name, life, damage, food, drops,
// sounds, side, foes, animations), the dye tints of wool and collars, the spawn lists, the old egg ids
// and the spawn-egg colours. Content comes from data/mob_data.json.
//
//   zandri::mob_data md(files, console);           // loads at once; the game core keeps it as `md`
//   md.mobs.find("wolf")->life                     // typed record of a kind, nullptr when no kind
//   md.mobs.get("wolf_life")                       // composed key, also "dye_powder_red" -> tint
//   md.dye_tint("dye_powder_red"); md.hostile; md.nuetral; md.special; md.conversion; md.colors
#pragma once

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

struct MobRecord {
  std::string key;                  // the kind, which is also its spawn egg's item name
  std::optional<std::string> name;  // display name; its presence makes the name a mob kind
  std::optional<double> life;
  std::optional<double> attack;
  std::optional<std::string> food;
  std::optional<std::vector<DropRow>> drop;
  std::optional<std::vector<std::string>> dropBurned;
  std::optional<std::string> sound, hit, die;  // sound library fields
  std::optional<std::string> side;             // "good" or "bad"
  std::optional<std::vector<std::string>> foe;
  bool proj = false;
  bool volatile_ = false;  // `_volatile`: burns in daylight
  std::optional<std::set<std::string, std::less<>>> animations;
  std::optional<eng::Json> size;  // per age, "adult" and "baby"
  std::optional<std::string> cls;
};

class MobTable {
 public:
  using Map = std::map<std::string, MobRecord, std::less<>>;
  const MobRecord* find(std::string_view kind) const;
  bool is_kind(std::string_view name) const;
  // "<kind>_<property>", or a dye item's name for its tint.
  std::optional<eng::Json> get(std::string_view key) const;
  const Map& all() const { return kinds_; }
  void clear();
  void add(MobRecord rec, const eng::Json& props);
  void add_tint(const std::string& dye, const Rgb3& c);

 private:
  Map kinds_;
  std::map<std::string, eng::Json, std::less<>> flat_;
};

struct EggColors {
  Rgb3 base{};
  Rgb3 overlay{};
};

class mob_data {
 public:
  mob_data(const eng::Files& files, eng::Console& console);

  std::optional<Rgb3> dye_tint(std::string_view dye) const;
  // The kind an old egg id stands for, else the name itself.
  std::string convert(std::string_view name) const;

  MobTable mobs;
  std::map<std::string, Rgb3, std::less<>> dye_tints;
  std::map<std::string, std::string, std::less<>> conversion;
  std::map<std::string, EggColors, std::less<>> colors;
  std::vector<std::string> hostile, nuetral, special;
};

}  // namespace zandri
