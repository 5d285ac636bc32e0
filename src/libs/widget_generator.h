// The widget generator (`text_gen`): labelled buttons, text buttons, switches, check boxes, radio
// groups and sliders built from a description, kept in one widget list. It gives a pressed control
// its press look, plays the click, counts presses, and tells the screen of a completed press with a
// "dispatch" event 1 ms after the release. One press at a time, across all controls.
//
// Also the touch backdrop (`touch_bg`): the dark full-screen layer behind boards.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/graphics.h"
#include "engine/objects.h"
#include "engine/timers.h"
#include "misc/localisation.h"
#include "save/save_settings.h"

namespace zandri {

// The description of one control; every field is optional.
struct WidgetSpec {
  std::optional<std::string> name;
  std::optional<std::string> id;
  std::optional<std::string> text;  // language key or plain text of the label
  std::optional<float> size;
  std::optional<eng::Color> color;
  std::optional<eng::Color> shadow_color;
  float distance = 1;
  float offSetY = 0;
  std::optional<std::string> bttn_img;
  std::optional<std::string> bttn_imgPrss;
  std::optional<float> bttn_scale;
  std::optional<float> bttn_pressedScale;
  std::optional<int> presses;
  bool noSound = false;
  // The screen's handler of "dispatch" events; without one the control takes no touches.
  std::function<void(eng::Event&)> listener;
  float scale = 1;
  std::optional<std::array<std::string, 3>> switch_imgs;  // off, on, knob
  std::string state = "off";
  std::optional<std::array<std::string, 2>> check_box;  // box, tick
  bool active = false;                                  // check box: ticked at start
  std::optional<std::string> active_option;             // radio group: the option marked at start
  std::optional<std::string> label;                     // check box caption, shown as given
  std::optional<std::array<std::string, 2>> radio;      // circle, mark
  std::vector<std::string> labels;                      // radio option names (language keys)
  bool radioText = true;                                // option texts above the circles (always built)
  float width = 0;
  std::optional<std::string> bar_img;
  float bar_width = 0, bar_height = 0;
  std::optional<std::string> handle_img;
  float handle_scale = 1;
  float val = 0;
};

// A built control. Objects carry what the screen reads: `name` on the object, and in `props`:
// "id", "state" (switch: std::string; check box: bool), "pressed" and "presses" (int).
struct WidgetRec {
  eng::GroupRef group;
  eng::ImageRef btn_regular, btn_press;
  eng::TextRef label, shadow;
  eng::ImageRef switch_off, switch_on, switch_btn;
  eng::ImageRef checkBg, checkFg;
  eng::TextRef checkLbl;
  std::vector<eng::ImageRef> radio_bg, radio_fg;
  std::vector<eng::TextRef> radio_txt;
  eng::ImageRef slider, slider_bttn;
  bool noSound = false;
  // Marked by the screen to retire the control; `clean_objects` then removes it.
  bool destroy = false;

  std::string name;
  float dist = 0;
  std::optional<float> bttn_scale, pressed_scale;
  float label_y = 0, shadow_y = 0;
  // The label's scale at rest: below 1 where its text is wider than its button leaves room for.
  float label_scale = 1;
  eng::ObjectRef dispatch_target;
};
using WidgetRef = std::shared_ptr<WidgetRec>;

class WidgetGenerator {
 public:
  using Click = std::function<void()>;

  WidgetGenerator(eng::Graphics& gfx, eng::Stage& stage, eng::Timers& timers, BaseLang& lang,
                  SaveSettings& settings, std::string font, Click click = {},
                  std::function<void()> load_click = {});

  WidgetRef gen_text(const WidgetSpec& spec);
  // Removes every record whose group is marked `destroy`, walking the list from the end.
  void clean_objects();
  void setLabel(WidgetRec& rec, const std::string& key);
  // Re-reads the language setting ("english" when absent) and loads its table.
  void update_settings();
  // The generator's language text of a key (the key itself when there is none).
  std::string text(std::string_view key);

  const std::vector<WidgetRef>& widgets() const { return list_; }
  bool press_in_progress() const { return pressing_; }

  // The touch backdrop: a dark layer over the whole view that swallows every touch.
  eng::GroupRef show_bg(eng::Group& parent, float opacity = 0);

 private:
  void first_use();
  bool on_touch(const WidgetRef& rec, const eng::ObjectRef& target, eng::Event& e);
  bool on_slider(const WidgetRef& rec, eng::Event& e);
  void press_look(const std::string& name, bool on);
  void release(const std::string& name, bool completed);
  bool bears(const WidgetRec& r, const std::string& name) const;
  eng::TextRef make_text(eng::Group& parent, const std::string& s, float size, float x, float y);
  // Scales a button's label (and its shadow) down until it fits inside the button picture.
  static void fit_label(WidgetRec& rec);

  eng::Graphics& gfx_;
  eng::Stage& stage_;
  eng::Timers& timers_;
  BaseLang& base_lang_;
  SaveSettings& settings_;
  std::string font_;
  Click click_;
  std::function<void()> load_click_;
  const LangTable* lang_ = nullptr;
  bool used_ = false;
  std::vector<WidgetRef> list_;
  bool pressing_ = false;
  std::weak_ptr<eng::DisplayObject> pressed_target_;
  std::weak_ptr<WidgetRec> pressed_rec_;
};

}  // namespace zandri
