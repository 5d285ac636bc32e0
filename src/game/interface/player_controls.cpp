/*
 * Turns the D-pad, two hold buttons, the stick and the keyboard into calls on the player.
 * init_controls() builds them all and ends in switch_controlType(), which decides whether arrows,
 * stick or both are shown. Touches and keys act when their events arrive, while the stick is read
 * by update_controls() with each call. All of them share the player's one direction, so the last
 * set_dir() call counts. What is pressed, shown or dimmed is kept in plain fields, and the
 * pictures only follow it.
 */
#include "game/interface/player_controls.h"

#include <cmath>

#include "game/interface/world_access.h"
#include "game/player/player.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

// Each row fills either the direction or the call. key() tests the direction first and knows just
// these two call names, so a new one needs its own branch there.
const std::array<KeyBinding, 7> key_map = {{{"w", "up", ""},
                                            {"a", "left", ""},
                                            {"s", "down", ""},
                                            {"d", "right", ""},
                                            {"space", "", "player_jump"},
                                            {"e", "", "key_action"},
                                            {"f", "", "key_action"}}};

namespace {
constexpr double kEdge = 72;  // 96 on screens more than 2430 device pixels high
const KeyBinding* binding(const std::string& key) {
  for (const auto& b : key_map) {
    if (b.key == key) return &b;
  }
  return nullptr;
}
}  // namespace

