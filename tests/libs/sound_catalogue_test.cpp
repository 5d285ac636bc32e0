// The sounds the content catalogue names are sounds of the library: a misspelt field or group would
// play nothing, without a word.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/entity_data.h"
#include "data/mob_data.h"
#include "engine/console.h"
#include "engine/files.h"
#include "libs/sound_lib.h"
#include "test_util.h"

namespace {

using zandri::SoundLib;

TEST(SoundCatalogue, EveryMobSoundIsALoadedField) {
  std::set<std::string, std::less<>> fields;
  for (const auto& f : SoundLib::kSoundFiles) fields.insert(std::string(f.field));
  eng::Console console;
  console.set_echo(false);
  eng::Files files(testutil::resources(), testutil::resources());
  zandri::mob_data md(files, console);
  // An empty mob table would let the loop below pass without checking anything, so it has to fail
  // here first.
  ASSERT_FALSE(md.mobs.all().empty());
  for (const auto& [kind, rec] : md.mobs.all())
    for (const auto& s : {rec.sound, rec.hit, rec.die}) {
      // The three sounds of a mob are optional, so an unset one is skipped; only a name that is
      // given must match a field.
      if (s) {
        EXPECT_TRUE(fields.count(*s)) << kind << ": " << *s;
      }
    }
}

TEST(SoundCatalogue, EveryBlockSoundGroupIsAMaterialGroup) {
  // This set is first checked against kGroups and then serves as the whole list allowed to blocks,
  // so a block naming any other group fails even if the library has that group.
  const std::set<std::string, std::less<>> materials = {"ground", "stone", "wood", "cloth", "sandy", "snowy"};
  for (const auto& g : materials) {
    bool known = false;
    for (const auto& [name, sounds] : SoundLib::kGroups) known = known || name == g;
    EXPECT_TRUE(known) << g;
  }
  eng::Console console;
  console.set_echo(false);
  eng::Files files(testutil::resources(), testutil::resources());
  zandri::entity_data ed(files, console);
  ed.init_data("english");
  // Counts the blocks that name a group, so that a catalogue with none cannot pass unnoticed.
  int with_group = 0;
  for (const auto& [name, rec] : ed.data.all()) {
    if (!rec.snd) continue;
    ++with_group;
    EXPECT_TRUE(materials.count(*rec.snd)) << name << ": " << *rec.snd;
  }
  EXPECT_GT(with_group, 0);
}

}  // namespace
