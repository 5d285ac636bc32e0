// The sound library: every sound of the game is loaded and played through it.
#pragma once

#include <array>
#include <string_view>

namespace zandri {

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
};

}  // namespace zandri
