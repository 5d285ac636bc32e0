// The block display hook in a running world: what a tile drawn again gets back from the stores
// (a turn, the stair mask, a closed door's mask, the item in a frame), the snow check of drawn grass
// by the weather, a map's fluid tile with the real fluids, and the neutral-mob spawn roll.
#include <gtest/gtest.h>

#include "game/environment/environment.h"
#include "game/processes/processes_world.h"
#include "rules_area.h"
#include "save/save_obj.h"
#include "save/tile_key.h"

namespace {

using rulestest::Area;
using namespace zandri;

// The cell's tile object made again, as when it scrolls out of view and back.
TileObj* redraw(Area& a, int layer, int c, int r) {
  a.tiles().update_t({.layer = layer, .locX = a.col(c), .locY = a.row(r)});
  return a.object(layer, c, r);
}

TEST(DisplayHook, ATurnedStairAndAClosedDoorAreDrawnAsTheyWereAndAnOpenDoorStaysOpen) {
  Area a;
  a.rules().display_hook().start();
  for (int c = 1; c <= a.cols; ++c) a.set(2, c, a.rows, "stone");
  a.core().world().state.rotation = 90;
  a.core().world().state.flip = -1;
  a.place(a.place_at("stair_planks_oak", 3, 5));
  a.core().world().state.rotation = 0;
  a.core().world().state.flip = 1;
  a.place(a.place_at("planks_oak", 5, 5));  // neither turned nor mirrored: no row
  EXPECT_FALSE(a.rotation_row(2, 5, 5, "bl"));

  TileObj* stair = redraw(a, 2, 3, 5);
  ASSERT_TRUE(stair && stair->obj);
  EXPECT_FLOAT_EQ(stair->obj->rotation, 90);
  EXPECT_FLOAT_EQ(stair->obj->xScale, -1);
  EXPECT_TRUE(stair->stair_msk);
  EXPECT_TRUE(stair->obj->mask());

  ASSERT_TRUE(a.rules().create_door(a.col(8), a.row(7), "iron"));
  ASSERT_TRUE(a.rules().create_door(a.col(10), a.row(7), "wood"));
  a.rules().toggle_door(a.col(10), a.row(7), "door_wood_lower");  // open
  for (int r : {6, 7}) {
    TileObj* closed = redraw(a, 2, 8, r);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->isMask) << r;
    EXPECT_TRUE(closed->obj->mask()) << r;
    TileObj* open = redraw(a, 2, 10, r);
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->isMask) << r;
    EXPECT_FALSE(open->obj->mask()) << r;
  }
}

TEST(DisplayHook, AnItemFrameDrawnAgainShowsItsStoredItem) {
  Area a;
  a.rules().display_hook().start();
  a.core().obj_save().add_itemData(a.col(4), a.row(4), "diamond", 0);
  a.set(2, 4, 4, "item_frame");
  TileObj* t = a.object(2, 4, 4);
  ASSERT_TRUE(t);
  auto frame = std::dynamic_pointer_cast<eng::Group>(t->obj);
  ASSERT_TRUE(frame);
  auto held = a.core().ctx().content.sprites.builders().framed_item(frame);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->name, "diamond");
  // An empty frame stays empty.
  a.set(2, 6, 4, "item_frame");
  auto empty = std::dynamic_pointer_cast<eng::Group>(a.object(2, 6, 4)->obj);
  EXPECT_FALSE(a.core().ctx().content.sprites.builders().framed_item(empty));
}

TEST(DisplayHook, DrawnGrassUnderTheOpenSkyIsCheckedForSnowOnlyInSnowOrClearWeather) {
  struct Case {
    const char* weather;
    bool snows;
  };
  Area a;
  a.rules().display_hook().start();
  for (Case k : {Case{"rain", false}, Case{"storm", false}, Case{"snow", true}}) {
    SCOPED_TRACE(k.weather);
    a.core().env().change_weather(k.weather);
    ASSERT_EQ(a.core().get_weather(), k.weather);
    int snowy = 0;
    for (int c = 1; c <= a.cols; ++c) {
      a.set(2, c, a.rows, "grass_side");
      if (a.name_at(2, c, a.rows) == "grass_side_snowed") ++snowy;
    }
    if (k.snows) {
      EXPECT_GT(snowy, 0);  // one draw in two
      EXPECT_LT(snowy, a.cols);
    } else {
      EXPECT_EQ(snowy, 0);
    }
  }
}

TEST(DisplayHook, AFluidTileOfTheMapBecomesASourceOfItsOwnAndLeavesItsCellEmpty) {
  processtest::Land l;
  l.w.core().rules()->display_hook().start();
  l.fill_row(2, 10, "stone");
  // Drawn as the render window draws a cell of the map.
  auto draw = [&l](int c, int r, const char* name) {
    l.w.core().world().tiles.update_t({.layer = 2, .tile = l.id(name), .locX = l.col(c), .locY = l.row(r)});
  };
  const std::vector<std::pair<const char*, int>> drawn = {{"water_still", 5}, {"lava_still", 15}};
  for (auto [fluid, c] : drawn) {
    SCOPED_TRACE(fluid);
    draw(c, 9, fluid);
    EXPECT_EQ(l.tile(2, c, 9), 0);
    const FluidRecord* src = l.fluid(c, 9);
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->fluid, fluid);
    EXPECT_TRUE(src->source);
    EXPECT_EQ(src->level, 0);
    EXPECT_EQ(src->group, FlowGroup{tile_key(l.col(c), l.row(9))});
  }
  // Drawn again over its source, a fluid tile gives a fresh source and nothing else.
  l.flow(3);
  draw(5, 9, "water_still");
  ASSERT_NE(l.fluid(5, 9), nullptr);
  EXPECT_TRUE(l.fluid(5, 9)->source);
  EXPECT_EQ(l.tile(2, 5, 9), 0);
}

TEST(DisplayHook, DrawnTilesNowAndThenBringANeutralMob) {
  Area a;
  const auto calm = [&a] {
    return std::count_if(a.mobs().mobs().begin(), a.mobs().mobs().end(),
                         [](const auto& m) { return m->side != "bad"; });
  };
  // Without the hook nothing comes.
  a.rules().display_hook().stop();
  for (int i = 0; i < 4000; ++i) a.set(1, 1 + i % a.cols, 1 + (i / a.cols) % a.rows, "stone");
  EXPECT_EQ(calm(), 0);
  // With it, one drawn tile in a hundred tries a neutral spawn, and one try in twenty goes on to
  // look for ground at the view's edge.
  a.rules().display_hook().start();
  int draws = 0;
  for (; draws < 40000 && calm() == 0; ++draws)
    a.set(1, 1 + draws % a.cols, 1 + (draws / a.cols) % a.rows, "stone");
  EXPECT_EQ(calm(), 1) << "after " << draws << " drawn tiles";
}

}  // namespace
