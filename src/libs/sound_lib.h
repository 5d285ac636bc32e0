// The sound library: every sound of the game is loaded and played through it. Each sound has a fixed
// role on a numbered channel of the engine's audio; material sounds pick one of three at random; the
// fire and rain loops, the thunder and the background music run here; the volumes and switches of the
// settings apply.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/json.h"

namespace eng {
class Files;
class Random;
}  // namespace eng

namespace zandri {

// The fixed roles of the audio channels (numbered from 1). Reserved channels are never chosen for a
// sound played without a channel.
namespace sound_channels {
inline constexpr int eating = 5;
inline constexpr int teleport = 6;  // also the TNT fuse
inline constexpr int fuse = 6;
inline constexpr int scale_click = 7;                   // the world-scale button
inline constexpr std::array<int, 3> fire = {8, 9, 10};  // reserved
inline constexpr std::array<int, 3> rain = {11, 12, 13};
inline constexpr int chest = 12;     // also a rain channel
inline constexpr int mob_hurt = 13;  // also a rain channel
inline constexpr int craft = 15;     // crafting and the hot bar's click
inline constexpr int material = 17;  // reserved: digging, breaking, placing, doors, tilling, explosions
inline constexpr int mob_spawn = 24;
inline constexpr int pickup = 27;
inline constexpr int thunder = 28;  // reserved
inline constexpr int music = 30;    // reserved
inline constexpr std::array<int, 6> reserved = {8, 9, 10, 17, 28, 30};
}  // namespace sound_channels

// The library works on the game's live settings table: it reads `effects` ("on"/"off") and `music`
// ("on"/"off") at every call, so a change to the table takes effect at once, and its first load fills
// in the missing volumes `musicVol`, `masterVol` and `effectsVol` (numbers 0..1).

// A loaded sound's field name and its file below "audio/" (without the platform's extension).
struct SoundFile {
  std::string_view field;
  std::string_view file;
};

class SoundLib {
 public:
  // The two click sounds (`load_click`).
  static constexpr std::array<SoundFile, 2> kClickFiles{{
      {"buttonSound", "misc/click2"},
      {"buttonSound1", "misc/click1"},
  }};
  // Every other sound (`load_sounds`).
  static constexpr std::array<SoundFile, 71> kSoundFiles{{
      // mobs
      {"chicken", "mobs/chicken/chicken"},
      {"chicken_hurt", "mobs/chicken/chicken_hurt"},
      {"cow", "mobs/cow/cow1"},
      {"cow_death", "mobs/cow/cow_death"},
      {"pig", "mobs/pig/pig1"},
      {"pig_death", "mobs/pig/pig_death"},
      {"cat", "mobs/cat/meow1"},
      {"villager", "mobs/villager/villager1"},
      {"vHit", "mobs/villager/villagerHit"},
      {"sHit", "mobs/skeleton/skeletonHit"},
      {"sheep", "mobs/sheep/sheep1"},
      {"sheep1", "mobs/sheep/sheep2"},
      {"wolf", "mobs/wolf/bark1"},
      {"growl", "mobs/wolf/growl1"},
      {"horse", "mobs/horse/horse_1"},
      {"horse_2", "mobs/horse/horse_2"},
      {"horse_3", "mobs/horse/horse_3"},
      {"horse_4", "mobs/horse/horse_4"},
      {"zombie", "mobs/zombie/zombie_random"},
      {"zombieDie", "mobs/zombie/zombie_death"},
      {"zombieHurt", "mobs/zombie/zombie_hurt"},
      {"spider", "mobs/spider/spider1"},
      {"spiderDie", "mobs/spider/spider_death"},
      {"iHit", "mobs/iGolem/irongolemHit"},
      {"creeper1", "mobs/creeper/say1"},
      {"creeperDie", "mobs/creeper/creeper_death"},
      // blocks
      {"glassBreak", "blocks/glass1"},
      {"stone1", "blocks/stone1"},
      {"stone2", "blocks/stone2"},
      {"stone3", "blocks/stone3"},
      {"grass1", "blocks/grass1"},
      {"grass2", "blocks/grass2"},
      {"grass3", "blocks/grass3"},
      {"wood1", "blocks/wood1"},
      {"wood2", "blocks/wood2"},
      {"wood3", "blocks/wood3"},
      {"cloth1", "blocks/cloth1"},
      {"cloth2", "blocks/cloth2"},
      {"cloth3", "blocks/cloth3"},
      {"sand1", "blocks/sand1"},
      {"sand2", "blocks/sand2"},
      {"sand3", "blocks/sand3"},
      {"snow1", "blocks/snow1"},
      {"snow2", "blocks/snow2"},
      {"snow3", "blocks/snow3"},
      {"explode1", "blocks/explode1"},
      {"explode2", "blocks/explode2"},
      {"explode3", "blocks/explode3"},
      // music
      {"miniSong1", "background/piano1"},
      {"miniSong2", "background/piano2"},
      // ambient
      {"rain", "ambient/rain"},
      {"lightning", "ambient/lightning"},
      {"fire", "ambient/fire"},
      // objects
      {"chestOpen", "objects/chestopen"},
      {"chestClose", "objects/chestclosed"},
      {"doorOpen", "objects/door_open"},
      {"doorClose", "objects/door_close"},
      {"furnace_open", "objects/furnace_open"},
      {"furnace_close", "objects/furnace_close"},
      {"table_open", "objects/table_open"},
      {"table_close", "objects/table_close"},
      {"bow", "objects/bow1"},
      // misc and player
      {"fuse", "misc/fuse"},
      {"ignite", "misc/ignite"},
      {"smith", "misc/smith"},
      {"collect1", "player/collect1"},
      {"collect2", "player/collect2"},
      {"collect3", "player/collect3"},
      {"eating", "player/eating"},
      {"hit", "player/hit1"},
      {"teleport", "player/teleport"},
  }};

