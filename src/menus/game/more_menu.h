// The more screen: buttons for three other apps of the maker, each opening its promotion page, and
// in the free edition "Get Diamonds", a rewarded video at most once an hour. The promotion page lies
// over the more screen and swallows every touch outside its own two buttons.
#pragma once

#include <string>
#include <vector>

#include "menus/game/pause_screen.h"

namespace zandri {

struct OtherApp {
  const char* key;
  const char* name;
  const char* description;
};
inline constexpr OtherApp kOtherApps[3] = {
    {"skyward_isles", "Skyward Isles",
     "Build bridges between floating islands and keep your airship flying."},
    {"marble_run", "Marble Run", "Lay tracks, loops and ramps and race your marbles to the finish."},
    {"tiny_farm", "Tiny Farm", "Plant, water and harvest a little farm that grows while you are away."},
};

class PromoApp {
 public:
  static constexpr const char* kScreen = "promo_app";
  explicit PromoApp(GameKit& kit) : kit_(kit) {}
  ~PromoApp() { kill_group(); }
  PromoApp(const PromoApp&) = delete;
  PromoApp& operator=(const PromoApp&) = delete;

  void init_promo(const std::string& app);
  // Removes the page; the current screen goes back to the more screen.
  void kill_group();
  bool is_open() const { return group_ && !group_->removed(); }
  const eng::GroupRef& group() const { return group_; }

 private:
  GameKit& kit_;
  eng::GroupRef group_;
  std::vector<WidgetRef> widgets_;
};

class MoreMenu : public PauseScreen {
 public:
  static constexpr double kHour = 3600;
  MoreMenu(GameKit& kit, PauseMenu& menu, PromoApp& promo)
      : PauseScreen(kit, menu, "more_menu"), promo_(promo) {}
  void open() override { init_options(); }
  void init_options();
  void kill_group() override;
  // "Get Diamonds": the hourly rule on the setting `reward_time` (wall-clock seconds `now`).
  void get_diamonds(double now);
  const eng::GroupRef& diamonds_group() const { return lower_; }

 private:
  PromoApp& promo_;
  eng::GroupRef lower_;
};

}  // namespace zandri
