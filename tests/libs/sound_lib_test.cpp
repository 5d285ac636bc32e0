// The sound library over the engine's null audio back end, whose record shows what played where.
#include "libs/sound_lib.h"
#include "console_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/random.h"
#include "test_util.h"

namespace {

using zandri::SoundLib;
namespace ch = zandri::sound_channels;

// The library with the real generated sounds, over a fresh null audio back end.
struct Rig {
  testutil::RecordingConsole console;
  eng::Audio audio{std::make_unique<eng::NullAudio>(), console};
  eng::NullAudio& null = *audio.null_backend();
  eng::Files files;
  eng::Random random{20260101};
  eng::Json settings;  // the live settings table
  std::unique_ptr<SoundLib> lib;
  double now = 0;

  explicit Rig(eng::Json s = eng::Json::object(), std::filesystem::path res = testutil::resources(),
               std::string ext = ".ogg")
      : files(res, res), settings(std::move(s)) {
    console.set_echo(false);
    lib = std::make_unique<SoundLib>(audio, files, random, settings, ext);
    lib->load_click();
    lib->load_sounds();
  }
  void advance(double ms) {
    now += ms;
    audio.update(now);
  }
  eng::SoundRef s(std::string_view field) const { return lib->sound(field); }
  // The file below "audio/" without extension, as the record names it.
  static std::string short_name(const std::string& path) {
    const auto at = path.find("/audio/");
    std::string n = at == std::string::npos ? path : path.substr(at + 7);
    return n.substr(0, n.rfind('.'));
  }
  size_t plays() const { return null.plays().size(); }
  const eng::NullAudio::Play& last() const { return null.plays().back(); }
  std::string last_file() const { return short_name(last().file); }
  // Runs `run_music` until a track starts (a draw of 21 to 24 in 1000); the number of calls.
  int drive_music(int limit = 20000) {
    for (int i = 1; i <= limit; ++i) {
      lib->run_music();
      if (audio.is_channel_active(ch::music)) return i;
    }
    return 0;
  }
};

TEST(SoundLib, FirstLoadReservesTheFixedChannelsAndFillsInTheSettings) {
  struct Case {
    eng::Json given;
    double music_vol, master_vol;
    std::optional<double> effects_vol;
  };
  const std::vector<Case> cases = {
      {eng::Json::object(), 0.5, 0.5, 0.5},
      {{{"music", "off"}}, 0.5, 0.5, 0.5},
      // present volumes stay; effectsVol is only written with musicVol
      {{{"musicVol", 0.2}, {"masterVol", 0.9}}, 0.2, 0.9, std::nullopt},
  };
  for (const Case& c : cases) {
    Rig rig(c.given);
    EXPECT_EQ(rig.settings.value("music", ""), "on");  // a stored "off" is turned back on
    EXPECT_EQ(rig.settings.value("musicVol", -1.0), c.music_vol);
    EXPECT_EQ(rig.settings.value("masterVol", -1.0), c.master_vol);
    EXPECT_EQ(rig.settings.contains("effectsVol")
                  ? std::optional<double>(rig.settings["effectsVol"].get<double>())
                  : std::nullopt,
              c.effects_vol);
    EXPECT_FLOAT_EQ(rig.audio.volume(ch::music), static_cast<float>(c.music_vol));
    EXPECT_FLOAT_EQ(rig.audio.master_volume(), static_cast<float>(c.master_vol));
    EXPECT_FLOAT_EQ(rig.null.heard_volume(ch::music), static_cast<float>(c.music_vol * c.master_vol));
    std::set<int> reserved;
    for (int n = 1; n <= eng::Audio::kChannels; ++n)
      if (rig.audio.reserved(n)) reserved.insert(n);
    EXPECT_EQ(reserved, (std::set<int>{8, 9, 10, 17, 28, 30}));
  }
}

TEST(SoundLib, EachRolePlaysOnItsChannel) {
  struct Case {
    std::string what;
    std::function<void(Rig&)> act;
    int channel;
    std::set<std::string> files;
    int loops = 0;
    int fade = 0;
  };
  const std::set<std::string> stone = {"blocks/stone1", "blocks/stone2", "blocks/stone3"};
  const std::vector<Case> cases = {
      {"dig, break or place stone", [](Rig& r) { r.lib->play_rndm("stone"); }, 17, stone},
      {"till ground",
       [](Rig& r) { r.lib->play_rndm("ground"); },
       17,
       {"blocks/grass1", "blocks/grass2", "blocks/grass3"}},
      {"snow",
       [](Rig& r) { r.lib->play_rndm("snowy"); },
       17,
       {"blocks/snow1", "blocks/snow2", "blocks/snow3"}},
      {"sand",
       [](Rig& r) { r.lib->play_rndm("sandy"); },
       17,
       {"blocks/sand1", "blocks/sand2", "blocks/sand3"}},
      {"TNT explodes",
       [](Rig& r) { r.lib->play_rndm("explosion"); },
       17,
       {"blocks/explode1", "blocks/explode2", "blocks/explode3"}},
      {"eating", [](Rig& r) { r.lib->playAudio(r.s("eating"), ch::eating); }, 5, {"player/eating"}},
      {"teleport", [](Rig& r) { r.lib->playAudio(r.s("teleport"), ch::teleport); }, 6, {"player/teleport"}},
      {"TNT fuse", [](Rig& r) { r.lib->playAudio(r.s("fuse"), ch::fuse); }, 6, {"misc/fuse"}},
      {"world-scale click",
       [](Rig& r) { r.lib->playAudio(r.s("buttonSound1"), ch::scale_click); },
       7,
       {"misc/click1"}},
      {"chest opens",
       [](Rig& r) { r.lib->playAudio(r.s("chestOpen"), ch::chest); },
       12,
       {"objects/chestopen"}},
      {"chest closes",
       [](Rig& r) { r.lib->playAudio(r.s("chestClose"), ch::chest); },
       12,
       {"objects/chestclosed"}},
      {"mob hurt",
       [](Rig& r) { r.lib->playAudio(r.s("zombieHurt"), ch::mob_hurt); },
       13,
       {"mobs/zombie/zombie_hurt"}},
      {"crafting", [](Rig& r) { r.lib->playAudio(r.s("smith"), ch::craft); }, 15, {"misc/smith"}},
      {"hot-bar click", [](Rig& r) { r.lib->playAudio(r.s("buttonSound"), ch::craft); }, 15, {"misc/click2"}},
      {"mob spawns",
       [](Rig& r) { r.lib->playAudio(r.s("chicken"), ch::mob_spawn); },
       24,
       {"mobs/chicken/chicken"}},
      {"pick-up", [](Rig& r) { r.lib->playRandomPlace(r.s("collect2")); }, 27, {"player/collect2"}},
      {"fire", [](Rig& r) { r.lib->playFire(); }, 8, {"ambient/fire"}, eng::Audio::kForever},
      {"rain", [](Rig& r) { r.lib->playRainLoop(); }, 11, {"ambient/rain"}, eng::Audio::kForever, 2000},
      {"thunder",
       [](Rig& r) {
         for (int i = 0; i < 200 && !r.audio.is_channel_active(ch::thunder); ++i) r.lib->lightningStrike();
       },
       28,
       {"ambient/lightning"}},
      {"music",
       [](Rig& r) { ASSERT_GT(r.drive_music(), 0); },
       30,
       {"background/piano1", "background/piano2"}},
      {"door opens (any free channel)",
       [](Rig& r) { r.lib->playAudio(r.s("doorOpen")); },
       1,
       {"objects/door_open"}},
      {"mob dies (any free channel)",
       [](Rig& r) { r.lib->playAudio(r.s("cow_death")); },
       1,
       {"mobs/cow/cow_death"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    c.act(rig);
    ASSERT_EQ(rig.plays(), 1u);
    EXPECT_EQ(rig.last().channel, c.channel);
    EXPECT_TRUE(c.files.count(rig.last_file())) << rig.last_file();
    EXPECT_EQ(rig.last().loops, c.loops);
    EXPECT_EQ(rig.last().fade_in_ms, c.fade);
    EXPECT_TRUE(rig.audio.is_channel_active(c.channel));
  }
}

TEST(SoundLib, ThunderAndMusicComeByChance) {
  Rig rig;
  // Thunder: about one call in ten sounds it while the thunder channel is free...
  int thunders = 0;
  for (int i = 0; i < 2000; ++i) {
    const size_t before = rig.plays();
    rig.lib->lightningStrike();
    thunders += static_cast<int>(rig.plays() - before);
    rig.advance(60000);  // over before the next call
  }
  EXPECT_GT(thunders, 150);
  EXPECT_LT(thunders, 250);
  // ...and never while it still sounds.
  for (int i = 0; i < 200 && !rig.audio.is_channel_active(ch::thunder); ++i) rig.lib->lightningStrike();
  ASSERT_TRUE(rig.audio.is_channel_active(ch::thunder));
  const size_t sounding = rig.plays();
  for (int i = 0; i < 200; ++i) rig.lib->lightningStrike();
  EXPECT_EQ(rig.plays(), sounding);
  // Music: while nothing plays on channel 30 a call starts a track with a chance of 4 in 1000, once,
  // one of the two piano tracks alike.
  std::map<std::string, int> tracks;
  int calls = 0;
  for (int t = 0; t < 100; ++t) {
    rig.lib->stop_music();
    const int n = rig.drive_music();
    ASSERT_GT(n, 0);
    calls += n;
    ++tracks[rig.last_file()];
    EXPECT_EQ(rig.last().channel, ch::music);
    EXPECT_EQ(rig.last().loops, 0);
  }
  EXPECT_GT(calls, 18000) << "about 250 calls a track";
  EXPECT_LT(calls, 33000) << "about 250 calls a track";
  EXPECT_EQ(tracks.size(), 2u);
  for (const auto& [file, n] : tracks) {
    EXPECT_TRUE(file == "background/piano1" || file == "background/piano2") << file;
    EXPECT_GT(n, 30) << file;
  }
  // While the track plays no number is drawn.
  const eng::Random before = rig.random;
  rig.lib->run_music();
  rig.advance(30000);
  rig.lib->run_music();
  eng::Random a = before, b = rig.random;
  EXPECT_EQ(a.roll(1000000), b.roll(1000000));
}

TEST(SoundLib, MaterialSoundsCutEachOtherOffAndOnlyGroupsPlay) {
  Rig rig;
  rig.lib->play_rndm("stone");
  rig.lib->play_rndm("stone");
  ASSERT_EQ(rig.plays(), 2u);
  EXPECT_EQ(rig.null.plays()[0].channel, 17);
  EXPECT_EQ(rig.null.plays()[1].channel, 17);
  for (const char* g : {"0", "", "lava", "Stone"}) rig.lib->play_rndm(g);
  EXPECT_EQ(rig.plays(), 2u);
  // The three sounds of a group come up alike.
  std::map<std::string, int> seen;
  for (int i = 0; i < 600; ++i) {
    rig.lib->play_rndm("wood");
    ++seen[rig.last_file()];
  }
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [file, n] : seen) EXPECT_GT(n, 150) << file;
}

TEST(SoundLib, FireLoopsTakeTheThreeFireChannelsThenNothing) {
  Rig rig;
  for (int i = 0; i < 4; ++i) rig.lib->playFire();
  ASSERT_EQ(rig.plays(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rig.null.plays()[static_cast<size_t>(i)].channel, 8 + i);
    EXPECT_EQ(rig.null.plays()[static_cast<size_t>(i)].loops, eng::Audio::kForever);
  }
  rig.advance(60000);
  for (int c : ch::fire) EXPECT_TRUE(rig.audio.is_channel_active(c));
  rig.lib->stopFireChannels();
  for (int c : ch::fire) EXPECT_FALSE(rig.audio.is_channel_active(c));
}

TEST(SoundLib, TheRainLoopHopsBetweenItsChannels) {
  Rig rig;
  // Each call moves the loop to the first rain channel that is idle, stopping the other two.
  for (int expected : {11, 12, 11, 12}) {
    rig.lib->playRainLoop();
    EXPECT_EQ(rig.last().channel, expected);
    EXPECT_EQ(rig.last().fade_in_ms, 2000);
    EXPECT_EQ(rig.lib->rain_channel(), expected);
    for (int c : ch::rain) EXPECT_EQ(rig.audio.is_channel_active(c), c == expected);
  }
  // With 11 and 12 busy it goes to 13; with all three busy nothing happens.
  rig.lib->playAudio(rig.s("fuse"), 11);
  rig.lib->playRainLoop();
  EXPECT_EQ(rig.lib->rain_channel(), 13);
  EXPECT_FALSE(rig.audio.is_channel_active(11));
  rig.lib->playAudio(rig.s("fuse"), 11);
  rig.lib->playAudio(rig.s("chestOpen"), 12);
  const size_t before = rig.plays();
  rig.lib->playRainLoop();
  EXPECT_EQ(rig.plays(), before);
  rig.lib->stopRainLoop();
  for (int c : ch::rain) EXPECT_FALSE(rig.audio.is_channel_active(c));
}

// While it rains, the rain is heard: a sound that takes its channel moves it to a free rain channel,
// or, with none free, it returns when one frees.
TEST(SoundLib, TheRainKeepsSoundingWhenAChestOrMobSoundTakesItsChannel) {
  // The loop on 13: 11 busy and the rain on 12 when it is asked for.
  auto rain_on_13 = [](Rig& r) {
    r.lib->playRainLoop();
    r.lib->playRainLoop();
    r.lib->playAudio(r.s("fuse"), 11);
    r.lib->playRainLoop();
    ASSERT_EQ(r.lib->rain_channel(), 13);
  };
  auto rain_plays = [](const Rig& r) {
    int n = 0;
    for (const auto& p : r.null.plays()) n += Rig::short_name(p.file) == "ambient/rain";
    return n;
  };
  {
    Rig rig;
    rig.lib->playRainLoop();
    rig.lib->playRainLoop();  // on 12
    rig.lib->playAudio(rig.s("chestOpen"), ch::chest);
    EXPECT_EQ(rig.lib->rain_channel(), 11);
    EXPECT_EQ(rig.last_file(), "ambient/rain");
    EXPECT_EQ(rig.last().loops, eng::Audio::kForever);
    rig.advance(10000);
    EXPECT_TRUE(rig.audio.is_channel_active(11));
    EXPECT_FALSE(rig.audio.is_channel_active(12));  // the chest sound is over
  }
  {
    Rig rig;
    rain_on_13(rig);
    rig.lib->playAudio(rig.s("sHit"), ch::mob_hurt);
    EXPECT_EQ(rig.lib->rain_channel(), 11);
    rig.lib->playAudio(rig.s("chestClose"), ch::chest);  // 12 does not hold the rain: it stays on 11
    EXPECT_EQ(rig.lib->rain_channel(), 11);
    EXPECT_EQ(rain_plays(rig), 4);
  }
  {
    // No free rain channel: the rain comes back on the first one that frees.
    Rig rig;
    rain_on_13(rig);
    rig.lib->playAudio(rig.s("fuse"), 11);                  // 3.8 s
    rig.lib->playAudio(rig.s("chestOpen"), ch::chest);      // 0.7 s
    rig.lib->playAudio(rig.s("zombieHurt"), ch::mob_hurt);  // 0.5 s
    EXPECT_EQ(rig.lib->rain_channel(), std::nullopt);
    rig.advance(600);  // the hurt sound ends
    EXPECT_EQ(rig.lib->rain_channel(), 13);
    EXPECT_TRUE(rig.audio.is_channel_active(13));
    rig.advance(10000);
    EXPECT_TRUE(rig.audio.is_channel_active(13));
  }
  {
    // Once the weather has stopped the rain, nothing brings it back.
    Rig rig;
    rain_on_13(rig);
    rig.lib->playAudio(rig.s("fuse"), 11);
    rig.lib->playAudio(rig.s("chestOpen"), ch::chest);
    rig.lib->playAudio(rig.s("zombieHurt"), ch::mob_hurt);
    rig.lib->stopRainLoop();
    rig.advance(10000);
    EXPECT_EQ(rain_plays(rig), 3);
    for (int c : ch::rain) EXPECT_FALSE(rig.audio.is_channel_active(c));
  }
  {
    // A plain stop of the rain's channel ends the rain too.
    Rig rig;
    rig.lib->playRainLoop();
    rig.lib->stopAudio(11);
    rig.lib->playAudio(rig.s("chestOpen"), ch::chest);
    rig.advance(10000);
    EXPECT_EQ(rain_plays(rig), 1);
  }
}

TEST(SoundLib, FreeChannelSoundsNeverTakeAReservedChannel) {
  Rig rig;
  rig.lib->playRainLoop();
  for (int i = 0; i < 40; ++i) rig.lib->playAudio(rig.s("doorClose"));
  std::set<int> used;
  for (const auto& p : rig.null.plays())
    if (Rig::short_name(p.file) == "objects/door_close") used.insert(p.channel);
  // Every channel that is neither reserved nor holding the rain, and nothing more.
  EXPECT_EQ(used.size(), static_cast<size_t>(eng::Audio::kChannels - 6 - 1));
  for (int c : ch::reserved) EXPECT_FALSE(used.count(c)) << c;
  EXPECT_FALSE(used.count(11));
  EXPECT_EQ(rig.lib->rain_channel(), 11);
}

TEST(SoundLib, WithEffectsOffNothingStartsButTheMusicAndStopsStillAct) {
  Rig rig;
  rig.lib->playFire();
  rig.lib->playRainLoop();
  rig.lib->playRandomPlace(rig.s("collect1"));
  rig.settings["effects"] = "off";
  const size_t before = rig.plays();
  const eng::Random draws = rig.random;
  rig.lib->play_rndm("stone");
  rig.lib->playAudio(rig.s("buttonSound"));
  rig.lib->playAudio(rig.s("chestOpen"), ch::chest);
  rig.lib->playRandomPlace(rig.s("collect2"));
  rig.lib->playFire();
  rig.lib->playRainLoop();
  for (int i = 0; i < 50; ++i) rig.lib->lightningStrike();
  EXPECT_EQ(rig.plays(), before);
  eng::Random a = draws, b = rig.random;  // and no numbers were drawn for them
  EXPECT_EQ(a.roll(1000000), b.roll(1000000));
  EXPECT_TRUE(rig.audio.is_channel_active(11));  // the chest sound did not cut the rain off
  // The game core's kill_efx.
  rig.lib->stop_efx();
  for (int c : {8, 11, 27}) EXPECT_FALSE(rig.audio.is_channel_active(c)) << c;
  // The music depends on `music` alone.
  EXPECT_GT(rig.drive_music(), 0);
  EXPECT_EQ(rig.last().channel, ch::music);
}

TEST(SoundLib, MusicSwitchAndVolumes) {
  Rig rig;
  ASSERT_GT(rig.drive_music(), 0);
  rig.settings["music"] = "off";
  rig.lib->run_music();
  EXPECT_FALSE(rig.audio.is_channel_active(ch::music));
  EXPECT_EQ(rig.drive_music(200), 0);  // never starts while off
  // The sound screen's sliders: the music channel and the master volume.
  rig.lib->update_volume(0.3, ch::music);
  rig.lib->update_volume(0.8);
  EXPECT_FLOAT_EQ(rig.audio.volume(ch::music), 0.3f);
  EXPECT_FLOAT_EQ(rig.audio.master_volume(), 0.8f);
  EXPECT_FLOAT_EQ(rig.null.heard_volume(ch::music), 0.3f * 0.8f);
}

TEST(SoundLib, StopsAndTearDown) {
  Rig rig;
  rig.lib->playFire();
  rig.lib->playRainLoop();
  rig.lib->playRandomPlace(rig.s("collect3"));
  rig.lib->playAudio(rig.s("teleport"), ch::teleport);
  ASSERT_GT(rig.drive_music(), 0);
  rig.lib->stop_music();
  EXPECT_FALSE(rig.audio.is_channel_active(ch::music));
  ASSERT_GT(rig.drive_music(), 0);
  rig.lib->kill_sounds();
  for (int c : {8, 11, 27, 30}) EXPECT_FALSE(rig.audio.is_channel_active(c)) << c;
  EXPECT_TRUE(rig.audio.is_channel_active(ch::teleport));  // not one of the loops
  rig.lib->stopAudio(ch::teleport);
  EXPECT_FALSE(rig.audio.is_channel_active(ch::teleport));
}

TEST(SoundLib, SoundsLoadOnceAndMissingOnesAreNotPlayed) {
  {
    Rig rig;
    const eng::SoundRef chicken = rig.s("chicken"), click = rig.s("buttonSound");
    ASSERT_TRUE(chicken && click);
    rig.lib->load_sounds();
    rig.lib->load_click();
    EXPECT_EQ(rig.s("chicken"), chicken);
    EXPECT_EQ(rig.s("buttonSound"), click);
    for (const auto& f : SoundLib::kSoundFiles) EXPECT_TRUE(rig.s(f.field)) << f.field;
    EXPECT_EQ(rig.s("nothing"), nullptr);
  }
  // No files (an empty resource folder, or a platform extension this build has no files for).
  testutil::TempDir empty;
  for (auto [res, ext] :
       {std::pair{empty.path, std::string(".ogg")}, std::pair{testutil::resources(), std::string(".mp3")}}) {
    Rig rig(eng::Json::object(), res, ext);
    EXPECT_EQ(rig.s("chicken"), nullptr);
    EXPECT_TRUE(rig.console.contains("cannot load sound"));
    rig.lib->play_rndm("stone");
    rig.lib->playAudio(rig.s("chestOpen"), ch::chest);
    rig.lib->playRandomPlace(rig.s("collect1"));
    rig.lib->playFire();
    rig.lib->playRainLoop();
    for (int i = 0; i < 100; ++i) rig.lib->lightningStrike();
    rig.drive_music(5000);
    EXPECT_EQ(rig.plays(), 0u);
  }
}

// A dig of three stages, the break and a placed block, then the pick-up of the drop: every material
// sound on the material channel, each cutting off the one before, and the pick-up on its own channel.
TEST(SoundLib, ADigBreakAndPlaceSequence) {
  Rig rig;
  for (int i = 0; i < 3; ++i) {
    rig.advance(140);
    rig.lib->play_rndm("stone");
  }
  rig.lib->play_rndm("stone");  // the break
  const auto collect = rig.lib->soundTableConv("collect");
  ASSERT_TRUE(collect);
  rig.lib->playRandomPlace((*collect)[0]);
  rig.advance(100);
  rig.lib->play_rndm("wood");  // placing planks
  ASSERT_EQ(rig.plays(), 6u);
  std::vector<int> channels;
  for (const auto& p : rig.null.plays()) channels.push_back(p.channel);
  EXPECT_EQ(channels, (std::vector<int>{17, 17, 17, 17, 27, 17}));
  EXPECT_EQ(Rig::short_name(rig.null.plays()[4].file), "player/collect1");
  EXPECT_EQ(rig.last_file().rfind("blocks/wood", 0), 0u);
}

}  // namespace
