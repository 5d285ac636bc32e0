/*
 * Deletes from the bottom up: the files in a world's subfolders, then the subfolders, then the
 * world's own folder. Before that the name, the folder's existence and its resolved place are
 * checked in turn, and a failed check prints a line and leaves the disk as it was. Folders are
 * told from links without following them, so a link is removed as an entry and its target is not
 * listed.
 */
#include "save/delete_world.h"

#include <system_error>

#include "libs/utilities.h"
#include "save/world_paths.h"

namespace zandri {

namespace fs = eng::fs;

namespace {
bool passed_over(const std::string& n) {
  return n == "." || n == ".." || n == ".DS_Store";
}

bool is_real_dir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(p, ec));
}
}  // namespace

// True when the path, with every link resolved, lies inside the documents directory.
bool DeleteWorld::inside_documents(const fs::path& p) const {
  std::error_code ec;
  // weakly_canonical resolves links but accepts a path whose last parts do not exist; an error
  // counts as outside.
  const auto docs = fs::weakly_canonical(files_.documents(), ec);
  if (ec) return false;
  const auto real = fs::weakly_canonical(p, ec);
  if (ec) return false;
  auto d = docs.begin();
  auto r = real.begin();
  // Compares whole path parts, not text: against "/a/docs", the path "/a/docs2/w" fails at
  // "docs2".
  for (; d != docs.end(); ++d, ++r) {
    if (r == real.end() || *d != *r) return false;
  }
  // Something must remain after the shared parts, so the documents directory itself is not inside.
  return r != real.end();
}

void DeleteWorld::delete_world(const std::string& name) {
  const auto checked = WorldName::make(name);
  if (!checked) {
    console_.print(refused_name_line("delete_world", name));
    return;
  }
  const fs::path world = world_dir(files_, *checked);
  const std::string shown = "\"" + printable_world_name(name) + "\"";
  std::error_code ec;
  const auto status = fs::symlink_status(world, ec);
  // Tested before ec, because a missing path may set the error code as well.
  if (status.type() == fs::file_type::not_found) {
    console_.print("World " + shown + " has no folder; there is nothing to delete.");
    return;
  }
  if (ec) {
    // A name the system cannot take as a folder name (too long, for one): no folder was ever made.
    console_.print("World " + shown + " cannot have a folder here (" + ec.message() +
                   "); nothing is deleted.");
    return;
  }
  // A valid name is not enough: the world's folder, or one above it, may be a link that leads
  // elsewhere.
  if (!inside_documents(world)) {
    console_.print("The folder of world " + shown +
                   " leads outside the documents folder; it is not deleted.");
    return;
  }
  if (is_real_dir(world)) {
    for (const auto& entry : eng::Files::list(world)) {
      if (passed_over(entry)) continue;
      const fs::path sub = world / entry;
      // A linked folder is unlinked, never followed.
      if (is_real_dir(sub)) {
        for (const auto& file : eng::Files::list(sub)) {
          if (!passed_over(file)) eng::Files::remove(sub / file);
        }
      }
      eng::Files::remove(sub);
    }
  }
  const fs::path shot = world / "map" / "world_shot.jpg";
  if (is_real_dir(world / "map") && eng::Files::exists(shot)) eng::Files::remove(shot);
  eng::Files::remove(world);
}

void DeleteWorld::reset_skins() {
  const fs::path dir = files_.doc("imported_skins");
  if (!eng::Files::exists(dir)) eng::Files::make_dirs(dir);
  if (is_real_dir(dir) && inside_documents(dir)) {
    for (const auto& entry : eng::Files::list(dir)) {
      const fs::path p = dir / entry;
      // Subfolders stay; plain files and links go.
      if (!is_real_dir(p)) eng::Files::remove(p);
    }
  } else {
    console_.print(
        "The imported skins folder is not a folder of the documents directory; nothing is deleted.");
  }
  const auto skin = settings_.string_setting("skin");
  // Runs whether or not the folder was emptied; the settings are written only when the skin has to
  // change.
  if (!skin || !Utils::is_default_skin(*skin)) {
    settings_.save_params("skin", "player.png");
    settings_.save_gameSettings();
  }
}

}  // namespace zandri
