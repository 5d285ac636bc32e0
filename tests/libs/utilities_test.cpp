/*
 * Checks the helpers in Utils: rounding, angles in degrees, shot velocities, and file lookups. The
 * arithmetic is static and needs no set-up, while the lookups run on a Utils built over a
 * temporary documents folder and the test resources.
 */
#include <gtest/gtest.h>

#include "libs/utilities.h"
#include "test_util.h"

namespace {

using zandri::Utils;

TEST(Utilities, Rounding) {
  EXPECT_NEAR(*Utils::rnd_secondDec(0.126), 0.13, 1e-12);
  EXPECT_NEAR(*Utils::rnd_thirdDec(0.1234), 0.123, 1e-12);
  EXPECT_EQ(Utils::rnd_secondDec(std::nullopt), std::nullopt);
  EXPECT_EQ(Utils::rnd_thirdDec(std::nullopt), std::nullopt);
  // The square root of 2 is 1.41421..., so the tight tolerance passes only if the distance is
  // rounded to two decimals.
  EXPECT_NEAR(Utils::distance_between(0, 0, 1, 1), 1.41, 1e-12);
}

TEST(Utilities, Angles) {
  EXPECT_DOUBLE_EQ(Utils::angleBetweenSpec(0, 0, 0, 10), 90);
  EXPECT_DOUBLE_EQ(Utils::angleBetweenSpec(0, 0, -10, 0), 180);
  // The target lies 5 above the start in y (0 against 5), so the angle is negative: the atan2 of
  // -5 and 0 is -90 degrees.
  EXPECT_DOUBLE_EQ(Utils::angleBetween(eng::Point{5, 5}, 5, 0), -90);
}

TEST(Utilities, Shoot) {
  struct Case {
    // The last argument is the speed. Target (300, 400) is 500 away, so speed 10 gives (6, 8). A
    // target equal to the start has no direction and must give zero, not a division by zero.
    double x2, y2, vx, vy;
  } cases[] = {{-1000, 0, -10, 0}, {1000, 0, 10, 0}, {300, 400, 6, 8}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    const auto v = Utils::shoot(0, 0, c.x2, c.y2, 10);
    EXPECT_NEAR(v.x, c.vx, 1e-5) << c.x2 << "," << c.y2;
    EXPECT_NEAR(v.y, c.vy, 1e-5) << c.x2 << "," << c.y2;
  }
  // The left limit: (-1000, 360) is aimed as (-360, 360).
  const auto v = Utils::shoot(0, 0, -1000, 360, 10);
  EXPECT_NEAR(v.x, -v.y, 1e-5);
}

TEST(Utilities, LocateFileAndImportedSkins) {
  testutil::TempDir dir;
  eng::Files files{dir.path, testutil::resources()};
  Utils u{files};
  EXPECT_EQ(u.locate_file("textures/player_skins/", Utils::Dir::Resource, "steve.png"),
            (Utils::FileLocation{"textures/player_skins/", false}));
  EXPECT_EQ(u.locate_file("textures/player_skins/", Utils::Dir::Resource, "skin1.png"), std::nullopt);
  eng::Files::make_dirs(dir.path / "imported_skins");
  for (const char* f : {"skin1.png", "skin2.png", "notes.txt"})
    eng::Files::write(dir.path / "imported_skins" / f, "x");
  EXPECT_EQ(u.locate_file("imported_skins/", Utils::Dir::Documents, "skin2.png"),
            (Utils::FileLocation{"imported_skins/", true}));
  EXPECT_EQ(u.locate_file("imported_skins/", Utils::Dir::Documents, "skin9.png"), std::nullopt);
  // Only the two pictures count; notes.txt in the same folder does not.
  EXPECT_EQ(u.countImportedSkins(), 2);
  // The second argument is a pattern, in which the dot matches any character, here the x.
  EXPECT_TRUE(Utils::contains_pattern("skin1xpng", "skin1.png"));
}

TEST(Utilities, ValidPathAsksTheImageLoader) {
  testutil::TempDir dir;
  eng::Files files{dir.path, testutil::resources()};
  Utils u{files, [](const std::string& p) { return p == "ok.png"; }};
  EXPECT_EQ(u.is_validPath("ok.png"), "ok.png");
  EXPECT_EQ(u.is_validPath("missing.png"), std::nullopt);
}

}  // namespace
