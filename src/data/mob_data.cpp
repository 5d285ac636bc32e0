/*
 * Reads the mob catalogue once, in the constructor, and keeps each kind in two forms: a typed
 * record for `find` and flat "<kind>_<property>" keys for `get`. Both are filled by
 * `MobTable::add`, so they should be changed together. Entries of the wrong shape are skipped
 * while the rest still loads, and if the table itself cannot be loaded everything stays empty.
 */
#include "data/mob_data.h"

namespace zandri {

const MobRecord* MobTable::find(std::string_view kind) const {
  auto it = kinds_.find(kind);
  return it == kinds_.end() ? nullptr : &it->second;
}

bool MobTable::is_kind(std::string_view name) const {
  const auto* rec = find(name);
  // A record without a display name can still be found, but does not count as a mob kind.
  return rec && rec->name.has_value();
}

std::optional<eng::Json> MobTable::get(std::string_view key) const {
  auto it = flat_.find(key);
  if (it == flat_.end()) return std::nullopt;
  return it->second;
}

void MobTable::clear() {
  kinds_.clear();
  flat_.clear();
}

void MobTable::add(MobRecord rec, const eng::Json& props) {
  for (auto it = props.begin(); it != props.end(); ++it) {
    // A false property is left out, so `get` answers nothing for it, just as for one never given.
    // A kind "wolf" with life 8 is stored as "wolf_life" with the value 8.
    if (it->is_boolean() && !it->get<bool>()) continue;
    flat_[rec.key + "_" + it.key()] = *it;
  }
  // The key is copied first because the record that holds it is moved away in the next statement.
  // Adding a kind again replaces its record, but flat keys that the new properties lack remain
  // from before.
  std::string key = rec.key;
  kinds_[key] = std::move(rec);
}

void MobTable::add_tint(const std::string& dye, const Rgb3& c) {
  // The dye's name is the whole key, with no suffix, so tints share one key space with the
  // composed mob properties and the later write wins.
  flat_[dye] = catalogue::to_json(c);
}

mob_data::mob_data(const eng::Files& files, eng::Console& console) {
  auto root = catalogue::load_table(files, "mob_data.json", console);
  if (!root) return;
  const eng::Json& j = *root;
  catalogue::Reader top(console, "mob_data.json");
  if (auto it = j.find("kinds"); it != j.end() && it->is_object()) {
    for (auto e = it->begin(); e != it->end(); ++e) {
      if (!e->is_object()) {
        top.bad(e.key());
        continue;
      }
      catalogue::Reader r(console, "mob_data.json " + e.key());
      r.only(*e, {"name", "life", "attack", "food", "drop", "dropBurned", "sound", "hit", "die", "side",
                  "foe", "proj", "volatile", "animations", "size", "class"});
      MobRecord rec;
      rec.key = e.key();
      rec.name = r.text(*e, "name");
      rec.life = r.number(*e, "life");
      rec.attack = r.number(*e, "attack");
      rec.food = r.text(*e, "food");
      rec.drop = r.drops(*e, "drop");
      rec.dropBurned = r.names(*e, "dropBurned");
      rec.sound = r.text(*e, "sound");
      rec.hit = r.text(*e, "hit");
      rec.die = r.text(*e, "die");
      rec.side = r.text(*e, "side");
      rec.foe = r.names(*e, "foe");
      rec.proj = r.flag(*e, "proj");
      rec.volatile_ = r.flag(*e, "volatile");
      if (auto a = r.names(*e, "animations")) rec.animations.emplace(a->begin(), a->end());
      if (auto s = e->find("size"); s != e->end()) rec.size = *s;
      rec.cls = r.text(*e, "class");
      // The flat keys are built from the JSON, not from the typed record, so the properties are
      // prepared separately before the record is moved into the table.
      eng::Json props = r.without_bad(*e);
      if (rec.drop) props["drop"] = catalogue::to_json(*rec.drop);  // the rows that were read
      mobs.add(std::move(rec), props);
    }
  } else {
    top.bad("kinds");
  }
  if (auto it = j.find("dye_tints"); it != j.end() && it->is_object()) {
    for (auto e = it->begin(); e != it->end(); ++e) {
      // The reader looks a value up by key in its parent object, which is why the whole table is
      // passed and not the entry. A tint that cannot be read enters neither the map nor the flat
      // keys.
      if (auto c = top.colour(*it, e.key().c_str())) {
        dye_tints[e.key()] = *c;
        mobs.add_tint(e.key(), *c);
      }
    }
  }
  if (auto it = j.find("conversion"); it != j.end() && it->is_object()) {
    for (auto e = it->begin(); e != it->end(); ++e)
      if (auto v = top.text(*it, e.key().c_str())) conversion[e.key()] = *v;
  }
  if (auto it = j.find("colors"); it != j.end() && it->is_object()) {
    for (auto e = it->begin(); e != it->end(); ++e) {
      catalogue::Reader r(console, "mob_data.json colors " + e.key());
      if (!e->is_array() || e->size() != 2) {
        r.bad("colours");
        continue;
      }
      // The file gives the two colours by position, base first; they are given names here because
      // the reader finds colours by key. The kind gets an entry only if both can be read, so no
      // egg has half its colours.
      eng::Json pair = {{"base", (*e)[0]}, {"overlay", (*e)[1]}};
      auto base = r.colour(pair, "base"), overlay = r.colour(pair, "overlay");
      if (base && overlay) colors[e.key()] = EggColors{*base, *overlay};
    }
  }
  // A spawn list that cannot be read leaves its vector empty, and the other lists are still taken.
  if (auto l = top.names(j, "hostile")) hostile = *l;
  if (auto l = top.names(j, "nuetral")) nuetral = *l;
  if (auto l = top.names(j, "special")) special = *l;
}

std::optional<Rgb3> mob_data::dye_tint(std::string_view dye) const {
  auto it = dye_tints.find(dye);
  if (it == dye_tints.end()) return std::nullopt;
  return it->second;
}

std::string mob_data::convert(std::string_view name) const {
  auto it = conversion.find(name);
  // An unknown id comes back unchanged, so current kind names can be passed through here too. The
  // conversion is a single step: its result is not looked up again.
  return it == conversion.end() ? std::string(name) : it->second;
}

}  // namespace zandri
