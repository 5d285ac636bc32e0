// The world touch layer's taps and drags, and the controls' output for stick positions, the d-pad,
// the jump and action buttons and the keys.
#include <gtest/gtest.h>

#include "game/interface/interact.h"
#include "game/interface/player_controls.h"
#include "interface_fixture.h"

namespace {

using ifacetest::FakeCore;

struct Ui : ::testing::Test {
  ifacetest::Catalogue cat;
  eng::Timers timers;
  eng::Transitions transitions;
  eng::Random random{3};
  zandri::UiContext ui{timers, transitions, random};
  FakeCore core;
  double now = 0;
  void advance(double ms) {
    const double end = now + ms;
    while (now < end) {
      now = std::min(end, now + 1000.0 / 60);
      timers.advance(now);
      transitions.advance(now);
    }
  }
};

struct TouchLayer : Ui {
  zandri::interact layer{ui, core, cat.dt};
  TouchLayer() { layer.init_interact(); }
};

TEST_F(TouchLayer, TapGivesTheCellUnderTheFingerAtEveryZoom) {
  struct Case {
    double zoom, cam_x, cam_y, x, y;
    int col, row;
  };
  for (auto c : {Case{1, 0, 0, 100, 70, 4, 3}, Case{0.5, 0, 0, 100, 70, 7, 5}, Case{2, 0, 0, 100, 70, 2, 2},
                 Case{1, -320, -64, 100, 70, 14, 5}, Case{0.25, -10, 0, 31, 15, 6, 2}}) {
    core.zoom_level = c.zoom;
    core.cam_x = c.cam_x;
    core.cam_y = c.cam_y;
    core.taps.clear();
    layer.touch("began", c.x, c.y);
    layer.touch("ended", c.x, c.y);
    ASSERT_EQ(core.taps.size(), 1u) << c.zoom;
    EXPECT_EQ(core.taps[0].col, c.col) << c.zoom;
    EXPECT_EQ(core.taps[0].row, c.row) << c.zoom;
    EXPECT_DOUBLE_EQ(core.taps[0].x, (c.x - c.cam_x) / c.zoom);
    EXPECT_DOUBLE_EQ(core.taps[0].y, (c.y - c.cam_y) / c.zoom);
  }
}

TEST_F(TouchLayer, DragPlacesOnEmptyCellsThrottled) {
  core.equipped_ = "dirt";
  core.tiles[{3, 3}] = 30;  // a filled cell on the way
  layer.touch("began", 10, 80);
  for (int i = 0; i < 10; ++i) {
    layer.touch("moved", 10 + 16 * i, 80);
    advance(80);
  }
  // Steps at 0, 160, 320 ... ms pass: x 10, 42 (cell 2), 74 (cell 3, filled), 106, 138.
  std::vector<int> cols;
  for (const auto& t : core.taps) cols.push_back(t.col);
  EXPECT_EQ(cols, (std::vector<int>{1, 2, 4, 5}));
  layer.touch("ended", 160, 80);
  EXPECT_EQ(core.taps.size(), 5u) << "the end of the drag acts once more";
}

TEST_F(TouchLayer, DragWithToolOrThrownItemPassesNothingOnTheWay) {
  for (const char* item : {"wood_pickaxe", "snowball"}) {
    core.taps.clear();
    core.equipped_ = item;
    if (std::string(item) == "wood_pickaxe") core.tiles[{1, 3}] = core.tiles[{2, 3}] = 30;
    if (std::string(item) == "snowball") core.tiles.clear();
    layer.touch("began", 10, 80);
    layer.touch("moved", 20, 80);
    advance(200);
    layer.touch("moved", 60, 80);
    EXPECT_TRUE(core.taps.empty()) << item;
    layer.touch("ended", 60, 80);
    EXPECT_EQ(core.taps.size(), 1u) << item;
    advance(400);
  }
}

TEST_F(TouchLayer, BowAimsAndReleases) {
  core.equipped_ = "bow_standby";
  core.player = true;
  core.face = "right";
  core.body = 200;
  layer.touch("began", 100, 100);
  EXPECT_TRUE(core.interact);
  EXPECT_EQ(core.face, "left");
  EXPECT_NE(std::find(core.calls.begin(), core.calls.end(), "aim_bow"), core.calls.end());
  advance(1000);
  EXPECT_TRUE(core.interact) << "a still finger keeps the flag";
  core.drawn = true;
  layer.touch("ended", 100, 100);
  EXPECT_EQ(core.calls.back(), "release_bow");
  EXPECT_EQ(core.taps.size(), 1u);
  advance(290);
  EXPECT_TRUE(core.interact);
  advance(20);
  EXPECT_FALSE(core.interact);
}

TEST_F(TouchLayer, SecondFingerAndCancelledTouch) {
  layer.touch("began", 100, 100, 1);
  layer.touch("began", 200, 100, 2);
  layer.touch("ended", 200, 100, 2);
  EXPECT_TRUE(core.taps.empty());
  layer.touch("cancelled", 100, 100, 1);
  EXPECT_TRUE(core.taps.empty()) << "a cancelled touch is no tap";
  EXPECT_FALSE(layer.held());
}

struct Controls : Ui {
  zandri::player_controls controls{ui, core};
  Controls() { controls.init_controls(); }
  // Puts the thumb at an on-screen offset from the stick's centre.
  void thumb(double dx, double dy) {
    const auto& o = controls.stick().options();
    controls.stick().touch("began", o.x + dx, o.y + dy);
  }
};

TEST_F(Controls, WritesItsSettings) {
  EXPECT_EQ(core.settings["controls"], "combo");
  EXPECT_EQ(core.settings["jump_loc"], eng::Json::array({480 - 48, 320 - 96})) << "the old place is moved";
  EXPECT_EQ(core.settings["action_loc"], eng::Json::array({480 - 96, 320 - 96}));
}

TEST_F(Controls, StickOutputForPositions) {
  core.player = true;
  struct Case {
    double dx, dy;
    double sx, sy;
    std::vector<std::string> dirs;
  };
  for (const auto& c : {Case{50, 0, 8.75, 0, {"right"}}, Case{20, 0, 5, 0, {"none"}}, Case{-24, 0, -6, 0, {}},
                        Case{-30, 0, -7.5, 0, {"left"}}, Case{0, 35, 0, 8.75, {"down"}},
                        Case{30, -30, 7.5, -7.5, {"right", "up"}}, Case{0, 0, 0, 0, {}}}) {
    core.dirs.clear();
    thumb(c.dx, c.dy);
    auto out = controls.update_controls(1.0 / 60);
    EXPECT_NEAR(out[0], c.sx, 1e-9) << c.dx << "," << c.dy;
    EXPECT_NEAR(out[1], c.sy, 1e-9) << c.dx << "," << c.dy;
    EXPECT_EQ(core.dirs, c.dirs) << c.dx << "," << c.dy;
    controls.stick().touch("ended", 0, 0);
    advance(200);
  }
}

TEST_F(Controls, ReleasedThumbGlidesBackThroughNone) {
  core.player = true;
  thumb(40, 0);
  controls.update_controls(0.016);
  controls.stick().touch("ended", 0, 0);
  core.dirs.clear();
  for (int i = 0; i < 8; ++i) {
    advance(1000.0 / 60);
    controls.update_controls(0.016);
  }
  EXPECT_EQ(controls.stick().thumb_x(), 0);
  ASSERT_FALSE(core.dirs.empty());
  EXPECT_EQ(core.dirs.back(), "none");
}

TEST_F(Controls, SandboxPansTheCamera) {
  core.player = false;
  controls.set_sandbox();
  EXPECT_FALSE(controls.group_shown());
  EXPECT_TRUE(controls.stick().shown());
  thumb(-35, 10);
  auto out = controls.update_controls(0.5);
  ASSERT_EQ(core.camera_moves.size(), 1u);
  EXPECT_EQ(core.camera_moves[0], (std::array<double, 3>{-8.75, 2.5, 0.5}));
  EXPECT_EQ(out[0], -8.75);
  EXPECT_FALSE(controls.button_touch("jump", "began", 432, 224)) << "the buttons are gone";
  controls.rem_sandbox();
  EXPECT_TRUE(controls.group_shown());
}

TEST_F(Controls, HeadAndBowFollowTheStick) {
  core.player = true;
  core.equipped_ = "bow_standby";
  thumb(20, 0);
  controls.update_controls(0.016);
  EXPECT_NE(std::find(core.calls.begin(), core.calls.end(), "setup_bow:aim"), core.calls.end());
  EXPECT_EQ(core.calls.back(), "rotate_head");
  controls.stick().touch("ended", 0, 0);
  advance(200);
  core.calls.clear();
  core.head_turned_ = core.bow_turned_ = true;
  controls.update_controls(0.016);
  EXPECT_EQ(core.calls, (std::vector<std::string>{"reset_headRot", "reset_bow"}));
  core.calls.clear();
  core.interact = true;
  thumb(20, 0);
  controls.update_controls(0.016);
  EXPECT_TRUE(core.calls.empty()) << "the touch layer aims the bow";
}

TEST_F(Controls, KeysByTheKeyMap) {
  core.player = true;
  controls.key("d", "down");
  controls.update_controls(0.016);  // a centred stick sends nothing
  EXPECT_EQ(core.dirs, std::vector<std::string>{"right"});
  controls.key("a", "down");
  controls.key("d", "up");
  EXPECT_EQ(core.dirs, (std::vector<std::string>{"right", "left", "none"}));
  controls.key("w", "up");  // never seen pressed
  EXPECT_EQ(core.dirs.size(), 3u);
  controls.key("space", "down");
  controls.key("space", "up");
  controls.key("e", "down");
  controls.key("f", "down");
  EXPECT_EQ(core.calls, (std::vector<std::string>{"player_jump", "jump_release", "key_action:action",
                                                  "key_action:action"}));
}

TEST_F(Controls, DpadSendsEachArrowOnce) {
  const auto& o = controls.stick().options();
  controls.dpad_touch("began", o.x + 50, o.y);
  controls.dpad_touch("moved", o.x + 52, o.y + 3);
  controls.dpad_touch("moved", o.x, o.y - 50);
  EXPECT_EQ(core.dirs, (std::vector<std::string>{"right", "up"}));
  EXPECT_EQ(controls.arrow_alpha(), (std::array<double, 4>{1, 1, 0.5, 1}));
  controls.dpad_touch("ended", o.x, o.y);
  EXPECT_EQ(core.dirs.back(), "none");
  EXPECT_EQ(controls.arrow_alpha(), (std::array<double, 4>{1, 1, 1, 1}));

  controls.switch_controlType("joystick");
  core.dirs.clear();
  EXPECT_TRUE(controls.dpad_touch("began", o.x + 50, o.y)) << "still swallowed";
  EXPECT_TRUE(core.dirs.empty());
  controls.switch_controlType("directional");
  EXPECT_FALSE(controls.stick().touch("began", o.x, o.y)) << "the hidden stick takes no touches";
}

TEST_F(Controls, JumpButtonSlidingOffLeavesTheJumpUncut) {
  controls.button_touch("jump", "began", 432, 224);
  EXPECT_DOUBLE_EQ(controls.button_scale("jump"), 0.81);
  controls.button_touch("jump", "moved", 300, 224);
  controls.button_touch("jump", "ended", 300, 224);
  EXPECT_EQ(core.calls, std::vector<std::string>{"player_jump"});
  controls.button_touch("hand", "began", 384, 272);
  controls.button_touch("hand", "ended", 384, 272);
  EXPECT_EQ(core.calls.back(), "action_release");
}

}  // namespace
