/*
 * Builds a side-view world from a spec, first as a plan and then as tiles. The Builder keeps one
 * Column per map column with its biome, surface row and water level; the early steps change just
 * those, and fill_columns turns them into tiles of a Terrain. Later steps change the tiles but
 * still use the columns to know where the ground is. Apart from the noise, random choices come
 * from one seeded generator, so adding, removing or reordering a draw changes what is generated
 * after it. Columns and rows count from 1, and rows grow downward.
 */
#include "assetgen/map_terrain.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "assetgen/assetgen.h"
#include "assetgen/map_blocks.h"

namespace assetgen::maps {

Terrain::Terrain(int width, int height)
    : w_(width),
      h_(height),
      cells_(kLayers, std::vector<TileId>(static_cast<size_t>(width) * static_cast<size_t>(height), 0)) {}

// Cells outside the map or the layer range read as 0, like empty ones, and set ignores them, so
// the steps below may run over the border. Storage is row by row: in a map 100 wide, column 1 of
// row 2 is index 100.
TileId Terrain::get(int layer, int col, int row) const {
  if (!inside(col, row) || layer < 1 || layer > kLayers) return 0;
  return cells_[static_cast<size_t>(layer - 1)][static_cast<size_t>(w_) * (row - 1) + (col - 1)];
}

void Terrain::set(int layer, int col, int row, TileId id) {
  if (!inside(col, row) || layer < 1 || layer > kLayers) return;
  cells_[static_cast<size_t>(layer - 1)][static_cast<size_t>(w_) * (row - 1) + (col - 1)] = id;
}

// Unlike get and set, this does not check the layer, which must lie in 1..kLayers.
bool Terrain::layer_empty(int layer) const {
  const auto& v = cells_[static_cast<size_t>(layer - 1)];
  return std::all_of(v.begin(), v.end(), [](TileId id) { return id == 0; });
}

namespace {

constexpr int kBack = 1, kMain = 2, kFront = 6;
constexpr int kEdge = 4;  // bedrock walls at both ends of the map

// ---- noise ----

double lattice(std::uint64_t seed, long i) {
  // Hashes seed and index, so a lattice point has the same value whenever it is asked for, without
  // a table and without using up draws of the generator.
  std::uint64_t x = seed ^ (static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull);
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return static_cast<double>(x >> 11) / 9007199254740992.0 * 2.0 - 1.0;  // -1..1
}

double smooth_noise(std::uint64_t seed, double x) {
  const double f = std::floor(x);
  const double t = x - f;
  const double s = t * t * (3 - 2 * t);
  const long i = static_cast<long>(f);
  return lattice(seed, i) * (1 - s) + lattice(seed, i + 1) * s;
}

// Fractal noise of a few octaves, about -1..1.
double fbm(std::uint64_t seed, double x, int octaves) {
  // Each octave has half the height and twice the frequency of the last, and its own seed so the
  // layers do not line up. Dividing by the summed heights, 1.875 for four octaves, keeps the
  // result in -1..1.
  double sum = 0, amp = 1, norm = 0, freq = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * smooth_noise(seed + static_cast<std::uint64_t>(o) * 7919, x * freq);
    norm += amp;
    amp *= 0.5;
    freq *= 2.0;
  }
  return sum / norm;
}

// ---- biomes ----

struct BiomeLook {
  double lift;   // rows above the mean surface (negative: below)
  double hills;  // height of the hills in rows
  double scale;  // columns per hill
  double trees;  // trees per column
  int soil;      // rows of soil under the surface
};

BiomeLook look_of(Biome b) {
  switch (b) {
    case Biome::Plains:
      return {0, 4, 60, 0.03, 4};
    case Biome::Forest:
      return {2, 6, 50, 0.16, 4};
    case Biome::Hills:
      return {8, 14, 40, 0.05, 3};
    case Biome::Mountains:
      return {26, 22, 34, 0.02, 2};
    case Biome::Desert:
      return {1, 5, 45, 0.0, 5};
    case Biome::Snow:
      return {10, 12, 38, 0.07, 3};
    case Biome::Ocean:
      return {-22, 4, 70, 0.0, 3};
    case Biome::Jungle:
      return {4, 8, 36, 0.22, 4};
    case Biome::Swamp:
      return {-3, 2, 60, 0.08, 3};
  }
  return {0, 4, 60, 0.03, 4};
}

struct Column {
  Biome biome = Biome::Plains;
  int surface = 0;               // row of the top solid cell
  std::optional<int> water_top;  // first water row above the surface
  int soil = 4;
};

// Holds references to the spec and the ids, so both must outlive it. run moves the finished
// terrain out, so a Builder serves for one world.
class Builder {
 public:
  Builder(const WorldSpec& spec, const BlockIds& ids)
      : spec_(spec),
        ids_(ids),
        t_(spec.width, spec.height),
        rng_(spec.seed),
        cols_(static_cast<size_t>(spec.width) + 2),
        stone_(ids("stone")),
        water_(ids("water_still")),
        ice_(ids("ice")),
        bedrock_(ids("bedrock")) {}

