/*
 * Fills a map of item lists from the "inv" object of a JSON file, leaving out values that are not
 * arrays; an unreadable file leaves the map empty.
 */
#include "data/creative_data.h"

#include "data/catalogue_json.h"

namespace zandri {

creative_list::creative_list(const eng::Files& files, eng::Console& console) {
  auto root = catalogue::load_table(files, "creative_data.json", console);
  if (!root) return;
  catalogue::Reader r(console, "creative_data.json");
  auto it = root->find("inv");
  if (it == root->end() || !it->is_object()) {
    r.bad("inv");
    return;
  }
  for (auto e = it->begin(); e != it->end(); ++e)
    if (auto l = r.names(*it, e.key().c_str())) inv[e.key()] = *l;
}

}  // namespace zandri
