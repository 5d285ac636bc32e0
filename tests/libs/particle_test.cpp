/*
 * Checks the particle library on a clock that the tests move by hand. A test fills an emitter
 * spec, make() turns it into a group on a layer, and each frame() fires the due timers, which
 * bring the particles, then has the library move, change and remove them. The fixture records
 * particles as they appear in the groups, so counts and sizes can still be checked once they are
 * gone. Several tests set a lifespan far beyond their run, so that age cannot end a particle
 * before the effect under test shows.
 */
#include "libs/kelvane_particle.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "engine/objects.h"
#include "engine_fixture.h"
#include "test_util.h"

namespace zandri {
namespace {

// The library on the engine's image loader, with its timers and clock driven by the test. The images
// are small squares the engine draws and writes itself, each of its own size so a particle shows
// which file it was made from.
struct lib_fixture {
  testutil::TempDir dir;
  eng::Engine engine{testutil::headless_options(dir.path)};
  // Drawn while the fixture is being built, so it must stay below dir and engine, which
  // square_png() uses.
  const std::string png = square_png(8, "p.png");
  // Separate from the engine's timers: bursts wait until frame() advances these.
  eng::Timers timers;
  eng::Random rnd{3};
  img_get images{engine.graphics};
  double now = 0;
  particle lib{timers, rnd, images, [this] { return now; }};
  eng::GroupRef layer = std::make_shared<eng::Group>();
  std::vector<eng::GroupRef> groups;
  // Every particle image seen in an emitter group, alive or gone.
  std::set<std::weak_ptr<eng::DisplayObject>, std::owner_less<>> seen;
  // Strong references keep each picture readable after the library has dropped it.
  std::vector<std::shared_ptr<eng::Image>> seen_images;

