// The clean-up of a much older save layout that kept settings and worlds directly in the documents
// directory. Runs at every start, before the settings are loaded.
#pragma once

#include "engine/files.h"

namespace zandri {

class LegacyCheck {
 public:
  explicit LegacyCheck(const eng::Files& files) : files_(files) {}

  // Runs the clean-up when the documents directory holds the old layout's mark "gameSettings".
  void check_legacy();
  // Deletes the old files and folders; the present layout's "worlds" and "game_Pref" are spared.
  void iterateOldDirs();

 private:
  const eng::Files& files_;
};

}  // namespace zandri