void player_controls::init_controls() {
  // Makes a repeated init start clean; otherwise a second key listener would be added and each key
  // handled twice.
  clean_controls();
  const auto& s = ui_.scrn;
  // The settings the controls keep.
  if (!ui_.settings.get("controls")) ui_.settings.write("controls", "combo");
  auto jump = ui_.settings.get("jump_loc");
  if (!jump) {
    ui_.settings.write("jump_loc", eng::Json::array({s.right - 32, s.bot - 128}));
    jump = ui_.settings.get("jump_loc");
  }
  // An x equal to the default written above is moved, so a fresh store ends here too: with right
  // 480 and bot 320, (448, 192) becomes (432, 224).
  if (jump && jump->is_array() && !jump->empty() && (*jump)[0].is_number() &&
      (*jump)[0].get<double>() == s.right - 32) {
    ui_.settings.write("jump_loc", eng::Json::array({s.right - 48, s.bot - 96}));
  }
  if (!ui_.settings.get("action_loc"))
    ui_.settings.write("action_loc", eng::Json::array({s.right - 96, s.bot - 96}));

  const double cx = s.left + kEdge, cy = s.bot - 72;
  const char* labels[4] = {"left", "right", "up", "down"};
  const double dx[4] = {-50, 50, 0, 0}, dy[4] = {0, 0, -50, 50};
  const float rot[4] = {180, 0, 270, 90};
  // The arrows stand 50 points from the centre, twice the 25 point reach dpad_hit() gives each, so
  // their boxes do not overlap.
  for (int i = 0; i < 4; ++i) {
    arrows_[static_cast<size_t>(i)] = Arrow{labels[i], cx + dx[i], cy + dy[i], 1, nullptr};
  }
  buttons_[0] = HoldButton{"jump", s.right - 48, s.bot - 96};
  buttons_[1] = HoldButton{"hand", s.right - 96, s.bot - 48};
  held_keys_.clear();
  dpad_captured_ = false;
  group_shown_ = true;

  eng::Group* parent = ui_.drawn() ? ui_.stage : nullptr;
  if (parent) {
    auto& g = *ui_.gfx;
    group_ = g.newGroup(*parent);
    group_->name = "controls";
    auto swallow = [](eng::Event&) { return true; };
    // Two invisible boxes, behind the D-pad and behind the buttons, swallow near misses that would
    // otherwise reach the world touch layer and act on a block.
    for (double gx : {s.left + kEdge - 17, s.right - kEdge + 17}) {
      auto guard = hit_box(g, *group_, "textures/global_gui/white_block.png", 135, 135);
      guard->x = static_cast<float>(gx);
      guard->y = static_cast<float>(s.bot - 57);
      guard->addEventListener("touch", swallow);
    }
    {
      // Four times the grid-cell picture (its natural size, 28 points when it is missing).
      auto size =
          g.imageSize("textures/global_gui/inventory/grid_bx.png").value_or(std::pair<int, int>{28, 28});
      dpad_area_ = hit_box(g, *group_, "textures/global_gui/inventory/grid_bx.png",
                           static_cast<float>(size.first * 4), static_cast<float>(size.second * 4));
      dpad_area_->x = static_cast<float>(cx);
      dpad_area_->y = static_cast<float>(cy);
      dpad_area_->addEventListener("touch",
                                   [this](eng::Event& e) { return dpad_touch(e.phase, e.x, e.y, e.id); });
    }
    for (int i = 0; i < 4; ++i) {
      auto& a = arrows_[static_cast<size_t>(i)];
      a.image = g.newImage(*group_, "textures/global_gui/buttons/dir.png");
      if (a.image) {
        a.image->xScale = a.image->yScale = 0.4f;
        a.image->rotation = rot[i];
        a.image->x = static_cast<float>(a.x);
        a.image->y = static_cast<float>(a.y);
      }
    }
    pictures_ = create_button(ui_, *group_);
    // The order must match the labels set above: the first button is the jump, the second the
    // action.
    buttons_[0].group = pictures_.jump;
    buttons_[1].group = pictures_.action;
    for (auto& b : buttons_) {
      if (!b.group) continue;
      // The listener keeps its own copy of the label and looks the button up at each touch.
      const std::string label = b.label;
      b.group->addEventListener(
          "touch", [this, label](eng::Event& e) { return button_touch(label, e.phase, e.x, e.y, e.id); });
    }
  }
  StickOptions o;
  o.x = cx;
  o.y = cy;
  o.thumbSize = 120;
  o.borderSize = 350;
  o.scale = 0.2;
  // The stick goes straight into the stage, not into group_, so show_group() does not hide it and
  // clean_controls() has to remove it separately.
  stick_.newStick(o, parent ? ui_.gfx : nullptr, parent, ui_.stage);
  if (ui_.runtime) {
    key_listener_ = ui_.runtime->addEventListener("key", [this](eng::Event& e) {
      key(e.keyName, e.phase);
      return true;
    });
  }
  // Comes last because it sets the visibility of the arrows and the stick, which must exist by
  // then.
  switch_controlType();
}

std::array<double, 4> player_controls::arrow_alpha() const {
  return {arrows_[0].alpha, arrows_[1].alpha, arrows_[2].alpha, arrows_[3].alpha};
}

double player_controls::button_scale(const std::string& label) const {
  for (const auto& b : buttons_) {
    if (b.label == label) return b.scale;
  }
  return 1;
}

std::array<double, 2> player_controls::update_controls(double dt) {
  const double sx = stick_.thumb_x() * 0.05;
  const double sy = stick_.thumb_y() * 0.05;
  Player* p = player();
  // With no player to steer, the stick moves the camera instead.
  if (!p) {
    if (TileEngine* map = drawn_map(world_))
      map->moveCamera(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(dt));
    return {sx, sy};
  }
  const MapPoint box = p->move_box(sx, sy, stick_.focus());
  // A thumb offset of 200 gives 10 and sets a direction, while 60 gives 3 and sets "none". A
  // centred stick sets nothing here, so a direction held by a key or the D-pad survives.
  if (sx > 6) {
    p->set_dir("right");
  } else if (sx < -6) {
    p->set_dir("left");
  } else if ((sx > 0 && sx < 6) || (sx < 0 && sx > -6)) {
    p->set_dir("none");
  }
  // Runs after the horizontal test, so on a full diagonal such as (7, 7) "down" follows "right"
  // and is the last one set.
  if (sy > 6) {
    p->set_dir("down");
  } else if (sy < -6) {
    p->set_dir("up");
  }
  const bool bow = world_.state.equipped == "bow_standby";
  const bool flag = p->interact_flag();
  // While the flag is up, neither branch runs and the stick leaves head and bow alone. A centred
  // stick turns them back only on the ground, so in the air they keep their angle.
  if ((sx != 0 || sy != 0) && !flag) {
    if (bow) p->setup_bow(box.x, box.y, "aim");
    p->rotate_head(box.x, box.y);
  } else if (sx == 0 && sy == 0 && !flag && p->on_ground()) {
    if (p->head_turned() && !p->sleeping()) p->reset_headRot();
    if (bow && p->bow_turned()) p->reset_bow();
  }
  return {sx, sy};
}

