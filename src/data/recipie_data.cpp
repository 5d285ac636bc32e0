/*
 * Reads the recipes and the two ordered result lists from one JSON file, then answers lookups from
 * the maps it filled. A faulty recipe is reported and left out while the rest still load, so a
 * lookup may find nothing for a result the file mentions.
 */
#include "data/recipie_data.h"

#include "data/catalogue_json.h"

namespace zandri {

recipie_data::recipie_data(const eng::Files& files, eng::Console& console) {
  auto root = catalogue::load_table(files, "recipie_data.json", console);
  if (!root) return;
  catalogue::Reader top(console, "recipie_data.json");
  if (auto it = root->find("recs"); it != root->end() && it->is_object()) {
    for (auto e = it->begin(); e != it->end(); ++e) {
      catalogue::Reader r(console, "recipie_data.json " + e.key());
      if (!e->is_object()) {
        r.bad("recipe");
        continue;
      }
      r.only(*e, {"ingredients", "qty", "cat"});
      Recipe rec;
      auto ing = e->find("ingredients");
      if (ing == e->end() || !ing->is_object() || ing->empty()) {
        r.bad("ingredients");
        continue;
      }
      bool ok = true;
      for (auto i = ing->begin(); i != ing->end(); ++i) {
        auto n = r.whole(*ing, i.key().c_str());
        // The loop goes on after a bad count, but one is enough to drop the whole recipe below.
        if (!n || *n < 1) ok = false;
        if (n) rec.ingredients.emplace_back(i.key(), *n);
      }
      auto qty = r.whole(*e, "qty");
      auto cat = r.text(*e, "cat");
      if (!ok || !qty || *qty < 1 || !cat) {
        r.bad("recipe");
        continue;
      }
      rec.qty = *qty;
      rec.cat = *cat;
      recs[e.key()] = std::move(rec);
    }
  }
  if (auto it = root->find("simple_recs"); it != root->end() && it->is_object()) {
    for (const char* list : {"simple", "complex"})
      if (auto l = top.names(*it, list)) simple_recs[list] = *l;
  }
}

const Recipe* recipie_data::recipe(std::string_view result) const {
  auto it = recs.find(result);
  return it == recs.end() ? nullptr : &it->second;
}

std::optional<eng::Json> recipie_data::get(std::string_view key) const {
  auto ends = [&](std::string_view suffix) {
    // The strict comparison refuses a bare "_qty", which would leave an empty result name.
    return key.size() > suffix.size() && key.substr(key.size() - suffix.size()) == suffix;
  };
  for (std::string_view suffix : {std::string_view("_qty"), std::string_view("_cat")}) {
    if (!ends(suffix)) continue;
    // Cutting the 4-character suffix from "torch_on_cat" leaves "torch_on", the key in recs.
    const Recipe* r = recipe(key.substr(0, key.size() - suffix.size()));
    if (!r) return std::nullopt;
    return suffix == "_qty" ? eng::Json(r->qty) : eng::Json(r->cat);
  }
  return std::nullopt;
}

}  // namespace zandri
