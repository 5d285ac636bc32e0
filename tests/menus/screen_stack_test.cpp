// The front end's screen stack on the real game: every screen, reached by its buttons, leads back
// to the play screen by the back key one parent at a time, and an alert holds the back key.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "menus/frontend_fixture.h"

namespace {

using testutil::Game;

std::map<std::string, std::function<bool()>> screens_open(zandri::App& app) {
  return {{"play_menu", [&] { return app.play_menu.is_open(); }},
          {"new_menu", [&] { return app.new_menu.is_open(); }},
          {"new_world", [&] { return app.new_world.is_open(); }},
          {"load_menu", [&] { return app.load_menu.is_open(); }},
          {"options_menu", [&] { return app.options_menu.is_open(); }},
          {"lang_menu", [&] { return app.lang_menu.is_open(); }},
          {"video_menu", [&] { return app.video_menu.is_open(); }},
          {"texture_menu", [&] { return app.texture_menu.is_open(); }},
          {"credit_menu", [&] { return app.credit_menu.is_open(); }}};
}

TEST(ScreenStack, EveryScreenStepsBackToThePlayScreenThroughItsParents) {
  struct Case {
    std::vector<std::string> buttons;  // pressed from the play screen
    std::vector<std::string> path;     // the stack then, first to current
  };
  const std::vector<Case> cases = {
      {{"play"}, {"play_menu", "new_menu"}},
      {{"play", "new_world"}, {"play_menu", "new_menu", "new_world"}},
      {{"play", "load_world"}, {"play_menu", "new_menu", "load_menu"}},
      {{"opt"}, {"play_menu", "options_menu"}},
      {{"opt", "lang"}, {"play_menu", "options_menu", "lang_menu"}},
      {{"opt", "videoLab"}, {"play_menu", "options_menu", "video_menu"}},
      {{"opt", "credits"}, {"play_menu", "options_menu", "credit_menu"}},
      {{"textures"}, {"play_menu", "texture_menu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.back());
    Game g;
    auto& app = g.start_menu();
    app.settings.save_name("W");  // a world for the world list
    auto open = screens_open(app);
    g.ms(1500);
    for (const auto& b : c.buttons) {
      g.press(b);
      g.ms(1500);
    }
    ASSERT_EQ(app.front.nav.path(), c.path);
    ASSERT_TRUE(open[c.path.back()]());
    for (size_t depth = c.path.size() - 1; depth > 0; --depth) {
      const std::string& leaving = c.path[depth];
      const std::string& parent = c.path[depth - 1];
      g.back();
      g.ms(1500);  // the slowest leaving, the world list's, opens its parent after 1000 ms
      EXPECT_EQ(g.screen(), parent) << "back from " << leaving;
      EXPECT_FALSE(open[leaving]()) << leaving << " has gone";
      EXPECT_TRUE(open[parent]()) << parent << " is open";
      EXPECT_EQ(app.front.nav.path(), std::vector<std::string>(c.path.begin(), c.path.begin() + depth));
    }
    EXPECT_TRUE(app.main_menu.is_up());
    EXPECT_TRUE(app.back_key.listening());
    EXPECT_FALSE(g.engine->quitRequested());
  }
}

TEST(ScreenStack, TheBackKeyDoesNothingBehindAnAlert) {
  Game g;
  auto& app = g.start_menu();
  g.ms(1500);
  g.press("play");
  g.ms(1500);
  g.press("load_world");  // no saved world: the alert says so and the screen stays
  ASSERT_TRUE(g.engine->ui.alert());
  for (int i = 0; i < 3; ++i) g.back();
  g.ms(1500);
  EXPECT_EQ(g.screen(), "new_menu");
  EXPECT_TRUE(app.new_menu.is_open());
  EXPECT_FALSE(app.play_menu.is_open());
  ASSERT_TRUE(g.engine->ui.alert()->pressButton(1));
  g.back();
  EXPECT_EQ(g.screen(), "play_menu");
}

}  // namespace