Player* player_controls::player() {
  return live_player(world_);
}

// The value is kept in the arrow as well, because dpad_hit() reads it to tell a pressed arrow,
// also with nothing drawn.
void player_controls::set_arrow_alpha(Arrow& a, double alpha) {
  a.alpha = alpha;
  if (a.image) a.image->alpha = static_cast<float>(alpha);
}

void player_controls::dpad_hit(double x, double y) {
  for (auto& a : arrows_) {
    // A pressed arrow has alpha 0.5 and fails the last test, so a finger moving about on it does
    // not set the direction again. A point on no arrow changes nothing, and the last direction
    // holds.
    if (std::abs(x - a.x) < 25 && std::abs(y - a.y) < 25 && a.alpha >= 1) {
      for (auto& other : arrows_) set_arrow_alpha(other, 1);
      set_arrow_alpha(a, 0.5);
      if (Player* p = player()) p->set_dir(a.label);
      return;
    }
  }
}

bool player_controls::dpad_touch(const std::string& phase, double x, double y, int touch_id) {
  // A hidden group lets the touch pass on to whatever lies behind it.
  if (!group_shown_) return false;
  if (!arrows_shown_) return true;  // hidden arrows: the area still swallows its touches
  if (phase == "began") {
    dpad_captured_ = true;
    if (ui_.stage && dpad_area_) ui_.stage->setFocus(dpad_area_, touch_id);
    dpad_hit(x, y);
  } else if (phase == "moved") {
    dpad_hit(x, y);
  } else if ((phase == "ended" || phase == "cancelled") && dpad_captured_) {
    dpad_captured_ = false;
    if (ui_.stage) ui_.stage->releaseFocus(touch_id);
    // This may still set a direction if the finger lifts on another arrow, so "none" has to come
    // after it.
    dpad_hit(x, y);
    if (Player* p = player()) p->set_dir("none");
    for (auto& a : arrows_) set_arrow_alpha(a, 1);
  }
  return true;
}

player_controls::HoldButton* player_controls::hold_button(const std::string& label) {
  for (auto& b : buttons_) {
    if (b.label == label) return &b;
  }
  return nullptr;
}

bool player_controls::button_touch(const std::string& label, const std::string& phase, double x, double y,
                                   int touch_id) {
  auto* b = hold_button(label);
  if (!b || !group_shown_) return false;
  auto set_scale = [&](double s) {
    b->scale = s;
    if (b->group) b->group->xScale = b->group->yScale = static_cast<float>(s);
  };
  auto inside = [&] {
    // The picture's bounds follow its scale, so a pressed button is measured at its smaller size;
    // without a picture a fixed box around its centre serves.
    if (b->group && !b->group->removed()) {
      return b->group->contentBounds().contains(static_cast<float>(x), static_cast<float>(y));
    }
    return std::abs(x - b->x) <= b->half && std::abs(y - b->y) <= b->half;
  };
  // A second "began" on a button already held is swallowed without a second jump or action.
  if (phase == "began" && !b->held) {
    b->held = true;
    if (ui_.stage && b->group) ui_.stage->setFocus(b->group, touch_id);
    // The scale and the focus change even when there is no player; only the call is left out.
    if (Player* p = player(); p && label == "jump") {
      p->player_jump();
    } else if (p) {
      p->key_action("action");
    }
    set_scale(0.9 * 0.9);
  } else if (phase == "moved" && b->held) {
    if (!inside()) {
      b->held = false;
      if (ui_.stage) ui_.stage->releaseFocus(touch_id);
      set_scale(1);
    }
  } else if ((phase == "ended" || phase == "cancelled") && b->held) {
    if (Player* p = player(); p && label == "jump") {
      p->jump_release();
    } else if (p) {
      p->action_release();
    }
    b->held = false;
    if (ui_.stage) ui_.stage->releaseFocus(touch_id);
    set_scale(1);
  }
  return true;
}

