/*
 * Builds the relative path of a world's map or chunk file, with the name check run before any text
 * is joined.
 */
#include "libs/tile_engine/world_files.h"

namespace zandri {

bool world_name_is_safe(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Bytes are read as unsigned, so the parts of a UTF-8 letter (0x80 and up) pass instead of
  // counting as negative.
  for (unsigned char ch : name)
    if (ch == '/' || ch == '\\' || ch < 0x20 || ch == 0x7f) return false;
  return true;
}

std::optional<std::string> world_map_file(std::string_view name) {
  if (!world_name_is_safe(name)) return std::nullopt;
  std::string n(name);
  return "worlds/" + n + "/map/" + n + ".json";
}

std::optional<std::string> world_chunk_file(std::string_view name, int chunk_id) {
  if (!world_name_is_safe(name)) return std::nullopt;
  return "worlds/" + std::string(name) + "/chunks/" + std::to_string(chunk_id) + ".json";
}

}  // namespace zandri
