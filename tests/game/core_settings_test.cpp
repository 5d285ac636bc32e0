// The settings a running world reads are the game's live table: what a screen writes there is what
// the world's sound library does next.
#include <gtest/gtest.h>

#include <set>

#include "game/player/player_spine.h"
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

namespace {

// The sheet textures of every sprite below `g`.
void sheet_textures(const eng::Group& g, std::set<const void*>& out) {
  for (const auto& child : g.children()) {
    if (auto s = std::dynamic_pointer_cast<eng::Sprite>(child)) {
      if (s->sheet()) out.insert(s->sheet()->texture().get());
    } else if (auto sub = std::dynamic_pointer_cast<eng::Group>(child)) {
      sheet_textures(*sub, out);
    }
  }
}

TEST(WorldSettings, ThePlayerIsDrawnFromTheSkinOfTheSettingsThroughTheCoresSkinModule) {
  World w;
  w.start("Small", "Grasmere", [](zandri::App& app) { app.settings.save_params("skin", "jill.png"); });
  zandri::SkinData* skins = w.core().skin_data();
  ASSERT_NE(skins, nullptr);
  const zandri::PlayerEntry* p = w.player().core.get_player();
  ASSERT_NE(p, nullptr);
  std::set<const void*> drawn;
  for (const auto* view : {&p->right, &p->left, &p->back})
    if (*view) sheet_textures(**view, drawn);
  const auto chosen = skins->get_frame("jill.png", "head").sheet;
  const auto other = skins->get_frame("steve.png", "head").sheet;
  ASSERT_TRUE(chosen && other);
  ASSERT_NE(chosen->texture(), other->texture());
  EXPECT_TRUE(drawn.count(chosen->texture().get()));
  EXPECT_FALSE(drawn.count(other->texture().get()));
}

}  // namespace
