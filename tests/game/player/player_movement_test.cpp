// Movement amounts per frame: walking, turning, jumping, the automatic jump, ladders, water, and
// the poses that go with them.
#include "player_fixture.h"

using namespace playertest;

namespace {

struct Flat : PlayerWorld {
  Flat(int cols = 60) : PlayerWorld(cols, 12) {
    world.fill_row(2, 8, kStone);
    spawn_at(5, 6);
  }
};

}  // namespace

TEST(PlayerMovement, WalkingAcceleratesBy016UntilFourThenTurnKeepsTwo) {
  Flat w;
  w.core.set_dir("right");
  double expect = 0;
  for (int i = 0; i < 40; ++i) {
    if (expect < 4) expect += 0.16;
    w.frame();
    ASSERT_NEAR(w.p().body.vx, expect, 1e-9) << i;
  }
  EXPECT_EQ(w.p().animation, "run");
  // Reversing: vx kept at 2, then 0.16 a frame down to -4; the left view shows at once.
  w.core.set_dir("left");
  EXPECT_DOUBLE_EQ(w.p().body.vx, 2);
  EXPECT_EQ(w.p().left->alpha, 1);
  EXPECT_EQ(w.p().right->alpha, 0);
  EXPECT_EQ(w.p().side, "left");
  w.frame();
  EXPECT_NEAR(w.p().body.vx, 1.84, 1e-9);
  w.frames(60);
  EXPECT_LE(w.p().body.vx, -4);
  EXPECT_GT(w.p().body.vx, -4.17);
  // Released: friction brings it to rest, and the pose returns to stand.
  w.core.set_dir("none");
  EXPECT_DOUBLE_EQ(w.p().body.vx, -2);
  w.frames(30);
  EXPECT_EQ(w.p().body.vx, 0);
  EXPECT_EQ(w.p().animation, "stand");
}

TEST(PlayerMovement, WalkPoseStartsAtOnceAndRunAboveThree) {
  Flat w;
  w.core.set_dir("right");
  w.frame();  // the pose is chosen before this frame's acceleration
  EXPECT_EQ(w.p().animation, "stand");
  w.frame();
  EXPECT_EQ(w.p().animation, "walk");
  EXPECT_EQ(w.p().right_anim->getCurrent(0)->name, "walk_right");
  w.frames(17);
  EXPECT_EQ(w.p().animation, "walk");  // 3.04 after the 19th frame
  w.frame();
  EXPECT_EQ(w.p().animation, "run");
  EXPECT_EQ(w.p().left_anim->getCurrent(0)->name, "run_left");
}

TEST(PlayerMovement, JumpAndEarlyRelease) {
  Flat w;
  ASSERT_EQ(w.core.player_jump(), std::optional<bool>(true));
  EXPECT_DOUBLE_EQ(w.p().body.vy, -4);
  EXPECT_FALSE(w.p().body.onGround);
  EXPECT_EQ(w.p().animation, "jump");
  EXPECT_EQ(w.core.player_jump(), std::nullopt);  // not on the ground
  w.frames(4);
  EXPECT_NEAR(w.p().body.vy, -4 + 4 * 0.11575, 1e-9);
  w.core.jump_release();
  EXPECT_DOUBLE_EQ(w.p().body.vy, -1);
  w.frames(90);
  EXPECT_TRUE(w.p().body.onGround);
  EXPECT_TRUE(w.world.damage.empty());
  // A player in the air moving sideways keeps its jump or fall pose.
  w.core.player_jump();
  w.core.set_dir("right");
  w.frames(3);
  EXPECT_EQ(w.p().animation, "jump");
}

TEST(PlayerMovement, FallPosesByVerticalSpeed) {
  PlayerWorld w(8, 30);
  w.world.fill_row(2, 29, kStone);
  w.spawn_at(4, 2, 1);
  w.frames(12);  // vy about 1.4
  EXPECT_EQ(w.p().animation, "fall");
  w.frames(20);  // above 3
  EXPECT_EQ(w.p().animation, "fall_fast");
  EXPECT_EQ(w.p().right_anim->getCurrent(0)->name, "fall_right_fast");
  const float t = w.p().right_anim->trackTime();
  w.frame();
  EXPECT_GT(w.p().right_anim->trackTime(), t);  // started once, plays on
}

TEST(PlayerMovement, AutoJumpClimbsASingleBlockOnly) {
  struct Case {
    bool setting;
    bool two_high;
    bool climbs;
  };
  for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    SCOPED_TRACE(std::to_string(c.setting) + std::to_string(c.two_high));
    Flat w;
    w.world.auto_jump_on = c.setting;
    for (int col = 8; col <= 60; ++col) w.world.set(2, col, 7, kStone);
    if (c.two_high) w.world.set(2, 8, 5, kStone);  // the right-above-head probe's cell
    w.core.set_dir("right");
    w.frames(90);
    const Cell me = w.world.cell_of(w.p().body.x, w.p().body.y);
    if (c.climbs) {
      EXPECT_EQ(me.row, 6);
      EXPECT_GE(me.col, 8);
    } else {
      EXPECT_EQ(me.row, 7);
      EXPECT_LT(me.col, 8);
    }
  }
}

