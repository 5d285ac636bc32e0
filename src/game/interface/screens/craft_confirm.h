// The craft dialog: opens over the crafting panel for a recipe the player can make, shows the result
// and offers one batch, four batches and the most the inventory allows. A choice crafts at once,
// refreshes the panel and closes the dialog; its close button and the back key close it without
// crafting. While it is up it is the current screen and nothing beneath it takes a touch.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects.h"
#include "libs/widget_generator.h"

namespace zandri {

class ScreenKit;

class craft_confirm {
 public:
  explicit craft_confirm(ScreenKit& kit) : kit_(kit) {}
  ~craft_confirm();

  // Opens the dialog for m items of the result, q to a batch.
  void init_confirm(const std::string& result, int m, int q);
  // Closes it; nothing when it is not open.
  void kill_group();
  bool open() const { return background != nullptr; }

  // A button's completed press: "craft_one", "craft_some", "craft_all" or "close".
  void press(const std::string& name);
  // The items each shown craft button makes, by name (hidden buttons are left out).
  std::vector<std::pair<std::string, int>> choices() const;
  const std::string& result() const { return result_; }

  // Set by the crafting panel: rebuilds its open category after a craft.
  std::function<void()> after_craft;

  // The backdrop while the dialog shows; nothing while it is closed.
  eng::ImageRef background;

 private:
  struct Button {
    std::string name;
    int items = 0;
    WidgetRef widget;
    bool shown = true;
  };
  ScreenKit& kit_;
  eng::GroupRef group_;
  std::vector<Button> buttons_;
  std::string result_;
};

}  // namespace zandri
