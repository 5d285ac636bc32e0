/*
 * Clears the old layout in two passes over the documents directory: loose .json and .jpg files go
 * first, then each folder not on the spared list is emptied of its .json files and removed itself.
 */
#include "misc/legacy_check.h"

#include <system_error>

namespace zandri {

namespace fs = eng::fs;

namespace {
bool has(const std::string& name, const char* part) {
  // The part may stand anywhere in the name, so "a.json.bak" matches ".json" too.
  return name.find(part) != std::string::npos;
}
}  // namespace

void LegacyCheck::check_legacy() {
  for (const auto& entry : eng::Files::list(files_.documents())) {
    if (entry == "gameSettings") iterateOldDirs();
  }
}

void LegacyCheck::iterateOldDirs() {
  const fs::path docs = files_.documents();
  for (const auto& entry : eng::Files::list(docs)) {
    if (has(entry, ".json") || has(entry, ".jpg")) eng::Files::remove(docs / entry);
  }
  for (const auto& entry : eng::Files::list(docs)) {
    if (entry == "." || entry == ".." || entry == ".DS_Store" || entry == "index.txt" || entry == "worlds" ||
        entry == "game_Pref") {
      continue;
    }
    const fs::path dir = docs / entry;
    // With an error code the lookup does not throw; a failed one is no directory, so the entry is
    // skipped.
    std::error_code ec;
    // Links are not folders here: what they point to lies outside and is never touched.
    if (!fs::is_directory(fs::symlink_status(dir, ec))) continue;
    for (const auto& inner : eng::Files::list(dir)) {
      if (has(inner, ".json")) eng::Files::remove(dir / inner);
    }
    eng::Files::remove(dir);
  }
}

}  // namespace zandri
