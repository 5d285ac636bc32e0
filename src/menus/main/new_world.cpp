/*
 * Collects a name, a world type and the challenge switch, then starts the visit that builds the
 * world. The form's state lives in name_, type_ and challenge_, which init_new() resets on each
 * opening. Input handlers update that state and the matching picture together. create() goes on
 * only if check_name() has no objection; otherwise it shows the reason and keeps the form open.
 */
#include "menus/main/new_world.h"

#include <algorithm>

#include "game/visit/visit.h"
#include "menus/main/front_end.h"
#include "save/world_paths.h"

namespace zandri {

namespace {
// Pairs the text key shown on the form with the template name handed to the visit. Labels in
// type_labels_ follow the order of kTypes, so an index is valid for both.
struct WorldType {
  std::string_view key;
  const char* template_name;
};
constexpr WorldType kTypes[] = {{lang_key("flatville"), "Flatlands"},
                                {lang_key("grasmere"), "Grasmere"},
                                {lang_key("brairs_glen"), "Brairs Glen"},
                                {lang_key("wandermere"), "Wandermere"}};
}  // namespace

// Gives null for an unknown key, and for every key while the form's labels are not built.
eng::TextRef NewWorld::type_label(const std::string& key) const {
  for (size_t i = 0; i < std::size(kTypes) && i < type_labels_.size(); ++i)
    if (kTypes[i].key == key) return type_labels_[i];
  return nullptr;
}

void NewWorld::init_new() {
  front_.nav.open("new_world");
  name_.reset();
  type_ = "Grasmere";
  challenge_ = false;
  type_labels_.clear();
  open_frame(0.31f, "New World", 0.5f, 21);
  auto& gfx = front_.engine.graphics;
  const float cx = front_.scrn.mid_x, cy = front_.scrn.mid_y;
  auto& tr = front_.widgets;

  // The name field over its picture.
  const float fw = (right_ - left_) - 100, fh = 18, fy = title_y_ + 1 + 45;
  if (auto bg = gfx.newImageRect(*group_, "textures/global_gui/other/text_entry.png", fw, fh)) {
    bg->x = cx;
    bg->y = fy;
  }
  field_ = front_.engine.widgets.newTextField(*group_, cx, fy, fw, fh);
  field_->setPlaceholder("New World");
  field_->setHasBackground(false);
  if (front_.config.data().op_sys != "Win") field_->setTextColor({1, 1, 1, 1});  // "Win" keeps its own
  field_->addEventListener("userInput", [this](eng::Event& e) {
    name_ = e.text;
    set_title(e.text);
    return true;
  });
  field_->setFocus(true);
  // An unset name_ means that nothing was typed, which check_name() refuses. The placeholder is
  // never taken as a name.
  name_.reset();  // the focus is no input yet
  set_title("New World");

  // The world-type panel.
  const float px = left_ + 100;
  if (auto panel = gfx.newImage(*group_, "textures/global_gui/menus/old_fabric.png")) {
    panel->xScale = panel->yScale = 0.13f;
    panel->rotation = 90;
    panel->x = px;
    panel->y = cy;
    // The panel is turned by 90 degrees, so its picture's width is its height on screen. A width
    // of 600 would put the top 600 * 0.13 / 2 = 39 above the centre.
    const float panel_top = cy - panel->width() * 0.13f / 2;
    if (auto plate = gfx.newImage(*group_, "textures/global_gui/other/title_board.png")) {
      plate->xScale = plate->yScale = 0.22f;
      plate->x = px;
      plate->y = panel_top + 5;
    }
    const std::string heading = tr.text(lang_key("worldSize"));
    // The same heading is drawn twice, first in black and one unit off, to give it a shadow.
    add_text(heading, 18, 0.5f, px + 1, panel_top + 6)->setFillColor(0, 0, 0);
    add_text(heading, 18, 0.5f, px, panel_top + 5);
  }
  // The second row, matching the default type "Grasmere" set above; change the two together.
  highlight_ = gfx.newRect(*group_, px, top_ + 95 + 25 * 2, 65, 15);
  highlight_->setFillColor(0.75f, 0.75f, 0.75f, 0.5f);
  for (size_t i = 0; i < std::size(kTypes); ++i) {
    auto t = add_text(tr.text(kTypes[i].key), 20, 0.5f, px, top_ + 95 + 25 * static_cast<float>(i + 1));
    t->name = std::string(kTypes[i].key);
    t->addEventListener("touch", [this, i](eng::Event& e) {
      if (e.phase == "ended") choose_type(i);
      return true;
    });
    type_labels_.push_back(t);
  }

  // The challenge panel.
  const float sx = right_ - 117;
  if (auto status = gfx.newImage(*group_, "textures/global_gui/other/status.png")) {
    status->xScale = status->yScale = 0.2f;
    status->x = sx;
    status->y = cy;
  }
  const float text_y = cy - 10;
  add_text(tr.text(lang_key("challangeMode")), 20, 0.5f, sx, text_y);
  box_ = gfx.newImage(*group_, "textures/global_gui/other/check_box.png");
  tick_ = gfx.newImage(*group_, "textures/global_gui/other/green_check.png");
  for (auto* o : {&box_, &tick_}) {
    if (!*o) continue;
    (*o)->xScale = (*o)->yScale = 0.4f;
    (*o)->x = sx;
    (*o)->y = text_y + 15;
    (*o)->isHitTestable = true;
    (*o)->addEventListener("touch", [this](eng::Event& e) {
      if (e.phase == "began") toggle_challenge();
      return true;
    });
  }
  // The tick sits slightly off the box's centre and starts hidden, as challenge_ starts false.
  if (tick_) {
    tick_->x += 1;
    tick_->y -= 1;
    tick_->isVisible = false;
  }

  WidgetSpec create_spec = bordered_button(lang_key("create"), 10, 0.25f, 0.22f);
  create_spec.listener = [this](eng::Event&) { create(); };
  add(create_spec, sx, text_y + 110);

  slide_in();
}

void NewWorld::choose_type(size_t index) {
  if (leaving_ || index >= std::size(kTypes)) return;
  front_.play_click();
  type_ = kTypes[index].template_name;
  if (highlight_ && index < type_labels_.size()) highlight_->y = type_labels_[index]->y;
  // "Flatlands" has no challenge mode: choosing it clears the switch, and toggle_challenge()
  // refuses to set it while that type is chosen.
  if (type_ == "Flatlands" && challenge_) {
    challenge_ = false;
    if (tick_) tick_->isVisible = false;
  }
}

void NewWorld::toggle_challenge() {
  if (leaving_ || type_ == "Flatlands") return;
  front_.play_click();
  challenge_ = !challenge_;
  if (tick_) tick_->isVisible = challenge_;
}

// Returns the title and message keys of the first objection, or nothing if the name can be used.
// The saved worlds are searched last, after the form of the name has passed.
std::optional<std::pair<std::string, std::string>> NewWorld::check_name() const {
  using R = std::pair<std::string, std::string>;
  const R no_name{std::string(lang_key("noName")), std::string(lang_key("noName"))};
  if (!name_) return no_name;
  const std::string& n = *name_;
  // size() counts bytes: 12 pass and 13 are refused, and a letter stored in two bytes counts
  // twice.
  if (n.size() > 12) return R{std::string(lang_key("nameToLong")), std::string(lang_key("shorterName"))};
  if (!n.empty() && std::all_of(n.begin(), n.end(), [](char c) { return c == ' '; })) return no_name;
  // "none" is the world list's mark for no selection, so a world of that name could not be deleted
  // there.
  if (n == "none" || n.empty()) return no_name;
  // A typed name becomes a folder name: it must stay one folder inside the worlds folder.
  if (!valid_world_name(n)) return R{std::string(lang_key("noSymbols")), std::string(lang_key("noSymbols"))};
  if (front_.settings.get_name(n))
    return R{std::string(lang_key("worldExists")), std::string(lang_key("enterNewName"))};
  return std::nullopt;
}

void NewWorld::create() {
  if (!is_open()) return;
  if (auto refusal = check_name()) {
    auto& tr = front_.widgets;
    // The alert may outlast the form, so it holds the field weakly and clears it only if it still
    // exists.
    std::weak_ptr<eng::TextField> wf = field_;
    front_.alert(tr.text(refusal->first), tr.text(refusal->second), {tr.text(lang_key("ok"))}, [wf](int) {
      if (auto f = wf.lock()) f->setText("");
    });
    return;
  }
  const std::string name = *name_;
  tran_outNW();
  front_.engine.console.print("Creating World -- Type: " + type_ +
                              " Challange Mode: " + (challenge_ ? "true" : "false") + " World Name: " + name);
  front_.main_menu.clean_backgroup();
  // The visit starts in this same call, so the form is removed at once instead of at the end of
  // its slide.
  remove_form();
  front_.visit().init_build(name, challenge_, type_);
}

void NewWorld::remove_form() {
  if (field_) {
    field_->setFocus(false);
    field_->removeSelf();
  }
  field_.reset();
  type_labels_.clear();
  highlight_.reset();
  remove_now();
}

void NewWorld::tran_outNW() {
  if (!is_open()) return;
  if (field_) field_->setFocus(false);
  // The references are kept during the slide and dropped when it ends.
  leave(600, [this] {
    field_.reset();
    type_labels_.clear();
  });
}

void NewWorld::on_close() {
  // A second close during the slide would otherwise open the previous screen again.
  if (leaving_) return;
  tran_outNW();
  front_.new_menu.init_new();
}

}  // namespace zandri
