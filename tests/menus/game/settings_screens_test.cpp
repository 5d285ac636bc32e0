// The pause sub-screens that change the running world and the settings: game mode, controls, sound,
// weather and statistics.
#include <cmath>

#include "game/player/player.h"
#include "menus/game/game_mode.h"
#include "menus/game/pause_fixture.h"
#include "menus/game/sound_menu.h"
#include "menus/game/stats_menu.h"
#include "save/save_settings.h"
#include "save/save_stats.h"

namespace pausetest {

// An option acts on the live world as soon as it is pressed, so the mode is checked before any
// step back. The half-faded buttons of the pause menu show what the mode rules out: "controls" in
// sandbox, which has no player, and "weather_options" in survival.
TEST_F(Paused, TheModeScreenChangesTheLiveWorldAndTheMenuFollows) {
  open_sub("game_options");
  press_option("control", "sandbox");
  EXPECT_EQ(w.core().world_d().mode, "sandbox");
  EXPECT_FALSE(w.player().has_player());
  press("back_gm");
  EXPECT_EQ(state().current_screen, "game_menu");
  // The buttons fade over time, so their alpha is read only after this wait.
  ms(150);
  EXPECT_FLOAT_EQ(widget("controls")->group->alpha, 0.5f);

  press("game_options");
  press_option("control", "creative");
  back();
  ms(150);
  EXPECT_TRUE(w.player().has_player());
  EXPECT_FLOAT_EQ(widget("controls")->group->alpha, 1);
  EXPECT_FLOAT_EQ(widget("weather_options")->group->alpha, 1);

  press("game_options");
  press_option("control", "survival");
  back();
  ms(150);
  EXPECT_FLOAT_EQ(widget("weather_options")->group->alpha, 0.5f);
}

// The picker follows the finger: its inner part shows while the touch is held and hides after it
// ends. The colour and the health bars are looked for in the settings file only after the back key
// has closed the screen, while debug goes straight to the world's data.
TEST_F(Paused, ThePickedColourAndTheHealthBarsAreStoredEvenWhenLeftByTheBackKey) {
  open_sub("game_options");
  auto& mode = menus().screen<zandri::GameMode>("game_mode");
  ASSERT_TRUE(mode.picker());
  const auto b = mode.picker()->contentBounds();
  // The left edge of the picture's middle line is the full red.
  w.engine().touch("began", b.xMin + 0.5f, (b.yMin + b.yMax) / 2);
  w.frames(1);
  EXPECT_TRUE(mode.inner()->isVisible);
  w.engine().touch("ended", b.xMin + 0.5f, (b.yMin + b.yMax) / 2);
  w.frames(2);
  EXPECT_FALSE(mode.inner()->isVisible);
  press("health_toggle");
  press("debug_toggle");
  EXPECT_EQ(w.core().world_d().debug, true);
  back();
  const eng::Json file = w.game.settings_file();
  ASSERT_TRUE(file.contains("color"));
  EXPECT_NEAR(file["color"][0].get<double>(), 1, 0.02);
  EXPECT_LT(file["color"][1].get<double>(), 0.1);
  EXPECT_LT(file["color"][2].get<double>(), 0.1);
  EXPECT_EQ(file["health_bars"], false);
}

TEST_F(Paused, TheControlsScreenRepairsOldSettingsAndWritesEachChangeAtOnce) {
  // An empty stored value means that the key is missing from the settings altogether.
  struct Case {
    std::optional<std::string> stored;
  };
  // Both the capitalised spelling and the missing key must end as "directional". The file is read
  // right after the screen opens, with no option pressed, so opening alone has to make the repair
  // and write it.
  for (const Case& c : {Case{"Directional"}, Case{std::nullopt}}) {
    auto& s = w.app->settings.get_settings();
    if (c.stored)
      s["controls"] = *c.stored;
    else
      s.erase("controls");
    s.erase("auto_jump");
    open_sub("controls");
    EXPECT_EQ(w.game.settings_file()["controls"], "directional");
    EXPECT_EQ(w.game.settings_file()["auto_jump"], "off");
    auto radio = widget("controls");
    ASSERT_TRUE(radio);
    ASSERT_EQ(radio->radio_fg.size(), 3u);
    EXPECT_TRUE(radio->radio_fg[1]->isVisible);  // "directional" marked
    back();
    ms(150);  // the buttons fade in before they answer
    press("back_main");
    ms(700);
  }
  // The last round left "directional" and "off" behind, so both presses below are real changes.
  open_sub("controls");
  press("auto");
  EXPECT_EQ(w.game.settings_file()["auto_jump"], "on");
  press_option("controls", "joystick");
  EXPECT_EQ(w.game.settings_file()["controls"], "joystick");
}

TEST_F(Paused, VolumeKnobsHoldTheirEndsAndTheVolumesAreStoredOnClose) {
  open_sub("sound_options");
  auto& sound = menus().screen<zandri::SoundMenu>("sound_menu");
  // A frame runs after each phase, so that the game handles the press, the move and the release
  // one by one. The height stays the knob's own; only x changes.
  auto drag = [&](const eng::ImageRef& knob, float to) {
    w.engine().touch("began", knob->x, knob->y);
    w.frames(1);
    w.engine().touch("moved", to, knob->y);
    w.frames(1);
    w.engine().touch("ended", to, knob->y);
    w.frames(1);
  };
  // Dragged to the far left, the bar stops at kMin and not at 0, though the text reads %0. Dragged
  // to 480, it stops at the full scale of 1. The stored master volume is kMin as well.
  drag(sound.master().knob, 0);
  EXPECT_FLOAT_EQ(sound.master().fill->xScale, zandri::SoundMenu::kMin);
  EXPECT_EQ(sound.master().text->text(), "Master Volume: %0");
  drag(sound.music().knob, 480);
  EXPECT_FLOAT_EQ(sound.music().fill->xScale, 1);
  EXPECT_EQ(sound.music().text->text(), "Music Volume: %100");
  EXPECT_NE(w.game.settings_file()["masterVol"], zandri::SoundMenu::kMin);  // not before the close
  back();
  EXPECT_FLOAT_EQ(w.game.settings_file()["masterVol"].get<float>(), zandri::SoundMenu::kMin);
  EXPECT_FLOAT_EQ(w.game.settings_file()["musicVol"].get<float>(), 1);
}

// The label tells what the next press will do, not the present state: once the effects are "off",
// it offers to turn them on.
TEST_F(Paused, TheEffectsButtonWritesAtEachPressAndNamesItsNextAction) {
  open_sub("sound_options");
  press("effects");
  EXPECT_EQ(w.game.settings_file()["effects"], "off");
  EXPECT_EQ(widget("effects")->label->text(), menus().kit.text("setEfxOn"));
  press("effects");
  EXPECT_EQ(w.game.settings_file()["effects"], "on");
  EXPECT_EQ(widget("effects")->label->text(), menus().kit.text("setEfxOff"));
}

TEST_F(Paused, WeatherButtonsChangeTheWorldsWeatherWhileTheScreenStaysOpen) {
  // The mode is set before the menu opens because "weather_options" is faded in survival, as the
  // mode test shows.
  w.core().world_d().mode = "creative";
  open_sub("weather_options");
  press("rain");
  EXPECT_EQ(w.core().get_weather(), "rain");
  press("clear");
  EXPECT_EQ(w.core().get_weather(), "clear");
  EXPECT_EQ(state().current_screen, "weather_menu");
  EXPECT_TRUE(state().game_paused);
}

TEST_F(Paused, StatisticsShowMinedOfTotalOrNoDataForAMissingOre) {
  // A reference, so these edits reach the record that the screen reads when it opens.
  zandri::PlayerRecord& r = w.record();
  r.gold_ore = zandri::OreCounter{3, 40};
  r.emerald_ore.reset();
  open_sub("statistics");
  const auto& values = menus().screen<zandri::StatsMenu>("stats_menu").values();
  ASSERT_EQ(values.size(), 5u);
  // Row 1 is the emerald, whose counter was reset, and row 2 the gold, 3 mined of 40. Row 0 is
  // only checked to begin with "0 / ", whatever its total is.
  EXPECT_EQ(values[1]->text(), "No Data");
  EXPECT_EQ(values[2]->text(), "3 / 40");
  EXPECT_EQ(values[0]->text().find("0 / "), 0u);
}

}  // namespace pausetest
