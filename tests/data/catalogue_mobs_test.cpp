// The mob catalogue: the thirteen kinds, the fixed conversion and egg colour tables, the spawn lists
// and the dye tints.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"

namespace {

using catalogue_test::Catalogue;

// The order matters as well as the names: the first test compares this vector with the creative
// tab "eggs" element by element, so a new kind goes in at the same position here and there.
const std::vector<std::string> kKinds = {"sheep",    "chicken", "cow",      "creeper",    "horse",
                                         "ocelot",   "pig",     "skeleton", "snow_golem", "spider",
                                         "villager", "wolf",    "zombie"};

TEST(CatalogueMobs, TheThirteenKindsAreComplete) {
  Catalogue c;
  EXPECT_EQ(c.cl.inv.at("eggs"), kKinds);
  // Equal counts plus a successful find for each kind below prove that the table holds these
  // thirteen and no other.
  EXPECT_EQ(c.md.mobs.all().size(), kKinds.size());
  for (const auto& kind : kKinds) {
    const auto* m = c.md.mobs.find(kind);
    // A missing record ends the test here, since the lines below read through the pointer. The
    // EXPECT checks let the loop go on and report further kinds.
    ASSERT_NE(m, nullptr) << kind;
    EXPECT_TRUE(m->name) << kind;
    EXPECT_TRUE(m->life && *m->life > 0) << kind;
    // An attack of 0 is allowed, while life has to be above 0. Both fields are optional, so
    // presence is tested before the value is read.
    EXPECT_TRUE(m->attack && *m->attack >= 0) << kind;
    EXPECT_TRUE(m->drop) << kind << " would drop its own spawn egg";
    ASSERT_TRUE(m->side) << kind;
    EXPECT_TRUE(*m->side == "good" || *m->side == "bad") << kind;
    ASSERT_TRUE(m->animations) << kind;
    EXPECT_TRUE(m->animations->count("stand") && m->animations->count("walk")) << kind;
    // The egg of a kind sits in slots and is thrown to hatch.
    const auto* egg = c.dt.data.find(kind);
    // The egg shares its key with the mob but lives in the item table, so one name has a record in
    // both.
    ASSERT_NE(egg, nullptr) << kind;
    EXPECT_EQ(egg->type, "dynamic") << kind;
    EXPECT_TRUE(egg->stk) << kind;
    EXPECT_FALSE(egg->drop) << kind;
  }
  // The mob list finds horses by this name.
  EXPECT_EQ(c.md.mobs.find("horse")->name, "horse");
  // The flat key joins the record key and the field name with an underscore and reaches the same
  // name as the record above.
  EXPECT_EQ(c.md.mobs.get("horse_name"), eng::Json("horse"));
  // The burning kinds are the night's hunters that dread the sun.
  for (const auto& kind : kKinds) {
    // No null check is needed, because the first loop has already ended the test if a kind was
    // missing.
    const auto* m = c.md.mobs.find(kind);
    if (m->volatile_) {
      // The check runs one way: a bad kind without the flag passes.
      EXPECT_EQ(m->side, "bad") << kind;
    }
  }
  EXPECT_TRUE(c.md.mobs.find("skeleton")->proj);
  EXPECT_TRUE(c.md.mobs.find("snow_golem")->proj);
  EXPECT_FALSE(c.md.mobs.find("zombie")->proj);
  // Kinds that no rule spawns carry no entry, so nothing can hatch them.
  for (const char* none : {"mooshroom", "iron_golem", "sCow", "snowGolem", "ironGolem"})
    EXPECT_FALSE(c.md.mobs.is_kind(none)) << none;
}

TEST(CatalogueMobs, SpawnListsKeepTheirSidesAndSpelling) {
  Catalogue c;
  // An empty list would let the loops below pass without checking anything.
  ASSERT_FALSE(c.md.hostile.empty());
  ASSERT_FALSE(c.md.nuetral.empty());
  ASSERT_FALSE(c.md.special.empty());
  // Each listed name has to be a key of the mob table, as the result of find is read at once.
  for (const auto& k : c.md.hostile) EXPECT_EQ(c.md.mobs.find(k)->side, "bad") << k;
  for (const auto* list : {&c.md.nuetral, &c.md.special})
    for (const auto& k : *list) EXPECT_NE(c.md.mobs.find(k)->side, "bad") << k;
}

TEST(CatalogueMobs, ConversionIsExact) {
  Catalogue c;
  // The comparator is part of the map's type and has to match that of the catalogue for the
  // comparison to compile. The targets sCow, snowGolem and ironGolem are not kinds, as the first
  // test shows, so a converted name does not always lead to a mob.
  const std::map<std::string, std::string, std::less<>> conversion = {
      {"eggWolf", "wolf"},       {"eggSpider", "spider"},       {"eggSheep", "sheep"},
      {"eggHorse", "horse"},     {"eggOcelot", "ocelot"},       {"eggChicken", "chicken"},
      {"eggCow", "cow"},         {"eggsCow", "sCow"},           {"eggPig", "pig"},
      {"eggZombie", "zombie"},   {"eggVillager", "villager"},   {"eggSkeleton", "skeleton"},
      {"eggCreeper", "creeper"}, {"eggSnowgolem", "snowGolem"}, {"eggIGolem", "ironGolem"}};
  EXPECT_EQ(c.md.conversion, conversion);
  EXPECT_EQ(c.md.convert("eggOcelot"), "ocelot");
  // A name that is no old egg id comes back unchanged.
  EXPECT_EQ(c.md.convert("wolf"), "wolf");
}

TEST(CatalogueMobs, EggColoursAreExact) {
  Catalogue c;
  // Turns a channel of 0 to 255 into a fraction, so f(39) is about 0.153. The parameter is a
  // double, which keeps the division from being cut to an integer.
  auto f = [](double v) { return v / 255; };
  struct Row {
    const char* kind;
    zandri::Rgb3 base, overlay;
  };
  // Eighteen rows for thirteen kinds: enderman, iron_golem, slime, pigman and mooshroom have
  // colours but no mob record.
  const std::vector<Row> rows = {
      {"sheep", {0.76, 0.76, 0.76}, {0.98, 0.6, 0.6}},
      {"cow", {0.403, 0.274, 0.164}, {0.8, 0.8, 0.8}},
      {"creeper", {f(84), f(182), f(71)}, {f(39), f(39), f(39)}},
      {"enderman", {f(21), f(21), f(21)}, {f(39), f(39), f(39)}},
      {"horse", {f(164), f(148), f(132)}, {f(183), f(147), f(77)}},
      {"iron_golem", {f(185), f(185), f(185)}, {f(122), f(156), f(113)}},
      {"ocelot", {f(228), f(216), f(137)}, {f(101), f(98), f(95)}},
      {"pig", {f(205), f(141), f(141)}, {f(190), f(125), f(125)}},
      {"skeleton", {0.9, 0.9, 0.9}, {f(55), f(55), f(55)}},
      {"slime", {f(94), f(193), f(71)}, {f(86), f(133), f(75)}},
      {"chicken", {f(200), f(200), f(200)}, {f(199), f(71), f(71)}},
      {"snow_golem", {f(202), f(202), f(202)}, {f(245), f(170), f(10)}},
      {"spider", {f(38), f(33), f(29)}, {f(199), f(71), f(71)}},
      {"villager", {f(120), f(93), f(88)}, {f(111), f(60), f(42)}},
      {"wolf", {0.9, 0.9, 0.9}, {f(189), f(176), f(162)}},
      {"zombie", {f(70), f(188), f(162)}, {f(56), f(59), f(52)}},
      {"pigman", {f(193), f(151), f(151)}, {f(88), f(113), f(71)}},
      {"mooshroom", {f(239), f(52), f(52)}, {f(160), f(160), f(160)}},
  };
  EXPECT_EQ(c.md.colors.size(), rows.size());
  for (const auto& r : rows) {
    auto it = c.md.colors.find(r.kind);
    ASSERT_NE(it, c.md.colors.end()) << r.kind;
    for (int i = 0; i < 3; ++i) {
      // This comparison tolerates a difference in the last few bits.
      EXPECT_DOUBLE_EQ(it->second.base[i], r.base[i]) << r.kind;
      EXPECT_DOUBLE_EQ(it->second.overlay[i], r.overlay[i]) << r.kind;
    }
  }
  // Every kind that hatches from an egg has egg colours.
  for (const auto& kind : kKinds) EXPECT_TRUE(c.md.colors.count(kind)) << kind;
}

TEST(CatalogueMobs, EveryDyeTintsWoolAndCollars) {
  Catalogue c;
  EXPECT_EQ(c.md.dye_tints.size(), 16u);
  for (const auto& [dye, wool] : c.dt.color_wool) {
    auto tint = c.md.dye_tint(dye);
    ASSERT_TRUE(tint) << dye;
    // The mob table answers to the dye name as well, and both ways of asking have to agree on the
    // tint.
    EXPECT_EQ(c.md.mobs.get(dye), zandri::catalogue::to_json(*tint)) << dye;
  }
  EXPECT_EQ(c.md.dye_tint("dye_powder_white"), (zandri::Rgb3{1, 1, 1}));
  // A name that is no dye gives an empty result, not a default tint.
  EXPECT_FALSE(c.md.dye_tint("bone"));
}

}  // namespace