  // The order matters. Surfaces and water must be settled before fill_columns writes tiles;
  // pockets and ores replace stone, so they come before caves remove it; rooms follow the caves so
  // that no tunnel cuts their walls; edge_walls overwrites whatever reached the border, and fog
  // last fills the front cells still empty.
  Terrain run() {
    lay_out_biomes();
    shape_surface();
    keep_rooms_under_rock();
    dig_lakes();
    fill_columns();
    pockets();
    ores();
    caves();
    lava_at_the_bottom();
    plant();
    build_rooms();
    edge_walls();
    fog();
    return std::move(t_);
  }

 private:
  Column& col(int c) { return cols_[static_cast<size_t>(c)]; }
  int rng(int lo, int hi) { return rng_.range(lo, hi); }
  double unit() { return rng_.unit(); }
  TileId id(const char* name) { return ids_(name); }
  int H() const { return spec_.height; }
  int W() const { return spec_.width; }

  void lay_out_biomes() {
    int total = 0;
    for (const auto& b : spec_.biomes) total += b.weight;
    int c = 1;
    Biome last = Biome::Plains;
    bool first = true;
    while (c <= W()) {
      Biome pick = spec_.biomes.front().biome;
      for (int tries = 0; tries < 4; ++tries) {
        int roll = rng(1, std::max(total, 1));
        for (const auto& b : spec_.biomes) {
          roll -= b.weight;
          if (roll <= 0) {
            pick = b.biome;
            break;
          }
        }
        // Up to four rolls try for a biome other than the last one; after that a repeat is
        // accepted, which also ends the loop for a spec with a single biome.
        if (first || pick != last) break;
      }
      const int len = rng(spec_.stretch_min, spec_.stretch_max);
      for (int i = 0; i < len && c <= W(); ++i, ++c) col(c).biome = pick;
      last = pick;
      first = false;
    }
  }

  void shape_surface() {
    // Each column blends the looks of the biomes within 20 columns, so stretches meet in slopes.
    const int n = W();
    std::vector<double> lift(static_cast<size_t>(n) + 2), hills(lift), scale(lift);
    for (int c = 1; c <= n; ++c) {
      double l = 0, h = 0, s = 0;
      int k = 0;
      for (int d = -20; d <= 20; ++d) {
        // Past the ends the border column is counted again, so each average has 41 terms. The last
        // Plains column before a long Ocean stretch gets 20 ocean terms: a lift of -22 * 20 / 41,
        // about -10.7.
        const int cc = std::clamp(c + d, 1, n);
        const BiomeLook lk = look_of(col(cc).biome);
        l += lk.lift;
        h += lk.hills;
        s += lk.scale;
        ++k;
      }
      lift[static_cast<size_t>(c)] = l / k;
      hills[static_cast<size_t>(c)] = h / k * spec_.relief;
      scale[static_cast<size_t>(c)] = s / k;
    }
    double x = 0;
    for (int c = 1; c <= n; ++c) {
      // Adds up the steps instead of using c / scale, which would jump along the noise wherever
      // the scale changes between columns.
      x += 1.0 / scale[static_cast<size_t>(c)];
      const double wave = fbm(spec_.seed, x, 4);
      const double detail = fbm(spec_.seed + 77, c / 9.0, 2) * 1.2;
      // Lift is subtracted because a higher place has a smaller row number: mean row 100 with lift
      // 26 gives 74 before the noise.
      double s = spec_.surface - lift[static_cast<size_t>(c)] + wave * hills[static_cast<size_t>(c)] + detail;
      col(c).surface = std::clamp(static_cast<int>(std::lround(s)), 14, H() - 28);
      col(c).soil = look_of(col(c).biome).soil + (rng(0, 3) == 0 ? 1 : 0);
    }
  }

