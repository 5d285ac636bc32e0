// The game's one seeded random generator: a seeded run repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  // A whole number from lo to hi, both included (lo when hi < lo).
  int range(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
  }
  // A whole number from 1 to n.
  int roll(int n) { return range(1, n); }
  // A fraction in [0, 1).
  double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
