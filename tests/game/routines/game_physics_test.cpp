/*
 * Steps bodies by hand and checks their speed and position after a known number of frames, one
 * apply_gravity call being one frame. Tests make bodies with body_at, set the fields that choose
 * how they move, insert them and step. Results are read from the bodies themselves, since the step
 * writes into the shared objects. The test must hold on to each body, because the list does not
 * keep it alive.
 */
#include "game/routines/game_physics.h"

#include <gtest/gtest.h>

namespace zandri {
namespace {

std::shared_ptr<physics_body> body_at(float x, float y) {
  auto b = std::make_shared<physics_body>();
  b->x = x;
  b->y = y;
  return b;
}

TEST(GamePhysics, FallFromRestGrowsByGravityUpToTheCap) {
  game_physics gp;
  auto b = body_at(0, 0);
  gp.insert_object(b);
  gp.apply_gravity();
  EXPECT_FLOAT_EQ(*b->vy, 0.11575f);
  EXPECT_FLOAT_EQ(*b->y, 0.11575f);
  EXPECT_FLOAT_EQ(*b->fric, 0.15f);
  for (int frame = 2; frame < 225; ++frame) gp.apply_gravity();
  EXPECT_LT(*b->vy, 26.0f);  // frame 224: still below the cap
  gp.apply_gravity();        // frame 225
  EXPECT_FLOAT_EQ(*b->vy, 26.0f);
  float y = *b->y;
  gp.apply_gravity();
  EXPECT_FLOAT_EQ(*b->vy, 26.0f);
  EXPECT_FLOAT_EQ(*b->y, y + 26.0f);
}

// Drag takes 0.03875 a frame: 1 - 25 * 0.03875 = 0.03125. The next step overshoots to -0.0075 and
// the one after adds 0.03875 again.
TEST(GamePhysics, AirDragSwingsAroundZeroWithoutClamp) {
  game_physics gp;
  auto b = body_at(0, 0);
  b->vx = 1;
  gp.insert_object(b);
  for (int i = 0; i < 25; ++i) gp.apply_gravity();
  EXPECT_NEAR(*b->vx, 0.03125f, 1e-5);
  gp.apply_gravity();
  EXPECT_NEAR(*b->vx, -0.0075f, 1e-5);
  gp.apply_gravity();
  EXPECT_NEAR(*b->vx, 0.03125f, 1e-5);
}

// With the default friction of 0.15, six frames leave 1 - 0.9 = 0.1 and the seventh stops at 0
// instead of crossing it. The custom body needs two frames: -2, -1, 0.
TEST(GamePhysics, GroundFrictionStopsOnlyBodiesWithDirNone) {
  game_physics gp;
  auto still = body_at(0, 0);
  still->onGround = true;
  still->dir = "none";
  still->vx = 1;
  still->vy = 3;
  auto sliding = body_at(0, 0);
  sliding->onGround = true;
  sliding->dir = "right";
  sliding->vx = 1;
  auto custom = body_at(0, 0);
  custom->onGround = true;
  custom->dir = "none";
  custom->vx = -2;
  custom->fric = 1;
  for (auto& b : {still, sliding, custom}) gp.insert_object(b);
  for (int i = 0; i < 6; ++i) gp.apply_gravity();
  EXPECT_NEAR(*still->vx, 0.1f, 1e-5);
  EXPECT_FLOAT_EQ(*still->vy, 0.0f);
  EXPECT_FLOAT_EQ(*custom->vx, 0.0f);
  gp.apply_gravity();
  EXPECT_FLOAT_EQ(*still->vx, 0.0f);
  EXPECT_FLOAT_EQ(*sliding->vx, 1.0f);
  EXPECT_FLOAT_EQ(*sliding->x, 7.0f);
}

// Resting is only what the owner last said: a body it takes off the ground falls again at once.
TEST(GamePhysics, ABodyTakenOffTheGroundFallsAgain) {
  game_physics gp;
  auto b = body_at(0, 0);
  b->onGround = true;
  b->vy = 3;
  gp.insert_object(b);
  gp.apply_gravity();
  EXPECT_FLOAT_EQ(*b->vy, 0.0f);
  EXPECT_FLOAT_EQ(*b->y, 0.0f);
  b->onGround = false;
  gp.apply_gravity();
  EXPECT_FLOAT_EQ(*b->vy, 0.11575f);
  EXPECT_FLOAT_EQ(*b->y, 0.11575f);
}

// Flying skips drag as well as gravity: vx stays 2, and vy keeps its -1 without moving the body.
TEST(GamePhysics, FlyingAndCurveBodiesOnlyMoveSideways) {
  game_physics gp;
  auto flying = body_at(10, 10);
  flying->isFlying = true;
  flying->vx = 2;
  flying->vy = -1;
  auto curve = body_at(10, 10);
  curve->bezier = true;
  gp.insert_object(flying);
  gp.insert_object(curve);
  gp.apply_gravity();
  EXPECT_FLOAT_EQ(*flying->x, 12);
  EXPECT_FLOAT_EQ(*flying->y, 10);
  EXPECT_FLOAT_EQ(*flying->vx, 2);
  EXPECT_FLOAT_EQ(*flying->vy, -1);
  EXPECT_FLOAT_EQ(*curve->y, 10);
}

TEST(GamePhysics, RemovedAndReleasedBodiesLeaveTheListAtOnce) {
  game_physics gp;
  auto kept = body_at(0, 0);
  auto removed = body_at(0, 0);
  auto released = body_at(0, 0);
  gp.insert_object(kept);
  gp.insert_object(removed);
  gp.insert_object(released);
  gp.insert_object(kept);  // inserted once only
  EXPECT_EQ(gp.size(), 3u);
  gp.remove_obj(removed);
  EXPECT_FALSE(gp.contains(removed.get()));
  released.reset();  // the owner let it go: never stepped again
  gp.apply_gravity();
  EXPECT_EQ(gp.size(), 1u);
  // The first step is what fills in an unset vy, so an empty one proves that the removed body was
  // not stepped.
  EXPECT_FALSE(removed->vy.has_value());
  gp.clear();
  EXPECT_EQ(gp.size(), 0u);
}

}  // namespace
}  // namespace zandri
