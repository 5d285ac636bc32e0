#include "libs/tile_engine/engine.h"
#include "console_log.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_util.h"

namespace zandri {
namespace {

// A drawn tile as the image factory would make it, noting its fill colour.
struct Probe : eng::DisplayObject {
  std::optional<eng::Color> fill;
  std::string what;
  void setFillColor(eng::Color c) override { fill = c; }
  float width() const override { return 32.1f; }
  float height() const override { return 32.1f; }
};

constexpr TileId kNoImage = 57;
constexpr TileId kColoured = 8;

struct TileEngineTest : ::testing::Test {
  testutil::TempDir tmp;
  eng::Files files{tmp.path, tmp.path};
  testutil::RecordingConsole console;
  eng::Random random{7};
  eng::Transitions transitions;
  eng::Clock clock;
  eng::Group stage;
  SaveChunk store{files, console};
  std::unique_ptr<TileEngine> te;
  int images_made = 0;
  std::vector<std::string> events;  // "layer:col:row:id" of every block event

  void SetUp() override {
    console.set_echo(false);
    TileServices s;
    s.files = &files;
    s.console = &console;
    s.random = &random;
    s.transitions = &transitions;
    s.clock = &clock;
    s.stage = &stage;
    s.image = [this](const std::string& name) -> eng::ObjectRef {
      if (name == "b" + std::to_string(kNoImage)) return nullptr;
      ++images_made;
      auto p = std::make_shared<Probe>();
      p->what = name;
      return p;
    };
    s.block_name = [](TileId id) -> std::optional<std::string> { return "b" + std::to_string(id); };
    s.block_color = [](const std::string& name) -> std::optional<eng::Color> {
      if (name == "b" + std::to_string(kColoured)) return eng::Color{0, 1, 0, 1};
      return std::nullopt;
    };
    s.chunk_store = &store;
    for (int r = 119; r <= 128; ++r) s.flat_profile[static_cast<size_t>(r - 1)] = r == 119 ? 91 : 30;
    s.world_name = [] { return std::string("w"); };
    te = std::make_unique<TileEngine>(s);
    te->init_build();
    te->init_engine();
    eng::Files::make_dirs(tmp.path / "worlds/w/chunks");
  }

