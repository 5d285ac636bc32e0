/*
 * Checks world names byte by byte and builds paths below the documents directory from those that
 * pass. The map and thumbnail paths go through `world_path`, which adds its own check of the
 * relative part to the folder from `world_dir`.
 */
#include "save/world_paths.h"

#include <string>

namespace zandri {

std::optional<WorldName> WorldName::make(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return std::nullopt;
    // C1 control characters, U+0080 to U+009F, in UTF-8.
    if (c == 0xc2 && i + 1 < name.size()) {
      // In UTF-8 these characters are 0xC2 and a second byte: C2 85 is refused, while C2 A0, a
      // no-break space, passes.
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0x9f) return std::nullopt;
    }
  }
  return WorldName(name);
}

std::filesystem::path world_dir(const eng::Files& files, const WorldName& name) {
  const std::string& n = name.str();
  // The `u8string` makes the path read the bytes as UTF-8 on every platform, not in the system's
  // narrow encoding.
  return files.documents() / "worlds" / std::filesystem::path(std::u8string(n.begin(), n.end()));
}

std::optional<std::filesystem::path> world_path(const eng::Files& files, const WorldName& name,
                                                std::string_view relative) {
  const std::filesystem::path rel(std::u8string(relative.begin(), relative.end()));
  // Joining a rooted path with `/` can discard the folder on its left, so such a part is refused
  // first.
  if (rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  for (const auto& part : rel) {
    // Only a whole ".." component is refused; "a..b" is an ordinary name.
    if (part == "..") return std::nullopt;
  }
  const auto dir = world_dir(files, name);
  return relative.empty() ? dir : dir / rel;
}

std::filesystem::path world_map_file(const eng::Files& files, const WorldName& name) {
  // The result always holds a value: "map/" keeps the part relative, and a checked name has no
  // separator to form a ".." component.
  return *world_path(files, name, "map/" + name.str() + ".json");
}

std::filesystem::path world_thumbnail(const eng::Files& files, const WorldName& name) {
  return *world_path(files, name, "map/world_shot.jpg");
}

std::string printable_world_name(std::string_view name) {
  std::string out(name);
  for (auto& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return out;
}

std::string refused_name_line(std::string_view what, std::string_view name) {
  return std::string(what) + ": refused world name \"" + printable_world_name(name) +
         "\"; nothing read or written";
}

}  // namespace zandri
