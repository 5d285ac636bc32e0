// Paths inside a world's folder "worlds/<name>/" of the documents directory. A world name typed by
// the player becomes a folder name, so every path built from one goes through here: a name that is
// empty, "." or "..", or that holds "/", "\" or a control character is refused, and nothing is built.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files.h"

namespace zandri {

// The subfolders of every world.
inline constexpr std::array<std::string_view, 6> kWorldFolders = {"block_data", "chest_data", "player_data",
                                                                  "world_data", "chunks",     "map"};

// True for a name that may become a world's folder name.
bool valid_world_name(std::string_view name);

// "worlds/<name>" in the documents directory, or nothing for a refused name.
std::optional<std::filesystem::path> world_dir(const eng::Files& files, std::string_view name);

// "worlds/<name>/<relative>" in the documents directory, or nothing for a refused name or for a relative
// part that is absolute or climbs out with "..".
std::optional<std::filesystem::path> world_path(const eng::Files& files, std::string_view name,
                                                std::string_view relative);

// The world's map file "worlds/<name>/map/<name>.json".
std::optional<std::filesystem::path> world_map_file(const eng::Files& files, std::string_view name);

// The world's thumbnail "worlds/<name>/map/world_shot.jpg".
std::optional<std::filesystem::path> world_thumbnail(const eng::Files& files, std::string_view name);

// The name for a console line, control characters shown as '?'.
std::string printable_world_name(std::string_view name);

// The console line of an operation that refused a world name.
std::string refused_name_line(std::string_view what, std::string_view name);

}  // namespace zandri
