/*
 * Runs an import in two steps: loadImages picks a free file name and shows the list, and picked
 * copies the chosen picture to that name and then checks it. The name and the caller's callback
 * are kept in members between the steps. Both steps begin with close_picker, so at most one list
 * is open. A rejected copy is deleted, and the callback waits for the success alert to be
 * answered.
 */
#include "menus/game/on_device_skins.h"

#include <algorithm>

#include "data/imported_skins.h"
#include "menus/game/menu_kit.h"

namespace zandri {

// Orientation counts: 64 by 32 passes, 32 by 64 does not.
bool OnDeviceSkins::accepted_size(int w, int h) {
  return (w == 64 && (h == 64 || h == 32)) || (w == 128 && (h == 128 || h == 64));
}

void OnDeviceSkins::loadImages(std::function<void()> imported) {
  close_picker();
  // Without a library folder the alert ends the call before the callback and the target name are
  // replaced.
  if (!kit_.photos.folder()) {
    kit_.alert("No Photo Library", "This device does not have a photo library.", {"OK"});
    return;
  }
  imported_ = std::move(imported);
  target_ = std::string(kImportedSkinsDir) + "/" + free_import_name(kit_.engine.files);

  auto& g = kit_.gfx();
  group_ = g.newGroup(kit_.engine.stage());
  group_->insert(kit_.widgets.show_bg(*group_, 1));
  auto panel = g.newRoundedRect(*group_, GameKit::kMidX, GameKit::kMidY, 260, 250, 6);
  panel->setFillColor(0.15f, 0.14f, 0.15f, 0.95f);
  kit_.add_title(*group_, "Photo Library", 24, 0.6f, GameKit::kMidX, GameKit::kMidY - 110, 1);
  const auto pictures = kit_.photos.pictures();
  // The list holds the first eight pictures at most; its rows run from y = 75 to 229 in steps of
  // 22, above the cancel button at 265.
  const size_t shown = std::min<size_t>(pictures.size(), 8);
  if (shown == 0) kit_.add_text(*group_, "No pictures", 14, 0.8f, GameKit::kMidX, GameKit::kMidY - 40);
  auto add = [this](WidgetSpec spec, float x, float y) {
    auto w = kit_.widgets.gen_text(spec);
    w->group->x = x;
    w->group->y = y;
    group_->insert(w->group);
    widgets_.push_back(w);
  };
  for (size_t i = 0; i < shown; ++i) {
    WidgetSpec t;
    t.name = "pick_" + std::to_string(i + 1);
    t.text = pictures[i];
    t.size = 12;
    t.color = eng::Color{1, 1, 1, 1};
    t.presses = 1;
    // Each listener keeps its own copy of the name, as `pictures` is gone once this method
    // returns.
    const std::string name = pictures[i];
    t.listener = [this, name](eng::Event&) { picked(name); };
    add(t, GameKit::kMidX, GameKit::kMidY - 85 + 22.0f * static_cast<float>(i));
  }
  WidgetSpec cancel;
  cancel.name = cancel.text = "Cancel";
  cancel.bttn_img = "textures/global_gui/buttons/button_barBordered.png";
  cancel.bttn_scale = 0.17f;
  cancel.bttn_pressedScale = 0.15f;
  cancel.size = 10;
  cancel.color = eng::Color{1, 1, 1, 1};
  cancel.shadow_color = eng::Color{0, 0, 0, 1};
  cancel.presses = 1;
  cancel.listener = [this](eng::Event&) { close_picker(); };
  add(cancel, GameKit::kMidX, GameKit::kMidY + 105);
}

// Works in any state, including with no picker open, which the destructor and loadImages rely on.
void OnDeviceSkins::close_picker() {
  for (auto& w : widgets_) w->destroy = true;
  if (!widgets_.empty()) kit_.widgets.clean_objects();
  widgets_.clear();
  if (group_) group_->removeSelf();
  group_.reset();
}

void OnDeviceSkins::picked(const std::string& picture) {
  close_picker();
  const auto target = kit_.engine.files.doc(target_);
  // A failed copy is reported on the console, with no alert for the player.
  if (!kit_.photos.pick_into(picture, target)) {
    kit_.engine.console.print("the picture \"" + picture + "\" could not be imported");
    return;
  }
  // The size is read from the stored copy, so the check has to follow the copying. An image whose
  // size can't be read is treated like one of a wrong size.
  const auto size = kit_.gfx().imageSize(target_, eng::Dir::Documents);
  if (size && accepted_size(size->first, size->second)) {
    // The alert gets its own copy of the callback, so a later import that replaces imported_ does
    // not change what this confirmation runs.
    auto done = imported_;
    kit_.alert(kit_.text(lang_key("importSuccess")), kit_.text(lang_key("nowSelect")), {"OK"}, [done](int) {
      if (done) done();
    });
  } else {
    eng::Files::remove(target);
    kit_.alert(kit_.text(lang_key("wrongDimensions")), kit_.text(lang_key("dimensionMsg")), {"OK"});
  }
}

}  // namespace zandri
