// The skin import: a picture picked from the photo library is stored as an imported skin under a
// name no file has ("imported_skins/skin" + N + ".png"); it stays only when its size is one of the
// four skin layouts, else it is removed again. The picker is an in-game list of the library's
// pictures with a cancel button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "libs/widget_generator.h"

namespace zandri {

class GameKit;

class OnDeviceSkins {
 public:
  explicit OnDeviceSkins(GameKit& kit) : kit_(kit) {}
  ~OnDeviceSkins() { close_picker(); }

  // `imported` runs when the user confirms a successful import.
  void loadImages(std::function<void()> imported);
  // The picker's choice: stores the picture and checks its size.
  void picked(const std::string& picture);
  void close_picker();
  bool picker_open() const { return group_ && !group_->removed(); }
  static bool accepted_size(int w, int h);

 private:
  GameKit& kit_;
  std::function<void()> imported_;
  std::string target_;
  eng::GroupRef group_;
  std::vector<WidgetRef> widgets_;
};

}  // namespace zandri
