/*
 * Both functions work from a fresh listing of the imported skins folder: one counts its PNG files
 * to choose a free name, the other deletes the entry that matches a name.
 */
#include "data/imported_skins.h"

namespace zandri {

std::string free_import_name(const eng::Files& files) {
  const auto dir = files.doc(kImportedSkinsDir);
  int count = 0;
  for (const auto& e : eng::Files::list(dir))
    if (e.find(".png") != std::string::npos) ++count;
  // With skin1.png and skin3.png there, n starts at 3, finds it taken and gives skin4.png; the gap
  // at 2 stays.
  for (int n = count + 1;; ++n) {
    std::string name = "skin" + std::to_string(n) + ".png";
    if (!eng::Files::exists(dir / name)) return name;
  }
}

std::optional<bool> delete_imported(const eng::Files& files, std::string_view name) {
  const auto dir = files.doc(kImportedSkinsDir);
  if (!eng::Files::is_dir(dir)) return std::nullopt;
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos)
    return std::nullopt;
  for (const auto& e : eng::Files::list(dir)) {
    if (e != name) continue;
    if (eng::Files::remove(dir / e)) return true;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace zandri
