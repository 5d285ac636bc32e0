// Paths inside a world's folder "worlds/<name>/" of the documents directory. A world name typed by
// the player becomes a folder name, so every path built from one goes through here, and only from a
// checked name (`WorldName`).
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

// A world's name that may become its folder name: made only through `make`, which refuses a name
// that is empty, "." or "..", or that holds "/", "\" or a control character. Every world path is
// built from one, so no path is built from a name that was not checked.
class WorldName {
 public:
  // The name, or nothing for a refused one.
  static std::optional<WorldName> make(std::string_view name);
  const std::string& str() const { return name_; }
  bool operator==(const WorldName&) const = default;

 private:
  explicit WorldName(std::string_view name) : name_(name) {}
  std::string name_;
};

// True for a name that may become a world's folder name.
inline bool valid_world_name(std::string_view name) {
  return WorldName::make(name).has_value();
}

// "worlds/<name>" in the documents directory.
std::filesystem::path world_dir(const eng::Files& files, const WorldName& name);

// "worlds/<name>/<relative>" in the documents directory, or nothing for a relative part that is
// absolute or climbs out with "..".
std::optional<std::filesystem::path> world_path(const eng::Files& files, const WorldName& name,
                                                std::string_view relative);

// The world's map file "worlds/<name>/map/<name>.json".
std::filesystem::path world_map_file(const eng::Files& files, const WorldName& name);

// The world's thumbnail "worlds/<name>/map/world_shot.jpg".
std::filesystem::path world_thumbnail(const eng::Files& files, const WorldName& name);

// The name for a console line, control characters shown as '?'.
std::string printable_world_name(std::string_view name);

// The console line of an operation that refused a world name.
std::string refused_name_line(std::string_view what, std::string_view name);

}  // namespace zandri
