#include "save/world_paths.h"

#include <string>

namespace zandri {

bool valid_world_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    // C1 control characters, U+0080 to U+009F, in UTF-8.
    if (c == 0xc2 && i + 1 < name.size()) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0x9f) return false;
    }
  }
  return true;
}

std::optional<std::filesystem::path> world_dir(const eng::Files& files, std::string_view name) {
  if (!valid_world_name(name)) return std::nullopt;
  return files.documents() / "worlds" / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::optional<std::filesystem::path> world_path(const eng::Files& files, std::string_view name,
                                                std::string_view relative) {
  auto dir = world_dir(files, name);
  if (!dir) return std::nullopt;
  const std::filesystem::path rel(std::u8string(relative.begin(), relative.end()));
  if (rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  for (const auto& part : rel) {
    if (part == "..") return std::nullopt;
  }
  return relative.empty() ? *dir : *dir / rel;
}

std::optional<std::filesystem::path> world_map_file(const eng::Files& files, std::string_view name) {
  if (!valid_world_name(name)) return std::nullopt;
  return world_path(files, name, "map/" + std::string(name) + ".json");
}

std::optional<std::filesystem::path> world_thumbnail(const eng::Files& files, std::string_view name) {
  return world_path(files, name, "map/world_shot.jpg");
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
