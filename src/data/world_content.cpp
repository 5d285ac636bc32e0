/*
 * Reads the fixed world content into four maps at construction and answers two queries from them:
 * the tile of a flat-world row and the loot of a built-in chest. Entries that fail their checks
 * are left out while the rest of the file is still read; if the file cannot be loaded, the maps
 * stay empty and both queries return nothing. Loot rolling also draws on the entity and tool
 * catalogues for stack sizes and wear.
 */
#include "data/world_content.h"

#include <algorithm>
#include <charconv>

#include "data/entity_data.h"
#include "data/tool_data.h"

namespace zandri {

world_content::world_content(const eng::Files& files, eng::Console& console) {
  auto root = catalogue::load_table(files, "world_content.json", console);
  if (!root) return;
  const eng::Json& j = *root;
  catalogue::Reader r(console, "world_content.json");

  if (auto it = j.find("chunk_data"); it != j.end() && it->is_object()) {
    for (auto p = it->begin(); p != it->end(); ++p) {
      if (!p->is_object()) continue;
      auto& rows = chunk_data[p.key()];
      for (auto e = p->begin(); e != p->end(); ++e) {
        int row = 0;
        const std::string& k = e.key();
        auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), row);
        auto id = r.whole(*p, k.c_str());
        // The whole key must be a number from 1 to 128: "12a" stops before its end and is refused,
        // as are "0" and "129". The tile id must be readable as well.
        if (ec != std::errc() || end != k.data() + k.size() || row < 1 || row > 128 || !id)
          r.bad("flat profile row " + k);
        else
          rows[row] = *id;
      }
    }
  }
  if (auto it = j.find("maps"); it != j.end() && it->is_object()) {
    for (auto m = it->begin(); m != it->end(); ++m) {
      auto chests = m->is_object() ? m->find("chests") : m->end();
      if (chests == m->end() || !chests->is_array()) {
        r.bad("chests of " + m.key());
        continue;
      }
      auto& cells = maps[m.key()];
      for (const auto& c : *chests)
        if (auto cell = r.cell(c, "chest cell")) cells.push_back(*cell);
    }
  }
  if (auto it = j.find("randomChest"); it != j.end() && it->is_object()) {
    // A list that cannot be read leaves its key absent, which roll_loot treats like an empty list.
    for (auto e = it->begin(); e != it->end(); ++e)
      if (auto l = r.names(*it, e.key().c_str())) randomChest[e.key()] = *l;
  }
  if (auto it = j.find("trees"); it != j.end() && it->is_object()) {
    for (auto s = it->begin(); s != it->end(); ++s) {
      if (!s->is_object()) continue;
      TreeSpecies species;
      if (auto t = s->find("trees"); t != s->end() && t->is_array()) {
        for (const auto& tj : *t) {
          TreeTemplate tt;
          auto h = tj.is_object() ? r.whole(tj, "height") : std::nullopt;
          auto trunk = tj.is_object() ? tj.find("trunk_height") : tj.end();
          auto top = tj.is_object() ? tj.find("top") : tj.end();
          auto span = trunk != tj.end() ? r.cell(*trunk, "trunk_height") : std::nullopt;
          // trunk_height is read as a cell that holds a range, col being the least and row the
          // most. A pair of 4 and 6 passes, while 6 and 4 is refused. A refused template is
          // skipped, so the templates after it move up one index.
          if (!h || !span || span->col > span->row || top == tj.end() || !top->is_array()) {
            r.bad("tree template of " + s.key());
            continue;
          }
          tt.height = *h;
          tt.trunk_least = span->col;
          tt.trunk_most = span->row;
          for (const auto& c : *top)
            if (auto cell = r.cell(c, "leaf offset")) tt.top.push_back(*cell);
          species.trees.push_back(std::move(tt));
        }
      }
      if (auto v = s->find("vines"); v != s->end() && v->is_array()) {
        for (const auto& pattern : *v) {
          if (!pattern.is_array()) continue;
          std::vector<Cell> cells;
          for (const auto& c : pattern)
            if (auto cell = r.cell(c, "vine offset")) cells.push_back(*cell);
          species.vines.push_back(std::move(cells));
        }
      }
      trees[s.key()] = std::move(species);
    }
  }
}

std::optional<int> world_content::flat_tile(int row, std::string_view profile) const {
  auto p = chunk_data.find(profile);
  if (p == chunk_data.end()) return std::nullopt;
  auto it = p->second.find(row);
  if (it == p->second.end()) return std::nullopt;
  return it->second;
}

std::optional<std::vector<LootRow>> world_content::roll_loot(std::string_view world_type, int column, int row,
                                                             bool marker_written, const entity_data& dt,
                                                             const tool_data& td, eng::Random& random) const {
  if (marker_written) return std::nullopt;
  auto m = maps.find(world_type);
  if (m == maps.end()) return std::nullopt;
  const Cell here{column, row};
  if (std::find(m->second.begin(), m->second.end(), here) == m->second.end()) return std::nullopt;
  auto list = randomChest.find("small_possible");
  if (list == randomChest.end() || list->second.empty()) return std::nullopt;

  std::vector<LootRow> rows;
  // The chest gets 1 to 7 rows, placed in slots 1 to n without gaps. Items are drawn
  // independently, so one item can fill several rows.
  const int n = random.range(1, 7);
  for (int i = 1; i <= n; ++i) {
    const auto& pool = list->second;
    LootRow out;
    out.item = pool[static_cast<size_t>(random.range(1, static_cast<int>(pool.size())) - 1)];
    out.slot = i;
    const auto* item = dt.data.find(out.item);
    // An unknown item or one without a stack size counts as 1, and larger stacks are capped at 7,
    // so a stack size of 64 gives 1 to 7 pieces. The max below keeps the range valid if the stack
    // size is 0.
    const int limit = std::min(item && item->stk ? *item->stk : 1, 7);
    out.count = random.range(1, std::max(limit, 1));
    const auto* tool = td.td.find(out.item);
    // A tool replaces the count drawn above with 1, yet that draw has already advanced the random
    // sequence. With 60 uses the wear is 1 to 59; with fewer than 2 uses no such range exists and
    // the wear is 0.
    if (tool && tool->uses) {
      out.count = 1;
      out.wear = *tool->uses >= 2 ? random.range(1, *tool->uses - 1) : 0;
    }
    rows.push_back(std::move(out));
  }
  return rows;
}

}  // namespace zandri