TEST(PlayerMovement, LaddersClimbTwoPixelsAFrameInTheBackView) {
  PlayerWorld w(12, 14);
  w.world.fill_row(2, 12, kStone);
  for (int r = 4; r <= 11; ++r) w.world.set(2, 5, r, kLadder);
  w.spawn_at(5, 10);
  ASSERT_TRUE(w.p().body.onGround);
  const double y0 = w.p().body.y;
  w.core.set_dir("up");
  w.frame();
  EXPECT_EQ(w.p().animation, "climb");
  EXPECT_EQ(w.p().back->alpha, 1);
  EXPECT_EQ(w.p().right->alpha, 0);
  EXPECT_TRUE(w.p().back_anim->loop());
  w.frames(9);
  EXPECT_NEAR(w.p().body.y, y0 - 20, 1e-6);
  EXPECT_TRUE(w.p().body.onLadder);
  // Standing still on the ladder does not fall; the idle rule stands the player in the right view.
  w.core.set_dir("none");
  w.frames(30);
  EXPECT_EQ(w.p().animation, "stand");
  EXPECT_EQ(w.p().right->alpha, 1);
  EXPECT_NEAR(w.p().body.y, y0 - 20, 1e-6);
  EXPECT_FALSE(w.p().body.onLadder);
  // A climb is never counted as a fall.
  w.core.set_dir("down");
  w.frames(20);
  EXPECT_TRUE(w.world.damage.empty());
}

TEST(PlayerMovement, BothUpAndDownSwimUpwardInWater) {
  for (const char* dir : {"up", "down"}) {
    SCOPED_TRACE(dir);
    Flat w;
    w.world.fluids[{5, 7}] = "water_still";
    w.frame();
    w.core.set_dir(dir);
    w.frame();
    EXPECT_DOUBLE_EQ(w.p().body.vy, -2);
  }
}

TEST(PlayerMovement, IdleRuleKeepsPlaceAndThrowPoses) {
  Flat w;
  w.core.player_place();
  w.frames(5);
  EXPECT_EQ(w.p().animation, "place");
  w.core.player_throw();
  w.frames(5);
  EXPECT_EQ(w.p().animation, "throw");
  w.core.set_walk(w.p(), std::nullopt);
  w.frame();
  EXPECT_EQ(w.p().animation, "stand");
}

TEST(PlayerMovement, MovingSidewaysWhileDiggingCancelsTheDig) {
  Flat w;
  w.core.player_dig();
  EXPECT_EQ(w.p().animation, "dig");
  EXPECT_EQ(w.p().right_anim->getCurrent(0)->name, "dig_right_strait");
  const int before = w.world.dig_cancels;
  w.core.set_dir("right");
  w.frame();
  EXPECT_GT(w.world.dig_cancels, before);
}

TEST(PlayerMovement, StairsLiftSixteenPixels) {
  Flat w;
  w.world.set(2, 7, 7, kStair);
  w.p().body.x = 5 * 32 + 16;
  w.frames(2);
  const double y0 = w.p().body.y;
  w.core.set_dir("right");
  w.frame();
  EXPECT_LE(w.p().body.y, y0 - 16 + 1);
}

TEST(PlayerMovement, CameraFollowsEveryFrame) {
  Flat w;
  const int before = w.world.camera;
  w.frames(3);
  EXPECT_EQ(w.world.camera, before + 3);
}

TEST(PlayerMovement, RidingSteersTheHorseAndDownDismounts) {
  Flat w;
  PlayerPorts::Horse h;
  h.x = w.p().body.x + 10;
  h.y = w.p().body.y - 20;  // the seat is 10 below the horse's point
  h.saddled = true;
  h.onGround = true;
  h.animation = h.state = "stand";
  w.world.ridden = h;
  w.core.set_dir("up");
  w.frame();
  EXPECT_EQ(w.world.horse_log, std::vector<std::string>{"mount"});
  ASSERT_TRUE(w.p().on_horse);
  w.core.set_ride();
  w.core.set_dir("right");
  w.frame();
  EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.x), static_cast<float>(h.x - 5));
  EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.y), static_cast<float>(h.y + 10));
  EXPECT_NEAR(w.world.ridden->vx, 0.16, 1e-9);
  w.frames(40);
  EXPECT_NEAR(w.world.ridden->vx, 5.0, 0.17);
  EXPECT_EQ(w.world.ridden->animation, "run");
  EXPECT_EQ(w.p().animation, "ride");  // the idle rule leaves a rider alone
  EXPECT_EQ(w.core.player_jump(), std::optional<bool>(true));
  EXPECT_EQ(w.world.horse_log.back(), "jump");
  w.world.ridden->vx = 0;
  w.core.set_dir("none");
  w.frame();
  EXPECT_EQ(w.world.ridden->state, "stand");
  w.world.ridden->mirrored = true;
  w.frames(2);  // placed by the side it faced, then turned
  EXPECT_EQ(w.p().left->alpha, 1);
  EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.x), static_cast<float>(h.x + 5));
  w.core.set_dir("down");
  w.frame();
  EXPECT_EQ(w.world.horse_log.back(), "dismount");
  EXPECT_FALSE(w.p().on_horse);
}
