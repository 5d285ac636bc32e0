// Fence joins in a running world: the pieces drawn for a row of fences as they are placed and
// removed, fences of other kinds, and the map's edges.
#include <gtest/gtest.h>

#include "rules_area.h"

namespace {

using rulestest::Area;
using namespace zandri;

// The piece drawn at an area cell of layer 4 ("post", "left", "middle", "right"), "" for none.
std::string piece(Area& a, int c, int r = 4) {
  TileObj* t = a.object(4, c, r);
  return t && t->obj ? t->obj->name : "";
}

std::vector<std::string> pieces(Area& a, int from, int to, int r = 4) {
  std::vector<std::string> out;
  for (int c = from; c <= to; ++c) out.push_back(piece(a, c, r));
  return out;
}

using Row = std::vector<std::string>;

TEST(Fences, FencesOfOneKindJoinAlongTheRowAsTheyAreDrawn) {
  struct Case {
    const char* what;
    std::vector<const char*> placed;  // from column 2 on, left to right ("" leaves a gap)
    Row want;
  };
  const std::vector<Case> cases = {
      {"one", {"fence_oak"}, {"post"}},
      {"two", {"fence_oak", "fence_oak"}, {"left", "right"}},
      {"three", {"fence_oak", "fence_oak", "fence_oak"}, {"left", "middle", "right"}},
      {"four",
       {"fence_cobblestone", "fence_cobblestone", "fence_cobblestone", "fence_cobblestone"},
       {"left", "middle", "middle", "right"}},
      {"another kind between", {"fence_birch", "fence_oak", "fence_birch"}, {"post", "post", "post"}},
      {"a gap", {"fence_oak", "", "fence_oak"}, {"post", "", "post"}},
  };
  // Each case on a row of its own.
  Area a;
  int r = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ++r;
    for (size_t i = 0; i < k.placed.size(); ++i)
      if (*k.placed[i]) a.set(4, 2 + static_cast<int>(i), r, k.placed[i]);
    EXPECT_EQ(pieces(a, 2, 1 + static_cast<int>(k.placed.size()), r), k.want);
    // Only the images change: the map keeps the plain fence ids.
    if (*k.placed[0]) {
      EXPECT_EQ(a.name_at(4, 2, r), k.placed[0]);
    }
  }
}

TEST(Fences, ARunDrawnFromTheRightOrIntoItsMiddleJoinsTheSame) {
  Area a;
  for (int c : {5, 4, 3}) a.set(4, c, 4, "fence_oak");
  EXPECT_EQ(pieces(a, 3, 5), (Row{"left", "middle", "right"}));
  for (int c : {7, 9, 8}) a.set(4, c, 4, "fence_oak");
  EXPECT_EQ(pieces(a, 7, 9), (Row{"left", "middle", "right"}));
  // The mobs read the ends by the tile object's name.
  EXPECT_EQ(a.object(4, 7, 4)->name, "left");
  EXPECT_EQ(a.object(4, 9, 4)->name, "right");
}

TEST(Fences, RemovingAFenceTurnsItsNeighboursIntoEndsOrPosts) {
  struct Case {
    const char* what;
    int length;   // fences from column 2
    int removed;  // the column removed
    Row want;     // columns 2 to 1 + length afterwards
  };
  const std::vector<Case> cases = {
      {"middle of three", 3, 3, {"post", "", "post"}},
      {"right end of four", 4, 5, {"left", "middle", "right", ""}},
      {"left end of four", 4, 2, {"", "left", "middle", "right"}},
      {"second of five", 5, 3, {"post", "", "left", "middle", "right"}},
  };
  Area a;
  int r = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ++r;
    for (int c = 2; c < 2 + k.length; ++c) a.set(4, c, r, "fence_spruce");
    a.remove(4, k.removed, r, "fence_spruce");
    EXPECT_EQ(a.at(4, k.removed, r), 0);
    EXPECT_EQ(pieces(a, 2, 1 + k.length, r), k.want);
  }
}

TEST(Fences, AFenceAtTheMapsEdgeJoinsOnlyTowardsTheMap) {
  Area a;
  TileEngine& t = a.tiles();
  const int w = t.map_width();
  const int row = a.row(4);
  auto put = [&](int col) { t.update_t({.layer = 4, .tile = a.id("fence_oak"), .locX = col, .locY = row}); };
  auto piece_at = [&](int col) {
    TileObj* o = t.getTileObj(col, row, 4);
    return o && o->obj ? o->obj->name : std::string();
  };
  for (int col : {1, 2, w - 1, w})
    for (int layer = 1; layer <= a.layers(); ++layer)
      t.update_t({.layer = layer, .tile = 0, .locX = col, .locY = row});
  put(1);
  EXPECT_EQ(piece_at(1), "post");
  put(2);
  EXPECT_EQ(piece_at(1), "left");
  EXPECT_EQ(piece_at(2), "right");
  put(w);
  put(w - 1);
  EXPECT_EQ(piece_at(w - 1), "left");
  EXPECT_EQ(piece_at(w), "right");
}

}  // namespace
