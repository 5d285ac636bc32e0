/*
 * Loads the tool catalogue and answers questions about wear and about how a held item sits in the
 * hand. Loading fills two stores: the tool table, which keeps typed records beside a flat map of
 * composed keys, and the placements keyed by type and side. The wear and placement queries read
 * these stores and change nothing, so they find nothing until a load has succeeded.
 */
#include "data/tool_data.h"

namespace zandri {

const ToolRecord* ToolTable::find(std::string_view name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : &it->second;
}

std::optional<eng::Json> ToolTable::get(std::string_view key) const {
  auto it = flat_.find(key);
  if (it == flat_.end()) return std::nullopt;
  return it->second;
}

void ToolTable::clear() {
  items_.clear();
  flat_.clear();
}

// A property "uses" of "iron_pickaxe" is stored under "iron_pickaxe_uses". Adding a key again
// replaces its record and overwrites matching flat entries, but flat entries absent from the new
// props stay until clear().
void ToolTable::add(ToolRecord rec, const eng::Json& props) {
  for (auto it = props.begin(); it != props.end(); ++it) flat_[rec.key + "_" + it.key()] = *it;
  // The key is copied first because the move on the next line empties the record it comes from.
  std::string key = rec.key;
  items_[key] = std::move(rec);
}

void tool_data::init_data(const std::string& language) {
  language_ = language;
  // Both stores are emptied before the file is read, so a failed load leaves them empty and not
  // filled with earlier content.
  td.clear();
  locData.clear();
  auto root = catalogue::load_table(files_, "tool_data.json", console_);
  if (!root) return;
  catalogue::Reader top(console_, "tool_data.json");
  if (auto it = root->find("td"); it != root->end() && it->is_object()) {
    for (auto e = it->begin(); e != it->end(); ++e) {
      if (!e->is_object()) {
        top.bad(e.key());
        continue;
      }
      catalogue::Reader r(console_, "tool_data.json " + e.key());
      r.only(*e, {"name", "class", "uses", "stack", "damage", "indx", "kind", "color", "fld", "path"});
      ToolRecord rec;
      rec.key = e.key();
      rec.name = r.text(*e, "name");
      rec.cls = r.text(*e, "class");
      rec.uses = r.whole(*e, "uses");
      rec.stack = r.whole(*e, "stack");
      rec.damage = r.number(*e, "damage");
      rec.indx = r.whole(*e, "indx");
      rec.kind = r.text(*e, "kind");
      rec.color = r.colour(*e, "color");
      rec.fld = r.text(*e, "fld");
      rec.path = r.text(*e, "path");
      td.add(std::move(rec), r.without_bad(*e));
    }
  } else {
    top.bad("td");
  }
  if (auto it = root->find("locData"); it != root->end() && it->is_object()) {
    for (auto type = it->begin(); type != it->end(); ++type) {
      if (!type->is_object()) continue;
      for (auto side = type->begin(); side != type->end(); ++side) {
        catalogue::Reader r(console_, "tool_data.json locData " + type.key() + " " + side.key());
        auto rot = r.number(*side, "rotation"), x = r.number(*side, "x"), y = r.number(*side, "y");
        auto sx = r.number(*side, "scaleX"), sy = r.number(*side, "scaleY");
        // All five numbers must be present, and a value of 0 counts as present. An incomplete
        // placement is left out whole, so placement() can fall back to the default type.
        if (!rot || !x || !y || !sx || !sy) {
          r.bad("placement");
          continue;
        }
        locData[type.key() + "_" + side.key()] = HandPlacement{*rot, *x, *y, *sx, *sy};
      }
    }
  }
}

std::optional<Wear> tool_data::get_damage(std::string_view item, int uses) const {
  const auto* rec = td.find(item);
  if (!rec || !rec->uses) return std::nullopt;
  const int maximum = *rec->uses;
  // Reaching the maximum breaks the item: 60 uses of 60 end here. For a use count of 0 or more
  // this also catches a maximum of 0 before the division below.
  if (maximum <= uses) return Wear{true, {}, 0};
  // One step is taken off per use, as the bar has always been counted down; at an exact boundary the
  // repeated subtraction lands just below it (36 uses of 60 give a little under 0.4).
  const double step = 1.0 / maximum;
  double r = 1;
  for (int i = 0; i < uses; ++i) r -= step;
  Rgb3 color;
  // With a maximum of 60, 40 uses leave about 0.33 and take the second colour, 45 leave 0.25 and
  // take the third, and 59 leave about 0.02 and take the last.
  if (r >= 0.4)
    color = {0, 1, 0};
  else if (r >= 0.3)
    color = {0.6, 0.6, 0};
  else if (r >= 0.2)
    color = {0.5, 0.5, 0};
  else
    color = {1, 0, 0};
  return Wear{false, color, r};
}

std::optional<HandPlacement> tool_data::placement(const std::optional<std::string>& cls,
                                                  std::string_view side) const {
  std::string type = (!cls || *cls == "armor") ? "default" : *cls;
  auto it = locData.find(type + "_" + std::string(side));
  // A class without an entry of its own borrows the default for the same side: "pickaxe_right" is
  // tried first, then "default_right". An unknown side misses both.
  if (it == locData.end()) it = locData.find("default_" + std::string(side));
  if (it == locData.end()) return std::nullopt;
  return it->second;
}

}  // namespace zandri
