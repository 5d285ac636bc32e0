/*
 * Shows a modal dialog for one recipe result and turns a button press into a craft. init_confirm()
 * builds the shade, the backdrop, the result's picture and four buttons whose listeners call
 * press() with the button's name. press() finds that button's item count, crafts it, lets the
 * panel refresh through after_craft and ends in kill_group(). A background that is not null is
 * what counts as open, so closing resets it along with the buttons.
 */
#include "game/interface/screens/craft_confirm.h"

#include "engine/engine.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/interface/grids/core_grid.h"
#include "game/interface/screens/screen_kit.h"
#include "game/world.h"
#include "libs/sound_lib.h"

namespace zandri {

namespace {
// The shared bordered bar is 600 points wide; at this scale three of them fit the dialog's backdrop
// side by side without overlapping.
constexpr float kButtonScale = 0.14f, kButtonPressed = 0.126f;
}  // namespace

// Drops the drawing without going through kill_group(), so the current screen is left as it is and
// nothing is logged.
craft_confirm::~craft_confirm() {
  buttons_.clear();
  if (group_) group_->removeSelf();
}

// Expects m to be a whole number of batches and at least q, which is what craft_availability()
// returns for an available recipe; the choice of buttons at the end relies on it.
void craft_confirm::init_confirm(const std::string& result, int m, int q) {
  if (open()) return;
  World& w = kit_.world;
  w.state.current_screen = "craft_confirm";
  result_ = result;
  const float cx = static_cast<float>(kit_.ui.scrn.mid_x), cy = static_cast<float>(kit_.ui.scrn.mid_y);
  auto& g = kit_.gfx();
  group_ = g.newGroup(kit_.stage());
  group_->name = "craft_confirm";
  auto shade = g.newRect(*group_, cx, cy, 1024, 1024);
  shade->setFillColor(0.4f, 0.4f, 0.4f, 0.7f);
  shade->isHitTestable = true;
  // Both events are caught because the panel beneath uses both: its tabs answer touches and its
  // tiles answer taps.
  shade->addEventListener("touch", [](eng::Event&) { return true; });
  shade->addEventListener("tap", [](eng::Event&) { return true; });
  background = kit_.image(*group_, "textures/global_gui/menus/small_bg.png", 0.5f, cx, cy);
  if (!background) {
    // Without its picture the dialog still needs a backdrop to stand for it.
    background = g.newImageRect(*group_, "textures/global_gui/inventory/grid_bx.png", 200, 160);
    if (background) {
      background->x = cx;
      background->y = cy;
    }
  }
  // The fallback edges are those of a 200 by 160 backdrop centred on the screen: 80 points above
  // and below the middle, 100 to the side.
  const float top = background ? background->contentBounds().yMin : cy - 80;
  const float right = background ? background->contentBounds().xMax : cx + 100;
  const float bottom = background ? background->contentBounds().yMax : cy + 80;
  kit_.image(*group_, "textures/global_gui/menus/ui_parchmentSquare.png", 0.4f, cx, cy - 40);

  // The result: its material's picture when it has one, under the stair mask for a stair.
  const ItemRecord* rec = w.content.dt.data.find(result);
  const std::string shown = rec && rec->mat ? *rec->mat : result;
  std::optional<Rgb3> tint = rec && rec->color ? rec->color : std::nullopt;
  if (auto pic = kit_.item(*group_, shown, 0.8f, cx, cy - 40, tint)) {
    if (rec && rec->cls == "stair" && !pic->mask()) {
      pic->setMask(kit_.gfx().newMask("textures/masks/stair_mask.png"));
    }
  }

  const int some = 4 * q;
  // The widgets are filled in by the loop below. The order matters, because the labels, the
  // positions and hide() all address these three by index.
  buttons_ = {
      {"craft_one", q, nullptr, true}, {"craft_some", some, nullptr, true}, {"craft_all", m, nullptr, true}};
  const std::string labels[3] = {kit_.text("craft") + " " + std::to_string(q) + "x",
                                 kit_.text("craft") + " " + std::to_string(some) + "x",
                                 kit_.text("craft_all") + " " + std::to_string(m) + "x"};
  const float xs[3] = {cx - 45, cx + 45, cx};
  const float ys[3] = {top + 100, top + 100, top + 135};
  for (size_t i = 0; i < 3; ++i) {
    WidgetSpec s;
    s.name = buttons_[i].name;
    s.text = labels[i];
    s.size = 10;
    s.color = eng::Color{1, 1, 1, 1};
    s.shadow_color = eng::Color{0, 0, 0, 1};
    s.bttn_img = "textures/global_gui/buttons/button_barBordered.png";
    s.bttn_scale = kButtonScale;
    s.bttn_pressedScale = kButtonPressed;
    s.presses = 1;
    // The listener keeps its own copy of the name: buttons_ grows below and is cleared on closing,
    // so a reference into it would not last.
    const std::string name = buttons_[i].name;
    s.listener = [this, name](eng::Event&) { press(name); };
    buttons_[i].widget = kit_.widgets.gen_text(s);
    buttons_[i].widget->group->x = xs[i];
    buttons_[i].widget->group->y = ys[i];
    group_->insert(buttons_[i].widget->group);
  }
  WidgetSpec c;
  c.name = "close";
  c.bttn_img = "textures/global_gui/buttons/close.png";
  c.bttn_scale = 0.25f;
  c.bttn_pressedScale = 0.2f;
  c.presses = 1;
  c.listener = [this](eng::Event&) { press("close"); };
  auto close = kit_.widgets.gen_text(c);
  close->group->x = right - 15;
  close->group->y = bottom - 15;
  group_->insert(close->group);
  // Added after the craft buttons so that they keep indexes 0 to 2.
  buttons_.push_back({"close", 0, close, true});

  auto hide = [&](size_t i) {
    buttons_[i].shown = false;
    buttons_[i].widget->group->alpha = 0;
  };
  // Choices that would repeat or exceed the maximum are hidden. With q = 4, m = 4 leaves only
  // craft_one; m = 12 or 16 leaves craft_one with craft_all below it, since craft_some would make
  // 16; m = 20 shows all three, for 4, 16 and 20 items.
  if (m == q) {
    buttons_[0].widget->group->x = cx;
    hide(1);
    hide(2);
  } else if (m <= 4 * q) {
    buttons_[0].widget->group->x = cx;
    buttons_[2].widget->group->x = cx;
    hide(1);
  }
}

std::vector<std::pair<std::string, int>> craft_confirm::choices() const {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& b : buttons_)
    if (b.shown && b.name != "close") out.emplace_back(b.name, b.items);
  return out;
}

