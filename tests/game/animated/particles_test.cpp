#include "game/animated/particles.h"

#include <gtest/gtest.h>

#include "../routines/rules_fixture.h"

namespace zandri {
namespace {

TEST(BlockParticles, CrumbsOfTheBlockImageWithItsColourOnTheParticleLayer) {
  fake::rules_world w;
  w.cat.add("fence_oak", {.id = 85, .cls = "fence", .variant = "planks_oak"});
  w.cat.add("planks_oak", {.color = Rgb3{0.2f, 0.4f, 0.6f}});
  w.parts.block_particles({"fence_oak", 100, 50});
  ASSERT_EQ(w.map.sprites.size(), 2u);  // the crack group, then the emitter
  auto [group, layer] = w.map.sprites.back();
  EXPECT_EQ(layer, 5);
  EXPECT_FLOAT_EQ(group->x, 100);
  EXPECT_FLOAT_EQ(group->y, 50);
  w.frames(1);
  auto g = std::dynamic_pointer_cast<eng::Group>(group);
  ASSERT_EQ(g->numChildren(), 6u);  // the preset's burst
  EXPECT_EQ(w.imgs.asked[0].rfind("textures/planks_oak.png#", 0), 0u);
  w.frames(1);
  auto crumb = std::dynamic_pointer_cast<eng::Rect>(g->children()[0]);
  EXPECT_FLOAT_EQ(crumb->fill.b, 0.6f);
}

TEST(BlockParticles, CallerOptionsStayWithTheirEmitter) {
  fake::rules_world w;
  block_particle_opts dust{"dirt", 10, 10, 2.0, 2.0, particle_range{-200, -150}, 1};
  w.parts.block_particles(dust);
  w.parts.block_particles({"stone", 10, 10});
  w.frames(1);
  auto a = std::dynamic_pointer_cast<eng::Group>(w.map.sprites[1].first);
  auto b = std::dynamic_pointer_cast<eng::Group>(w.map.sprites[2].first);
  EXPECT_EQ(a->numChildren(), 1u);
  EXPECT_EQ(b->numChildren(), 6u);  // the full burst after the player's dust
  EXPECT_EQ(w.presets["block_particle"]->numberParticles, 6);
  EXPECT_FALSE(w.presets["block_particle"]->pth);
}

TEST(BlockParticles, NothingForTheHandOrAMissingImage) {
  fake::rules_world w;
  w.parts.block_particles({"hand", 0, 0});
  w.parts.block_particles({"none", 0, 0});
  EXPECT_TRUE(w.console.contains("NO Particles Found"));
  w.parts.block_particles({"noimage", 0, 0});
  EXPECT_EQ(w.lib.emitters(), 0u);
}

TEST(BlockParticles, NamedPresetsOnAFiveLayerMap) {
  fake::rules_world w;
  fake::tiles five{w.log, 10, 10, 5};
  world_ports ports{w.cat, five, w.game, w.rule};
  particles parts{ports, w.lib,
                  [&](const std::string& n) { return w.presets.count(n) ? w.presets[n] : nullptr; },
                  w.console};
  w.presets["smoke"] = fake::block_particle_preset();
  parts.create_particles("smoke", 30, 40);
  parts.create_particles("no_such_preset", 30, 40);
  ASSERT_EQ(five.sprites.size(), 1u);
  EXPECT_EQ(five.sprites[0].second, 3);
}

}  // namespace
}  // namespace zandri
