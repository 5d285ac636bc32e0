/*
 * Keeps the overlay buttons in a map by name, draws them and turns touches into actions.
 * initButtonClass has to run before the create functions, which hang their pictures in the groups
 * it stores. A touch goes from a group's listener to press, which tracks the capture, and a
 * completed press goes on to init_action, which acts by button name and current screen. Without a
 * drawing the same press logic works on the stored centre and size. create_button stands apart: it
 * makes pictures only and attaches no press handling.
 */
#include "game/interface/gui/buttons.h"

#include <cmath>

#include "game/game_content.h"
#include "game/game_core.h"
#include "game/interface/gui/screens.h"
#include "game/world.h"
#include "game/world_settings.h"
#include "libs/sound_lib.h"

namespace zandri {

bool OverlayButton::inside(double px, double py) const {
  if (group && !group->removed())
    return group->contentBounds().contains(static_cast<float>(px), static_cast<float>(py));
  // The edge counts as inside: with x = 100 and half = 18, a touch at 118 is on the button and one
  // at 119 is off.
  return std::abs(px - x) <= half && std::abs(py - y) <= half;
}

void buttons::initButtonClass(eng::Group* main_group, eng::Group* tools_group) {
  main_ = main_group;
  tools_ = tools_group;
  // Icon 2 stands for the main layer. picture reads this value when the background button is
  // drawn, so it is set before that button is made.
  lit_ = 2;
  figure_alpha_ = 1;
}

OverlayButton* buttons::button(const std::string& name) {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

// Making a name again replaces the old button, whose group is removed before the entry is reset.
// std::map does not move its elements, so the returned reference survives the adding of other
// buttons, but not the erasing of this one.
OverlayButton& buttons::make(const std::string& name, double x, double y, eng::Group* parent) {
  auto& b = buttons_[name];
  if (b.group) b.group->removeSelf();
  b = OverlayButton{};
  b.name = name;
  b.x = x;
  b.y = y;
  if (ui_.drawn() && parent) {
    b.group = ui_.gfx->newGroup(*parent);
    b.group->x = static_cast<float>(x);
    b.group->y = static_cast<float>(y);
    b.group->name = name;
    picture(b);
    // The listener keeps the name and looks the button up at each touch, because a kept reference
    // would dangle once the entry is erased.
    b.group->addEventListener("touch", [this, name](eng::Event& e) {
      if (auto* bt = button(name)) press(*bt, e.phase, e.x, e.y, e.id);
      return true;
    });
  }
  return b;
}

void buttons::picture(OverlayButton& b) {
  auto& g = *ui_.gfx;
  auto& grp = *b.group;
  auto image = [&](const std::string& file, float scale, float alpha = 1) {
    auto im = g.newImage(grp, file);
    if (im) {
      im->xScale = im->yScale = scale;
      im->alpha = alpha;
    }
    return im;
  };
  auto item = [&](const std::string& id, float scale) {
    auto im = world_.content.sprites.get_frame(grp, id).object;
    if (im) im->xScale = im->yScale = scale;
    return im;
  };
  if (b.name == "menu" || b.name == "chest_button") {
    image("textures/global_gui/buttons/icon_border.png", 0.15f);
    image("textures/global_gui/buttons/icon_blue.png", 0.15f);
    if (b.name == "menu") {
      item("book_normal", 0.5f);
    } else {
      item("wood_chest", 0.4f);
    }
  } else if (b.name == "player_inventory") {
    image("textures/global_gui/buttons/icon_border.png", 0.2f);
    image("textures/global_gui/buttons/icon_violet.png", 0.2f);
    // Nearest filtering is meant for the skin parts alone; the stored draw_mode is put back below,
    // or nearest if it is missing or not a string.
    ui_.gfx->setMagFilter(eng::Filter::Nearest);
    figure_ = g.newGroup(grp);
    for (const char* part : {"head_front", "hat_front"}) {
      if (auto f = skin_frame(*figure_, part)) {
        f->xScale = f->yScale = 1.7f;
        if (f->contentWidth() > 20) f->scale(0.55f, 0.55f);
      }
    }
    figure_->alpha = static_cast<float>(figure_alpha_);
    auto mode = ui_.settings.get("draw_mode");
    ui_.gfx->setMagFilter(mode && mode->is_string() ? mode->get<std::string>() : std::string("nearest"));
  } else if (b.name == "background") {
    const float offs[3] = {-3, 0, 3};
    for (int i = 0; i < 3; ++i) {
      layer_icons_[static_cast<size_t>(i)] = item("grass_side", 0.4f);
      if (auto& o = layer_icons_[static_cast<size_t>(i)]) {
        o->x = o->y = offs[i];
      }
    }
    // The fresh icons carry no tint yet, so the remembered choice is applied to them.
    toggle_icon(lit_);
  } else if (b.name == "rotate" || b.name == "flip") {
    item("grass_side", 0.5f);
    image("textures/global_gui/buttons/" + b.name + ".png", 0.15f, 0.4f);
  }
}

eng::ObjectRef buttons::skin_frame(eng::Group& parent, const std::string& part) {
  SkinFrame f = world_.content.skins.get_frame(world_.settings.skin(), part);
  // A part without a sheet or frame gives null, and picture then leaves it out.
  if (!f.sheet || !f.frame) return nullptr;
  auto sp = ui_.gfx->newSprite(parent, f.sheet, f.seq);
  if (!sp) return nullptr;
  sp->setSequence(f.sequence);
  sp->setFrame(*f.frame);
  return sp;
}

OverlayButton& buttons::create_mButton(double x, double y) {
  return make("menu", x, y, main_);
}
OverlayButton& buttons::create_chestButton(double x, double y) {
  return make("chest_button", x, y, main_);
}
OverlayButton& buttons::create_pInventory(double x, double y) {
  return make("player_inventory", x, y, main_);
}
OverlayButton& buttons::create_bgButton(double x, double y) {
  return make("background", x, y, tools_);
}
OverlayButton& buttons::create_rotateRButton(double x, double y) {
  return make("rotate", x, y, tools_);
}
OverlayButton& buttons::create_flipButton(double x, double y) {
  return make("flip", x, y, tools_);
}

// Only "began" sets the capture, and the later phases do nothing without it. Sliding off drops it
// for good, so sliding back and lifting does not act. The result is false only for a hidden
// button.
bool buttons::press(OverlayButton& b, const std::string& phase, double x, double y, int touch_id) {
  if (b.alpha <= 0) return false;  // a hidden button takes no touches
  auto set_scale = [&](double s) {
    b.scale = s;
    if (b.group) b.group->xScale = b.group->yScale = static_cast<float>(s);
  };
  if (phase == "began") {
    b.captured = true;
    b.touch = touch_id;
    // With the focus set, the touch keeps reaching this group after it leaves the bounds, which
    // the slide-off test below depends on.
    if (ui_.stage && b.group) ui_.stage->setFocus(b.group, touch_id);
    set_scale(0.9);
  } else if (phase == "moved" && b.captured) {
    if (!b.inside(x, y)) {
      b.captured = false;
      if (ui_.stage) ui_.stage->releaseFocus(touch_id);
      set_scale(1);
    }
  } else if ((phase == "ended" || phase == "cancelled") && b.captured) {
    b.captured = false;
    if (ui_.stage) ui_.stage->releaseFocus(touch_id);
    set_scale(1);
    if (phase == "ended") {
      // Copied because the kill functions erase entries: if an action leads to one of them, b is
      // gone by the time the sound is chosen.
      const std::string name = b.name;
      init_action(name);
      // init_action plays chestOpen for the chest button instead, and nothing for it over the
      // pause menu.
      if (name != "chest_button") world_.sound.play("buttonSound");
    }
  }
  return true;
}

void buttons::init_action(const std::string& name) {
  // While the world is being left after the quit question the buttons act as over the pause menu.
  const std::string screen =
      world_.state.current_screen == "exiting" ? "game_menu" : world_.state.current_screen;
  if (name == "menu") {
    if (screen != "game_menu") {
      world_.state.current_screen = "game_menu";
      open_pause_menu(world_);
    }
  } else if (name == "player_inventory") {
    if (screen != "game_menu" && screen != "player_inv") open_inventory(world_, std::nullopt);
  } else if (name == "chest_button") {
    if (screen != "game_menu") {
      world_.sound.play("chestOpen", 12);
      // With the catalogue already open the sound still plays, but the screen is not opened a
      // second time.
      if (screen != "creative_menu") open_creative(world_);
    }
  } else if (name == "background") {
    init_backgroundBlock();
  } else if (name == "rotate") {
    world_.core.rotate();
  } else if (name == "flip") {
    world_.core.flip_it();
  }
}

// Steps the edit layer from 2 to 1, to 6 and back to 2. Layers 1 and 2 share their number with the
// icon, while layer 6 lights icon 3. Another layer value leaves both as they are.
void buttons::init_backgroundBlock() {
  const int l = world_.state.edit_layer;
  if (l == 2) {
    world_.state.edit_layer = 1;
    toggle_icon(1);
  } else if (l == 1) {
    world_.state.edit_layer = 6;
    toggle_icon(3);
  } else if (l == 6) {
    world_.state.edit_layer = 2;
    toggle_icon(2);
  }
}

// i counts from 1 and the array from 0, so i = 3 lights index 2 and dims the other two to 0.48.
// The choice is stored even without icons, for picture to apply later.
void buttons::toggle_icon(int i) {
  lit_ = i;
  for (int k = 0; k < 3; ++k) {
    if (auto& o = layer_icons_[static_cast<size_t>(k)]) {
      const float v = (k + 1 == i) ? 1.0f : 0.48f;
      o->setFillColor(v, v, v);
    }
  }
}

void buttons::alpha_chestButton(double alpha) {
  if (auto* b = button("chest_button")) {
    // press reads this stored alpha, so 0 also stops touches when there is no drawing. Making the
    // button again sets it back to 1.
    b->alpha = alpha;
    if (b->group) {
      b->group->alpha = static_cast<float>(alpha);
      b->group->isVisible = alpha > 0;
    }
  }
}

// Changes the figure only, not the button's own alpha, so the button still takes touches at 0. The
// value is kept for a figure drawn later.
void buttons::alpha_plrButton(double alpha) {
  figure_alpha_ = alpha;
  if (figure_) figure_->alpha = static_cast<float>(alpha);
}

void buttons::kill_plrBttn() {
  if (auto* b = button("player_inventory")) {
    if (b->group) b->group->removeSelf();
    buttons_.erase("player_inventory");
  }
  figure_.reset();
}

// The groups come off the stage before the map is cleared, since their touch listeners hold this
// object's address and must not outlive it.
void buttons::kill_buttons() {
  for (const char* n : {"flip", "rotate", "background", "player_inventory", "chest_button", "menu"}) {
    if (auto* b = button(n)) {
      if (b->group) b->group->removeSelf();
    }
  }
  buttons_.clear();
  layer_icons_ = {};
  figure_.reset();
}

ControlButtons create_button(UiContext& ui, eng::Group& parent) {
  ControlButtons out;
  // The groups stay null without a drawing, so a caller has to test them before use.
  if (!ui.drawn()) return out;
  auto& g = *ui.gfx;
  const auto& s = ui.scrn;
  out.backdrop = g.newGroup(parent);
  for (auto [x, y] : {std::pair{s.right - 96, s.bot - 48}, std::pair{s.right - 48, s.bot - 96}}) {
    if (auto bg = g.newImage(*out.backdrop, "textures/global_gui/buttons/icon_border_bg.png")) {
      bg->x = static_cast<float>(x);
      bg->y = static_cast<float>(y);
      bg->xScale = bg->yScale = 0.3f;  // the round backdrop stays wholly behind its square button
      bg->alpha = 0.7f;
    }
  }
  auto make = [&](const char* back, const char* icon, double x, double y) {
    auto grp = g.newGroup(parent);
    grp->x = static_cast<float>(x);
    grp->y = static_cast<float>(y);
    if (auto b = g.newImage(*grp, back)) b->xScale = b->yScale = 0.25f;
    if (auto i = g.newImage(*grp, icon)) i->xScale = i->yScale = 0.2f;
    return grp;
  };
  out.jump = make("textures/global_gui/buttons/icon_brown.png", "textures/global_gui/buttons/jmp_icon.png",
                  s.right - 48, s.bot - 96);
  out.jump->name = "jump";
  out.action = make("textures/global_gui/buttons/icon_navy.png", "textures/global_gui/buttons/pickaxe.png",
                    s.right - 96, s.bot - 48);
  out.action->name = "hand";
  return out;
}

}  // namespace zandri
