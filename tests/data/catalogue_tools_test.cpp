// The tool catalogue: the wear rule on a table of wears, the hand placements in full and the entries
// of every tool, weapon and armour piece that the creative tabs and the recipes hand out.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"

namespace {

using catalogue_test::Catalogue;

TEST(CatalogueTools, WearRuleOnATableOfWears) {
  Catalogue c;
  // The rows for 60 rest on this number. If the wood pickaxe lasted longer or shorter, their
  // colours would shift, so the test stops here first.
  ASSERT_EQ(c.td.td.find("wood_pickaxe")->uses, 60);
  // The cases pin these bands by the fraction left: green above 0.4, yellow down to 0.3, olive
  // down to 0.2 and red under that. For example, 35 of 60 leaves 0.417 and is green, while 41 of
  // 60 leaves 0.317 and is yellow.
  const zandri::Rgb3 green{0, 1, 0}, yellow{0.6, 0.6, 0}, olive{0.5, 0.5, 0}, red{1, 0, 0};
  struct Case {
    int maximum;
    int uses;
    bool breaks;
    zandri::Rgb3 colour;
  };
  // Items of the catalogue with the maxima needed: 60 (wood), 33 (gold), 1562 (diamond). At the exact
  // boundaries (36, 42 and 48 of 60) the repeated subtraction lands just below them.
  const std::vector<Case> cases = {
      {60, 0, false, green},  {60, 35, false, green},   {60, 36, false, yellow},   {60, 41, false, yellow},
      {60, 42, false, olive}, {60, 43, false, olive},   {60, 47, false, olive},    {60, 48, false, red},
      {60, 49, false, red},   {60, 59, false, red},     {60, 60, true, {}},        {60, 75, true, {}},
      {33, 32, false, red},   {1562, 1561, false, red}, {1562, 600, false, green},
  };
  // Any maximum other than 60 and 33 picks the diamond pickaxe, so a row with a new maximum needs
  // its own branch here.
  auto item = [](int maximum) {
    return maximum == 60 ? "wood_pickaxe" : maximum == 33 ? "gold_pickaxe" : "diamond_pickaxe";
  };
  for (const auto& k : cases) {
    auto w = c.td.get_damage(item(k.maximum), k.uses);
    ASSERT_TRUE(w) << k.maximum << " " << k.uses;
    EXPECT_EQ(w->breaks, k.breaks) << k.maximum << " " << k.uses;
    // A broken tool has no colour to compare, which is why those rows leave it empty. Wear past
    // the maximum, such as 75 of 60, breaks just as 60 does.
    if (!k.breaks) {
      EXPECT_EQ(w->color, k.colour) << k.maximum << " " << k.uses;
    }
  }
  // 36 of 60 falls just under 0.4 by the repeated subtraction; 0 uses is a full bar.
  EXPECT_LT(c.td.get_damage("wood_pickaxe", 36)->fraction, 0.4);
  // The lower bound shows that only rounding separates the result from 0.4. One more use would
  // take off 1/60 and leave about 0.383.
  EXPECT_GT(c.td.get_damage("wood_pickaxe", 36)->fraction, 0.399);
  EXPECT_EQ(c.td.get_damage("wood_pickaxe", 0)->fraction, 1.0);
  // Items without uses do not wear.
  EXPECT_FALSE(c.td.get_damage("dirt", 3));
  // The hand has a record without uses and no_such_item has no record. Both give an empty result,
  // so a caller has to test for one before reading it.
  EXPECT_FALSE(c.td.get_damage("hand", 3));
  EXPECT_FALSE(c.td.get_damage("no_such_item", 0));
}

// These maxima are not taken from the catalogue, so the test writes its own tool_data.json with
// two records. They carry nothing but uses, and locData stays empty because wear does not depend
// on placements.
TEST(CatalogueTools, WearRuleAtSmallMaxima) {
  // One use short of a maximum of 5 stays just above 0.2; of 6 it is red.
  eng::Console console;
  console.set_echo(false);
  testutil::TempDir dir;
  ASSERT_TRUE(eng::Files::make_dirs(dir.path / "data"));
  ASSERT_TRUE(eng::Files::write(dir.path / "data" / "tool_data.json",
                                R"({"td": {"five": {"uses": 5}, "six": {"uses": 6}}, "locData": {}})"));
  eng::Files files(dir.path, dir.path);
  zandri::tool_data td(files, console);
  // The file has to be on disk before this call, since the records are looked up right after it.
  td.init_data("english");
  EXPECT_EQ(td.get_damage("five", 4)->color, (zandri::Rgb3{0.5, 0.5, 0}));
  // Both 4 of 5 and 48 of 60 leave 0.2 on paper, yet repeated subtraction ends just above it here
  // and just below it there. Replacing it by a single division can therefore change a colour at
  // the boundary.
  EXPECT_GT(td.get_damage("five", 4)->fraction, 0.2);
  // One use left of 6 is about 0.167, clearly under 0.2.
  EXPECT_EQ(td.get_damage("six", 5)->color, (zandri::Rgb3{1, 0, 0}));
  EXPECT_TRUE(td.get_damage("five", 5)->breaks);
}

TEST(CatalogueTools, HandPlacementsAreExact) {
  Catalogue c;
  struct Row {
    const char* type;
    const char* side;
    zandri::HandPlacement p;
  };
  // Eleven types with two sides each. The left hand is not simply the right one mirrored: the bow
  // flips signs, while the sword changes only its first number. Types with equal numbers still
  // have their own entries.
  const std::vector<Row> rows = {
      {"default", "right", {273, 6.03, 0.4, 0.2, 0.2}},
      {"default", "left", {273, 6.03, 0.44, 0.2, 0.2}},
      {"bow", "right", {140, 2, 1.5, 0.3, 0.3}},
      {"bow", "left", {220, 2, -1.5, 0.3, -0.3}},
      {"shears", "right", {273, 5, 0, 0.3, 0.3}},
      {"shears", "left", {330, 5, 0, 0.3, 0.3}},
      {"flint_and_steel", "right", {290, 5, 0, 0.3, 0.3}},
      {"flint_and_steel", "left", {70, 5, 0, 0.3, -0.3}},
      {"hoe", "right", {35, 7, 0, 0.3, -0.3}},
      {"hoe", "left", {327, 7, 0, 0.3, 0.3}},
      {"axe", "right", {35, 7, 0, 0.3, -0.3}},
      {"axe", "left", {327, 7, 0, 0.3, 0.3}},
      {"sword", "right", {307, 7, 0, 0.3, 0.3}},
      {"sword", "left", {325, 7, 0, 0.3, 0.3}},
      {"light_sword_green", "right", {307, 7, 0, 0.3, 0.3}},
      {"light_sword_green", "left", {325, 7, 0, 0.3, 0.3}},
      {"pickaxe", "right", {307, 7, 0, 0.3, 0.3}},
      {"pickaxe", "left", {325, 7, 0, 0.3, 0.3}},
      {"shovel", "right", {307, 7, 0, 0.3, 0.3}},
      {"shovel", "left", {325, 7, 0, 0.3, 0.3}},
      {"hammer", "right", {307, 7, 0, 0.3, 0.3}},
      {"hammer", "left", {325, 7, 0, 0.3, 0.3}},
  };
  // With equal sizes and every row found below, no further placement can hide in the table.
  EXPECT_EQ(c.td.locData.size(), rows.size());
  for (const auto& r : rows) {
    // The key is type and side joined by an underscore, as in bow_left.
    auto it = c.td.locData.find(std::string(r.type) + "_" + r.side);
    ASSERT_NE(it, c.td.locData.end()) << r.type << " " << r.side;
    EXPECT_EQ(it->second, r.p) << r.type << " " << r.side;
  }
  // Armour and items without a class are held like anything else.
  EXPECT_EQ(c.td.placement(c.td.td.find("iron_helmet")->cls, "right"), c.td.locData.at("default_right"));
  // An absent class falls back to the default of the side that was asked for.
  EXPECT_EQ(c.td.placement(std::nullopt, "left"), c.td.locData.at("default_left"));
  EXPECT_EQ(c.td.placement(std::string("bow"), "left"), c.td.locData.at("bow_left"));
  // A class without rows of its own, like hand, falls back in the same way.
  EXPECT_EQ(c.td.placement(std::string("hand"), "right"), c.td.locData.at("default_right"));
}

TEST(CatalogueTools, EveryToolWeaponAndArmourPieceIsComplete) {
  Catalogue c;
  const std::set<std::string> classes = {"pickaxe",           "axe", "shovel", "sword",
                                         "light_sword_green", "hoe", "hammer", "shears",
                                         "flint_and_steel",   "bow", "armor"};
  // A set, because an item can come from several sources: wood_sword is in both the tools and the
  // weapon tab.
  std::set<std::string> names;
  for (const char* tab : {"tools", "weapon", "armor"})
    for (const auto& n : c.cl.inv.at(tab)) names.insert(n);
  // Recipes say "weapons" where the creative tab says "weapon", so the two spellings are not
  // interchangeable.
  for (const auto& [result, r] : c.rd.recs)
    if (r.cat == "tools" || r.cat == "weapons") names.insert(result);
  for (const auto& name : names) {
    const auto* t = c.td.td.find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_TRUE(t->stack && *t->stack >= 1) << name;
    EXPECT_TRUE(t->damage || t->cls == "armor") << name;
    if (name == "arrow") continue;  // ammunition: stacks and hurts, but does not wear
    EXPECT_TRUE(t->name) << name;
    ASSERT_TRUE(t->cls) << name;
    EXPECT_TRUE(classes.count(*t->cls)) << name;
    // Loot tools are rolled with a wear of at least 1 and below uses. A maximum of 1 would leave
    // no such value.
    EXPECT_TRUE(t->uses && *t->uses >= 2) << name;
    if (t->cls == "armor") {
      EXPECT_TRUE(t->indx && *t->indx >= 1 && *t->indx <= 4) << name;
      EXPECT_TRUE(t->kind) << name;
    }
  }
  const auto* hand = c.td.td.find("hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->cls, "hand");
  EXPECT_FALSE(hand->uses);
  // Better tiers last longer and hit harder; gold is the fragile fast one.
  auto uses = [&](const char* n) { return *c.td.td.find(n)->uses; };
  EXPECT_GT(uses("diamond_pickaxe"), uses("iron_pickaxe"));
  EXPECT_GT(uses("iron_pickaxe"), uses("stone_pickaxe"));
  EXPECT_GT(uses("stone_pickaxe"), uses("wood_pickaxe"));
  EXPECT_GT(*c.td.td.find("diamond_sword")->damage, *c.td.td.find("wood_sword")->damage);
  // Armour slots by piece name.
  for (const auto& [name, t] : c.td.td.all()) {
    // This loop covers the whole table, so armour that is in no tab and no recipe is checked too.
    if (t.cls != "armor") continue;
    // Boots are the remaining case: an armour name with none of the three words counts as slot 4.
    const int slot = name.find("helmet") != std::string::npos       ? 1
                     : name.find("chestplate") != std::string::npos ? 2
                     : name.find("leggings") != std::string::npos   ? 3
                                                                    : 4;
    EXPECT_EQ(t.indx, slot) << name;
    // The kind is the text before the first underscore, so iron_helmet has to carry iron. A
    // missing kind is read as empty text and fails.
    EXPECT_EQ(name.substr(0, name.find('_')), t.kind.value_or("")) << name;
  }
  // The flat key uses the word class, although the field of the record is called cls.
  EXPECT_EQ(c.td.td.get("iron_pickaxe_class"), eng::Json("pickaxe"));
  EXPECT_EQ(c.td.td.get("iron_boots_indx"), eng::Json(4));
  // A field that the record does not have gives an empty result, not a zero.
  EXPECT_FALSE(c.td.td.get("iron_pickaxe_indx"));
}

}  // namespace
