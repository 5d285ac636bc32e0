// Removes a saved world's folder, and empties the folder of imported player skins. Neither ever
// reaches outside the documents directory.
#pragma once

#include <string>

#include "engine/console.h"
#include "engine/files.h"
#include "save/save_settings.h"

namespace zandri {

class DeleteWorld {
 public:
  DeleteWorld(const eng::Files& files, eng::Console& console, SaveSettings& settings)
      : files_(files), console_(console), settings_(settings) {}

  // Deletes "worlds/<name>" with its six subfolders; nothing for a name the world-name rule refuses.
  void delete_world(const std::string& name);
  // Deletes every imported skin; a skin setting that names no built-in skin becomes "player.png".
  void reset_skins();

 private:
  bool inside_documents(const eng::fs::path& p) const;

  const eng::Files& files_;
  eng::Console& console_;
  SaveSettings& settings_;
};

}  // namespace zandri
