/*
 * Loads the emitter presets from JSON into a map by key and gives out pointers to the stored
 * records, so a write through one changes the map itself.
 */
#include "data/particle_presets.h"

#include "data/catalogue_json.h"

namespace zandri {

particle_data::particle_data(const eng::Files& files, eng::Console& console) {
  auto root = catalogue::load_table(files, "particle_presets.json", console);
  // Without a readable file the map stays empty and every lookup gives null.
  if (!root) return;
  catalogue::Reader r(console, "particle_presets.json");
  auto it = root->find("particle_tbl");
  if (it == root->end() || !it->is_object()) {
    r.bad("particle_tbl");
    return;
  }
  for (auto e = it->begin(); e != it->end(); ++e) {
    // A record without a text name is reported and skipped; the others still load.
    if (!e->is_object() || !e->contains("name") || !(*e)["name"].is_string()) {
      r.bad("preset " + e.key());
      continue;
    }
    particle_tbl[e.key()] = *e;
  }
}

eng::Json* particle_data::preset(std::string_view name) {
  // The map's transparent comparison finds a string_view without building a std::string.
  auto it = particle_tbl.find(name);
  return it == particle_tbl.end() ? nullptr : &it->second;
}

const eng::Json* particle_data::preset(std::string_view name) const {
  auto it = particle_tbl.find(name);
  return it == particle_tbl.end() ? nullptr : &it->second;
}

}  // namespace zandri
