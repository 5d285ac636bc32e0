// The pause menu on a running world: opening and closing, save and resume, the quit question, the
// back key through the in-game screens, and a second menu opened while the first slides away.
#include "menus/game/pause_fixture.h"

#include "game/interface/gui/gui_core.h"
#include "save/save_stats.h"
#include "save/world_data.h"

namespace pausetest {

TEST_F(Paused, BackKeyOpensTheMenuThatPausesAndItsCloseButtonResumes) {
  open_menu();
  EXPECT_EQ(state().current_screen, "game_menu");
  EXPECT_TRUE(state().game_paused);
  // The world's second timer is gone while paused and must be back within 70 frames of the resume.
  EXPECT_FALSE(w.core().second_timer_exists());
  EXPECT_FLOAT_EQ(menus().menu.board_group()->y, 0);
  EXPECT_FLOAT_EQ(menus().menu.blocker()->alpha, 1);
  press("back_main");
  EXPECT_EQ(state().current_screen, "game");
  EXPECT_TRUE(state().game_paused);  // until the slide ends
  ms(600);
  EXPECT_FALSE(state().game_paused);
  EXPECT_EQ(menus().menu.closing(), 0u);
  EXPECT_EQ(widget("save_world"), nullptr);
  w.frames(70);
  EXPECT_TRUE(w.core().second_timer_exists());
}

TEST_F(Paused, ANewMenuOpenedDuringTheSlideOutKeepsItsBoardAndThePause) {
  open_menu();
  // The reference keeps the first board alive, so removed() can still be asked after its slide.
  auto first = menus().menu.board_group();
  press("back_main");
  ms(100);
  back();  // "game" again: a new menu
  auto second = menus().menu.board_group();
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  // By now the first slide has ended. Its ending must clear away its own board alone and must not
  // lift the pause, which now belongs to the second menu.
  ms(800);
  EXPECT_TRUE(first->removed());
  EXPECT_FALSE(second->removed());
  EXPECT_TRUE(state().game_paused);
  EXPECT_EQ(state().current_screen, "game_menu");
  EXPECT_TRUE(widget("save_world"));
}

TEST_F(Paused, TheQuitQuestionKeepsTheMenuOnNoAndLeavesPausedAndDeafOnYes) {
  open_menu();
  // With the pause menu open the back key asks to quit; button 2 is no and button 1 yes.
  back();
  EXPECT_TRUE(alert_says(menus().kit.text("exit_app1")));
  answer(2);
  EXPECT_TRUE(menus().menu.open());
  EXPECT_TRUE(state().game_paused);
  EXPECT_EQ(state().current_screen, "game_menu");

  press("exit_app");
  answer(1);
  EXPECT_EQ(state().current_screen, "exiting");
  ms(550);  // the slide has ended: still paused, and neither the back key nor the menu button open a menu
  EXPECT_TRUE(state().game_paused);
  back();
  // Calls the overlay action directly, so the refusal has to come from the exiting state and not
  // from a button out of reach.
  w.core().gui_core()->overlay_buttons().init_action("menu");
  EXPECT_FALSE(menus().menu.open());
  EXPECT_EQ(state().current_screen, "exiting");
  ms(1200);
  EXPECT_FALSE(w.core().started());
  EXPECT_EQ(w.app->front.nav.current(), "play_menu");
}

TEST_F(Paused, SaveWritesTheWorldAndResumes) {
  const auto map = docs() / "worlds/Pausy/map/Pausy.json";
  const auto before = std::filesystem::last_write_time(map);
  // Changed in memory only; the SaveStats below reads the record back from disk, so 17 can come
  // only from the save.
  w.record().totalBlocks = 17;
  open_menu();
  press("save_world");
  ms(1200);
  EXPECT_FALSE(state().game_paused);
  EXPECT_EQ(state().current_screen, "game");
  EXPECT_GT(std::filesystem::last_write_time(map), before);
  EXPECT_TRUE(std::filesystem::exists(docs() / "worlds/Pausy/map/world_shot.jpg"));
  zandri::SaveStats reread(w.engine().files, w.engine().console);
  ASSERT_TRUE(reread.load_stats("Pausy"));
  EXPECT_EQ(reread.get_stats()->totalBlocks, 17);
}

TEST_F(Paused, ModeAndChallengeDimTheirButtonsAndADimmedButtonOpensNothing) {
  // The three floats are the expected alphas, 1 for a working button and 0.5 for a dimmed one.
  // Creative dims none, sandbox dims controls, survival dims the weather, and a challenge dims
  // game_options as well.
  struct Case {
    const char* mode;
    bool challenge;
    float game_options, controls, weather;
  };
  const Case cases[] = {{"survival", false, 1, 1, 0.5f},
                        {"creative", false, 1, 1, 1},
                        {"sandbox", false, 1, 0.5f, 1},
                        {"survival", true, 0.5f, 1, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.challenge ? " challenge" : ""));
    // Both are set while the menu is closed, and each round closes it again, so the next case is
    // judged on a freshly opened menu.
    w.core().world_d().mode = c.mode;
    w.core().world_d().challangeMode = c.challenge;
    open_menu();
    EXPECT_FLOAT_EQ(widget("game_options")->group->alpha, c.game_options);
    EXPECT_FLOAT_EQ(widget("controls")->group->alpha, c.controls);
    EXPECT_FLOAT_EQ(widget("weather_options")->group->alpha, c.weather);
    if (c.weather < 1) {
      press("weather_options");
      w.frames(3);
      EXPECT_EQ(state().current_screen, "game_menu");
    }
    press("back_main");
    ms(700);
  }
}