  // A map of `cols` by `rows` cells, six layers; layer 2 solid (id 1) from row `ground` down.
  void make_map(int cols, int rows, int ground, bool endless = false) {
    eng::Json j = {{"tilewidth", 32}, {"tileheight", 32}, {"width", cols}, {"height", rows}};
    j["layers"] = eng::Json::array();
    for (int l = 1; l <= 6; ++l) {
      std::vector<int> data(static_cast<size_t>(cols * rows), 0);
      if (l == 2)
        for (int r = ground; r <= rows; ++r)
          for (int c = 1; c <= cols; ++c) data[static_cast<size_t>(cols * (r - 1) + c - 1)] = 1;
      j["layers"].push_back({{"width", cols}, {"data", data}});
    }
    const std::string path = endless ? std::string(LoadMap::kFlatTemplate) : "root_lib/data/maps/T.json";
    eng::Files::make_dirs((tmp.path / path).parent_path());
    eng::Files::write(tmp.path / path, eng::dump_json(j));
    te->init_build();
    ASSERT_TRUE(te->load_map_file(path, "Resource"));
    te->addBlockListener("block", [this](BlockEvent& e) {
      events.push_back(std::to_string(e.target.layer) + ":" + std::to_string(e.target.locX) + ":" +
                       std::to_string(e.target.locY) + ":" + std::to_string(e.target.index));
    });
  }
  ColumnGrid& world(int layer) { return *te->map->layer(layer)->world; }
  void write(int layer, int c, int r, std::optional<TileId> id) {
    TileWriteSpec w;
    w.layer = layer;
    w.locX = c;
    w.locY = r;
    w.tile = id;
    te->update_t(w);
  }
  size_t objects() const {
    size_t n = 0;
    for (int l = 1; l <= 6; ++l) n += te->tile_object_count(l);
    return n;
  }
};

// ---- coordinates ----

TEST_F(TileEngineTest, LevelPositionsAndCells) {
  make_map(40, 30, 20);
  const std::tuple<double, double, int, int> table[] = {
      {32, 32, 1, 1}, {32.01, 64, 2, 2}, {0, 0, 0, 0}, {-32, 10, -1, 1}, {-0.5, 31.99, 0, 1}};
  for (auto [x, y, c, r] : table) EXPECT_EQ(te->levelToLoc(x, y), (Cell{c, r})) << x << "," << y;
  EXPECT_FALSE(te->levelToLoc(std::nullopt, 4.0));
  EXPECT_EQ(te->locToLevelPos(1, 1), (MapPoint{16, 16}));
  for (int c : {-40, 0, 1, 7, 33})
    for (int r : {1, 9}) {
      auto p = te->locToLevelPos(c, r);
      EXPECT_EQ(te->levelToLoc(p->x, p->y), (Cell{c, r}));
    }
}

TEST_F(TileEngineTest, ScreenRoundTripsAtSeveralScales) {
  make_map(60, 40, 20);
  te->moveCameraTo({30, 20, std::nullopt});
  for (float s : {1.0f, 0.8f, 0.5f, 0.25f, 0.96f}) {
    te->scale_map(s);
    EXPECT_EQ(te->m_scale, s);
    for (int c : {3, 25, 31, 50})
      for (int r : {2, 17, 33}) {
        auto p = te->locToLevelPos(c, r);
        for (int layer : {1, 2, 3, 6}) {
          auto screen = te->levelToScreenPos(p->x, p->y, layer);
          ASSERT_TRUE(screen);
          EXPECT_EQ(te->screenToLoc(screen->x, screen->y, layer), (Cell{c, r})) << s << " " << c << "," << r;
          auto back = te->screenToPos(screen->x, screen->y, layer);
          EXPECT_NEAR(back->x, p->x, 1e-2);
          EXPECT_NEAR(back->y, p->y, 1e-2);
        }
      }
  }
  EXPECT_FALSE(te->screenToLoc(10, 10, 7));  // no such layer group
  EXPECT_FALSE(te->screenToPosY(10, std::nullopt));
}

TEST_F(TileEngineTest, ZoomKeepsThePointBelowTheCentre) {
  make_map(60, 40, 20);
  te->moveCameraTo({30, 20, std::nullopt});
  const float px = 240, py = 160 + 75;
  auto before = te->screenToPos(px, py, 2);
  for (float s : {0.5f, 0.8f, 0.25f, 1.0f}) {
    te->scale_map(s);
    auto after = te->screenToPos(px, py, 2);
    EXPECT_NEAR(after->x, before->x, 1e-2) << s;
    EXPECT_NEAR(after->y, before->y, 1e-2) << s;
  }
}

// ---- reads ----

TEST_F(TileEngineTest, TileReads) {
  make_map(10, 30, 20);
  world(2).set(4, 4, 9);
  // A level position wins over the column and row.
  TilePlace at;
  at.locX = 3;
  at.levelPosX = 100;
  at.levelPosY = 100;
  at.layer = 2;
  EXPECT_EQ(te->getTileAt(at), (TileRead{9, 4, 4, 2, 10}));
  EXPECT_EQ(te->getTileAt({5, 500, {}, {}, 2}), (TileRead{0, 5, 500, 2, 10}));  // below the map: empty
  EXPECT_FALSE(te->getTileAt({0, 5, {}, {}, 2}));                               // outside a finite map
  EXPECT_FALSE(te->getTileAt({11, 5, {}, {}, 2}));
  EXPECT_FALSE(te->getTileAt({5, 5, {}, {}, 7}));
  EXPECT_FALSE(te->getTileAt({std::nullopt, 5, {}, {}, 2}));

  world(1).set(6, 25, 3);
  EXPECT_EQ(te->findTileAt(6, 25), (LayerEntry{1, 2}));
  EXPECT_EQ(te->getTilesAt(6, 25), (std::vector<LayerEntry>{{1, 2}, {3, 1}}));
  EXPECT_FALSE(te->findTileAt(6, 5));
  EXPECT_TRUE(te->getTilesAt(0, 25).empty());
}

TEST_F(TileEngineTest, SurfaceSearchAndRandomSpot) {
  make_map(10, 130, 119);
  EXPECT_EQ(te->searchVert(3, 12, 1), 118);
  world(2).set(3, 12, 5);  // the start row itself is never examined
  EXPECT_EQ(te->searchVert(3, 12, 1), 118);
  world(2).set(3, 50, 5);
  EXPECT_EQ(te->searchVert(3, 12, 1), 49);
  EXPECT_EQ(te->searchVert(3, 130, -1), 128);  // minus 1 whatever the step
  EXPECT_FALSE(te->searchVert(0, 12, 1));
  EXPECT_FALSE(te->searchVert(3, 130, 1));  // nothing below: nothing
  for (int i = 0; i < 20; ++i) {
    auto spot = te->getRandomMapLocs();
    ASSERT_TRUE(spot);
    EXPECT_GE(spot->col, 1);
    EXPECT_LE(spot->col, 10);
    EXPECT_EQ(spot->row, spot->col == 3 ? 49 : 118);
  }
}

// ---- writes ----

TEST_F(TileEngineTest, WriteRulesFogSandboxLimitAndClear) {
  make_map(10, 30, 20);
  world(6).set(5, 10, kFogTile);
  // Outside sandbox a write under fog stores and draws nothing.
  write(2, 5, 10, 1);
  EXPECT_EQ(world(2).get(5, 10), 0);
  EXPECT_FALSE(te->getTileObj(5, 10, 2));
  // In sandbox the same write lands, and nothing reaches the last layer.
  te->game_mode = "sandbox";
  write(2, 5, 10, 1);
  EXPECT_EQ(world(2).get(5, 10), 1);
  EXPECT_TRUE(te->getTileObj(5, 10, 2));
  write(6, 6, 10, 7);
  EXPECT_EQ(world(6).get(6, 10), 0);
  write(6, 5, 10, std::nullopt);  // a redraw of the fog layer draws nothing either
  EXPECT_FALSE(te->getTileObj(5, 10, 6));
  // A clear always clears: the last layer in sandbox, a cell under fog outside it.
  write(6, 5, 10, 0);
  EXPECT_EQ(world(6).get(5, 10), 0);
  te->game_mode = "survival";
  world(6).set(5, 11, kFogTile);
  world(2).set(5, 11, 4);
  write(2, 5, 11, 0);
  EXPECT_EQ(world(2).get(5, 11), 0);
  // Ids above 1000 are neither stored nor drawn; a cell holding one keeps it undrawn.
  write(2, 3, 3, 1001);
  EXPECT_EQ(world(2).get(3, 3), 0);
  world(2).set(3, 4, 1500);
  write(2, 3, 4, std::nullopt);
  EXPECT_EQ(world(2).get(3, 4), 1500);
  EXPECT_FALSE(te->getTileObj(3, 4, 2));
  // Outside the map, or on a layer the map does not have, nothing changes.
  write(2, 11, 3, 1);
  write(7, 3, 3, 1);
  EXPECT_EQ(objects(), 1u);
}

TEST_F(TileEngineTest, WriteDrawsTheObjectAndSendsTheBlockEvent) {
  make_map(10, 30, 20);
  TileWriteSpec w;
  w.layer = 3;
  w.levelPosX = 40;
  w.levelPosY = 70;
  w.tile = 12;
  te->update_t(w);
  TileObj* t = te->getTileObj(2, 3, 3);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->obj->x, 48);
  EXPECT_EQ(t->obj->y, 80);
  EXPECT_EQ(t->levelPosX, 48);
  EXPECT_EQ(t->name, "b12");
  EXPECT_EQ(t->index, 12);
  EXPECT_EQ(t->obj->parent(), te->layer_group(3));
  w.locX = 5;  // a column number wins over the level x
  te->update_t(w);
  EXPECT_TRUE(te->getTileObj(5, 3, 3));
  EXPECT_EQ(events, (std::vector<std::string>{"3:2:3:12", "3:5:3:12"}));

