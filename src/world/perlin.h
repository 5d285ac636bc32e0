// Improved gradient noise over a shuffled permutation, for the developer terrain harness.
#pragma once

#include <array>

#include "engine/random.h"

namespace zandri {

class Perlin {
 public:
  static constexpr unsigned long long kSeed = 1926543234ull;
  // Seeds the given generator with kSeed and shuffles the permutation with it.
  explicit Perlin(eng::Random& random);
  // The noise at a point; 0 at every point whose coordinates are whole numbers. Repeats every 255.
  double perlin(double x, double y = 0, double z = 0) const;

 private:
  std::array<int, 512> p_{};
};

}  // namespace zandri
