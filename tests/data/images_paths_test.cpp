/*
 * Checks the image files on disk against the paths and sizes that code and content data rely on,
 * without opening a display. One list gathers paths named in code, while the last test finds
 * further paths by searching the data files as plain text. Sizes come from the PNG header alone,
 * so the pictures are never decoded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/skin_formats.h"
#include "images_png_util.h"
#include "test_util.h"

namespace {

// Builds the list from fixed paths, numbered series and the names of the built-in skins. An image
// newly named in code has to be added here by hand, except for skins, which come from
// defaultSkins().
std::vector<std::string> named_images() {
  std::vector<std::string> v = {
      "textures/packs/default-kvn/fog.png",
      "textures/masks/stair_mask.png",
      "textures/masks/door_mask.png",
      "textures/masks/level_mask.png",
      "textures/masks/skin_ref.png",
      "textures/environment/day.png",
      "textures/environment/night.png",
      "textures/environment/dusk.png",
      "textures/environment/dawn.png",
      "textures/environment/clouds.png",
      "textures/environment/sun.png",
      "textures/environment/layers/sun.png",
      "textures/environment/moon_phases.png",
      "textures/environment/flash2.png",
      "textures/environment/layers/mtns/mtns_1.png",
      "textures/environment/layers/mtns/mtns_2.png",
      "textures/environment/layers/mtns/tree_1.png",
      "textures/environment/layers/mtns/tree_2.png",
      "textures/particle/starcloud.png",
      "textures/particle/cloud9.png",
      "textures/particle/cloud10.png",
      "textures/packs/dirozoz_uduzu/pack.png",
      "textures/packs/rarud_u/pack.png",
      "textures/packs/dirozoz_uduzu/assets/varnstead/textures/environment/sun.png",
      "textures/packs/dirozoz_uduzu/assets/varnstead/textures/blocks/dirt.png",
      "textures/packs/dirozoz_uduzu/assets/varnstead/textures/blocks/coal_ore.png",
      "textures/packs/dirozoz_uduzu/assets/varnstead/textures/blocks/stone.png",
  };
  for (int i = 1; i <= 6; ++i) v.push_back("textures/masks/lm_" + std::to_string(i) + ".png");
  for (int i = 1; i <= 5; ++i)
    v.push_back("textures/environment/layers/clouds/cloud_" + std::to_string(i) + ".png");
  for (int i = 1; i <= 3; ++i) v.push_back("textures/environment/lightning" + std::to_string(i) + ".png");
  for (const auto& s : zandri::defaultSkins()) v.push_back("textures/player_skins/" + s);
  // What the builders and the crack overlay take from the selected pack only: both offered packs
  // carry them.
  for (std::string pack : {"dirozoz_uduzu", "rarud_u"}) {
    const std::string base = "textures/packs/" + pack + "/assets/varnstead/textures/";
    v.push_back(base + "entity/chest/normal.png");
    v.push_back(base + "items/item_frame.png");
    // The crack stages count from 0 to 9, unlike the masks, clouds and lightning above, which
    // start at 1.
    for (int n = 0; n <= 9; ++n) v.push_back(base + "blocks/destroy_stage_" + std::to_string(n) + ".png");
  }
  return v;
}

}  // namespace

TEST(ImagePaths, EveryImageNamedByTheGameExists) {
  // A size is only returned for a file with a PNG signature and a full header, so this also
  // catches empty files and other formats under a .png name.
  for (const auto& p : named_images()) EXPECT_TRUE(testutil::png_size(testutil::resources() / p)) << p;
}

TEST(ImagePaths, ImagesLoadedAtTheirOwnSizeFitTheirPlace) {
  const auto r = testutil::resources();
  // The fog keeps its natural size (times 1.05) over a 32-point tile; an empty item frame is shown
  // at its natural size; block textures are cut by 32-unit tables.
  EXPECT_EQ(testutil::png_size(r / "textures/packs/default-kvn/fog.png"), (std::pair{32, 32}));
  EXPECT_EQ(
      testutil::png_size(r / "textures/packs/dirozoz_uduzu/assets/varnstead/textures/items/item_frame.png"),
      (std::pair{32, 32}));
  // The sizes compared here are exact, because a picture of another resolution would still load
  // but no longer fit the measures used for it.
  EXPECT_EQ(testutil::png_size(
                r / "textures/packs/dirozoz_uduzu/assets/varnstead/textures/entity/chest/normal.png"),
            (std::pair{128, 128}));
  EXPECT_EQ(testutil::png_size(r / "textures/environment/moon_phases.png"), (std::pair{256, 128}));
}

TEST(ImagePaths, AnimatedBlocksAreStripsOfSquareFrames) {
  const auto blocks = testutil::resources() / "textures/packs/dirozoz_uduzu/assets/varnstead/textures/blocks";
  for (const char* n :
       {"fire_layer_0", "furnace_front_on", "water_still", "lava_still", "water_flow", "lava_flow"}) {
    auto size = testutil::png_size(blocks / (std::string(n) + ".png"));
    // The size is dereferenced below, so a missing file has to end the test here.
    ASSERT_TRUE(size) << n;
    EXPECT_EQ(size->first, 32) << n;
    EXPECT_GT(size->second, size->first) << n;
    // The height must be a whole number of widths, or the last frame would be cut short. A strip
    // of 32 x 256 gives 256 / 32 = 8 frames, and 32 x 250 would leave a remainder of 26.
    EXPECT_EQ(size->second % size->first, 0) << n;
  }
  // The unlit furnace front is a single square, so unlike its lit counterpart it does not count as
  // a strip.
  EXPECT_EQ(testutil::png_size(blocks / "furnace_front_off.png"), (std::pair{32, 32}));
}

TEST(ImagePaths, EveryImageTheContentDataNamesExists) {
  int seen = 0;
  // The iterator does not go down into subfolders, so only entries directly in the data folder are
  // searched.
  for (const auto& entry : std::filesystem::directory_iterator(testutil::resources() / "data")) {
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search includes the opening quote, so only strings that begin with textures/ match and
    // not paths that contain it further in.
    for (size_t p = text.find("\"textures/"); p != std::string::npos; p = text.find("\"textures/", p + 1)) {
      const auto end = text.find('"', p + 1);
      // Takes the text between the quotes. With the opening quote at 10 and the closing one at 25,
      // it starts at 11 and is 14 characters long.
      const std::string path = text.substr(p + 1, end - p - 1);
      // Strings without the .png ending, such as folders or prefixes completed in code, name no
      // file by themselves and are passed over.
      if (path.size() < 4 || path.substr(path.size() - 4) != ".png") continue;
      EXPECT_TRUE(std::filesystem::exists(testutil::resources() / path))
          << path << " in " << entry.path().filename();
      ++seen;
    }
  }
  // Without this the test would also pass if the search matched nothing at all.
  EXPECT_GT(seen, 0);
}
