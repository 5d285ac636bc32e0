// A running Grasmere world with its in-game menus: presses, the back key, the shown alert and the
// texts on screen, as a player meets them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/objects.h"
#include "game/world_fixture.h"
#include "menus/game/game_menus.h"

namespace pausetest {

struct Paused : ::testing::Test {
  worldtest::World w;
  void SetUp() override { w.start("Pausy"); }
  zandri::GameMenus& menus() {
    auto* menus = w.app->game_menus();
    EXPECT_NE(menus, nullptr);
    return *menus;
  }
  zandri::WorldState& state() { return w.core(); }
  void ms(double t) { w.game.ms(t); }
  void back() { w.game.back(); }
  // The live in-game control of a name, the latest made first (a sub-screen's "controls" radio group
  // before the pause menu's "controls" button).
  zandri::WidgetRef widget(const std::string& name) {
    const auto& all = menus().kit.widgets.widgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if ((*it)->name == name && !(*it)->destroy) return *it;
    return nullptr;
  }
  void press(const std::string& name) {
    auto r = widget(name);
    ASSERT_TRUE(r) << name;
    eng::ObjectRef target = r->btn_regular ? eng::ObjectRef(r->btn_regular)
                            : r->switch_on ? eng::ObjectRef(r->switch_on)
                            : r->checkBg   ? eng::ObjectRef(r->checkBg)
                                           : eng::ObjectRef(r->label);
    w.game.tap(target);
    w.frames(2);
  }
  // A radio item of a radio group.
  void press_option(const std::string& group, const std::string& option) {
    auto r = widget(group);
    ASSERT_TRUE(r) << group;
    for (auto& c : r->radio_bg)
      if (c && c->name == option) {
        w.game.tap(c);
        w.frames(2);
        return;
      }
    FAIL() << option;
  }
  // Opens the pause menu by the back key and lets it slide in.
  void open_menu() {
    back();
    ms(700);
    ASSERT_TRUE(menus().menu.open());
  }
  void open_sub(const std::string& button) {
    open_menu();
    press(button);
    w.frames(2);
  }
  static void texts_of(const eng::ObjectRef& o, std::vector<std::string>& out) {
    if (!o) return;
    if (auto t = std::dynamic_pointer_cast<eng::Text>(o)) out.push_back(t->text());
    if (auto g = std::dynamic_pointer_cast<eng::Group>(o))
      for (auto& c : g->children()) texts_of(c, out);
  }
  // The texts of the alert on screen, empty when none shows.
  std::vector<std::string> alert_texts() {
    std::vector<std::string> out;
    auto a = std::dynamic_pointer_cast<eng::Alert>(w.engine().ui.alert());
    if (a) texts_of(a, out);
    return out;
  }
  bool alert_says(const std::string& text) {
    for (auto& t : alert_texts())
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
  void answer(int button) {
    auto a = w.engine().ui.alert();
    ASSERT_TRUE(a);
    a->pressButton(button);
    w.frames(2);
  }
  std::filesystem::path docs() { return w.game.docs; }
};

}  // namespace pausetest