  // The material groups of `play_rndm` (`soundTableConv`), three sounds each.
  static constexpr std::array<std::pair<std::string_view, std::array<std::string_view, 3>>, 8> kGroups{{
      {"ground", {"grass1", "grass2", "grass3"}},
      {"stone", {"stone1", "stone2", "stone3"}},
      {"wood", {"wood1", "wood2", "wood3"}},
      {"cloth", {"cloth1", "cloth2", "cloth3"}},
      {"sandy", {"sand1", "sand2", "sand3"}},
      {"snowy", {"snow1", "snow2", "snow3"}},
      {"explosion", {"explode1", "explode2", "explode3"}},
      {"collect", {"collect1", "collect2", "collect3"}},
  }};
  static constexpr int kRainFadeInMs = 2000;
  // When another sound takes the rain's channel, the rain goes on at once on a free rain channel.
  static constexpr int kRainResumeFadeMs = 500;

  // The module's first load: reserves the fixed channels, fills in the missing volumes (and turns a
  // stored `music` "off" into "on"), and applies the music and master volumes. `extension` is the
  // platform's sound-file extension from the configuration (".ogg" when empty).
  SoundLib(eng::Audio& audio, const eng::Files& files, eng::Random& random, eng::Json& settings,
           std::string extension);
  ~SoundLib();
  SoundLib(const SoundLib&) = delete;
  SoundLib& operator=(const SoundLib&) = delete;

  // Loading: each runs once, guarded by the presence of `buttonSound` and of `chicken`.
  void load_click();
  void load_sounds();
  // True once the world's sounds are loaded.
  bool sounds_loaded() const { return sound("chicken") != nullptr; }

  // A loaded sound by its field name ("chestOpen", "buttonSound"); nothing when it is not loaded.
  eng::SoundRef sound(std::string_view field) const;
  // The three sounds of a material group; nothing for a name that is not a group.
  std::optional<std::array<eng::SoundRef, 3>> soundTableConv(std::string_view group) const;
  // The two music tracks.
  std::array<eng::SoundRef, 2> miniTable() const;

  // Playing. Each does nothing while the setting `effects` is "off".
  void play_rndm(std::string_view group);  // "", "0" and unknown groups: nothing
  void playAudio(const eng::SoundRef& sound, std::optional<int> channel = std::nullopt);
  // A loaded sound by its field name, on a channel (nothing: any free one).
  void play(std::string_view field, std::optional<int> channel = std::nullopt) {
    playAudio(sound(field), channel);
  }
  void playRandomPlace(const eng::SoundRef& sound);
  void playFire();
  void playRainLoop();
  void lightningStrike();
  // Once a second from the game core; depends on `music` alone.
  void run_music();

  // Stopping always acts.
  void stopAudio(int channel);
  void stopFireChannels();
  void stopRainLoop();
  void stop_efx();
  void stop_music();
  void kill_sounds();

  // A channel's volume, or the master volume without a channel (0..1).
  void update_volume(double volume, std::optional<int> channel = std::nullopt);

  // The channel the rain loop plays on, when it plays.
  std::optional<int> rain_channel() const { return rain_channel_; }

 private:
  bool effects_off() const { return switch_off("effects"); }
  bool switch_off(const char* key) const;
  void load(std::string_view field, std::string_view file);
  void start_rain(int channel, int fade_in_ms);
  void rain_cut_off(const eng::AudioDone& done);
  void rain_channel_freed(int channel);

  eng::Audio& audio_;
  const eng::Files& files_;
  eng::Random& random_;
  eng::Json& settings_;
  std::string extension_;
  std::map<std::string, eng::SoundRef, std::less<>> sounds_;
  // The rain the weather asked for, and where it plays now (nothing while it has no free channel).
  bool rain_wanted_ = false;
  std::optional<int> rain_channel_;
  // Completion callbacks handed to the engine hold this weakly, so none acts after the library is gone.
  std::shared_ptr<SoundLib*> self_;
};

}  // namespace zandri