bool player_controls::key(const std::string& name, const std::string& phase) {
  const KeyBinding* b = binding(name);
  if (phase == "down") {
    held_keys_.push_back(name);
    Player* p = player();
    // The key is already noted as held by now, so its release is matched even if it is unbound or
    // there was no player.
    if (!b || !p) return true;
    if (!b->direction.empty()) {
      p->set_dir(b->direction);
    } else if (b->call == "player_jump") {
      p->player_jump();
    } else if (b->call == "key_action") {
      p->key_action("action");
    }
  } else if (phase == "up") {
    Player* p = player();
    // A key can be listed more than once if "down" repeats. Going backwards, erase() shifts only
    // entries already looked at, so all copies go in one pass.
    for (size_t i = held_keys_.size(); i-- > 0;) {
      if (held_keys_[i] != name) continue;
      held_keys_.erase(held_keys_.begin() + static_cast<std::ptrdiff_t>(i));
      if (p && b && !b->direction.empty()) p->set_dir("none");
    }
    if (p && name == "space") p->jump_release();
  }
  return true;
}

// Without an argument the saved type applies, or "combo" if none is saved. "joystick" hides the
// arrows, "directional" hides the stick, and any other value shows both. A type passed in is not
// saved.
void player_controls::switch_controlType(const std::optional<control_type>& type) {
  control_type t = "combo";
  if (type) {
    t = *type;
  } else if (auto v = ui_.settings.get("controls"); v && v->is_string()) {
    t = v->get<std::string>();
  }
  arrows_shown_ = t != "joystick";
  const bool stick = t != "directional";
  for (auto& a : arrows_) {
    if (a.image) a.image->isVisible = arrows_shown_;
  }
  stick_.set_shown(stick);
  if (t == "joystick" && buttons_[1].group) buttons_[1].group->isVisible = true;
}

void player_controls::show_group(bool shown) {
  // The touch handlers test this flag, so it must be set even when there is no group to hide.
  group_shown_ = shown;
  if (group_) group_->isVisible = shown;
}

// Leaves the stick as the only control on the screen, whatever the saved type says.
void player_controls::set_sandbox() {
  show_group(false);
  stick_.set_shown(true);
}

void player_controls::rem_sandbox() {
  show_group(true);
  // Reads the saved type again, which hides the stick that set_sandbox() forced on if the type is
  // "directional".
  switch_controlType();
}

void player_controls::clean_controls() {
  // The listener captures this and must go before the object does; the zeroed handle lets a second
  // call skip the removal.
  if (ui_.runtime && key_listener_) ui_.runtime->removeEventListener(key_listener_);
  key_listener_ = 0;
  stick_.remove();
  if (group_) group_->removeSelf();
  group_.reset();
  dpad_area_.reset();
  pictures_ = {};
  // The pictures were removed along with group_; dropping the references lets the null tests
  // elsewhere see that.
  for (auto& a : arrows_) a.image.reset();
  for (auto& b : buttons_) b.group.reset();
  held_keys_.clear();
}

}  // namespace zandri