  // Started without a runtime, so frame() has to call enterFrame() itself.
  lib_fixture() { lib.start_engine(); }
  std::string square_png(int size, const std::string& name) {
    auto g = engine.graphics.newGroup(engine.stage());
    engine.graphics.newRect(*g, size / 2.0f, size / 2.0f, static_cast<float>(size), static_cast<float>(size));
    const std::string path = (dir.path / name).string();
    EXPECT_TRUE(engine.capture(path, eng::Bounds{0, 0, static_cast<float>(size), static_cast<float>(size)}));
    g->removeSelf();
    return path;
  }
  // The caller keeps its own pointer to the spec and can look at it after the burst. Keeping the
  // group in the list lets look() go on scanning it even after the library has removed it.
  eng::GroupRef make(std::shared_ptr<emitter_spec> s) {
    auto g = lib.create_particle(std::move(s));
    layer->insert(g);
    groups.push_back(g);
    return g;
  }
  void look() {
    for (const auto& g : groups)
      for (const auto& c : g->children())
        if (seen.insert(c).second)
          if (auto img = std::dynamic_pointer_cast<eng::Image>(c)) seen_images.push_back(img);
  }
  // The order matters: the clock moves first, the timers then make new particles, and the first
  // look records them before enterFrame() can remove any. The second look catches whatever
  // enterFrame() itself adds.
  void frame() {
    now += 1000.0 / 60.0;
    timers.advance(now);
    look();
    lib.enterFrame(now);
    look();
  }
  // Runs whole frames, so the time is rounded up: 20 ms takes two frames, about 33 ms.
  void run_ms(double ms) {
    double end = now + ms;
    while (now < end) frame();
  }
  size_t made() const { return seen.size(); }
};

std::shared_ptr<emitter_spec> with_image(const std::string& path) {
  auto s = std::make_shared<emitter_spec>();
  s->img = {path};
  return s;
}

TEST(Particle, ImageOnlyGivesOneParticleThatLivesASecondThenTheGroupGoes) {
  lib_fixture f;
  auto g = f.make(with_image(f.png));
  EXPECT_EQ(g->numChildren(), 0u);
  f.frame();  // the burst: 1 ms after creation
  ASSERT_EQ(g->numChildren(), 1u);
  auto p = g->children()[0];
  EXPECT_EQ(p->blendMode, eng::BlendMode::Screen);
  EXPECT_FLOAT_EQ(p->alpha, 1);
  // Born in the first frame, at about 17 ms, the particle ends its second at about 1017 ms: the
  // clock reads 917 after this run and 1067 after the next.
  f.run_ms(900);
  EXPECT_EQ(f.lib.live_particles(), 1u);
  f.run_ms(150);
  EXPECT_EQ(f.lib.live_particles(), 0u);
  EXPECT_TRUE(g->removed());
  EXPECT_EQ(f.lib.emitters(), 0u);
  EXPECT_EQ(f.made(), 1u);
}

// A loop of 0 means no end. Particles live 300 ms and bursts come every 100 ms, so lives overlap
// and the group does not run empty while the emitter works; 2000 / 100 gives the 20 made.
TEST(Particle, EndlessEmitterRunsUntilRemovedByName) {
  lib_fixture f;
  auto s = with_image(f.png);
  s->name = "rain";
  s->loop = 0;
  s->delay = 100;
  s->lifespan = 300;
  auto g = f.make(s);
  f.run_ms(2000);
  EXPECT_EQ(f.made(), 20u);
  EXPECT_FALSE(g->removed());
  f.lib.remove("rain");
  f.lib.remove("nothing");  // no such emitter: nothing
  f.run_ms(200);
  EXPECT_EQ(f.made(), 20u);
  EXPECT_FALSE(g->removed());  // its last particles still live
  f.run_ms(200);
  EXPECT_TRUE(g->removed());
}

// With bursts 500 ms apart and lives of 100 ms, the group stands empty between bursts. An empty
// group counts as finished even for an endless emitter, so a lasting effect needs a lifespan
// longer than its delay.
TEST(Particle, EndlessEmitterLosesItsGroupWhenAllDieBeforeTheNextBurst) {
  lib_fixture f;
  auto s = with_image(f.png);
  s->loop = 0;
  s->delay = 500;
  s->lifespan = 100;
  auto g = f.make(s);
  f.run_ms(700);
  EXPECT_TRUE(g->removed());
  size_t asked = f.made();
  f.run_ms(2000);
  EXPECT_EQ(f.made(), asked);  // nothing more shows
}

TEST(Particle, ImageListPicksAtRandomAndStaysIntact) {
  lib_fixture f;
  auto s = std::make_shared<emitter_spec>();
  s->img = {f.square_png(4, "a.png"), f.square_png(6, "b.png"), f.square_png(10, "c.png")};
  s->numberParticles = 30;
  f.make(s);
  f.frame();
  std::set<float> sizes;
  for (const auto& img : f.seen_images) sizes.insert(img->width());
  // The three files differ in width, so the set of widths shows that each was picked. The spec is
  // shared with the library, and its list must still hold all three afterwards.
  EXPECT_EQ(sizes, (std::set<float>{4, 6, 10}));
  EXPECT_EQ(s->img.size(), 3u);
}

TEST(Particle, MissingImageEndsTheBurstQuietly) {
  lib_fixture f;
  auto s = with_image("missing.png");
  s->numberParticles = 5;
  auto g = f.make(s);
  f.frame();
  EXPECT_EQ(g->numChildren(), 0u);
  EXPECT_EQ(f.lib.live_particles(), 0u);
}

TEST(Particle, BlockTextureGivesCrumbsOfItsThreeFrames) {
  lib_fixture f;
  auto s = with_image(f.png);
  s->pth = f.square_png(32, "stone.png");
  s->numberParticles = 40;
  f.make(s);
  f.frame();
  std::set<std::pair<float, float>> corners;
  for (const auto& img : f.seen_images) {
    EXPECT_FLOAT_EQ(img->width(), 8);
    corners.insert({img->source().x, img->source().y});
  }
  // The plain image is 8 wide too, so width alone proves little. Corners at 16 and 24 lie outside
  // it and can only come from the 32 wide texture: pth wins over img.
  EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{16, 16}, {0, 0}, {24, 24}}));
}

