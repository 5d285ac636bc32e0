// Every block, item, tool and mob shows its catalogue name through the language tables (info line,
// crafting list), so each name must have a real text in all five tables.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/entity_data.h"
#include "data/mob_data.h"
#include "data/tool_data.h"
#include "engine/console.h"
#include "engine/files.h"
#include "misc/localisation.h"
#include "test_util.h"

namespace {

TEST(ItemNames, EveryCatalogueNameHasATextInAllFiveTables) {
  eng::Console console;
  console.set_echo(false);
  eng::Files files{testutil::resources(), testutil::resources()};
  zandri::entity_data dt{files, console};
  zandri::tool_data td{files, console};
  zandri::mob_data md{files, console};
  dt.init_data("english");
  td.init_data("english");

  std::set<std::string> names;
  for (const auto& [key, rec] : dt.data.all())
    if (rec.name) names.insert(*rec.name);
  for (const auto& [key, rec] : td.td.all())
    if (rec.name) names.insert(*rec.name);
  for (const auto& [key, rec] : md.mobs.all())
    if (rec.name) names.insert(*rec.name);
  // A catalogue that failed to load would pass vacuously.
  ASSERT_GT(names.size(), 300u);
  ASSERT_TRUE(names.count("planks_oak") && names.count("stone_pickaxe") && names.count("creeper"));

  zandri::BaseLang lang{files, console};
  const auto* en = lang.load_lang("english");
  ASSERT_NE(en, nullptr);
  EXPECT_EQ(en->text("planks_oak"), "Oak Planks");
  EXPECT_EQ(en->text("porkchop_cooked"), "Cooked Porkchop");
  for (const char* language : {"english", "polish", "portuguese", "russian", "turkish"}) {
    const auto* t = lang.load_lang(language);
    ASSERT_NE(t, nullptr) << language;
    for (const auto& name : names) {
      EXPECT_TRUE(t->has(name)) << language << " has no text for " << name;
      const std::string text = t->text(name);
      // A text that is empty or still reads like a key ("planks_oak") is no name for the player.
      EXPECT_FALSE(text.empty() || text.find('_') != std::string::npos)
          << language << " " << name << ": " << text;
    }
  }
}

}  // namespace
