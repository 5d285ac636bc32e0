// The key of every per-world store that is keyed by cell: the numbers joined with "_", then the
// suffix appended as it is ("12_3", "12_3_2", "12_3_2rt"). The separator keeps cells apart whose
// digits would otherwise run together: (1, 12) gives "1_12" and (11, 2) gives "11_2".
#pragma once

#include <string>
#include <string_view>

namespace zandri {

// Column and row (columns of an endless world may be below 1 and keep their minus sign). A suffix that
// starts with a digit (a layer written as text, as in "column, row, '2'") is a number of its own and
// gets its separator too, so (1, 23, "2") stays apart from (1, 232).
inline std::string tile_key(int column, int row, std::string_view suffix = {}) {
  std::string key = std::to_string(column);
  key += '_';
  key += std::to_string(row);
  if (!suffix.empty() && suffix.front() >= '0' && suffix.front() <= '9') key += '_';
  key += suffix;
  return key;
}

// Column, row and layer (1 to 6), then the suffix: "rt", "bl" or "dr" for the rotation store.
inline std::string tile_key(int column, int row, int layer, std::string_view suffix = {}) {
  std::string key = tile_key(column, row);
  key += '_';
  key += std::to_string(layer);
  key += suffix;
  return key;
}

}  // namespace zandri