TEST(Particle, FadeOutWithDestroyAlphaDiesOnTheHundredthStep) {
  lib_fixture f;
  auto s = with_image(f.png);
  s->lifespan = 100000;
  s->fadeOutTime = 100000;
  s->fadeOutSpeed = 0.01;
  s->destroy_alpha = true;
  auto g = f.make(s);
  f.frame();
  auto p = g->children()[0];
  // The frame of birth takes no fade step, so these 99 leave 1 - 99 * 0.01 = 0.01.
  for (int i = 0; i < 99; ++i) f.frame();
  EXPECT_NEAR(p->alpha, 0.01, 1e-6);
  EXPECT_EQ(f.lib.live_particles(), 1u);
  f.frame();  // step 100: alpha 0, dead
  EXPECT_FLOAT_EQ(p->alpha, 0);
  f.frame();  // removed the frame after
  EXPECT_EQ(f.lib.live_particles(), 0u);
}

TEST(Particle, ShrinkingRunsForTheDelayPlusItsTime) {
  lib_fixture f;
  auto s = with_image(f.png);
  s->lifespan = 10000;
  s->scaleOutDelay = 500;
  s->scaleOutTime = 3000;
  s->scaleOutSpeed = 0.001;
  auto g = f.make(s);
  f.frame();
  auto p = g->children()[0];
  // Shrinking ends 500 + 3000 = 3500 ms after birth. At an age of 3400 the particle still shrinks,
  // at 3700 it has stopped, and 500 ms more change nothing.
  f.run_ms(3400);
  float late = p->xScale;
  EXPECT_LT(late, 1);
  f.run_ms(300);
  float after = p->xScale;
  EXPECT_LT(after, late);
  f.run_ms(500);
  EXPECT_FLOAT_EQ(p->xScale, after);
}

TEST(Particle, ColourApproachesItsEndWithinOneStep) {
  lib_fixture f;
  auto s = with_image(f.png);
  s->lifespan = 100000;
  s->colorStart = particle_color{1, 1, 1};
  s->colorEnd = particle_color{0.5, 1, 1};
  s->color_changeSpeed = 0.3;  // 0.003 a frame, which does not divide 0.5
  auto g = f.make(s);
  f.frame();
  auto p = std::dynamic_pointer_cast<eng::Image>(g->children()[0]);
  ASSERT_TRUE(p);
  f.run_ms(5000);
  // Red has 0.5 to go: 166 steps of 0.003 bring it to 0.502, and one more would overshoot to
  // 0.499. The bounds accept a stop less than one step short of the end, but no overshoot.
  EXPECT_GT(p->tint.r, 0.5f - 1e-6);
  EXPECT_LT(p->tint.r, 0.503f);
  float r = p->tint.r;
  // A second reading shows that the colour rests there and does not swing around its end.
  f.run_ms(500);
  EXPECT_NEAR(p->tint.r, r, 1e-6);
}

// Without a rotation a particle heads up, which is negative y; 90 turns the heading to the right.
// imgRotation turns only the picture, not the path.
TEST(Particle, DirectionSpeedDriftAndPosition) {
  lib_fixture f;
  auto right = with_image(f.png);
  right->emitterRotation = 90;
  right->velocityStart = 2;
  right->imgRotation = 15;
  right->lifespan = 10000;
  auto up = with_image(f.png);
  up->velocityStart = 3;
  up->startLocs = eng::Point{10, 20};
  up->lifespan = 10000;
  auto area = with_image(f.png);
  area->startLocs = eng::Point{10, 20};
  area->areaX = particle_range{-2.7, 2.9};  // cut toward zero: -2 to 2
  area->lifespan = 10000;
  auto gr = f.make(right), gu = f.make(up), ga = f.make(area);
  f.frame();
  auto pr = gr->children()[0], pu = gu->children()[0], pa = ga->children()[0];
  EXPECT_FLOAT_EQ(pr->rotation, 15);
  EXPECT_FLOAT_EQ(pu->x, 10);
  EXPECT_FLOAT_EQ(pu->y, 20);
  EXPECT_GE(pa->x, -2);
  EXPECT_LE(pa->x, 2);
  EXPECT_FLOAT_EQ(pa->y, 20);
  f.frame();
  // Each step adds the speed and, as drift, the frame time in seconds.
  const float dt = 1.0f / 60.0f;
  // The frame of birth does not move a particle, so this is one step. Drift goes to both axes
  // whatever the heading: right reaches 2.017, 0.017 and up reaches 10.017, 17.017.
  EXPECT_NEAR(pr->x, 2 + dt, 1e-4);
  EXPECT_NEAR(pr->y, dt, 1e-4);
  EXPECT_NEAR(pu->x, 10 + dt, 1e-4);
  EXPECT_NEAR(pu->y, 20 - 3 + dt, 1e-4);
}