  // The loot rooms lie under at least six rows of rock: lift the land above them where needed.
  void keep_rooms_under_rock() {
    for (const auto& ch : spec_.chests) {
      const int roof = ch.row - 4;
      for (int c = std::max(1, ch.col - 30); c <= std::min(W(), ch.col + 30); ++c) {
        const int d = std::abs(c - ch.col);
        // A chest in row 60 has its roof in row 56, so land up to 8 columns away is raised to row
        // 49, leaving rows 50 to 55 over the roof. Farther out the limit drops a row per column,
        // which makes a slope instead of a cliff.
        const int limit = roof - 7 + std::max(0, d - 8);
        if (col(c).surface > limit) col(c).surface = std::max(14, limit);
      }
    }
  }

  void dig_lakes() {
    for (int i = 0; i < spec_.lakes; ++i) {
      const int c0 = rng(kEdge + 20, W() - kEdge - 40);
      const Biome b = col(c0).biome;
      if (b == Biome::Desert || b == Biome::Mountains || b == Biome::Ocean) continue;
      const int len = rng(9, 24);
      const int depth = rng(2, 5);
      int top = 0, high = H();
      for (int c = c0; c < c0 + len; ++c) {
        top = std::max(top, col(c).surface);  // the lowest ground
        high = std::min(high, col(c).surface);
      }
      if (top - high > 3) continue;  // lakes lie on level ground
      for (int c = c0; c < c0 + len; ++c) {
        const double u = (c - c0 + 0.5) / len;
        // The bed is half a sine wave: depth 4 over 10 columns is 1 deep at the ends and 4 in the
        // middle. Columns that round to 0 keep their ground as a bank.
        const int d = static_cast<int>(std::lround(depth * std::sin(u * 3.14159265)));
        if (d <= 0) continue;
        col(c).water_top = top;
        col(c).surface = top + d;
      }
    }
    // Ground below sea level that is not already a lake is flooded up to it: surface 105 with sea
    // level 100 gives water in rows 100 to 104.
    for (int c = 1; c <= W(); ++c)
      if (col(c).surface > spec_.sea_level && !col(c).water_top) col(c).water_top = spec_.sea_level;
  }

  void fill_columns() {
    const TileId stone = id("stone"), dirt = id("dirt"), grass = id("grass_side"),
                 snowy = id("grass_side_snowed"), sand = id("sand"), sandstone = id("sandstone_normal"),
                 water = id("water_still"), ice = id("ice"), bedrock = id("bedrock"), gravel = id("gravel"),
                 clay = id("clay"), podzol = id("dirt_podzol_side");
    for (int c = 1; c <= W(); ++c) {
      Column& k = col(c);
      const bool wet = k.water_top.has_value();
      TileId top = grass, under = dirt;
      switch (k.biome) {
        case Biome::Desert:
          top = sand, under = sandstone;
          break;
        case Biome::Snow:
          top = snowy;
          break;
        case Biome::Mountains:
          top = k.surface < spec_.surface - 30 ? snowy : grass;
          break;
        case Biome::Jungle:
          top = (c % 7 == 0) ? podzol : grass;
          break;
        default:
          break;
      }
      if (wet) top = (k.biome == Biome::Swamp) ? clay : (rng(0, 4) == 0 ? gravel : sand);
      // Beaches: ground below sea level is already wet and higher ground keeps its own top, so
      // this catches just the two surface rows at the water's edge.
      if (!wet && k.surface >= spec_.sea_level - 1 && k.biome != Biome::Swamp) top = sand, under = sand;
      for (int r = 1; r <= H(); ++r) {
        TileId main = 0, back = 0;
        if (r < k.surface) {
          if (wet && r >= *k.water_top) main = (r == *k.water_top && k.biome == Biome::Snow) ? ice : water;
        } else if (r == k.surface) {
          main = top;
          back = under == sand ? sand : dirt;
        } else if (r <= k.surface + k.soil) {
          main = back = under;
        } else {
          main = back = stone;
        }
        if (r >= H() - 2) {
          // Bedrock is certain in the last row, one in two in the row above and one in four in the
          // third, which makes a ragged floor.
          const int chance = r == H() ? 1 : (r == H() - 1 ? 2 : 4);
          if (rng(1, chance) == 1) main = back = bedrock;
        }
        t_.set(kMain, c, r, main);
        t_.set(kBack, c, r, back);
      }
    }
  }

