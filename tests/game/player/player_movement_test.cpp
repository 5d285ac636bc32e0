// Movement amounts per frame in a carved area of a real world: walking, turning, jumping, the
// automatic jump, ladders, stairs, and the poses that go with them.
#include "player_world.h"

using namespace playertest;

namespace {

struct MoveFlat : Area {
  explicit MoveFlat(int cols = 40) : Area(cols, 12) {
    fill_row(2, 8, "stone");
    spawn_at(5, 6);
  }
};

}  // namespace

TEST(PlayerMovement, WalkingAcceleratesBy016UntilFourThenTurnKeepsTwo) {
  MoveFlat w;
  w.player().set_dir("right");
  double expect = 0;
  for (int i = 0; i < 40; ++i) {
    if (expect < 4) expect += 0.16;
    w.frame();
    ASSERT_NEAR(w.p().body.vx, expect, 1e-6) << i;
  }
  EXPECT_EQ(w.p().animation, "run");
  // Reversing: vx kept at 2, then 0.16 a frame down to -4; the left view shows at once.
  w.player().set_dir("left");
  EXPECT_DOUBLE_EQ(w.p().body.vx, 2);
  EXPECT_EQ(w.p().left->alpha, 1);
  EXPECT_EQ(w.p().right->alpha, 0);
  EXPECT_EQ(w.p().side, "left");
  w.frame();
  EXPECT_NEAR(w.p().body.vx, 1.84, 1e-6);
  w.frames(60);
  EXPECT_LE(w.p().body.vx, -4);
  EXPECT_GT(w.p().body.vx, -4.17);
  // Released: friction brings it to rest, and the pose returns to stand.
  w.player().set_dir("none");
  EXPECT_DOUBLE_EQ(w.p().body.vx, -2);
  w.frames(30);
  EXPECT_EQ(w.p().body.vx, 0);
  EXPECT_EQ(w.p().animation, "stand");
}

TEST(PlayerMovement, WalkPoseStartsAtOnceAndRunAboveThree) {
  MoveFlat w;
  w.player().set_dir("right");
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
  MoveFlat w;
  const double health = w.health();
  ASSERT_EQ(w.core().player_jump(), std::optional<bool>(true));
  EXPECT_DOUBLE_EQ(w.p().body.vy, -4);
  EXPECT_FALSE(w.p().body.onGround);
  EXPECT_EQ(w.p().animation, "jump");
  EXPECT_EQ(w.core().player_jump(), std::nullopt);  // not on the ground
  w.frames(4);
  EXPECT_NEAR(w.p().body.vy, -4 + 4 * 0.11575, 1e-5);
  w.player().jump_release();
  EXPECT_DOUBLE_EQ(w.p().body.vy, -1);
  w.frames(90);
  EXPECT_TRUE(w.p().body.onGround);
  EXPECT_EQ(w.health(), health);
  // A player in the air moving sideways keeps its jump or fall pose.
  w.player().player_jump();
  w.player().set_dir("right");
  w.frames(3);
  EXPECT_EQ(w.p().animation, "jump");
}

TEST(PlayerMovement, FallPosesByVerticalSpeed) {
  Area w(8, 30);
  w.fill_row(2, 29, "stone");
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
    MoveFlat w;
    w.w.app->settings.save_params("auto_jump", c.setting ? "on" : "off");
    for (int col = 8; col <= w.cols; ++col) w.set(2, col, 7, "stone");
    if (c.two_high) w.set(2, 8, 5, "stone");  // the right-above-head probe's cell
    w.player().set_dir("right");
    w.frames(90);
    const Cell me = w.here();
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
  Area w(12, 14);
  w.fill_row(2, 12, "stone");
  for (int r = 4; r <= 11; ++r) w.set(2, 5, r, "ladder");
  w.spawn_at(5, 10);
  ASSERT_TRUE(w.p().body.onGround);
  const double y0 = w.p().body.y, health = w.health();
  w.player().set_dir("up");
  w.frame();
  EXPECT_EQ(w.p().animation, "climb");
  EXPECT_EQ(w.p().back->alpha, 1);
  EXPECT_EQ(w.p().right->alpha, 0);
  EXPECT_TRUE(w.p().back_anim->loop());
  w.frames(9);
  EXPECT_NEAR(w.p().body.y, y0 - 20, 1e-4);
  EXPECT_TRUE(w.p().body.onLadder);
  // Standing still on the ladder does not fall; the idle rule stands the player in the right view.
  w.player().set_dir("none");
  w.frames(30);
  EXPECT_EQ(w.p().animation, "stand");
  EXPECT_EQ(w.p().right->alpha, 1);
  EXPECT_NEAR(w.p().body.y, y0 - 20, 1e-4);
  EXPECT_FALSE(w.p().body.onLadder);
  // A climb is never counted as a fall.
  w.player().set_dir("down");
  w.frames(20);
  EXPECT_EQ(w.health(), health);
}

TEST(PlayerMovement, IdleRuleKeepsPlaceAndThrowPoses) {
  MoveFlat w;
  w.core().player_place();
  w.frames(5);
  EXPECT_EQ(w.p().animation, "place");
  w.core().player_throw();
  w.frames(5);
  EXPECT_EQ(w.p().animation, "throw");
  w.core().set_walk(w.p(), std::nullopt);
  w.frame();
  EXPECT_EQ(w.p().animation, "stand");
}

TEST(PlayerMovement, MovingSidewaysWhileDiggingCancelsTheDig) {
  MoveFlat w;
  worldtest::hold(w.w, "wood_pickaxe");
  w.set(2, 6, 7, "stone");
  w.player().key_action("action");  // digs the stone ahead at the feet
  w.frames(20);
  EXPECT_EQ(w.p().animation, "dig");
  EXPECT_EQ(w.p().right_anim->getCurrent(0)->name, "dig_right_strait");
  ASSERT_GT(w.w.core().rules()->dig_stage(), 0);
  w.player().action_release();
  w.player().set_dir("right");
  w.frame();
  EXPECT_NE(w.p().animation, "dig");
  w.frames(60);
  EXPECT_EQ(w.at(2, 6, 7), w.id("stone"));  // the dig stopped: the stone is still there
}

TEST(PlayerMovement, StairsLiftSixteenPixels) {
  MoveFlat w;
  w.set(2, 7, 7, "stair_cobblestone");
  if (TileObj* o = w.object(2, 7, 7)) o->stair_msk = true;  // the mark the stair rule draws
  w.p().body.x = w.left_of(6) + 16;
  w.frames(2);
  const double y0 = w.p().body.y;
  w.player().set_dir("right");
  w.frame();
  EXPECT_LE(w.p().body.y, y0 - 16 + 1);
}

TEST(PlayerMovement, CameraFollowsEveryFrame) {
  MoveFlat w;
  // The camera keeps the player where it stands on the screen while it walks.
  w.player().set_dir("right");
  w.frames(20);
  auto on_screen = [&] { return w.p().back->localToContent(0, 0).x; };
  const float x = on_screen();
  w.frames(3);
  EXPECT_NEAR(on_screen(), x, 1.0);
  EXPECT_GT(w.p().body.vx, 3);
}
