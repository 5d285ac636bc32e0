/*
 * Checks the noise by its properties instead of stored values: zero at whole points, bounded,
 * continuous, repeating in x and independent of earlier use of the random source.
 */
#include "world/perlin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zandri {
namespace {

TEST(Perlin, ZeroAtWholePointsSmoothAndRepeatingEvery255) {
  eng::Random random;
  Perlin p(random);
  for (double x : {0.0, 1.0, 7.0, -3.0, 254.0})
    for (double y : {0.0, 2.0, -9.0}) EXPECT_EQ(p.perlin(x, y, 5.0), 0.0) << x << "," << y;
  bool varied = false;
  for (double x = 0.05; x < 20; x += 0.37) {
    const double v = p.perlin(x, 0.3, 0.3);
    EXPECT_LE(std::abs(v), 1.5);
    EXPECT_NEAR(v, p.perlin(x + 255, 0.3, 0.3), 1e-9);
    EXPECT_NEAR(v, p.perlin(x + 1e-4, 0.3, 0.3), 1e-2);  // continuous
    // Keeps the checks above from passing on noise that is flat zero.
    varied |= std::abs(v) > 0.1;
  }
  EXPECT_TRUE(varied);
  // The same seed gives the same noise whatever the generator did before.
  eng::Random other(99);
  other.roll(100);
  Perlin q(other);
  EXPECT_EQ(p.perlin(3.3, 4.4, 0.3), q.perlin(3.3, 4.4, 0.3));
}

}  // namespace
}  // namespace zandri
