/*
 * Builds a hash table from a fixed list and evaluates gradient noise with it. The constructor
 * shuffles the list with the generator it is given and stores the result twice in a row in p_,
 * which perlin() only reads. A call to perlin() splits each coordinate into a lattice cell and a
 * fraction, hashes the eight corners of the cell through p_, and blends their gradients with
 * weights from fade().
 */
#include "world/perlin.h"

#include <cmath>
#include <utility>

namespace zandri {

namespace {

// The order before the shuffle. Entries become offsets into p_, so they must stay within 0 to 255.
constexpr int kReference[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Rises from 0 to 1 with zero slope at both ends; 0.25 gives about 0.104.
double fade(double t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}
double lerp(double t, double a, double b) {
  return a + t * (b - a);
}

// The gradient of hash h: the sign of the second term follows h mod 4 == 0.
double grad(int h, double x, double y, double z) {
  // Hash 14 takes u = y and w = x and gives y - x.
  const int g = h % 16;
  const double u = g < 8 ? x : y;
  const double w = g < 4 ? y : (g == 12 || g == 14 ? x : z);
  return ((g % 2 == 0) ? u : -u) + ((g % 4 == 0) ? w : -w);
}

// The lattice cell of a coordinate: floor(v mod 255), the remainder taken non-negative.
int cell(double v) {
  // fmod keeps the sign of v: -0.5 gives -0.5, is raised to 254.5 and lands in cell 254.
  double m = std::fmod(v, 255.0);
  if (m < 0) m += 255.0;
  return static_cast<int>(std::floor(m));
}

}  // namespace

Perlin::Perlin(eng::Random& random) {
  // Reseeding discards the caller's sequence, so the table does not depend on earlier draws.
  random.seed(kSeed);
  std::array<int, 256> perm{};
  for (int i = 0; i < 256; ++i) perm[static_cast<size_t>(i)] = kReference[i];
  for (int i = 256; i >= 2; --i) {  // entries counted from 1
    const int j = random.range(1, i);
    std::swap(perm[static_cast<size_t>(i - 1)], perm[static_cast<size_t>(j - 1)]);
  }
  // Doubling spares perlin() a wrap: a table entry of 255 plus a cell of 254 plus 1 is index 510.
  for (int i = 0; i < 512; ++i) p_[static_cast<size_t>(i)] = perm[static_cast<size_t>(i % 256)];
}

double Perlin::perlin(double x, double y, double z) const {
  // NaN or infinity would reach the cast to int in cell(), which is undefined for them.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0;
  // Cells come first, because the next lines reduce x, y and z to their fractions.
  const int X = cell(x), Y = cell(y), Z = cell(z);
  x -= std::floor(x);
  y -= std::floor(y);
  z -= std::floor(z);
  const double u = fade(x), v = fade(y), w = fade(z);
  auto P = [this](int i) { return p_[static_cast<size_t>(i)]; };
  const int A = P(X) + Y, AA = P(A) + Z, AB = P(A + 1) + Z;
  const int B = P(X + 1) + Y, BA = P(B) + Z, BB = P(B + 1) + Z;
  return lerp(w,
              lerp(v, lerp(u, grad(P(AA), x, y, z), grad(P(BA), x - 1, y, z)),
                   lerp(u, grad(P(AB), x, y - 1, z), grad(P(BB), x - 1, y - 1, z))),
              lerp(v, lerp(u, grad(P(AA + 1), x, y, z - 1), grad(P(BA + 1), x - 1, y, z - 1)),
                   lerp(u, grad(P(AB + 1), x, y - 1, z - 1), grad(P(BB + 1), x - 1, y - 1, z - 1))));
}

}  // namespace zandri