  // A rough blob of cells around (c, r); `f` decides each cell.
  template <class F>
  void blob(int c, int r, int size, F&& f) {
    // A random walk: a step may stay put or return to a cell, so size is the number of steps, not
    // of cells. Above size 3 a step may take the right neighbour too.
    int x = c, y = r;
    for (int i = 0; i < size; ++i) {
      f(x, y);
      if (size > 3 && rng(0, 1)) f(x + 1, y);
      x += rng(-1, 1);
      y += rng(-1, 1);
    }
  }

  bool is_stone(int c, int r) { return t_.get(kMain, c, r) == stone_; }

  void pockets() {
    const TileId dirt = id("dirt"), gravel = id("gravel"), clay = id("clay");
    const int n = W() / 12;
    for (int i = 0; i < n; ++i) {
      const int c = rng(kEdge + 1, W() - kEdge);
      const int r = rng(col(c).surface + 6, H() - 8);
      const TileId what = (i % 3 == 0) ? gravel : (i % 3 == 1 ? dirt : clay);
      blob(c, r, rng(6, 16), [&](int x, int y) {
        // Replacing stone alone keeps a pocket out of soil, water, bedrock and earlier pockets.
        if (is_stone(x, y)) t_.set(kMain, x, y, what);
      });
    }
  }

  // Ore veins in the rock of the main layer. Richer ores lie deeper.
  void ores() {
    struct Vein {
      const char* name;
      double per_column;
      int size_min, size_max;
      double top_frac;  // highest row as a fraction of the map height (0: the surface)
      int min_depth;    // rows under the local surface
    };
    const Vein veins[] = {
        {"coal_ore", 0.10, 4, 10, 0.0, 4},       {"iron_ore", 0.07, 3, 7, 0.0, 12},
        {"redstone_ore", 0.035, 3, 8, 0.62, 20}, {"gold_ore", 0.028, 2, 6, 0.68, 24},
        {"diamond_ore", 0.014, 1, 4, 0.84, 30},  {"emerald_ore", 0.014, 1, 2, 0.0, 8},
    };
    for (const Vein& v : veins) {
      const TileId ore = id(v.name);
      const int count = std::max(12, static_cast<int>(W() * v.per_column));
      int placed = 0;
      // The try limit ends the loop where suitable stone is scarce, so fewer veins than count may
      // result.
      for (int tries = 0; placed < count && tries < count * 20; ++tries) {
        const int c = rng(kEdge + 1, W() - kEdge);
        const Biome b = col(c).biome;
        // Emeralds grow under mountains and hills; a world without them has a few deep ones.
        const bool emerald = std::string_view(v.name) == "emerald_ore";
        const bool high = b == Biome::Mountains || b == Biome::Hills || b == Biome::Snow;
        if (emerald && !high && rng(1, 6) != 1) continue;
        // The deeper of the two limits wins: gold under surface row 60 in a map 200 high starts at
        // row 136, not 84. Emeralds outside the high biomes are pushed half the map height further
        // down.
        const int top = std::max(col(c).surface + v.min_depth,
                                 static_cast<int>(v.top_frac * H()) + (emerald && !high ? H() / 2 : 0));
        // Emeralds in high biomes stay within 45 rows of the surface; adding H() for the others
        // lifts that limit, so the map bottom decides.
        const int bottom = std::min(H() - 3, emerald ? col(c).surface + 45 + (high ? 0 : H()) : H() - 3);
        if (top > bottom) continue;
        const int r = rng(top, bottom);
        if (!is_stone(c, r)) continue;
        blob(c, r, rng(v.size_min, v.size_max), [&](int x, int y) {
          if (is_stone(x, y)) t_.set(kMain, x, y, ore);
        });
        ++placed;
      }
    }
  }

  void carve(double cx, double cy, double radius) {
    const int r0 = static_cast<int>(std::floor(cy - radius)), r1 = static_cast<int>(std::ceil(cy + radius));
    const int c0 = static_cast<int>(std::floor(cx - radius)), c1 = static_cast<int>(std::ceil(cx + radius));
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        // The side walls, the top row and the last two rows are never carved, so a tunnel cannot
        // open the map's border.
        if (c <= kEdge || c > W() - kEdge || r < 2 || r >= H() - 1) continue;
        const double dx = c - cx, dy = r - cy;
        if (dx * dx + dy * dy > radius * radius) continue;
        const TileId here = t_.get(kMain, c, r);
        if (here == bedrock_ || here == water_ || here == ice_) continue;
        if (r <= col(c).surface) continue;  // caves open at the surface but do not cut the hills away
        t_.set(kMain, c, r, 0);
      }
  }

