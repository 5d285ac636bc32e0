// The block display hook in a running world: what a tile drawn again gets back from the stores
// (a turn, the stair mask, a closed door's mask, the item in a frame), the snow check of drawn grass
// by the weather, a map's fluid tile with the real fluids, and the neutral-mob spawn roll.
#include <gtest/gtest.h>

#include "game/environment/environment.h"
#include "game/mobs/mob_world.h"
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
  EXPECT_TRUE(a.rules().display_hook().listening());  // from the world's start on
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

// A torch is listed for its smoke and flame each time it is drawn: drawn again while listed, it is
// listed twice (and smokes twice as often).
TEST(DisplayHook, ATorchIsListedForItsSmokeEachTimeItIsDrawn) {
  Area a;
  auto listed = [&a](int c, int r) {
    const auto& e = a.rules().torches().entries();
    return std::count_if(e.begin(), e.end(),
                         [&](const torch_entry& t) { return t.col == a.col(c) && t.row == a.row(r); });
  };
  a.set(2, 4, 4, "torch_on");
  a.set(2, 6, 4, "stone");
  EXPECT_EQ(listed(4, 4), 1);
  EXPECT_EQ(listed(6, 4), 0);
  redraw(a, 2, 4, 4);
  EXPECT_EQ(listed(4, 4), 2);
}

TEST(DisplayHook, AnItemFrameDrawnAgainShowsItsStoredItem) {
  Area a;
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

// Water and lava that a map holds come into view as the render window draws their cells: each
// becomes a source of its own, its map cell empties, it shows and it flows over its floor.
TEST(DisplayHook, MapFluidsScrolledIntoViewBecomeSourcesThatShowAndFlow) {
  processtest::Land l;
  TileEngine& t = l.w.core().tile_e();
  const int row = l.row(9);
  // Two pools far to the right of the view, written straight into the map as a loaded map holds them.
  const int water = l.col(l.cols) + 40, lava = water + 20;
  ASSERT_LT(lava + 8, t.map_width());
  auto put = [&t](int layer, int c, int r, int tile) {
    ColumnGrid* cells = t.map->world_with(layer, c);
    ASSERT_TRUE(cells && cells->set(c, r, static_cast<TileId>(tile)));
  };
  for (int pool : {water, lava})
    for (int c = pool - 7; c <= pool + 7; ++c) {
      ASSERT_EQ(t.getTileObj(c, row, 2), nullptr);  // never drawn yet
      for (int layer = 2; layer <= t.get_layers(); ++layer)
        for (int r = row - 4; r <= row; ++r) put(layer, c, r, 0);
      put(2, c, row + 1, l.id("stone"));
    }
  put(2, water, row, l.id("water_still"));
  put(2, lava, row, l.id("lava_still"));

  t.moveCameraTo({.locX = (water + lava) / 2, .locY = row});
  l.frames(2);
  Fluids& f = l.pm().fluids;
  for (auto [name, col] : {std::pair{"water_still", water}, std::pair{"lava_still", lava}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(t.getTileAt(col, row, 2)->tile, 0u);
    const FluidRecord* src = f.record(col, row);
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->fluid, name);
    EXPECT_TRUE(src->source);
  }
  l.frames(60 * 3);  // ten flow passes
  for (auto [name, col] : {std::pair{"water_still", water}, std::pair{"lava_still", lava}}) {
    SCOPED_TRACE(name);
    for (int c : {col - 1, col, col + 1}) {
      EXPECT_NE(f.record(c, row), nullptr) << c;
      const auto shown = f.shown().find((static_cast<std::uint64_t>(static_cast<std::uint32_t>(c)) << 32) |
                                        static_cast<std::uint32_t>(row));
      ASSERT_NE(shown, f.shown().end()) << c;
      EXPECT_TRUE(shown->second.obj) << c;
    }
    EXPECT_FALSE(f.record(col, row - 1));  // nothing flows upwards
  }
}

// The spawn roll of drawn tiles reaches the running game's own mobs: with grass at both edges of
// the view, drawing tiles brings animals that walk into the view; without the hook none come.
TEST(DisplayHook, DrawnTilesBringAnimalsOntoTheGrassAtTheViewsEdges) {
  mobtest::MobArea a;
  for (float x : {480.0f + 64, -64.0f}) {
    const auto start = *a.tiles().screenToPos(x, 1000, 2);
    const Cell c = *a.tiles().levelToLoc(start.x, start.y);
    a.put(c.col, c.row, 2, a.id("grass_side"));
    a.put(c.col, c.row - 1, 2, 0);
    a.put(c.col, c.row - 1, 1, 0);
  }
  const auto& calm = a.w.core().ctx().content.md.nuetral;
  const auto& special = a.w.core().ctx().content.md.special;
  int draws = 0;
  for (; draws < 40000 && a.mobs().mobs().empty(); ++draws)
    a.set(1, 1 + draws % a.cols, 1 + (draws / a.cols) % a.rows, draws % 2 ? "stone" : "dirt");
  ASSERT_FALSE(a.mobs().mobs().empty()) << draws << " draws";
  const Mob& m = *a.mobs().mobs().back();
  EXPECT_TRUE(std::ranges::find(calm, m.name) != calm.end() ||
              std::ranges::find(special, m.name) != special.end())
      << m.name;
  EXPECT_EQ(m.animation, "walk");

  a.mobs().clean_mobs();
  a.w.core().rules()->display_hook().stop();
  for (int i = 0; i < 20000; ++i)
    a.set(1, 1 + i % a.cols, 1 + (i / a.cols) % a.rows, i % 2 ? "stone" : "dirt");
  EXPECT_TRUE(a.mobs().mobs().empty());
}

}  // namespace