TEST_F(Paused, BackOnEverySubScreenReturnsToTheMenuWithItsButtons) {
  w.core().world_d().mode = "creative";  // every button enabled
  // Button name first, then the screen it leads to, which is also the key for sub(). One pause
  // menu stays open through all eight rounds, so a sub-screen that leaves something behind would
  // spoil the next round.
  const std::pair<const char*, const char*> subs[] = {
      {"game_options", "game_mode"}, {"skins", "skin_menu"},
      {"controls", "game_controls"}, {"weather_options", "weather_menu"},
      {"statistics", "stats_menu"},  {"sound_options", "sound_menu"},
      {"more", "more_menu"},         {"screen_shot", "screen_shot"}};
  open_menu();
  for (auto [button, screen] : subs) {
    SCOPED_TRACE(button);
    press(button);
    EXPECT_EQ(state().current_screen, screen);
    EXPECT_FLOAT_EQ(menus().menu.button_group()->alpha, 0);
    EXPECT_TRUE(menus().sub(screen)->is_open());
    back();
    EXPECT_FALSE(menus().sub(screen)->is_open());
    EXPECT_EQ(state().current_screen, "game_menu");
    EXPECT_TRUE(state().game_paused);
    ms(150);
    EXPECT_FLOAT_EQ(menus().menu.button_group()->alpha, 1);
  }
}

TEST_F(Paused, OtherKeysAndTheDownPhaseChangeNothingButAreHandled) {
  EXPECT_TRUE(w.engine().key("back", "down"));
  EXPECT_TRUE(w.engine().key("x", "up"));
  w.frames(2);
  EXPECT_EQ(state().current_screen, "game");
  EXPECT_FALSE(menus().menu.open());
  // deleteBack acts as a back key on its up phase; the down phase and x above are taken without
  // effect.
  w.engine().key("deleteBack", "up");
  w.frames(2);
  EXPECT_EQ(state().current_screen, "game_menu");
}

}  // namespace pausetest

namespace pausetest {

TEST_F(Paused, ABlockDugBeforeSaveAndExitIsGoneWhenTheWorldIsLoadedAgain) {
  w.core().world_d().mode = "creative";
  w.core().change_mode("creative");  // blocks break at once
  w.frames(5);
  const auto at = *w.player().player_position();
  const zandri::Cell me = w.player().cell_of(at.x, at.y);
  // Goes through w.core() on each call, so the same lambda also reads the world after it is loaded
  // again.
  auto tile = [&](zandri::Cell c) { return w.core().tile_e().getTileAt(c.col, c.row, 2)->tile; };
  // Begins one column to the right of the player, in the same row. The search goes down through
  // air as far as row + 6; if that is air too, the assert stops the test.
  zandri::Cell ground{me.col + 1, me.row};
  while (tile(ground) == 0 && ground.row < me.row + 6) ++ground.row;  // the ground beside the player
  ASSERT_NE(tile(ground), 0);
  // A block of its own beside it (the ground there may be air: the player can stand on a tree top).
  const int stone = *w.core().dt()->data.id("stone");
  // Cleared first and then filled, so the stone replaces whatever stood there. Finding it again
  // after the reload shows that the neighbour of the dug cell was kept.
  w.core().update_tile({.layer = 2, .tile = 0, .locX = ground.col + 1, .locY = ground.row});
  w.core().update_tile({.layer = 2, .tile = stone, .locX = ground.col + 1, .locY = ground.row});
  const auto centre = w.player().cell_centre(ground.col, ground.row);
  w.core().spawn_destroy(ground.col, ground.row, centre.x, centre.y);
  w.frames(30);
  ASSERT_EQ(tile(ground), 0);
  const int beside = tile({ground.col + 1, ground.row});
  ASSERT_EQ(beside, stone);

  open_menu();
  press("exit_app");
  answer(1);
  ms(1500);
  ASSERT_FALSE(w.core().started());

  w.app->world().init_build("Pausy", false, std::nullopt);
  // Gives the load up to 1200 frames and stops as soon as the world has started.
  for (int i = 0; i < 60 * 20 && !w.core().started(); ++i) w.frames(1);
  ASSERT_TRUE(w.core().started());
  w.frames(60);
  EXPECT_EQ(tile(ground), 0);
  EXPECT_EQ(tile({ground.col + 1, ground.row}), beside);
  EXPECT_EQ(w.core().world_d().mode, "creative");
  EXPECT_EQ(state().current_screen, "game");
  back();  // the new world's back key
  EXPECT_EQ(state().current_screen, "game_menu");
}

}  // namespace pausetest
