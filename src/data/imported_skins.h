// Imported player skins: PNG files in the documents folder "imported_skins/".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/files.h"

namespace zandri {

inline constexpr std::string_view kImportedSkinsDir = "imported_skins";

// The file name for the next import: "skin" + N + ".png" with N the first number from the count of
// PNG files there plus 1 upward that no file has, so an import never overwrites a skin.
std::string free_import_name(const eng::Files& files);

// Removes the imported skin of exactly that file name. True only when a file was removed; nothing
// when the folder is missing, no entry has that name, the name is not a plain file name, or the
// removal failed.
std::optional<bool> delete_imported(const eng::Files& files, std::string_view name);

}  // namespace zandri
