// The settings a running world reads are the game's live table: what a screen writes there is what
// the world's sound library does next.
#include <gtest/gtest.h>

#include "game/world_fixture.h"

namespace {

using worldtest::World;

TEST(WorldSettings, SoundSwitchesInTheLiveSettingsActAtOnce) {
  World w;
  w.start();
  auto& sound = w.core().ctx().sound;
  const int opened = w.plays_of("objects/chestopen");

  w.app->settings.save_params("effects", "off");
  sound.play("chestOpen", std::nullopt);
  sound.play_rndm("stone");
  EXPECT_EQ(w.plays_of("objects/chestopen"), opened);

  w.app->settings.save_params("effects", "on");
  sound.play("chestOpen", std::nullopt);
  EXPECT_EQ(w.plays_of("objects/chestopen"), opened + 1);

  // The core's settings field is that same table.
  ASSERT_NE(w.core().settings(), nullptr);
  (*w.core().settings())["effects"] = "off";
  sound.play("chestOpen", std::nullopt);
  EXPECT_EQ(w.plays_of("objects/chestopen"), opened + 1);
  (*w.core().settings())["effects"] = "on";

  // With the music switched off no track starts however long the world runs.
  w.app->settings.save_params("music", "off");
  for (int i = 0; i < 3000; ++i) sound.run_music();
  EXPECT_FALSE(w.engine().audio.is_channel_active(zandri::sound_channels::music));
  w.app->settings.save_params("music", "on");
  bool started = false;
  for (int i = 0; i < 20000 && !started; ++i) {
    sound.run_music();
    started = w.engine().audio.is_channel_active(zandri::sound_channels::music);
  }
  EXPECT_TRUE(started);
}

}  // namespace
