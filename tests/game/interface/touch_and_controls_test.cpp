// The controls and the bow by touch in a running world with its player: the stick, the d-pad, the
// jump and action buttons and the keys steer the real player; with no player the stick pans the map;
// the settings the controls keep are written into the game's settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/world_fixture.h"
#include "live_world.h"

namespace {

struct Steer : ifacetest::LiveWorld {
  void SetUp() override { start(); }
  zandri::player_controls& controls() { return hub().controls; }
  auto& body() { return player().core.get_player()->body; }
  const std::string& animation() { return player().core.get_player()->animation; }
  // Puts the thumb at an on-screen offset from the stick's centre.
  void thumb(double dx, double dy) {
    const auto& o = controls().stick().options();
    controls().stick().touch("began", o.x + dx, o.y + dy);
  }
  void let_go() { controls().stick().touch("ended", 0, 0); }
  // Puts `item` into the hot bar and selects it.
  void hold(const std::string& item, int count = 1) {
    bar().spawn_item(item, 5, count, 0, std::nullopt);
    grids().tap("bar", 5);
    ASSERT_EQ(core().equipped, item);
  }
  // Frames until the player stands on the ground again.
  void land() {
    for (int i = 0; i < 240 && !player().on_ground(); ++i) frames(1);
    frames(5);
    ASSERT_TRUE(player().on_ground());
  }
  // The highest the body rises (smallest y) over a number of frames.
  double peak(int n) {
    double top = body().y;
    for (int i = 0; i < n; ++i) {
      frames(1);
      top = std::min(top, body().y);
    }
    return top;
  }
};

TEST_F(Steer, StickPositionsSteerThePlayer) {
  struct Case {
    double dx, dy;
    double sx, sy;
    std::string before, after;  // the body's direction before and after
  };
  for (const auto& c : {Case{50, 0, 8.75, 0, "none", "right"}, Case{20, 0, 5, 0, "left", "none"},
                        Case{-24, 0, -6, 0, "up", "up"}, Case{-30, 0, -7.5, 0, "none", "left"},
                        Case{0, 35, 0, 8.75, "none", "down"}, Case{30, -30, 7.5, -7.5, "left", "up"},
                        Case{0, 0, 0, 0, "left", "left"}}) {
    player().set_dir(c.before);
    thumb(c.dx, c.dy);
    auto out = controls().update_controls(1.0 / 60);
    EXPECT_NEAR(out[0], c.sx, 1e-9) << c.dx << "," << c.dy;
    EXPECT_NEAR(out[1], c.sy, 1e-9) << c.dx << "," << c.dy;
    EXPECT_EQ(body().dir, c.after) << c.dx << "," << c.dy;
    let_go();
    frames(12);
  }
}

TEST_F(Steer, ReleasedThumbGlidesBackToAStop) {
  thumb(40, 0);
  frames(1);
  EXPECT_EQ(body().dir, "right");
  let_go();
  frames(8);
  EXPECT_EQ(controls().stick().thumb_x(), 0);
  EXPECT_EQ(body().dir, "none");
}

TEST_F(Steer, HeadAndBowFollowTheStickAndReturnWhenItRests) {
  hold("bow_standby");
  land();
  thumb(20, 0);
  controls().update_controls(1.0 / 60);
  EXPECT_TRUE(player().head_turned());
  EXPECT_TRUE(player().bow_turned()) << "the bow is aimed along the stick";
  let_go();
  frames(20);
  EXPECT_FALSE(player().head_turned()) << "the centred stick turns the head back";
  EXPECT_FALSE(player().bow_turned());
  // While the bow is aimed by touch, the stick aims nothing.
  player().set_interact_flag(true);
  thumb(20, 0);
  controls().update_controls(1.0 / 60);
  EXPECT_FALSE(player().head_turned());
  EXPECT_FALSE(player().bow_turned());
}

TEST_F(Steer, KeysByTheKeyMap) {
  land();
  engine.key("d", "down");
  controls().update_controls(1.0 / 60);  // a centred stick sends nothing
  EXPECT_EQ(body().dir, "right");
  engine.key("a", "down");
  EXPECT_EQ(body().dir, "left");
  engine.key("d", "up");
  EXPECT_EQ(body().dir, "none") << "letting go of a direction key stops the player";
  engine.key("a", "down");
  engine.key("w", "up");  // never seen pressed
  EXPECT_EQ(body().dir, "left");
  engine.key("a", "up");
  engine.key("a", "up");
  land();

  engine.key("space", "down");
  frames(2);
  EXPECT_FALSE(player().on_ground()) << "the jump key";
  ASSERT_LT(body().vy, -1);
  engine.key("space", "up");
  EXPECT_GE(body().vy, -1) << "letting go of the jump key cuts the jump";
  land();

  for (const char* k : {"e", "f"}) {
    player().player_stand();
    engine.key(k, "down");
    EXPECT_EQ(animation(), "place") << "the action key " << k;
    engine.key(k, "up");
    frames(30);
  }
}

TEST_F(Steer, DpadSendsTheArrowUnderTheFinger) {
  const auto& o = controls().stick().options();
  controls().dpad_touch("began", o.x + 50, o.y);
  EXPECT_EQ(body().dir, "right");
  controls().dpad_touch("moved", o.x + 52, o.y + 3);
  controls().dpad_touch("moved", o.x, o.y - 50);
  EXPECT_EQ(body().dir, "up");
  EXPECT_EQ(controls().arrow_alpha(), (std::array<double, 4>{1, 1, 0.5, 1}));
  controls().dpad_touch("ended", o.x, o.y);
  EXPECT_EQ(body().dir, "none");
  EXPECT_EQ(controls().arrow_alpha(), (std::array<double, 4>{1, 1, 1, 1}));

  controls().switch_controlType("joystick");
  EXPECT_TRUE(controls().dpad_touch("began", o.x + 50, o.y)) << "still swallowed";
  EXPECT_EQ(body().dir, "none");
  controls().dpad_touch("ended", o.x + 50, o.y);
  controls().switch_controlType("directional");
  EXPECT_FALSE(controls().stick().touch("began", o.x, o.y)) << "the hidden stick takes no touches";
}

TEST_F(Steer, JumpButtonSlidingOffLeavesTheJumpUncut) {
  land();
  // A jump let go of at once is cut short.
  const double ground = body().y;
  controls().button_touch("jump", "began", 432, 224);
  frames(2);
  controls().button_touch("jump", "ended", 432, 224);
  const double cut = ground - peak(40);
  land();
  // A finger that slides off the button lets the jump run its course.
  controls().button_touch("jump", "began", 432, 224);
  EXPECT_DOUBLE_EQ(controls().button_scale("jump"), 0.81);
  frames(2);
  controls().button_touch("jump", "moved", 300, 224);
  EXPECT_DOUBLE_EQ(controls().button_scale("jump"), 1);
  controls().button_touch("jump", "ended", 300, 224);
  const double full = body().y < ground ? ground - peak(40) : 0;
  EXPECT_GT(cut, 0);
  EXPECT_GT(full, cut + 8);
  land();

  // The action button: the place pose while held, the stand when let go with nothing dug.
  controls().button_touch("hand", "began", 384, 272);
  EXPECT_EQ(animation(), "place");
  controls().button_touch("hand", "ended", 384, 272);
  EXPECT_NE(animation(), "place");
}

TEST_F(Steer, BowAimsByTouchAndReleases) {
  hold("bow_standby");
  land();
  ASSERT_EQ(player().facing(), "right");
  auto& layer = hub().touch_layer;
  // A finger left of the player turns it and draws the bow at the finger.
  const auto at = te().levelToScreenPos(body().x - 96, body().y - 32, 3);
  ASSERT_TRUE(at);
  layer.touch("began", at->x, at->y);
  EXPECT_EQ(player().facing(), "left");
  EXPECT_TRUE(player().bow_drawn());
  EXPECT_TRUE(player().interact_flag());
  frames(60);
  EXPECT_TRUE(player().interact_flag()) << "a still finger keeps the stick from aiming";
  layer.touch("ended", at->x, at->y);
  frames(17);
  EXPECT_TRUE(player().interact_flag());
  frames(3);
  EXPECT_FALSE(player().interact_flag()) << "300 ms after the release";
  EXPECT_FALSE(player().bow_drawn()) << "the bow is let go";
}

TEST_F(Steer, DragWithAThrownItemThrowsOnlyWhereItEnds) {
  hold("snowball", 8);
  land();
  ASSERT_EQ(player().facing(), "right");
  auto& layer = hub().touch_layer;
  // Slowly across the sky left of the player: a throw on the way would turn it and pose it.
  auto at = [&](double dx) { return *te().levelToScreenPos(body().x + dx, body().y - 64, 3); };
  layer.touch("began", at(-64).x, at(-64).y);
  for (double dx : {-96.0, -128.0, -160.0, -192.0}) {
    layer.touch("moved", at(dx).x, at(dx).y);
    frames(15);
    EXPECT_EQ(player().facing(), "right") << dx;
    EXPECT_NE(animation(), "throw") << dx;
  }
  layer.touch("ended", at(-192).x, at(-192).y);
  EXPECT_EQ(player().facing(), "left") << "the end of the drag throws towards the finger";
  EXPECT_EQ(animation(), "throw");
}

struct Pan : ifacetest::LiveWorld {
  void SetUp() override { start("Sand", "Flatlands"); }
};

TEST_F(Pan, SandboxStickPansTheCamera) {
  auto& controls = hub().controls;
  EXPECT_FALSE(controls.group_shown());
  EXPECT_TRUE(controls.stick().shown());
  const auto& o = controls.stick().options();
  controls.stick().touch("began", o.x - 35, o.y + 10);
  const float gx = te().main_group->x, gy = te().main_group->y;
  auto out = controls.update_controls(0.5);
  EXPECT_EQ(out[0], -8.75);
  EXPECT_EQ(out[1], 2.5);
  EXPECT_GT(te().main_group->x, gx) << "the view pans left";
  EXPECT_LT(te().main_group->y, gy) << "and down";
  controls.stick().touch("ended", 0, 0);
  EXPECT_FALSE(controls.button_touch("jump", "began", 432, 224)) << "the buttons are gone";
  controls.rem_sandbox();
  EXPECT_TRUE(controls.group_shown());
}

// The whole game with its settings store: the controls keep their settings there.
TEST(ControlSettings, WrittenIntoTheGameSettingsAndTheOldJumpPlaceMoved) {
  worldtest::World w;
  w.start("Keys", "Grasmere", [](zandri::App& app) {
    auto& s = app.settings.get_settings();
    s.erase("controls");
    s.erase("action_loc");
    s["jump_loc"] = eng::Json::array({480 - 32, 320 - 128});  // the place of an older version
  });
  const auto& s = w.app->settings.get_settings();
  EXPECT_EQ(s["controls"], "combo");
  EXPECT_EQ(s["jump_loc"], eng::Json::array({480 - 48, 320 - 96})) << "the old place is moved";
  EXPECT_EQ(s["action_loc"], eng::Json::array({480 - 96, 320 - 96}));
}

}  // namespace
