// Solid ground drawn headless through the tile engine with real images, at several zoom levels and
// camera positions that fall between pixels: neighbouring tiles must meet with no gap, so no line of
// background shows through the covered view. The shots land in the build tree (tile_shots/seams/).
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "libs/tile_engine/engine.h"
#include "test_util.h"

namespace zandri {
namespace {

TEST(TileSeams, SolidGroundHasNoGapAtAnyZoomOrCameraPosition) {
  testutil::TempDir tmp;
  const auto shots = testutil::resources().parent_path() / "tile_shots" / "seams";
  std::filesystem::create_directories(shots);
  eng::EngineOptions o;
  o.headless = true;
  o.documents = tmp.path;
  o.resources = tmp.path;
  eng::Engine engine(std::move(o));
  engine.console.set_echo(false);

  // One 16-pixel tile image of a single colour, drawn at 32.1 points as the item images are.
  {
    auto r = engine.graphics.newRect(engine.stage(), 8, 8, 16, 16);
    r->setFillColor(eng::Color{0.8f, 0.6f, 0.2f, 1});
    ASSERT_TRUE(engine.capture((tmp.path / "tile.png").string(), eng::Bounds{0, 0, 16, 16}));
    r->removeSelf();
  }
  engine.graphics.setMagFilter(eng::Filter::Nearest);
  // A finite map of solid ground on the main layer.
  constexpr int kCols = 200, kRows = 120;
  {
    eng::Json j = {{"tilewidth", 32}, {"tileheight", 32}, {"width", kCols}, {"height", kRows}};
    j["layers"] = eng::Json::array();
    for (int l = 1; l <= 3; ++l)
      j["layers"].push_back(
          {{"width", kCols}, {"data", std::vector<int>(static_cast<size_t>(kCols * kRows), l == 2 ? 1 : 0)}});
    eng::Files::make_dirs(tmp.path / "maps");
    eng::Files::write(tmp.path / "maps/ground.json", eng::dump_json(j));
  }
  TileServices s;
  s.files = &engine.files;
  s.console = &engine.console;
  s.stage = &engine.stage();
  s.image = [&](const std::string&) -> eng::ObjectRef {
    return engine.graphics.newImageRect(engine.stage(), "tile.png", 32.1f, 32.1f, eng::Dir::Documents);
  };
  s.block_name = [](TileId) -> std::optional<std::string> { return "ground"; };
  TileEngine te(s);
  te.init_build();
  te.init_engine();
  te.debug = false;
  ASSERT_TRUE(te.load_map_file("maps/ground.json", "Resource"));

  struct Case {
    float scale, dx, dy;
  };
  const Case cases[] = {{1.0f, 0, 0},         {1.0f, 0.5f, 0.5f},    {0.8f, 0.3f, 0.7f},
                        {0.8f, 0.61f, 0.13f}, {0.63f, 0.25f, 0.9f},  {0.5f, 0.37f, 0.51f},
                        {0.37f, 0.2f, 0.4f},  {0.26f, 0.77f, 0.33f}, {0.26f, 0.05f, 0.95f},
                        {0.96f, 0.45f, 0.55f}};
  for (const Case& c : cases) {
    te.scale_map(c.scale);
    te.moveCameraTo({kCols / 2, kRows / 2, std::nullopt});
    te.main_group->x += c.dx;
    te.main_group->y += c.dy;
    te.update(1.0 / 60);
    const std::string name = "seams_" + std::to_string(static_cast<int>(c.scale * 100)) + "_" +
                             std::to_string(static_cast<int>(c.dx * 100)) + ".png";
    ASSERT_TRUE(engine.capture((shots / name).string()));
    engine.renderer.draw(engine.stage());
    // A seam is a line of background across the view: every pixel of a few whole rows and columns
    // (away from the edges of the screen) is read.
    int gaps = 0, first_x = -1, first_y = -1;
    auto look = [&](int x, int y) {
      const auto p = engine.renderer.pixel(x, y);
      if ((p.r < 150 || p.g < 100) && gaps++ == 0) first_x = x, first_y = y;
    };
    for (int y = 17; y < eng::kContentHeight; y += 41)
      for (int x = 0; x < eng::kContentWidth; ++x) look(x, y);
    for (int x = 13; x < eng::kContentWidth; x += 53)
      for (int y = 0; y < eng::kContentHeight; ++y) look(x, y);
    EXPECT_EQ(gaps, 0) << "scale " << c.scale << " offset " << c.dx << "," << c.dy << ": first gap at "
                       << first_x << "," << first_y << " (" << name << ")";
  }
}

}  // namespace
}  // namespace zandri