  // The same id again makes a new object and sends the event again.
  eng::ObjectRef first = t->obj;
  write(3, 2, 3, 12);
  EXPECT_TRUE(first->removed());
  EXPECT_NE(te->getTileObj(2, 3, 3)->obj, first);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(te->layer_group(3)->numChildren(), 2u);
}

TEST_F(TileEngineTest, ColoursCatalogueOverTintOverTheWritesColour) {
  make_map(10, 30, 20);
  write(1, 1, 1, 5);
  te->tint_layer(1, {0.5, 0.5, 0.5});
  TileWriteSpec w;
  w.layer = 1;
  w.locX = 2;
  w.locY = 1;
  w.tile = 5;
  w.color = Rgb3{1, 0, 0};
  te->update_t(w);
  write(1, 3, 1, kColoured);
  w.layer = 2;
  te->update_t(w);
  auto fill = [&](int c, int r, int l) { return static_cast<Probe&>(*te->getTileObj(c, r, l)->obj).fill; };
  EXPECT_FALSE(fill(1, 1, 1));  // drawn before the tint: keeps its colour
  EXPECT_EQ(fill(2, 1, 1)->r, 0.5f);
  EXPECT_EQ(fill(2, 1, 1)->a, 1.0f);
  EXPECT_EQ(fill(3, 1, 1)->g, 1.0f);  // the catalogue's colour
  EXPECT_EQ(fill(2, 1, 2)->r, 1.0f);  // the write's own colour on an untinted layer
}

TEST_F(TileEngineTest, IdWithoutImageStaysStoredAndUndrawn) {
  make_map(10, 30, 20);
  write(2, 4, 4, 3);
  eng::ObjectRef drawn = te->getTileObj(4, 4, 2)->obj;
  write(2, 4, 4, kNoImage);
  EXPECT_TRUE(console.contains("no rect found 57"));
  EXPECT_EQ(world(2).get(4, 4), kNoImage);
  EXPECT_EQ(te->getTileObj(4, 4, 2)->obj, drawn);
  EXPECT_FALSE(drawn->removed());
}

TEST_F(TileEngineTest, FogIsDrawnWithTheFogImage) {
  make_map(10, 30, 20);
  world(6).set(2, 2, kFogTile);
  write(6, 2, 2, std::nullopt);
  ASSERT_TRUE(te->getTileObj(2, 2, 6));
  EXPECT_EQ(te->getTileObj(2, 2, 6)->name, "fog");
  EXPECT_EQ(static_cast<Probe&>(*te->getTileObj(2, 2, 6)->obj).what, "fog");
}

TEST_F(TileEngineTest, NestedWritesFromListenersFinishFirst) {
  make_map(10, 30, 20);
  // A listener that turns a drawn "fluid" (id 9) on layer 2 into an empty cell, as the display hook does.
  te->addBlockListener("block", [this](BlockEvent& e) {
    if (e.target.index == 9 && e.target.layer == 2) write(2, e.target.locX, e.target.locY, 0);
  });
  write(2, 6, 6, 9);
  EXPECT_EQ(world(2).get(6, 6), 0);
  EXPECT_FALSE(te->getTileObj(6, 6, 2));
}

TEST_F(TileEngineTest, ObjectSwapPlacesWithoutEvent) {
  make_map(10, 30, 20);
  write(4, 3, 3, 20);
  auto post = std::make_shared<Probe>();
  te->upgrade_tileImg(3, 3, 4, post);
  EXPECT_EQ(te->getTileObj(3, 3, 4)->obj, post);
  EXPECT_EQ(post->x, 80);
  EXPECT_EQ(post->y, 80);
  EXPECT_EQ(post->parent(), te->layer_group(4));
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(world(4).get(3, 3), 20);
}

// ---- render window ----

TEST_F(TileEngineTest, RenderWindowDrawsTheViewAndNothingMoreOnAStillView) {
  make_map(60, 40, 20);
  te->moveCameraTo({30, 20, std::nullopt});
  EXPECT_FALSE(te->getCullingBounds());
  te->update(0.016);
  auto b = te->getCullingBounds();
  ASSERT_TRUE(b);
  // The screen at scale 1 shows 15 by 10 cells (and a sliver).
  EXPECT_EQ(b->right - b->left, 15);
  EXPECT_GE(b->bottom - b->top, 10);
  const size_t drawn = te->tile_object_count(2);
  // Only cells inside the bounds (one beyond the visible range) that hold an id get objects.
  size_t expect = 0;
  for (int c = b->left - 1; c <= b->right + 1; ++c)
    for (int r = b->top - 1; r <= b->bottom + 1; ++r) expect += world(2).get(c, r) != 0;
  EXPECT_EQ(drawn, expect);
  EXPECT_GT(drawn, 0u);
  EXPECT_FALSE(te->getTileObj(b->left - 2, 20, 2));
  const int made = images_made;
  te->update(0.016);
  te->update(0.016);
  EXPECT_EQ(images_made, made);
  // A move within the same cells draws nothing new.
  te->main_group->x -= 3;
  te->update(0.016);
  EXPECT_EQ(images_made, made);
}

TEST_F(TileEngineTest, RenderWindowScrollsOneColumn) {
  make_map(60, 40, 1);  // every cell solid
  te->moveCameraTo({30, 20, std::nullopt});
  te->update(0.016);
  const auto b = *te->getCullingBounds();
  ASSERT_TRUE(te->getTileObj(b.left - 1, 20, 2));
  ASSERT_FALSE(te->getTileObj(b.right + 2, 20, 2));
  te->main_group->x -= 32;  // the view moves one column right
  te->update(0.016);
  const auto b2 = *te->getCullingBounds();
  EXPECT_EQ(b2.left, b.left + 1);
  EXPECT_EQ(b2.right, b.right + 1);
  for (int r = b2.top - 1; r <= b2.bottom + 1; ++r) {
    EXPECT_TRUE(te->getTileObj(b2.right + 1, r, 2)) << r;
    EXPECT_FALSE(te->getTileObj(b.left - 1, r, 2)) << r;  // the old minX - 1 is now minX - 2
  }
}

TEST_F(TileEngineTest, RenderWindowUnderFogAndInSandbox) {
  make_map(60, 40, 1);
  for (int c = 1; c <= 60; ++c)
    for (int r = 1; r <= 40; ++r) world(6).set(c, r, kFogTile);
  te->moveCameraTo({30, 20, std::nullopt});
  te->update(0.016);
  EXPECT_EQ(te->tile_object_count(2), 0u);
  EXPECT_GT(te->tile_object_count(6), 0u);
  // The same place in sandbox: the lower layers show, the last layer never does.
  te->unload_map("w");
  make_map(60, 40, 1);
  for (int c = 1; c <= 60; ++c) world(6).set(c, 5, kFogTile);
  te->game_mode = "sandbox";
  te->moveCameraTo({30, 20, std::nullopt});
  te->update(0.016);
  EXPECT_GT(te->tile_object_count(2), 0u);
  EXPECT_EQ(te->tile_object_count(6), 0u);
}

TEST_F(TileEngineTest, RenderWindowSkipsColumnsOutsideAFiniteMap) {
  make_map(20, 40, 1);
  te->main_group->x = 240;  // the left edge of the map in the middle of the screen
  te->main_group->y = -200;
  te->update(0.016);
  EXPECT_FALSE(te->getTileObj(0, 10, 2));
  EXPECT_TRUE(te->getTileObj(1, 10, 2));
  EXPECT_LE(te->getCullingBounds()->left, 0);
}

TEST_F(TileEngineTest, ZoomKeepingTheTopLeftBoundDrawsNothingNew) {
  make_map(60, 40, 1);
  te->moveCameraTo({30, 20, std::nullopt});
  te->update(0.016);
  const int made = images_made;
  // Shrinking about the top-left corner keeps L and T and shows more cells to the right and below.
  const eng::Point tl = te->main_group->contentToLocal(0, 0);
  te->main_group->xScale = te->main_group->yScale = 0.9f;
  te->main_group->x = -tl.x * 0.9f;
  te->main_group->y = -tl.y * 0.9f;
  te->update(0.016);
  EXPECT_EQ(images_made, made);
}

TEST_F(TileEngineTest, AWorldEnteredAgainAtTheSamePlaceIsDrawn) {
  make_map(60, 40, 1);
  te->moveCameraTo({30, 20, std::nullopt});
  te->update(0.016);
  EXPECT_GT(te->tile_object_count(2), 0u);
  te->unload_map("w");
  EXPECT_FALSE(te->main_group);
  EXPECT_FALSE(te->map);
  EXPECT_EQ(stage.numChildren(), 1u);  // only the debug overlay
  te->init_build();
  make_map(60, 40, 1);
  te->moveCameraTo({30, 20, std::nullopt});
  te->update(0.016);
  EXPECT_GT(te->tile_object_count(2), 0u);
  EXPECT_TRUE(te->getCullingBounds());
}

// The flat template's own cells never reach the endless world or its map file.
TEST_F(TileEngineTest, FlatTemplateCellsStayOutOfTheEndlessWorld) {
  make_map(64, 128, 100, true);
  ASSERT_TRUE(te->create_map_file(std::string(LoadMap::kFlatTemplate), "w"));
  EXPECT_TRUE(te->map->endless());
  EXPECT_FALSE(world(2).has(5));
  auto saved = eng::parse_json(*eng::Files::read(tmp.path / "worlds/w/map/w.json"));
  ASSERT_TRUE(saved);
  for (const auto& l : (*saved)["layers"]) {
    EXPECT_TRUE(l["data"].empty());
    EXPECT_TRUE(l["world"].empty());
  }
}

TEST_F(TileEngineTest, EndlessMapStreamsChunksAroundTheView) {
  make_map(64, 128, 200, true);
  EXPECT_TRUE(te->map->endless());
  te->game_mode = "sandbox";
  te->moveCameraTo({40, 114, std::nullopt});
  te->update(0.016);
  EXPECT_TRUE(world(2).has(40));
  EXPECT_EQ(world(2).get(40, 119), 91);
  EXPECT_FALSE(te->chunks().registry().empty());
  EXPECT_TRUE(te->getTileObj(40, 119, 2));
  // A block broken in view reaches the chunk copy, and so the chunk file when it is saved.
  write(2, 40, 119, 0);
  te->save_chunks();
  auto text = eng::Files::read(tmp.path / "worlds/w/chunks/1.json");
  ASSERT_TRUE(text);
  EXPECT_EQ((*eng::parse_json(*text))["2"][7][118], 0);
  EXPECT_EQ((*eng::parse_json(*text))["2"][8][118], 91);
  // Far to the left, past column 0.
  te->moveCameraTo({-300, 114, std::nullopt});
  te->update(0.016);
  EXPECT_EQ(world(2).get(-300, 119), 91);
  EXPECT_FALSE(te->chunks().registry().count(1));
  EXPECT_EQ(te->debug_lines()[0],
            "Current Chunk: " + std::to_string(chunk_of_column(te->get_cameraLoc()->col)));
}

// ---- camera ----

TEST_F(TileEngineTest, PanClampsAtTheEdgesOfAFiniteMap) {
  make_map(100, 60, 30);
  auto& g = *te->main_group;
  te->moveCamera(0, 0, 0.5f);  // the stick at rest moves nothing, not even by the delta
  EXPECT_EQ(g.x, 240);
  EXPECT_EQ(g.y, 160);
  te->moveCamera(-5000, 0, 0);
  EXPECT_EQ(g.x, -159);
  g.x = 100;
  EXPECT_EQ(te->clamp_camera().horizontal, TileEngine::Edge::left);
  te->moveCamera(5000, 0, 0);
  const double rx = 100 * 32 - (480 - 32) - 64;
  EXPECT_EQ(g.x, static_cast<float>(-rx + 127));
  EXPECT_EQ(te->clamp_camera().horizontal, TileEngine::Edge::right);
  for (float s : {1.0f, 0.5f, 0.3f}) {
    te->scale_map(s);
    te->moveCamera(0, -9000, 0);
    EXPECT_EQ(g.y, -32) << s;
    te->moveCamera(0, 9000, 0);
    const double by = std::round(60 * 32 * s - (320 - 32) - 64);
    EXPECT_EQ(g.y, static_cast<float>(std::round(-by - 32 * s))) << s;
  }
  // The delta is added, not multiplied.
  te->scale_map(1);
  g.x = -1000;
  g.y = -500;
  te->moveCamera(10, 10, 2);
  EXPECT_EQ(g.x, -1008);
  EXPECT_EQ(g.y, -508);
}

TEST_F(TileEngineTest, PanOnAnEndlessMapNeverStopsSideways) {
  make_map(64, 128, 200, true);
  te->moveCamera(-5000, 0, 0);
  EXPECT_EQ(te->main_group->x, 5240);
  te->moveCamera(20000, 0, 0);
  EXPECT_EQ(te->main_group->x, -14760);
  EXPECT_EQ(te->main_group->y, -32);  // the top limit still applies
}

TEST_F(TileEngineTest, CameraJumpFollowAndCell) {
  make_map(100, 130, 30);
  EXPECT_EQ(te->get_cameraLoc(), (Cell{0, 0}));  // right after the load
  te->moveCameraTo({10, 20, std::nullopt});
  EXPECT_EQ(te->main_group->x, std::ceil(240 - 10 * 32.0));
  EXPECT_EQ(te->main_group->y, std::ceil(160 - 20 * 32.0));
  te->scale_map(0.8f);
  te->moveCameraTo({10, 20, std::nullopt});
  EXPECT_EQ(te->main_group->x, static_cast<float>(std::ceil((240 - 10 * 32.0 + 64) * 0.8)));
  // Timed: a transition of that many milliseconds.
  te->scale_map(1);
  te->moveCameraTo({50, 50, 300.0});
  transitions.advance(150);
  EXPECT_NE(te->main_group->x, std::ceil(240 - 50 * 32.0));
  transitions.advance(300);
  EXPECT_EQ(te->main_group->x, std::ceil(240 - 50 * 32.0));

  auto player = std::make_shared<Probe>();
  player->x = 1000;
  player->y = 2000;
  te->addSprite(player, 3);
  te->focus_camera(player, 75, true);
  EXPECT_EQ(te->main_group->x, 240 - 1000);
  EXPECT_EQ(te->main_group->y, 160 + 75 - 2000);
  EXPECT_EQ(te->get_cameraLoc(), (Cell{32, 61}));  // level (1000, 1925) under the centre
}

TEST_F(TileEngineTest, FollowStopsAtTheEdgeAndHoldsTheObjectOnScreen) {
  make_map(100, 60, 30);
  auto player = std::make_shared<Probe>();
  player->x = 100;  // near the left edge of the map
  player->y = 900;
  te->addSprite(player, 3);
  bool bound = false;
  te->focus_camera(player, 75, false, &bound);
  EXPECT_EQ(te->main_group->x, -159);  // held at the edge
  EXPECT_EQ(te->main_group->y, 160 + 75 - 900);
  // The player stood left of the screen's side: pushed back in and marked.
  EXPECT_TRUE(bound);
  EXPECT_FLOAT_EQ(player->x, 159 + 32.1f / 2);
  // Back past the centre line the camera follows again and the mark goes.
  player->x = 400;
  te->focus_camera(player, 75, false, &bound);
  EXPECT_EQ(te->main_group->x, 240 - 400);
  EXPECT_FALSE(bound);
  // Forced following never stops at the edge.
  player->x = 50;
  te->focus_camera(player, 75, true, &bound);
  EXPECT_EQ(te->main_group->x, 240 - 50);
}

TEST_F(TileEngineTest, FadeLayerRunsOneFadeAtATime) {
  make_map(10, 30, 20);
  te->fade_layer(6, 0);
  transitions.advance(100);
  const float mid = te->layer_group(6)->alpha;
  EXPECT_GT(mid, 0.5f);
  EXPECT_LT(mid, 1.0f);
  te->fade_layer(6, 1);
  transitions.advance(300);
  EXPECT_LT(te->layer_group(6)->alpha, 1.0f);  // the second runs its full 400 ms
  transitions.advance(500);
  EXPECT_EQ(te->layer_group(6)->alpha, 1.0f);
  te->fade_layer(std::nullopt, 0);
  te->fade_layer(9, 0);
}

// ---- map files through the engine ----

TEST_F(TileEngineTest, CreateSaveLoadAndUnload) {
  make_map(12, 30, 20);
  te->unload_map("w");
  te->init_build();
  te->init_engine();
  ASSERT_TRUE(te->create_map_file("root_lib/data/maps/T.json", "w"));
  EXPECT_TRUE(te->does_mapExist("w"));
  EXPECT_EQ(te->get_layers(), 6);
  write(2, 3, 3, 44);
  ASSERT_TRUE(te->save_map("w"));
  te->unload_map("w");
  EXPECT_EQ(te->get_layers(), 0);
  EXPECT_FALSE(te->load_map_file("worlds/missing/map/missing.json", "Documents"));
  EXPECT_FALSE(te->map);
  ASSERT_TRUE(te->load_map_file("worlds/w/map/w.json", "Documents"));
  EXPECT_EQ(world(2).get(3, 3), 44);
  EXPECT_EQ(world(2).get(3, 25), 1);
  EXPECT_TRUE(te->ores.empty());
  EXPECT_FALSE(te->does_mapExist("../w"));
}

TEST_F(TileEngineTest, MapCallsByWorldNameStayInsideTheWorldsFolder) {
  make_map(12, 30, 20);
  te->unload_map("w");
  te->init_build();
  te->init_engine();
  ASSERT_TRUE(te->create_map("T", "w"));
  write(2, 3, 3, 44);
  ASSERT_TRUE(te->save_map("w"));
  te->unload_map("w");
  ASSERT_TRUE(te->load_map("w"));
  EXPECT_EQ(world(2).get(3, 3), 44);
  EXPECT_EQ(te->map_width(), te->map->width);
  te->set_endless(true);
  EXPECT_TRUE(te->map->inf);
  for (const char* bad : {"../w", "", "a/b", ".."}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(te->create_map("T", bad));
    EXPECT_FALSE(te->load_map(bad));
    EXPECT_FALSE(te->does_mapExist(bad));
  }
  EXPECT_FALSE(te->create_map("NoSuchType", "v"));
  EXPECT_FALSE(te->does_mapExist("v"));
  te->unload_map("w");
  EXPECT_EQ(te->map_width(), 0);
}

// ---- debug overlay ----

TEST_F(TileEngineTest, DebugOverlayLinesAndSwitch) {
  make_map(100, 60, 30);
  te->debug = true;
  clock.set_now(1500);  // the app has run for more than a second
  te->update(0.016);
  EXPECT_TRUE(te->debug_shown());
  EXPECT_EQ(te->debug_lines()[3], "FPS: 1");
  for (int i = 0; i < 59; ++i) {
    clock.advance_frame();
    te->update(0.016);
  }
  EXPECT_EQ(te->debug_lines()[3], "FPS: 1");
  clock.set_now(2500);
  te->update(0.016);
  EXPECT_EQ(te->debug_lines()[3], "FPS: 60");  // the frames of that second
  EXPECT_EQ(te->debug_lines()[2], "Camera: X,Y - 0,0");
  // A finite map runs no probe: the chunk lines stay hidden.
  EXPECT_EQ(te->debug_lines()[0], "");
  te->debug = false;
  te->update(0.016);
  EXPECT_FALSE(te->debug_shown());
  te->debug = true;
  te->update(0.016);
  EXPECT_TRUE(te->debug_shown());
}

}  // namespace
}  // namespace zandri
