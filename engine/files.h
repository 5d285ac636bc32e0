// Files: the documents directory (writable) and the resource directory (read-only), whole-file reads,
// atomic whole-file writes, listing, creating and removing folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

class Files {
 public:
  Files(fs::path documents, fs::path resources);

  const fs::path& documents() const { return documents_; }
  const fs::path& resources() const { return resources_; }

  // Paths relative to the documents or resource directory ("game_Pref/game_opt.json").
  fs::path doc(std::string_view relative) const { return documents_ / fs::path(relative); }
  fs::path res(std::string_view relative) const { return resources_ / fs::path(relative); }

  // The whole file, or nothing when it cannot be opened.
  static std::optional<std::string> read(const fs::path& path);
  // Writes through a temporary file beside the target and a rename, so a crash never leaves a
  // half-written file. The parent folder must exist. False when the file could not be written.
  static bool write(const fs::path& path, std::string_view data);

  static bool exists(const fs::path& path);
  static bool is_dir(const fs::path& path);
  // Creates the folder and its missing parents; true when it exists afterwards.
  static bool make_dirs(const fs::path& path);
  // Removes a file or an empty folder; true when something was removed.
  static bool remove(const fs::path& path);
  // Removes a folder with everything in it; true when it is gone afterwards.
  static bool remove_all(const fs::path& path);
  // Entry names of a folder ("." and ".." left out), sorted; empty when it cannot be listed.
  static std::vector<std::string> list(const fs::path& path);

 private:
  fs::path documents_;
  fs::path resources_;
};

// The user's data folder for the game's documents ($XDG_DATA_HOME/zandri or ~/.local/share/zandri).
fs::path default_documents_dir();

}  // namespace eng