TEST(Particle, CircleEmissionFacesTheEmitter) {
  lib_fixture f;
  auto s = with_image(f.png);
  s->emissionShape = "circle";
  s->emitterLocs = eng::Point{0, 0};
  s->emissionRadius = 20;
  s->faceEmitter = true;
  s->numberParticles = 10;
  auto g = f.make(s);
  f.frame();
  for (const auto& p : g->children()) {
    // The distance is half of emissionRadius, so that value acts as the width of the circle: 20
    // puts particles 10 from the emitter.
    EXPECT_NEAR(std::hypot(p->x, p->y), 10, 1e-3);
    // A particle straight to the right, at 10, 0, has an angle of 0 and so a rotation of -90.
    double ang = std::atan2(p->y, p->x) * 180 / 3.14159265358979 - 90;
    EXPECT_NEAR(p->rotation, ang, 1e-3);
  }
}

// Stopping clears the library's own lists and its particles, but the groups stay in the layer for
// their holder to remove.
TEST(Particle, StopRemovesEveryParticleAndLeavesTheGroups) {
  lib_fixture f;
  auto s = with_image(f.png);
  s->numberParticles = 4;
  auto g = f.make(s);
  f.frame();
  f.lib.stop_engine();
  EXPECT_EQ(g->numChildren(), 0u);
  EXPECT_FALSE(g->removed());
  EXPECT_EQ(f.lib.live_particles(), 0u);
  EXPECT_EQ(f.lib.emitters(), 0u);
  f.run_ms(100);  // no listener: nothing happens
}

TEST(Particle, ParticlesOfARemovedGroupLeaveTheList) {
  lib_fixture f;
  auto s = with_image(f.png);
  s->numberParticles = 5;
  s->lifespan = 100000;
  auto g = f.make(s);
  f.frame();
  EXPECT_EQ(f.lib.live_particles(), 5u);
  // The library is not told of this; it drops the five particles and the emitter on its next
  // frame, hence the frame before the counts.
  g->removeSelf();  // the holder removes its emitter
  f.frame();
  EXPECT_EQ(f.lib.live_particles(), 0u);
  EXPECT_EQ(f.lib.emitters(), 0u);
}

TEST(Particle, SpecFromJson) {
  auto j =
      eng::parse_json(R"({"name":"star_field","img":"textures/particle/starcloud.png","emitterLocs":[0,0],
    "scale":0.3,"destroy_alpha":true,"fadeOutSpeed":0.001,"emissionShape":"circle","emissionRadius":20,
    "faceEmitter":true,"loop":0,"delay":100,"lifespan":3000,"colorStart":[1,1,1],
    "colorEnd":[0.337,0.0039,0.396],"color_changeSpeed":0.2,"scaleVariation":0.5,"areaX":[-3,3]})");
  ASSERT_TRUE(j);
  emitter_spec s = emitter_spec_from_json(*j);
  EXPECT_EQ(s.name, "star_field");
  // A single image name in the JSON becomes a list of one.
  EXPECT_EQ(s.img, std::vector<std::string>{"textures/particle/starcloud.png"});
  EXPECT_EQ(s.loop, 0);
  EXPECT_DOUBLE_EQ(*s.delay, 100);
  EXPECT_TRUE(s.destroy_alpha);
  EXPECT_TRUE(s.faceEmitter);
  EXPECT_DOUBLE_EQ(s.colorEnd->b, 0.396);
  EXPECT_DOUBLE_EQ(s.areaX->a, -3);
  // A field absent from the JSON stays unset, so it can be told apart from a given value.
  EXPECT_FALSE(s.numberParticles);
}

}  // namespace
}  // namespace zandri