void craft_confirm::press(const std::string& name) {
  if (!open()) return;
  for (const auto& b : buttons_) {
    if (b.name != name) continue;
    // A hidden button crafts nothing.
    if (!b.shown) return;
    if (name == "close") {
      kill_group();
      return;
    }
    World& w = kit_.world;
    if (w.grids) w.grids->bar().craft_item(result_, b.items);
    // Runs after the craft so that the rebuilt tiles count the supplies that are left.
    if (after_craft) after_craft();
    // b lives in buttons_, which this call clears, so its count is used before and the loop is
    // left straight after.
    kill_group();
    w.sound.play("smith", 15);
    return;
  }
}

void craft_confirm::kill_group() {
  if (!open()) return;
  // Worked out before the teardown below removes these objects itself, so it is true only if the
  // group or a button was missing or removed earlier.
  bool partly_gone = !group_ || group_->removed();
  for (auto& b : buttons_) {
    if (!b.widget || !b.widget->group || b.widget->group->removed()) partly_gone = true;
    if (b.widget) b.widget->destroy = true;
  }
  kit_.widgets.clean_objects();
  buttons_.clear();
  if (group_) group_->removeSelf();
  group_.reset();
  background.reset();
  if (partly_gone)
    kit_.world.core.log_evnt("kill_group", eng::Json{{"class", "craft_confirm"}, {"name", result_}});
  kit_.world.state.current_screen = "player_inv";
}

}  // namespace zandri