  void caves() {
    const int worms = std::max(4, static_cast<int>(W() * spec_.caves / 10));
    for (int i = 0; i < worms; ++i) {
      const int c = rng(kEdge + 4, W() - kEdge - 4);
      const bool entrance = rng(1, 5) == 1 && !col(c).water_top;
      double x = c, y = entrance ? col(c).surface + 1 : rng(col(c).surface + 8, H() - 6);
      // Rows grow downward, so an entrance angle of 1.2 to 2.0 radians heads nearly straight down.
      // Other tunnels start at least 8 rows under the surface, in any direction.
      double angle = entrance ? 1.2 + unit() * 0.8 : unit() * 6.2831853;
      const int steps = rng(30, 140);
      double radius = 1.2 + unit() * 1.3;
      for (int s = 0; s < steps; ++s) {
        carve(x, y, radius);
        angle += (unit() - 0.5) * 0.6;
        x += std::cos(angle);
        y += std::sin(angle) * 0.55;
        radius = std::clamp(radius + (unit() - 0.5) * 0.4, 1.0, 3.2);
        if (x < kEdge + 2 || x > W() - kEdge - 2 || y > H() - 4) break;
        if (y < col(std::clamp(static_cast<int>(x), 1, W())).surface - 1) angle = 1.57;  // back underground
      }
    }
    // A few wide caverns in the deep.
    const int caverns = std::max(2, W() / 250);
    for (int i = 0; i < caverns; ++i) {
      const int c = rng(kEdge + 20, W() - kEdge - 20);
      const int r = rng(std::max(col(c).surface + 20, H() * 2 / 3), H() - 8);
      const int len = rng(12, 28);
      // Overlapping circles strung along a shallow wave; the radius swings between 1.0 and 3.4, so
      // roof and floor are uneven.
      for (int d = 0; d < len; ++d) carve(c + d, r + std::sin(d * 0.35) * 1.5, 2.2 + std::sin(d * 0.2) * 1.2);
    }
  }

  // Caves that reach the bottom rows hold lava.
  void lava_at_the_bottom() {
    const TileId lava = id("lava_still"), obsidian = id("obsidian");
    for (int c = kEdge + 1; c <= W() - kEdge; ++c)
      for (int r = H() - 9; r < H() - 1; ++r) {
        if (t_.get(kMain, c, r) != 0 || r <= col(c).surface) continue;
        t_.set(kMain, c, r, lava);
        // A solid cell under lava turns to obsidian one time in five. An empty one is left, as
        // this top-down pass fills it with lava next.
        if (t_.get(kMain, c, r + 1) != 0 && rng(1, 5) == 1) t_.set(kMain, c, r + 1, obsidian);
      }
  }

  // ---- trees and plants ----

  struct Crown {
    std::vector<std::pair<int, int>> rows;  // (dy, half width) from the anchor
    int height;
    int trunk_min, trunk_max;
  };

  // The tables are built when first needed and live until the program ends, so the returned
  // reference stays valid. A skipped dy, such as -4 between -3 and -5, leaves a gap between tiers.
  static const std::vector<Crown>& crowns(Biome b) {
    static const std::vector<Crown> broad = {
        {{{-1, 1}, {-2, 0}}, 2, 3, 5},
        {{{-1, 2}, {-2, 1}, {-3, 0}}, 3, 4, 6},
        {{{-1, 2}, {-2, 2}, {-3, 1}, {-4, 0}}, 4, 5, 7},
        {{{-1, 1}, {-2, 2}, {-3, 1}, {-4, 0}}, 4, 6, 8},
        {{{-1, 1}, {-2, 2}, {-3, 2}, {-4, 1}, {-5, 0}}, 5, 5, 7},
    };
    static const std::vector<Crown> jungle = {
        {{{-1, 3}, {-2, 2}, {-3, 0}}, 3, 4, 6},
        {{{-1, 3}, {-2, 3}, {-3, 2}, {-4, 0}}, 4, 6, 8},
        {{{-1, 4}, {-2, 3}, {-3, 2}, {-4, 0}}, 4, 5, 7},
    };
    static const std::vector<Crown> spruce = {
        {{{-1, 1}, {-2, 1}, {-3, 0}}, 3, 4, 6},
        {{{-1, 1}, {-2, 2}, {-3, 1}, {-4, 0}}, 4, 5, 7},
        {{{-1, 1}, {-2, 2}, {-3, 1}, {-5, 1}, {-6, 0}}, 6, 7, 9},
        {{{-1, 1}, {-2, 2}, {-4, 2}, {-5, 1}, {-7, 2}, {-8, 1}, {-9, 0}}, 9, 11, 13},
    };
    switch (b) {
      case Biome::Jungle:
        return jungle;
      case Biome::Snow:
      case Biome::Mountains:
        return spruce;
      default:
        return broad;
    }
  }

