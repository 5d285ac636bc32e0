/*
 * Opens and closes the backpack screen and keeps the world paused in between. init_inv builds the
 * background, panel, tabs, figure and slot backgrounds in one group, records the slot centres in
 * points_, and then hands these to the grid facade to place the items. press_tab switches between
 * the backpack and the crafting panel. kill_group undoes it all, and does nothing on a closed
 * screen, as group_ being set is what marks it as open.
 */
#include "game/interface/screens/player_inv.h"

#include "engine/engine.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/interface/grids/core_grid.h"
#include "game/interface/screens/craft_panel.h"
#include "game/interface/screens/screen_kit.h"
#include "game/world.h"
#include "game/world_settings.h"
#include "libs/sound_lib.h"

namespace zandri {

namespace {
eng::Bounds bounds_of(const eng::ImageRef& o) {
  return o ? o->contentBounds() : eng::Bounds{};
}
}  // namespace

player_inv::player_inv(ScreenKit& kit, inventory_board& board, simple_crafting& craft)
    : kit_(kit), board_(board), craft_(craft) {}

player_inv::~player_inv() {
  kill_group();
}

void player_inv::init_inv(const std::string& kind) {
  if (open()) return;
  World& w = kit_.world;
  core_grid* grids = w.grids;
  // Nothing has been changed at this point, so a world without grids is neither paused nor moved
  // to another screen.
  if (!grids) return;
  kind_ = kind.empty() ? "simple" : kind;
  w.state.game_paused = true;
  w.state.current_screen = "player_inv";
  grids->add_eventsBar();
  grids->add_eventsPlayer();

  auto& g = kit_.gfx();
  const auto& scrn = kit_.ui.scrn;
  const float mid_x = static_cast<float>(scrn.mid_x), mid_y = static_cast<float>(scrn.mid_y);
  group_ = g.newGroup(kit_.stage());
  group_->name = "player_inv";
  blocker_ = kit_.widgets.show_bg(*group_, 1);
  board_.create_invBG(*group_, kBoardScale);
  const Edges b = board_.edges(kBoardScale);
  w.state.left_b = b.left;
  w.state.right_b = b.right;
  w.state.top_b = b.top;
  w.state.bottom_b = b.bottom;

  auto panel = kit_.image(*group_, "textures/global_gui/menus/menu_fg1.png", 0.35f, mid_x + 75, mid_y + 5);
  // Without the picture the panel gets fixed edges about the same centre: 260 wide (75 - 130 =
  // -55, 75 + 130 = 205) and 196 high, so slots and tabs still have places.
  const eng::Bounds pb =
      panel ? panel->contentBounds() : eng::Bounds{mid_x - 55, mid_y - 93, mid_x + 205, mid_y + 103};
  panel_ = {pb.xMin, pb.xMax, pb.yMin, pb.yMax};
  const float panel_mid_y = (pb.yMin + pb.yMax) / 2;

  const float bg_x = static_cast<float>(b.left + 90), bg_y = panel_mid_y - 30;
  auto preview_bg = kit_.image(*group_, "textures/global_gui/menus/player_bg.png", 0.4f, bg_x, bg_y);
  const eng::Bounds bgb =
      preview_bg ? preview_bg->contentBounds() : eng::Bounds{bg_x - 60, bg_y - 72, bg_x + 60, bg_y + 72};
  grids->set_skinLoc(std::pair<double, double>{bg_x, bg_y});

  // The tabs stand on the panel's top edge, the inventory's on the left.
  auto make_tab = [&](Tab& t, const std::string& icon, float icon_scale, float x, bool nearest) {
    t.light = kit_.image(*group_, "textures/global_gui/buttons/tab_button.png", 0.1f, x, pb.yMin - 9);
    t.dark = kit_.image(*group_, "textures/global_gui/buttons/tab_buttonDark.png", 0.1f, x, pb.yMin - 9);
    // The filter belongs to the graphics object, not to the picture, so it is put back once the
    // icon is made; otherwise pictures created later would get Nearest too.
    const auto filter = g.magFilter();
    if (nearest) g.setMagFilter(eng::Filter::Nearest);
    t.icon = kit_.image(*group_, icon, icon_scale, x, pb.yMin - 9);
    g.setMagFilter(filter);
    const std::string name = &t == &inv_tab_ ? "inventory" : "craft";
    // Light and dark lie on the same spot and select hides only the dark one, so both listen and
    // the tab answers whichever is on top.
    for (auto* o : {t.light.get(), t.dark.get()}) {
      if (!o) continue;
      o->addEventListener("touch", [this, name](eng::Event& e) {
        if (e.phase == "ended") press_tab(name);
        return true;
      });
    }
  };
  const float tab_w = 20;
  make_tab(inv_tab_, "textures/global_gui/other/pouch.png", 0.7f, pb.xMin + 20, true);
  make_tab(craft_tab_, "textures/global_gui/other/craft.png", 0.5f, pb.xMin + 20 + tab_w + 1, false);
  select("inventory");

  // The preview figure, wearing what is worn.
  std::vector<WornArmor> worn;
  for (const auto& a : grids->get_armor()) {
    std::optional<eng::Color> c;
    if (a.color)
      c = eng::Color{static_cast<float>((*a.color)[0]), static_cast<float>((*a.color)[1]),
                     static_cast<float>((*a.color)[2]), 1};
    worn.push_back(WornArmor{a.kind, a.item, c});
  }
  if (auto fig =
          w.content.skins.create_player(*group_, kit_.stage(), w.settings.skin(), bg_x, bg_y - 10, worn)) {
    fig->x = bg_x;
    fig->y = bg_y - 10;
    fig->xScale = fig->yScale = 1.2f;
  }

  // The order in points_ is fixed: 0-29 are the backpack, 30-33 the emblems and 34-42 the hot bar.
  // A point is added even when its picture is missing, so the indexes hold.
  points_.clear();
  pack_bgs_.clear();
  for (int i = 0; i < 30; ++i) {
    // Six to a row: slot 8 is column 2, row 1 (both from 0), so it lies at xMin + 108, yMin + 64.
    const float x = pb.xMin + 36 + 36.0f * static_cast<float>(i % 6);
    const float y = pb.yMin + 28 + 36.0f * static_cast<float>(i / 6);
    auto bg = g.newImageRect(*group_, "textures/global_gui/inventory/inv_bg.png", 32, 32);
    if (bg) {
      bg->x = x;
      bg->y = y;
      bg->alpha = 0.5f;
      pack_bgs_.push_back(bg);
    }
    points_.emplace_back(x, y);
  }
  for (int i = 0; i < 4; ++i) {
    const float x = bg_x + 36.0f * (static_cast<float>(i) - 1.5f), y = bgb.yMax + 20;
    if (auto e = g.newImageRect(*group_, "textures/global_gui/inventory/emblem.png", 34, 34)) {
      e->x = x;
      e->y = y;
      e->setFillColor(0.7f, 0.7f, 0.7f);
    }
    points_.emplace_back(x, y);
  }
  for (int i = 0; i < 9; ++i) {
    auto bg = kit_.image(*group_, "textures/global_gui/inventory/icon_bg.png", 0.35f, 0, 0);
    // This is the picture's width after scaling. With the fallback of 35 the step is 40, so the
    // centres start at left + 41.5, then left + 81.5.
    const float w_bg = bg ? bg->width() * 0.35f : 35;
    const float x = static_cast<float>(b.left + 24 + w_bg / 2 + (w_bg + 5) * static_cast<float>(i));
    const float y = static_cast<float>(b.bottom - 35);
    if (bg) {
      bg->x = x;
      bg->y = y;
    }
    points_.emplace_back(x, y);
  }

  WidgetSpec c;
  c.name = "back";
  c.bttn_img = "textures/global_gui/buttons/close.png";
  c.bttn_scale = 0.25f;
  c.bttn_pressedScale = 0.2f;
  c.presses = 1;
  c.noSound = true;
  c.listener = [this](eng::Event&) { kill_group(); };
  close_ = kit_.widgets.gen_text(c);
  close_at_ = {b.right - 20, b.bottom - 20};
  close_->group->x = static_cast<float>(close_at_.first);
  close_->group->y = static_cast<float>(close_at_.second);
  group_->insert(close_->group);

  grids->move_inv(points_);
  grids->align_armor(Points(points_.begin() + 30, points_.begin() + 34));

  // These are the steps of a press on the craft tab, with the table's sound in place of the
  // button's. They come after move_inv, so the hiding has the last word.
  if (kind_ == "complex") {
    w.sound.play("table_open");
    grids->hide_pi();
    select("craft");
    backpack_backgrounds(0);
    craft_.init_smpcraft(panel_, kind_);
  }
}

void player_inv::select(const std::string& tab) {
  for (Tab* t : {&inv_tab_, &craft_tab_}) {
    // True for the tab that was asked for: with "craft", the inventory tab compares true with
    // false and stays off, while the craft tab compares false with false and is on.
    const bool on = (t == &inv_tab_) == (tab == "inventory");
    if (t->dark) t->dark->isVisible = !on;
    if (t->icon) t->icon->setFillColor(on ? 1.f : 0.45f, on ? 1.f : 0.45f, on ? 1.f : 0.45f);
  }
}

void player_inv::backpack_backgrounds(float alpha) {
  for (auto& bg : pack_bgs_)
    if (bg) bg->alpha = alpha;
}

eng::Bounds player_inv::tab_bounds(const std::string& tab) const {
  return bounds_of(tab == "inventory" ? inv_tab_.light : craft_tab_.light);
}

void player_inv::press_tab(const std::string& tab) {
  if (!open()) return;
  World& w = kit_.world;
  w.sound.play("buttonSound");
  if (tab == "craft") {
    // A crafting panel that is already up is left alone, so a second press doesn't build it again.
    if (craft_.current_tab()) return;
    if (w.grids) w.grids->hide_pi();
    select("craft");
    backpack_backgrounds(0);
    craft_.init_smpcraft(panel_, kind_);
  } else if (tab == "inventory") {
    select("inventory");
    backpack_backgrounds(0.5f);
    if (w.grids) w.grids->backpack().show_glocs();
    if (craft_.current_tab()) craft_.clean_crafting();
  }
}

void player_inv::kill_group() {
  if (!open()) return;
  World& w = kit_.world;
  // A carried stack goes back first, while the screen and its listeners still exist.
  if (w.grids) w.grids->put_back_carried();
  if (blocker_) blocker_->removeSelf();
  blocker_.reset();
  if (w.grids) {
    w.grids->remove_eventsPlayer();
    w.grids->remove_eventsBar();
  }
  if (craft_.current_tab()) craft_.clean_crafting();
  pack_bgs_.clear();
  board_.destroy_group();
  group_->removeSelf();
  // From here open() is false, so a further call, such as the destructor's, returns at once.
  group_.reset();
  inv_tab_ = {};
  craft_tab_ = {};
  if (w.grids) {
    w.grids->hide_pi();
    w.grids->hide_armor();
    w.grids->set_skinLoc(std::nullopt);
    w.grids->move_barUp();
  }
  w.content.skins.kill_players();
  if (close_) {
    // The flag marks this control as the one to drop, so it has to be set before clean_objects
    // runs.
    close_->destroy = true;
    kit_.widgets.clean_objects();
  }
  close_.reset();
  w.state.current_screen = "game";
  w.state.game_paused = false;
}

}  // namespace zandri
