/*
 * Offers the other apps and the hourly rewarded video on a pause sub-screen, with a promotion page
 * that can open on top. An app button carries the app's key as its name, which init_promo looks up
 * in kOtherApps to build the page. Both layers write current_screen, so their order of closing
 * matters: the page goes first, then the screen below it. The time of the last video request is
 * kept in the settings, which lets the hourly rule outlast the screen.
 */
#include "menus/game/more_menu.h"

#include <chrono>
#include <cmath>

#include "config.h"
#include "game/core_modules.h"
#include "game/world.h"
#include "menus/game/menu_kit.h"

namespace zandri {

namespace {

// The edition is told by whether adverts are active.
bool is_free_edition(GameKit& kit) {
  return kit.world.services.ads_active();
}

// Whole seconds of the system clock, which can be compared with a value saved in an earlier run.
// It follows changes to the device's clock.
double wall_seconds() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

void MoreMenu::init_options() {
  open_frame(kit_.text(lang_key("more")), "back_op");
  auto& services = kit_.world.services;
  // The video is requested when the screen opens, ahead of a press on the button that shows it.
  if (services.ads_active()) services.load_ad("rewardedVideo");
  const float up = GameKit::kMidY - 50;
  box(GameKit::kMidX, up, 250, 75);
  kit_.add_text(*group_, kit_.text(lang_key("more_apps")), 24, 0.4f, GameKit::kMidX, up - 75.0f / 2 + 10);
  for (int n = 1; n <= 3; ++n) {
    const OtherApp& app = kOtherApps[n - 1];
    WidgetSpec b;
    b.name = app.key;
    b.text = app.name;
    b.size = 8;
    b.offSetY = 25;
    b.color = eng::Color{1, 1, 1, 1};
    b.bttn_img = std::string("textures/logo/other_apps/") + app.key + ".png";
    b.bttn_scale = 0.25f;
    b.bttn_pressedScale = 0.2f;
    b.listener = [this](eng::Event& e) {
      // The button does nothing while a promotion page is open, so a second page can't be started
      // from beneath the first.
      if (e.target && is_open() && !promo_.is_open()) promo_.init_promo(e.target->name);
    };
    // The centres lie 62.5 apart, at x = 182.5, 245 and 307.5.
    add(b, 480 / 4.0f + 62.5f * static_cast<float>(n), up + 5);
  }
  // The diamonds box, text and button have a group of their own, so a single alpha hides them
  // together when adverts are not active.
  lower_ = kit_.gfx().newGroup(*group_);
  const float down = GameKit::kMidY + 50;
  box(GameKit::kMidX, down, 250, 75, lower_.get());
  kit_.add_text(*lower_, kit_.text(lang_key("diamonds_desc")), 18, 0.6f, GameKit::kMidX, down - 15);
  WidgetSpec d;
  d.name = "diamonds";
  d.text = "Get Diamonds";
  d.size = 8;
  d.color = eng::Color{1, 1, 1, 1};
  d.bttn_img = "textures/global_gui/buttons/button_barLong.png";
  d.bttn_imgPrss = "textures/global_gui/buttons/button_barLongPressed.png";
  d.bttn_scale = 0.25f;
  d.listener = [this](eng::Event&) { get_diamonds(wall_seconds()); };
  add(d, GameKit::kMidX, bot_ - 80, lower_.get());
  if (!is_free_edition(kit_)) lower_->alpha = 0;
}

// Grants or refuses a video from the stored time and `now`. The time is saved before the advert is
// shown, so the hour runs from the request and not from the end of the video.
void MoreMenu::get_diamonds(double now) {
  auto& s = kit_.settings();
  auto& services = kit_.world.services;
  auto request = [&] {
    kit_.save_param("reward_time", static_cast<long long>(now));
    if (services.ads_active()) services.show_ad("rewardedVideo");
  };
  auto it = s.find("reward_time");
  // A missing or non-numeric time counts as no earlier request.
  if (it == s.end() || !it->is_number()) {
    request();
    return;
  }
  const double elapsed = now - it->get<double>();
  if (elapsed >= kHour) {
    request();
    return;
  }
  // Rounded up, so the message can't say 0 minutes: with 1530 seconds elapsed, 2070 / 60 = 34.5
  // becomes 35. At exactly 3600 seconds the request above is granted instead.
  const int minutes = static_cast<int>(std::ceil((kHour - elapsed) / 60));
  kit_.alert("Not Yet....",
             "You can only watch a rewarded video ad once every hour. " + std::to_string(minutes) +
                 " minutes remaining.",
             {kit_.text(lang_key("ok"))});
}

void MoreMenu::kill_group() {
  if (!is_open()) return;
  // The page must close before the last line here, because closing it sets the current screen to
  // "more_menu", which "game" then replaces.
  promo_.kill_group();
  PauseScreen::kill_group();
  lower_.reset();
  kit_.save_settings();
  kit_.world.state.current_screen = "game";
}

void PromoApp::init_promo(const std::string& key) {
  const OtherApp* app = nullptr;
  for (const auto& a : kOtherApps)
    if (key == a.key) app = &a;
  // An unknown key leaves a page that is already open untouched.
  if (!app) return;
  // Closing an earlier page names the more screen as current, so this page's name is set
  // afterwards.
  kill_group();
  kit_.world.state.current_screen = kScreen;
  auto& g = kit_.gfx();
  group_ = g.newGroup(kit_.engine.stage());
  group_->insert(kit_.widgets.show_bg(*group_, 1));
  auto board = g.newImage(*group_, "textures/global_gui/menus/small_bg.png");
  // These sizes stand in when the board image can't be loaded, so the layout below still has edges
  // to work from.
  float bw = 300, bh = 240;
  if (board) {
    board->xScale = board->yScale = 0.8f;
    board->x = GameKit::kMidX;
    board->y = GameKit::kMidY;
    bw = board->width() * 0.8f;
    bh = board->height() * 0.8f;
  }
  const float top = GameKit::kMidY - bh / 2, bot = GameKit::kMidY + bh / 2, right = GameKit::kMidX + bw / 2;
  const float title_y = top + 30;
  kit_.add_title(*group_, app->name, 24, 0.6f, GameKit::kMidX, title_y, 1);
  // A throwaway text placed far off the board, made to measure the title and then removed. A width
  // of 200 gives half = 200 * 0.6 / 2 = 60, which puts the logos at 240 - 85 and 240 + 85.
  auto title = kit_.add_text(*group_, app->name, 24, 0.6f, -1000, -1000);
  const float half = title->width() * 0.6f / 2;
  title->removeSelf();
  const std::string logo = std::string("textures/logo/other_apps/") + app->key + ".png";
  for (int side : {-1, 1})
    if (auto l = g.newImage(*group_, logo)) {
      l->xScale = l->yScale = 0.15f;
      l->x = GameKit::kMidX + static_cast<float>(side) * (half + 25);
      l->y = title_y;
    }
  eng::TextOptions o;
  o.text = app->description;
  o.fontSize = 7;
  o.width = bw - 50;
  o.align = eng::TextAlign::Center;
  o.x = GameKit::kMidX;
  auto desc = g.newText(*group_, o);
  // With the anchor at the top, longer descriptions grow downwards from a fixed line under the
  // title.
  desc->anchorY = 0;
  desc->y = title_y + 25;
  if (auto shot = g.newImage(*group_, std::string("textures/logo/screen_shots/") + app->key + ".png")) {
    float scale = 0.3f;
    // A single reduction, not a fit to 150: a height of 600 goes from 180 to 144, while 700 goes
    // from 210 to 168.
    if (shot->height() * scale > 150) scale *= 0.8f;
    shot->xScale = shot->yScale = scale;
    shot->x = GameKit::kMidX;
    shot->y = GameKit::kMidY + 15;
  }
  auto add = [this](WidgetSpec spec, float x, float y) {
    auto w = kit_.widgets.gen_text(spec);
    w->group->x = x;
    w->group->y = y;
    group_->insert(w->group);
    widgets_.push_back(w);
  };
  WidgetSpec dl;
  dl.name = "download";
  dl.text = "Download";
  dl.size = 8;
  dl.color = eng::Color{1, 1, 1, 1};
  dl.bttn_img = "textures/global_gui/buttons/button_barLong.png";
  dl.bttn_imgPrss = "textures/global_gui/buttons/button_barLongPressed.png";
  dl.bttn_scale = 0.25f;
  const std::string app_key = app->key;
  dl.listener = [this, app_key](eng::Event&) {
    // The link is looked up at the press; an app without one opens nothing.
    if (auto link = ConfigData::Data{}.other_app_link(app_key)) kit_.engine.native.open_url(*link);
  };
  add(dl, GameKit::kMidX, bot - 35);
  WidgetSpec close;
  close.name = "back_pa";
  close.bttn_img = "textures/global_gui/buttons/close.png";
  close.bttn_scale = 0.25f;
  close.bttn_pressedScale = 0.2f;
  close.presses = 1;
  close.listener = [this](eng::Event&) { kill_group(); };
  add(close, right - 15, bot - 15);
}

// Also run by the destructor, so the kit must outlive the page. The guard makes repeated calls
// harmless and keeps them from changing the current screen.
void PromoApp::kill_group() {
  if (!is_open()) return;
  for (auto& w : widgets_) w->destroy = true;
  kit_.widgets.clean_objects();
  widgets_.clear();
  group_->removeSelf();
  group_.reset();
  kit_.world.state.current_screen = "more_menu";
}

}  // namespace zandri
