/*
 * Builds the block and item catalogue from one JSON file and answers lookups on it. init_data
 * empties the tables, then reads the items, the damage causes, the id sets and the smaller tables.
 * Each item goes through read_item into a typed record, and ItemTable::add files it by name, by
 * tile id and, property by property, under composed keys. Bad properties are stripped before that
 * last step, so that the composed keys agree with the record. Pointers from find lead into the
 * table and must not be kept past the next init_data.
 */
#include "data/entity_data.h"

#include <charconv>

namespace zandri {

namespace {

// The flat key of a property: most have an underscore, the fuel value and the smelting result not.
std::string flat_key(const std::string& name, const std::string& prop) {
  // For "planks_oak" this gives "planks_oakburnTime", but "planks_oak_hardness". ItemTable::get
  // expects callers to spell the keys in just this way.
  if (prop == "burnTime" || prop == "Result") return name + prop;
  return name + "_" + prop;
}

ItemRecord read_item(const std::string& key, const eng::Json& j, const catalogue::Reader& r) {
  // This list has to match the reads below. A property that is read but not named here would be
  // reported as unknown and would be missing from the composed keys.
  r.only(j, {"id",     "name",    "class",     "kind",     "type",    "lyr",   "bg",    "notRotate",
             "rotate", "mat",     "fld",       "path",     "variant", "model", "snd",   "hardness",
             "best",   "drops",   "drop",      "bgBlock",  "db",      "stage", "farm",  "grows",
             "next",   "harvest", "flammable", "burnTime", "Result",  "stk",   "group", "foodPoints",
             "damage", "vel",     "bdrop",     "color"});
  ItemRecord rec;
  rec.key = key;
  rec.id = r.whole(j, "id");
  rec.name = r.text(j, "name");
  rec.cls = r.text(j, "class");
  rec.kind = r.text(j, "kind");
  rec.type = r.text(j, "type");
  rec.lyr = r.whole(j, "lyr");
  rec.bg = r.flag(j, "bg");
  rec.notRotate = r.flag(j, "notRotate");
  rec.rotate = r.flag(j, "rotate");
  rec.mat = r.text(j, "mat");
  rec.fld = r.text(j, "fld");
  rec.path = r.text(j, "path");
  rec.variant = r.text(j, "variant");
  rec.model = r.text(j, "model");
  rec.snd = r.text(j, "snd");
  rec.hardness = r.number(j, "hardness");
  rec.best = r.text(j, "best");
  if (auto it = j.find("drops"); it != j.end()) {
    // The array must hold exactly seven whole numbers. The first bad element ends the loop, and
    // since d is copied to the record only when all of them were good, rec.drops is either
    // complete or absent.
    bool ok = it->is_array() && it->size() == 7;
    std::array<int, 7> d{};
    for (size_t i = 0; ok && i < 7; ++i) {
      auto flag = catalogue::whole_of((*it)[i]);
      ok = flag.has_value();
      if (ok) d[i] = *flag;
    }
    if (ok)
      rec.drops = d;
    else
      r.bad("drops");
  }
  rec.drop = r.drops(j, "drop");
  rec.bgBlock = r.text(j, "bgBlock");
  rec.db = r.text(j, "db");
  rec.stage = r.text(j, "stage");
  rec.farm = r.flag(j, "farm");
  rec.grows = r.text(j, "grows");
  rec.next = r.text(j, "next");
  rec.harvest = r.text(j, "harvest");
  rec.flammable = r.flag(j, "flammable");
  rec.burnTime = r.number(j, "burnTime");
  rec.Result = r.text(j, "Result");
  rec.stk = r.whole(j, "stk");
  rec.group = r.text(j, "group");
  rec.foodPoints = r.number(j, "foodPoints");
  rec.damage = r.number(j, "damage");
  rec.vel = r.number(j, "vel");
  rec.bdrop = r.number(j, "bdrop");
  rec.color = r.colour(j, "color");
  return rec;
}

}  // namespace

const ItemRecord* ItemTable::find(std::string_view name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : &it->second;
}

std::optional<std::string> ItemTable::name(int id) const {
  auto it = names_.find(id);
  if (it == names_.end()) return std::nullopt;
  return it->second;
}

std::string ItemTable::name_or_none(int id) const {
  return name(id).value_or("none");
}

std::optional<int> ItemTable::id(std::string_view name) const {
  const auto* rec = find(name);
  // Nothing is returned both for an unknown name and for a known item that has no id; has tells
  // the two apart.
  return rec ? rec->id : std::nullopt;
}

std::optional<eng::Json> ItemTable::get(std::string_view key) const {
  if (auto it = flat_.find(key); it != flat_.end()) return it->second;
  // Text is tried as a tile id only after no composed key matched. The number must use up the
  // whole text: "30" is looked up as id 30, while "30x" stops at the x and gives nothing.
  int id = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
  if (ec == std::errc() && end == key.data() + key.size()) {
    if (auto n = name(id)) return eng::Json(*n);
  }
  return std::nullopt;
}

void ItemTable::clear() {
  items_.clear();
  names_.clear();
  flat_.clear();
}

void ItemTable::add(ItemRecord rec, const eng::Json& props) {
  for (auto it = props.begin(); it != props.end(); ++it) {
    if (it->is_boolean() && !it->get<bool>()) continue;  // a flag is there only when set
    flat_[flat_key(rec.key, it.key())] = *it;
  }
  // A stair stands in the map as its material's tile, so the id names the material.
  if (rec.id && *rec.id != 0 && rec.cls != "stair") names_.emplace(*rec.id, rec.key);
  // A repeated name replaces the earlier record, whereas emplace above leaves an id with the first
  // name it was given.
  std::string key = rec.key;
  items_[key] = std::move(rec);
}

void entity_data::clear() {
  // Reading only adds to the maps and sets, so a table that is not emptied here would carry
  // entries over from the last world start. A newly added table needs its own line.
  data.clear();
  pass.clear();
  passWithLeaves.clear();
  no_bg.clear();
  toolTbl.clear();
  doorTbl.clear();
  color_wool.clear();
  color_glass.clear();
  color_clay.clear();
  color_to.clear();
  wheatReference.clear();
  carrotReference.clear();
  potatoReference.clear();
  melonReference.clear();
  pumpkinReference.clear();
  bow_states.clear();
}

void entity_data::init_data(const std::string& language) {
  language_ = language;
  clear();
  auto root = catalogue::load_table(files_, "entity_data.json", console_);
  // The tables are already empty at this point, so an unreadable file leaves an empty catalogue
  // and not the one from the last start.
  if (!root) return;
  const eng::Json& j = *root;
  catalogue::Reader top(console_, "entity_data.json");

  if (auto it = j.find("items"); it != j.end() && it->is_object()) {
    for (auto e = it->begin(); e != it->end(); ++e) {
      if (!e->is_object()) {
        top.bad(e.key());
        continue;
      }
      catalogue::Reader r(console_, "entity_data.json " + e.key());
      ItemRecord rec = read_item(e.key(), *e, r);
      // The first item read keeps a tile id. If "dirt" holds 30 and "mud" claims 30 too, "mud" is
      // reported and loses its id, but it stays in the table under its name. Stairs are passed
      // over because add does not enter them by id.
      if (rec.id && rec.cls != "stair") {
        if (auto other = data.name(*rec.id)) {
          console_.print("catalogue: tile id " + std::to_string(*rec.id) + " of " + e.key() +
                         " is taken by " + *other);
          rec.id.reset();
        }
      }
      // props is brought into line with the record before it becomes composed keys: flagged values
      // go, and so does an id lost to another item. A drop list with one bad row was flagged and
      // thus removed whole, so it is put back from the rows that could be read.
      eng::Json props = r.without_bad(*e);
      if (!rec.id) props.erase("id");
      if (rec.drop) props["drop"] = catalogue::to_json(*rec.drop);  // the rows that were read
      data.add(std::move(rec), props);
    }
  } else {
    top.bad("items");
  }
  // Causes of damage that are no items ("tnt", "fire", "cactus"): only their damage.
  if (auto it = j.find("causes"); it != j.end() && it->is_object()) {
    for (auto e = it->begin(); e != it->end(); ++e) {
      // Items are read first and win: a cause that shares an item's name is skipped and so cannot
      // replace the item's record.
      if (!e->is_object() || data.has(e.key())) continue;
      catalogue::Reader r(console_, "entity_data.json cause " + e.key());
      r.only(*e, {"damage"});
      ItemRecord rec;
      rec.key = e.key();
      rec.damage = r.number(*e, "damage");
      data.add(std::move(rec), r.without_bad(*e));
    }
  }

  auto ids = [&](const char* key, std::set<int>& out) {
    auto it = j.find(key);
    // bad returns void, so this one statement both reports the key and leaves the lambda, with the
    // set untouched.
    if (it == j.end() || !it->is_array()) return top.bad(key);
    for (const auto& v : *it) {
      if (auto id = catalogue::whole_of(v))
        out.insert(*id);
      else
        top.bad(key);
    }
  };
  ids("pass", pass);
  // The copy has to sit between the two reads. ids adds to its set, so passWithLeaves becomes pass
  // plus the leaf ids while pass stays without them: {0, 119} and leaf ids {124} give {0, 119,
  // 124}.
  passWithLeaves = pass;
  ids("leaf_ids", passWithLeaves);

  if (auto names = top.names(j, "no_bg")) no_bg.insert(names->begin(), names->end());
  if (auto names = top.names(j, "doorTbl")) doorTbl.insert(names->begin(), names->end());
  if (auto it = j.find("toolTbl"); it != j.end() && it->is_object()) {
    for (auto e = it->begin(); e != it->end(); ++e)
      if (auto n = top.whole(*it, e.key().c_str())) toolTbl[e.key()] = *n;
  }
  auto text_map = [&](const char* key, std::map<std::string, std::string, std::less<>>& out) {
    auto it = j.find(key);
    // A table that is absent is reported here, unlike an absent name list, which top.names passes
    // over in silence.
    if (it == j.end() || !it->is_object()) return top.bad(key);
    for (auto e = it->begin(); e != it->end(); ++e)
      if (auto v = top.text(*it, e.key().c_str())) out[e.key()] = *v;
  };
  text_map("color_wool", color_wool);
  text_map("color_glass", color_glass);
  text_map("color_clay", color_clay);
  text_map("bow_states", bow_states);
  if (auto it = j.find("color_to"); it != j.end() && it->is_object()) {
    for (auto e = it->begin(); e != it->end(); ++e)
      if (auto c = top.colour(*it, e.key().c_str())) color_to[e.key()] = *c;
  }
  auto list = [&](const char* key, std::vector<std::string>& out) {
    // An absent or wrong key leaves the list as clear left it, empty.
    if (auto names = top.names(j, key)) out = *names;
  };
  list("wheatReference", wheatReference);
  list("carrotReference", carrotReference);
  list("potatoReference", potatoReference);
  list("melonReference", melonReference);
  list("pumpkinReference", pumpkinReference);
}

std::string entity_data::pickup_name(std::string_view name, bool stair_msk) const {
  std::string own(name);
  if (!stair_msk) return own;
  const auto* rec = data.find(name);
  if (rec && rec->cls == "stair") return own;
  // With "stone" this tries "stair_stone" and falls back to "stone" when the table has no such
  // item. Names of class "stair" have already returned above, so the prefix is not put on twice.
  std::string stair = "stair_" + own;
  return data.has(stair) ? stair : own;
}

}  // namespace zandri