  void tree(int c, Biome b) {
    const int ground = col(c).surface;
    const char* log = "log_oak";
    const char* leaves = "leaves_oak";
    switch (b) {
      case Biome::Jungle:
        log = "log_jungle", leaves = "leaves_jungle";
        break;
      case Biome::Snow:
      case Biome::Mountains:
        log = "log_spruce", leaves = "leaves_spruce";
        break;
      case Biome::Forest:
        if (rng(1, 3) == 1) log = "log_birch", leaves = "leaves_birch";
        break;
      default:
        break;
    }
    const auto& set = crowns(b);
    const Crown& cr = set[static_cast<size_t>(rng(0, static_cast<int>(set.size()) - 1))];
    const int trunk = rng(cr.trunk_min, cr.trunk_max);
    const int top = ground - trunk;
    // Too little sky: the tree is dropped, but plant still keeps its spacing as if it stood.
    if (top - cr.height < 3) return;
    for (int r = ground - 1; r >= top; --r) t_.set(kBack, c, r, id(log));
    // In these tables the last dy equals the height, so the crown ends one row above the trunk:
    // height 4 and top row 50 give anchor 53 and leaves in rows 49 to 52.
    const int anchor = top + (cr.height - 1);
    for (const auto& [dy, half] : cr.rows)
      for (int dx = -half; dx <= half; ++dx)
        if (t_.get(kMain, c + dx, anchor + dy) == 0) t_.set(kMain, c + dx, anchor + dy, id(leaves));
    if (b == Biome::Jungle) {
      const int side = rng(0, 1) ? 2 : -2;
      for (int i = 0; i < 3; ++i)
        if (t_.get(kMain, c + side, anchor + i) == 0) t_.set(kMain, c + side, anchor + i, id("vine"));
      for (int i = 0; i < 2; ++i)
        if (t_.get(kMain, c - side, anchor + i) == 0) t_.set(kMain, c - side, anchor + i, id("vine"));
    }
  }

  void plant() {
    const TileId grass = id("grass_side"), snowy = id("grass_side_snowed"), sand = id("sand");
    int next_tree = 0;
    for (int c = kEdge + 3; c <= W() - kEdge - 3; ++c) {
      Column& k = col(c);
      if (k.water_top) continue;
      const int g = k.surface;
      const TileId ground = t_.get(kMain, c, g);
      if (t_.get(kMain, c, g - 1) != 0) continue;
      const BiomeLook lk = look_of(k.biome);
      const bool grassy = ground == grass || ground == snowy || ground == id("dirt_podzol_side");
      if (grassy && c >= next_tree && unit() < lk.trees * spec_.trees) {
        tree(c, k.biome);
        next_tree = c + (k.biome == Biome::Jungle ? 4 : 5);
        continue;
      }
      // One roll serves the whole chain, so a branch gets what the earlier ones leave: flowers
      // take 0.03 to 0.06, pumpkins and melons 0.06 to 0.07. In Snow the grass and flower branches
      // are closed, so pumpkins and melons take all below 0.07. In Swamp and Jungle the mushroom
      // branch takes rolls up to 0.12, so reeds and bushes do not grow there.
      const double roll = unit();
      if (k.biome == Biome::Desert && ground == sand && roll < 0.05) {
        const int tall = rng(1, 3);
        for (int i = 1; i <= tall; ++i) t_.set(kMain, c, g - i, id("cactus_side"));
      } else if (grassy && roll < 0.03 && k.biome != Biome::Snow) {
        t_.set(kMain, c, g - 1, id("tallgrass"));
      } else if (grassy && roll < 0.06 && k.biome != Biome::Snow) {
        const char* flowers[] = {"flower_rose", "flower_dandelion", "flower_tulip_red"};
        t_.set(kMain, c, g - 1, id(flowers[rng(0, 2)]));
      } else if (grassy && roll < 0.07) {
        t_.set(kMain, c, g - 1, id(rng(0, 1) ? "pumpkin_face_off" : "melon_side"));
      } else if ((k.biome == Biome::Swamp || k.biome == Biome::Jungle) && grassy && roll < 0.12) {
        t_.set(kMain, c, g - 1, id(rng(0, 1) ? "mushroom_red" : "mushroom_brown"));
      } else if (grassy && roll < 0.10 && (col(c - 1).water_top || col(c + 1).water_top)) {
        t_.set(kMain, c, g - 1, id("reeds"));
      } else if (grassy && roll < 0.115 && k.biome != Biome::Desert) {
        // A bush in front of the player: foreground leaves turn see-through close by.
        const int wide = rng(1, 3);
        for (int i = 0; i < wide; ++i) {
          // Stops at a step in the ground, where leaves would float or sink into the soil.
          if (col(c + i).surface != g) break;
          t_.set(kFront, c + i, g - 1, id("leaves_oak"));
        }
        c += wide;
      }
    }
  }

