// Where a world's map and chunk files lie in the documents directory. A world name becomes one
// folder name, so a name that could leave the worlds folder gives no path at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zandri {

// False for an empty name, "." or "..", or a name with a slash, a backslash or a control character.
bool world_name_is_safe(std::string_view name);
// "worlds/<name>/map/<name>.json", or nothing for an unsafe name.
std::optional<std::string> world_map_file(std::string_view name);
// "worlds/<name>/chunks/<id>.json", or nothing for an unsafe name.
std::optional<std::string> world_chunk_file(std::string_view name, int chunk_id);

}  // namespace zandri
