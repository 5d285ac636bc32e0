// The world touch layer over the real tile engine: at several zoom levels a tap gives the cell under
// the finger and the level point in the map group, and a drag passes on the empty cells only.
#include <gtest/gtest.h>

#include "game/interface/interact.h"
#include "interface_fixture.h"
#include "libs/tile_engine/engine.h"

namespace {

// The game core's side of the touch layer: the tile engine's conversions.
class MapCore : public ifacetest::FakeCore {
 public:
  zandri::TileEngine* te = nullptr;
  std::optional<zandri::Cell> screenToLoc(double x, double y, int layer) const override {
    auto loc = te->screenToLoc(static_cast<float>(x), static_cast<float>(y), layer);
    if (!loc) return std::nullopt;
    return zandri::Cell{loc->col, loc->row};
  }
  zandri::MapPoint screenToPos(double x, double y, int layer) const override {
    if (layer == 0) {
      auto p = te->main_group->contentToLocal(static_cast<float>(x), static_cast<float>(y));
      return {p.x, p.y};
    }
    auto p = te->screenToPos(static_cast<float>(x), static_cast<float>(y), layer);
    return p ? zandri::MapPoint{p->x, p->y} : zandri::MapPoint{};
  }
  std::optional<TileRef> getTileAt(zandri::MapPoint at, int layer) const override {
    auto t = te->getTileAtLevel(at.x, at.y, layer);
    if (!t) return std::nullopt;
    return TileRef{t->col, t->row, t->tile};
  }
};

struct TouchOnMap : ::testing::Test {
  testutil::TempDir tmp;
  eng::Files files{tmp.path, tmp.path};
  eng::Console console;
  eng::Random random{7};
  eng::Transitions transitions;
  eng::Timers timers;
  eng::Group stage;
  zandri::SaveChunk store{files, console};
  std::unique_ptr<zandri::TileEngine> te;
  ifacetest::Catalogue cat;
  MapCore core;
  zandri::UiContext ui{timers, transitions, random};
  std::unique_ptr<zandri::interact> layer;

  void SetUp() override {
    console.set_echo(false);
    zandri::TileServices s;
    s.files = &files;
    s.console = &console;
    s.random = &random;
    s.transitions = &transitions;
    s.stage = &stage;
    s.image = [](const std::string&) -> eng::ObjectRef { return std::make_shared<eng::Rect>(32, 32); };
    s.block_name = [](zandri::TileId id) -> std::optional<std::string> { return "b" + std::to_string(id); };
    s.block_color = [](const std::string&) -> std::optional<eng::Color> { return std::nullopt; };
    s.chunk_store = &store;
    s.world_name = [] { return std::string("w"); };
    te = std::make_unique<zandri::TileEngine>(s);
    te->init_build();
    te->init_engine();
    // 60 by 40 cells, layer 2 solid from row 20 down.
    const int cols = 60, rows = 40;
    eng::Json j = {{"tilewidth", 32}, {"tileheight", 32}, {"width", cols}, {"height", rows}};
    j["layers"] = eng::Json::array();
    for (int l = 1; l <= 6; ++l) {
      std::vector<int> data(static_cast<size_t>(cols * rows), 0);
      if (l == 2) {
        for (int r = 20; r <= rows; ++r)
          for (int c = 1; c <= cols; ++c) data[static_cast<size_t>(cols * (r - 1) + c - 1)] = 1;
      }
      j["layers"].push_back({{"width", cols}, {"data", data}});
    }
    const std::string path = "root_lib/data/maps/T.json";
    eng::Files::make_dirs((tmp.path / path).parent_path());
    eng::Files::write(tmp.path / path, eng::dump_json(j));
    te->init_build();
    ASSERT_TRUE(te->load_map_file(path, "Resource"));
    te->moveCameraTo({30, 20, std::nullopt});
    core.te = te.get();
    layer = std::make_unique<zandri::interact>(ui, core, cat.dt);
    layer->init_interact();
  }
};

TEST_F(TouchOnMap, TapGivesTheCellUnderTheFingerAtEveryZoom) {
  for (float s : {1.0f, 0.5f, 0.25f, 0.96f, 0.3f}) {
    te->scale_map(s);
    for (auto [c, r] : {std::pair{30, 20}, {28, 18}, {33, 21}}) {
      auto centre = te->locToLevelPos(c, r);
      auto screen = te->levelToScreenPos(centre->x + 10, centre->y - 10, 3);
      ASSERT_TRUE(screen);
      core.taps.clear();
      layer->touch("began", screen->x, screen->y);
      layer->touch("ended", screen->x, screen->y);
      ASSERT_EQ(core.taps.size(), 1u);
      EXPECT_EQ(core.taps[0].col, c) << s;
      EXPECT_EQ(core.taps[0].row, r) << s;
      EXPECT_NEAR(core.taps[0].x, centre->x + 10, 0.05) << s;
      EXPECT_NEAR(core.taps[0].y, centre->y - 10, 0.05) << s;
    }
  }
}

TEST_F(TouchOnMap, DragPassesOnlyOnEmptyCellsOfTheEditLayer) {
  core.equipped_ = "dirt";
  te->scale_map(0.5f);
  // Along row 19 (empty) and then down into row 21 (solid).
  auto a = te->levelToScreenPos(te->locToLevelPos(26, 19)->x, te->locToLevelPos(26, 19)->y, 3);
  layer->touch("began", a->x, a->y);
  double now = 0;
  for (int c = 26; c <= 29; ++c) {
    auto p = te->locToLevelPos(c, c < 29 ? 19 : 21);
    auto sp = te->levelToScreenPos(p->x, p->y, 3);
    layer->touch("moved", sp->x, sp->y);
    now += 200;
    timers.advance(now);
  }
  std::vector<std::pair<int, int>> cells;
  for (const auto& t : core.taps) cells.emplace_back(t.col, t.row);
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{26, 19}, {27, 19}, {28, 19}}));
}

}  // namespace
