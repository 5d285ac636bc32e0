#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "data/item_image_lookup.h"

using namespace zandri;

namespace {

// Whether the factory finds an image for the name: a builder, or one of its candidate files.
bool finds_image(const CatalogueImageLookup& lookup, const std::string& name, const std::string& pack) {
  const auto plan = plan_item_image(lookup, name, pack, "dirozoz_uduzu");
  const auto res = testutil::resources();
  switch (plan.kind) {
    case ImagePlan::Kind::Nothing:
      return false;
    case ImagePlan::Kind::SpawnEgg:
      return lookup.egg_colours(plan.name).has_value();
    case ImagePlan::Kind::FencePost:
      // the fence builder takes its texture from the selected pack only
      if (pack == "onigiris") return true;
      return std::filesystem::exists(
          res / ("textures/packs/" + pack + "/assets/varnstead/textures/blocks/" + plan.name + ".png"));
    case ImagePlan::Kind::ItemFrame:
    case ImagePlan::Kind::Chest:
      return true;  // their images are checked with the image paths
    case ImagePlan::Kind::Image:
      for (const auto& c : plan.candidates)
        if (std::filesystem::exists(res / c)) return true;
      return false;
  }
  return false;
}

}  // namespace

TEST(CatalogueImages, EveryBlockItemToolAndEggHasAnImageInEachPack) {
  catalogue_test::Catalogue cat;
  CatalogueImageLookup lookup(cat.dt, cat.td, cat.md);
  std::vector<std::string> names;
  for (const auto& [n, r] : cat.dt.data.all()) names.push_back(n);
  for (const auto& [n, r] : cat.td.td.all())
    if (n != "hand") names.push_back(n);  // the bare hand is drawn as nothing
  for (const auto& [n, r] : cat.md.mobs.all()) names.push_back(n);
  ASSERT_GT(names.size(), 300u);
  for (const char* pack : {"dirozoz_uduzu", "rarud_u", "onigiris"})
    for (const auto& n : names) EXPECT_TRUE(finds_image(lookup, n, pack)) << n << " in " << pack;
}

TEST(CatalogueImages, TheSelectedPackHasItsOwnImageForEveryBlockAndItem) {
  // Not only through the fallbacks: both packs that the game offers draw every picture themselves.
  catalogue_test::Catalogue cat;
  CatalogueImageLookup lookup(cat.dt, cat.td, cat.md);
  for (const char* pack : {"dirozoz_uduzu", "rarud_u"})
    for (const auto& [n, r] : cat.dt.data.all()) {
      auto plan = plan_item_image(lookup, n, pack, "dirozoz_uduzu");
      if (plan.kind != ImagePlan::Kind::Image || plan.fog) continue;
      EXPECT_TRUE(std::filesystem::exists(testutil::resources() / plan.candidates[0])) << plan.candidates[0];
    }
}

TEST(CatalogueImages, OldEggIdsAndKindsGiveEggsWithColours) {
  catalogue_test::Catalogue cat;
  CatalogueImageLookup lookup(cat.dt, cat.td, cat.md);
  auto plan = plan_item_image(lookup, "eggWolf", "dirozoz_uduzu", "dirozoz_uduzu");
  EXPECT_EQ(plan.kind, ImagePlan::Kind::SpawnEgg);
  EXPECT_EQ(plan.name, "wolf");
  EXPECT_TRUE(lookup.egg_colours("wolf"));
  EXPECT_EQ(plan_item_image(lookup, "stair_cobblestone", "x", "y").stair_mask, true);
}
