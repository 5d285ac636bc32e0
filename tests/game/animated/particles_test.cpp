// Block particles in a running world: crumbs cut from the block's own image, in its catalogue
// colour, on the map's particle layer.
#include "game/animated/particles.h"

#include <gtest/gtest.h>

#include "../routines/rules_area.h"

namespace {

using rulestest::Area;
using namespace zandri;

// The newest child of a map layer's group.
eng::GroupRef newest(Area& a, int layer) {
  eng::Group* g = a.tiles().layer_group(layer);
  // A missing or empty layer gives null, and so does a last child that is not a group, by the cast
  // below. Callers count or assert before they use the result.
  if (!g || g->numChildren() == 0) return nullptr;
  return std::dynamic_pointer_cast<eng::Group>(g->children().back());
}

TEST(BlockParticles, CrumbsOfTheVariantImageWithItsColourOnTheParticleLayer) {
  Area a;
  // A copy of the record is recoloured and added again before any crumbs are made. The fence
  // itself gets no colour here, so the tint checked at the end can be traced to the planks.
  ItemRecord planks = *a.core().dt()->data.find("planks_oak");
  planks.color = Rgb3{0.2, 0.4, 0.6};
  a.add_block(planks);
  particles& parts = a.rules().block_effects();
  const int layer = parts.particle_layer();
  EXPECT_EQ(layer, a.layers() >= 6 ? 5 : 3);
  const std::size_t children = a.tiles().layer_group(layer)->numChildren();
  parts.block_particles({"fence_oak", 100, 50});  // a fence crumbles like its planks
  ASSERT_EQ(a.tiles().layer_group(layer)->numChildren(), children + 1);
  eng::GroupRef g = newest(a, layer);
  ASSERT_TRUE(g);
  EXPECT_FLOAT_EQ(g->x, 100);
  EXPECT_FLOAT_EQ(g->y, 50);
  // The group is there at once, but its crumbs are looked for after the emitter has had frames to
  // run.
  a.frames(2);
  ASSERT_GT(g->numChildren(), 0u);  // the preset's burst
  auto* crumb = dynamic_cast<eng::Image*>(g->children()[0].get());
  ASSERT_TRUE(crumb);
  EXPECT_FLOAT_EQ(crumb->tint.b, 0.6f);
}

TEST(BlockParticles, CallerOptionsStayWithTheirEmitter) {
  Area a;
  particles& parts = a.rules().block_effects();
  const int layer = parts.particle_layer();
  // The last value limits this emitter to one crumb. It is made before the plain stone one, so
  // options that leaked into shared settings would cut the second burst to one as well.
  block_particle_opts dust{"dirt", 10, 10, 2.0, 2.0, particle_range{-200, -150}, 1};
  parts.block_particles(dust);
  eng::GroupRef first = newest(a, layer);
  parts.block_particles({"stone", 10, 10});
  eng::GroupRef second = newest(a, layer);
  ASSERT_TRUE(first && second && first != second);
  a.frames(2);
  EXPECT_EQ(first->numChildren(), 1u);
  EXPECT_GT(second->numChildren(), 1u);  // the full burst after the player's dust
}

TEST(BlockParticles, NothingForTheHandOrAMissingImageAndNamedPresetsOnTheParticleLayer) {
  Area a;
  particles& parts = a.rules().block_effects();
  const int layer = parts.particle_layer();
  const std::size_t children = a.tiles().layer_group(layer)->numChildren();
  // Counted over the whole world, next to the layer's children, so a refused call may leave
  // neither a running emitter nor an empty group behind.
  const std::size_t emitters = a.world->core().world().particles.emitters();
  parts.block_particles({"hand", 0, 0});
  parts.block_particles({"none", 0, 0});
  EXPECT_TRUE(a.console_log.contains("NO Particles Found"));
  parts.block_particles({"no_such_block", 0, 0});
  parts.create_particles("no_such_preset", 30, 40);
  EXPECT_EQ(a.world->core().world().particles.emitters(), emitters);
  EXPECT_EQ(a.tiles().layer_group(layer)->numChildren(), children);
  // A known preset does add a group, which shows that the unchanged counts above come from the
  // refused names.
  parts.create_particles("block_particle", 30, 40);
  EXPECT_EQ(a.tiles().layer_group(layer)->numChildren(), children + 1);
  EXPECT_FLOAT_EQ(newest(a, layer)->x, 30);
}

}  // namespace
