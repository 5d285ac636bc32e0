// The photo library: a folder of pictures from which a photo is picked and to which screen captures
// are saved. The folder is the setting "photo_library" when it names one, else the user's pictures
// folder; a headless run uses "photo_library/" in the documents folder, so a run never reaches
// outside its own files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"

namespace zandri {

class SaveSettings;

class PhotoLibrary {
 public:
  PhotoLibrary(const eng::Files& files, bool headless, const SaveSettings& settings)
      : files_(files), headless_(headless), settings_(settings) {}

  // The folder, when it exists.
  std::optional<std::filesystem::path> folder() const;
  // The picture files of the folder (".png", ".jpg", ".jpeg"), sorted; none when it cannot be read.
  std::vector<std::string> pictures() const;
  // Copies the picture of that name to `target`; false when it is not one of the folder's pictures
  // or the copy failed.
  bool pick_into(const std::string& name, const std::filesystem::path& target) const;
  // Copies a capture into the folder under a name no file has ("zandri_shot" + N + ".png"); the
  // name, or nothing when there is no folder or the copy failed.
  std::optional<std::string> save_capture(const std::filesystem::path& capture) const;

 private:
  std::filesystem::path configured() const;
  const eng::Files& files_;
  bool headless_;
  const SaveSettings& settings_;
};

}  // namespace zandri
