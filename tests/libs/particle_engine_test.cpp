// The particle library drawing through the engine: its own frame listener and its image loader.
#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "engine_fixture.h"
#include "libs/kelvane_particle.h"
#include "test_util.h"

namespace zandri {
namespace {

// The engine stands above the image loader and the library because both are built from it; members
// are destroyed in reverse order, so the library goes first. Its clock is the engine's own, so
// lifespans run on the time that the engine's steps advance.
struct EngineParticles : ::testing::Test {
  testutil::TempDir dir;
  eng::Engine engine{testutil::headless_options(dir.path)};
  img_get images{engine.graphics};
  particle lib{engine.timers, engine.random, images, [this] { return engine.now(); }};

  // A 32 by 32 PNG drawn by the engine itself.
  std::string make_png(const std::string& name) {
    auto g = engine.graphics.newGroup(engine.stage());
    // A rectangle is placed by its centre: 16, 16 with sides of 32 covers 0 to 32, just the area
    // captured below.
    engine.graphics.newRect(*g, 16, 16, 32, 32);
    std::string path = (dir.path / name).string();
    EXPECT_TRUE(engine.capture(path, eng::Bounds{0, 0, 32, 32}));
    g->removeSelf();
    return path;
  }
};

TEST_F(EngineParticles, CrumbsAreCutFromTheBlockTextureAndLiveOnTheEnginesFrames) {
  auto file = make_png("stone.png");
  lib.start_engine(&engine.runtime);
  auto s = std::make_shared<emitter_spec>();
  s->pth = file;
  s->numberParticles = 30;
  s->lifespan = 200;
  auto g = lib.create_particle(s);
  engine.stage().insert(g);
  engine.step();
  ASSERT_EQ(g->numChildren(), 30u);
  std::set<std::pair<float, float>> corners;
  for (const auto& c : g->children()) {
    auto img = std::dynamic_pointer_cast<eng::Image>(c);
    ASSERT_TRUE(img);
    EXPECT_FLOAT_EQ(img->width(), 8);
    corners.insert({img->source().x, img->source().y});
  }
  // Crumbs are 8 wide, so the cut that starts at 24 ends at the texture's edge of 32. Thirty
  // particles make it all but certain that each corner turns up.
  EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{16, 16}, {0, 0}, {24, 24}}));
  for (int i = 0; i < 20; ++i) engine.step();
  EXPECT_EQ(lib.live_particles(), 0u);
  EXPECT_TRUE(g->removed());
  lib.stop_engine();
}

TEST_F(EngineParticles, PlainImagesAtTheirNaturalSizeAndMissingOnesGiveNothing) {
  auto file = make_png("spark.png");
  lib.start_engine(&engine.runtime);
  auto s = std::make_shared<emitter_spec>();
  s->img = {file, "no/such.png"};
  s->numberParticles = 20;
  auto g = lib.create_particle(s);
  engine.stage().insert(g);
  engine.step();
  // One of the two listed files is missing, so how many of the twenty show depends on the picks;
  // one is enough here.
  ASSERT_GE(g->numChildren(), 1u);
  EXPECT_FLOAT_EQ(g->children()[0]->width(), 32);
  lib.stop_engine();
  engine.step();
}

}  // namespace
}  // namespace zandri