  // ---- loot rooms ----

  void build_rooms() {
    std::vector<ChestCell> left = spec_.chests;
    const TileId cobble = id("cobblestone"), mossy = id("cobblestone_mossy"), chest = id("wood_chest"),
                 torch = id("torch_on"), web = id("web");
    while (!left.empty()) {
      const ChestCell a = left.front();
      std::vector<ChestCell> group;
      for (auto it = left.begin(); it != left.end();) {
        // Chests in one row within 14 columns of the first share a room. The first matches itself,
        // so each pass removes at least one chest and the outer loop ends.
        if (it->row == a.row && std::abs(it->col - a.col) <= 14) {
          group.push_back(*it);
          it = left.erase(it);
        } else {
          ++it;
        }
      }
      int c0 = a.col, c1 = a.col;
      for (const auto& g : group) c0 = std::min(c0, g.col), c1 = std::max(c1, g.col);
      // Chests at columns 100 and 110 in row 60 give walls at columns 96 and 114, a ceiling in row
      // 56 and a floor in row 61, so the chests stand on the floor.
      const int x0 = c0 - 4, x1 = c1 + 4, y0 = a.row - 4, y1 = a.row + 1;
      for (int c = x0; c <= x1; ++c)
        for (int r = y0; r <= y1; ++r) {
          const bool wall = c == x0 || c == x1 || r == y0 || r == y1;
          t_.set(kBack, c, r, mossy);
          t_.set(kMain, c, r, wall ? (rng(0, 2) ? cobble : mossy) : 0);
          t_.set(kFront, c, r, 0);
        }
      for (const auto& g : group) t_.set(kMain, g.col, g.row, chest);
      // The torch hangs midway between the outermost chests; a lone chest has it two columns to
      // the right, not straight above.
      t_.set(kMain, (c0 + c1) / 2 + (group.size() > 1 ? 0 : 2), a.row - 2, torch);
      t_.set(kMain, x0 + 1, y0 + 1, web);
    }
  }

  void edge_walls() {
    const TileId bedrock = id("bedrock");
    for (int r = 1; r <= H(); ++r)
      for (int i = 0; i < kEdge; ++i) {
        for (int c : {1 + i, W() - i}) {
          t_.set(kMain, c, r, bedrock);
          t_.set(kBack, c, r, bedrock);
          t_.set(kFront, c, r, 0);
        }
      }
  }

  // Fog hides what lies more than two rows under the surface.
  void fog() {
    // For surface row 50 fog starts in row 53. Cells that already hold a front tile are skipped,
    // so it never replaces foreground leaves.
    for (int c = 1; c <= W(); ++c)
      for (int r = col(c).surface + 3; r <= H(); ++r)
        if (t_.get(kFront, c, r) == 0) t_.set(kFront, c, r, zandri::kFogTile);
  }

  const WorldSpec& spec_;
  const BlockIds& ids_;
  Terrain t_;
  assetgen::Rng rng_;
  std::vector<Column> cols_;
  TileId stone_, water_, ice_, bedrock_;
};

}  // namespace

Terrain generate_world(const WorldSpec& spec, const BlockIds& ids) {
  return Builder(spec, ids).run();
}

}  // namespace assetgen::maps
