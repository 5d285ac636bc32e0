/*
 * Drives buttons, switches, radios and check boxes with simulated touches inside a started game.
 * The fixture opens the start menu, retires its play screen, and lays an invisible rectangle that
 * counts the touches the controls let through. Controls built by make append what they send to a
 * list. A test touches, steps some frames, then looks at that list, the count below, and the press
 * counter kept on the button.
 */
#include <gtest/gtest.h>

#include "menus/frontend_fixture.h"

namespace {

using zandri::WidgetRef;
using zandri::WidgetSpec;

struct WidgetFixtureFE : ::testing::Test {
  testutil::Game g;
  zandri::App* app = nullptr;
  std::vector<std::string> dispatched;
  eng::RectRef below;
  int below_touches = 0;

  void SetUp() override {
    app = &g.start_menu();
    g.ms(2500);
    // Retire the play screen so only the controls of a test take touches.
    app->main_menu.clean_backgroup();
    app->play_menu.tran_outPM();
    g.ms(1500);
    below = g.engine->graphics.newRect(g.engine->stage(), 240, 160, 480, 320);
    // The rectangle is fully transparent but still takes touches. Its listener returns true, so a
    // touch that gets this far stops here.
    below->setFillColor(0, 0, 0, 0);
    below->addEventListener("touch", [this](eng::Event&) {
      ++below_touches;
      return true;
    });
  }
  WidgetRef make(WidgetSpec spec, float x = 240, float y = 160) {
    // Records the control's name, plus its state when it has one: "back" for a button, "music:on"
    // for a switch, "health_toggle:true" for a check box. The spec is a copy, so the caller's own
    // stays unchanged.
    spec.listener = [this](eng::Event& e) {
      std::string s = e.target->name;
      if (auto it = e.target->props.find("state"); it != e.target->props.end()) {
        // The state may be text or a bool. The pointer form of any_cast gives null for the wrong
        // type instead of throwing, so at most one of the two lines adds anything.
        if (auto* str = std::any_cast<std::string>(&it->second)) s += ":" + *str;
        if (auto* b = std::any_cast<bool>(&it->second)) s += *b ? ":true" : ":false";
      }
      dispatched.push_back(s);
    };
    auto w = app->widgets.gen_text(spec);
    w->group->x = x;
    w->group->y = y;
    return w;
  }
  static WidgetSpec close_button() {
    WidgetSpec s;
    s.name = "back";
    s.bttn_img = "textures/global_gui/buttons/close.png";
    s.bttn_scale = 0.25f;
    s.bttn_pressedScale = 0.2f;
    s.presses = 1;
    return s;
  }
  static WidgetSpec bordered(const std::string& key) { return zandri::bordered_button(key, 10); }
  // Counts all sounds played so far, including those from the menu, so a test has to compare
  // against a number taken beforehand.
  size_t clicks() { return g.engine->audio.null_backend()->plays().size(); }
  // Throws if the control has no counter or it is not an int, which fails the test instead of
  // reading as zero.
  int pressed(const WidgetRef& w) { return std::any_cast<int>(w->btn_regular->props.at("pressed")); }
};

TEST_F(WidgetFixtureFE, ACloseButtonActsOnceThenTouchesFallThrough) {
  auto w = make(close_button());
  g.tap(240, 160);
  g.frames(1);
  EXPECT_EQ(dispatched, std::vector<std::string>{"back"});
  EXPECT_EQ(below_touches, 0);
  // The single press allowed by the spec is used up, so this tap passes through the button and the
  // counter stays at 1.
  g.tap(240, 160);
  g.frames(2);
  EXPECT_EQ(dispatched.size(), 1u);
  EXPECT_EQ(below_touches, 2);  // began and ended reach the layer below
  EXPECT_EQ(pressed(w), 1);
}

TEST_F(WidgetFixtureFE, APressThatSlidesOffIsCancelled) {
  auto w = make(bordered("play"));
  g.engine->touch("began", 240, 160);
  g.engine->step();
  // While held, the button shrinks from its regular 0.2 to 0.18; after the cancelled press it must
  // be back at 0.2.
  EXPECT_FLOAT_EQ(w->btn_regular->xScale, 0.18f);
  EXPECT_TRUE(app->widgets.press_in_progress());
  g.engine->touch("moved", 400, 40);
  g.engine->step();
  g.engine->touch("ended", 400, 40);
  g.frames(3);
  EXPECT_TRUE(dispatched.empty());
  EXPECT_EQ(pressed(w), 0);
  EXPECT_FLOAT_EQ(w->btn_regular->xScale, 0.2f);
  EXPECT_FLOAT_EQ(w->label->xScale, 1.f);
  EXPECT_FALSE(app->widgets.press_in_progress());
}

TEST_F(WidgetFixtureFE, ADimmedButtonCountsButShowsAndSendsNothing) {
  auto w = make(bordered("play"));
  // At half alpha the press still raises the counter, but the label keeps its size and the
  // listener is not called.
  w->group->alpha = 0.5f;
  g.engine->touch("began", 240, 160);
  g.engine->step();
  EXPECT_FLOAT_EQ(w->label->xScale, 1.f);  // no press look
  g.engine->touch("ended", 240, 160);
  g.frames(3);
  EXPECT_EQ(pressed(w), 1);
  EXPECT_TRUE(dispatched.empty());
}

TEST_F(WidgetFixtureFE, ASecondFingerChangesNothing) {
  auto a = make(bordered("play"), 240, 100);
  auto b = make(bordered("opt"), 240, 220);
  g.engine->touch("began", 240, 100, 1);
  // The last argument tells the fingers apart. The second one begins and ends while the first
  // still holds its button, so only "play" may be sent.
  g.engine->touch("began", 240, 220, 2);
  g.engine->touch("ended", 240, 220, 2);
  g.engine->step();
  g.engine->touch("ended", 240, 100, 1);
  g.frames(3);
  EXPECT_EQ(dispatched, std::vector<std::string>{"play"});
  EXPECT_EQ(pressed(b), 0);
}

// "english" is found as a key and shows its translation, while "Get Diamonds" is not and appears
// as written. A control with no name is given one from the number of existing widgets plus one, so
// the count is taken before it is made.
TEST_F(WidgetFixtureFE, LabelsAreLookedUpAsKeysFirst) {
  WidgetSpec s;
  s.text = "english";
  s.size = 12;
  EXPECT_EQ(app->widgets.gen_text(s)->label->text(), "English");
  s.text = "Get Diamonds";
  EXPECT_EQ(app->widgets.gen_text(s)->label->text(), "Get Diamonds");
  WidgetSpec unnamed;
  const auto n = app->widgets.widgets().size();
  EXPECT_EQ(app->widgets.gen_text(unnamed)->name, "text_" + std::to_string(n + 1));
}

TEST_F(WidgetFixtureFE, ACloseButtonWithNoSoundDoesNotClick) {
  auto silent = close_button();
  silent.noSound = true;
  make(silent, 100, 100);
  make(bordered("ok"), 300, 100);
  const size_t before = clicks();
  g.tap(100, 100);
  g.frames(1);
  EXPECT_EQ(clicks(), before);
  g.tap(300, 100);
  g.frames(1);
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(dispatched, (std::vector<std::string>{"back", "ok"}));
}

TEST_F(WidgetFixtureFE, SwitchCheckBoxAndRadio) {
  WidgetSpec sw;
  sw.name = "music";
  sw.switch_imgs = {{"textures/global_gui/switch/switch_off.png", "textures/global_gui/switch/switch_on.png",
                     "textures/global_gui/switch/switch_btn.png"}};
  sw.scale = 0.5f;
  auto s = make(sw, 100, 60);
  // Kept so that the tap can be shown to move the knob to the right.
  const float knob_off = s->switch_btn->x;
  g.tap(100, 60);
  g.frames(1);
  EXPECT_EQ(dispatched, std::vector<std::string>{"music:on"});
  EXPECT_TRUE(s->switch_on->isVisible);
  EXPECT_GT(s->switch_btn->x, knob_off);

  WidgetSpec rd;
  rd.name = "control";
  rd.radio = {{"textures/global_gui/radio/radio_bg.png", "textures/global_gui/radio/radio_on.png"}};
  rd.labels = {"joystick", "directional", "combo"};
  // The options count from 0, so "combo" lights the third mark, radio_fg[2].
  rd.active_option = "combo";
  rd.radioText = true;
  rd.width = 300;
  rd.size = 8;
  rd.scale = 0.5f;
  auto r = make(rd, 240, 200);
  EXPECT_EQ(r->radio_txt[0]->text(), "Joystick");
  EXPECT_TRUE(r->radio_fg[2]->isVisible);
  // The options are spread across the control's width, so the tap aims at the centre of the first
  // mark, not of the group. What is sent is the option's name, not "control".
  g.tap(g.centre(r->radio_bg[0]).x, g.centre(r->radio_bg[0]).y);
  g.frames(1);
  EXPECT_EQ(dispatched.back(), "joystick");
  EXPECT_TRUE(r->radio_fg[0]->isVisible);
  EXPECT_FALSE(r->radio_fg[1]->isVisible);
  EXPECT_FALSE(r->radio_fg[2]->isVisible);

  WidgetSpec cb;
  cb.name = "health_toggle";
  cb.check_box = {{"textures/global_gui/radio/radio_bg.png", "textures/global_gui/radio/radio_on.png"}};
  cb.scale = 0.5f;
  auto c = make(cb, 380, 60);
  g.engine->touch("began", 380, 60);
  g.engine->touch("moved", 10, 300);
  g.engine->touch("ended", 10, 300);
  g.frames(2);
  EXPECT_FALSE(c->checkFg->isVisible) << "a press that slid off leaves the state";
  g.tap(380, 60);
  g.frames(1);
  EXPECT_EQ(dispatched.back(), "health_toggle:true");
  EXPECT_TRUE(c->checkFg->isVisible);
}

TEST_F(WidgetFixtureFE, RetiredControlsLeaveAndACancelledTouchFreesThePress) {
  auto w = make(bordered("play"));
  g.engine->touch("began", 240, 160);
  // A cancelled touch must release the press lock; if it stayed held, later presses would be
  // refused.
  g.engine->touch("cancelled", 240, 160);
  g.frames(2);
  EXPECT_FALSE(app->widgets.press_in_progress());
  EXPECT_TRUE(dispatched.empty());
  // The flag only marks the control; clean_objects is what takes its group off the display.
  w->destroy = true;
  app->widgets.clean_objects();
  EXPECT_TRUE(w->group->removed());
  g.tap(240, 160);
  EXPECT_TRUE(dispatched.empty());
}

TEST_F(WidgetFixtureFE, TheTouchBackdropSwallowsEveryTouch) {
  auto bg = app->widgets.show_bg(g.engine->stage(), 1);
  g.tap(20, 20);
  g.tap(460, 300);
  EXPECT_EQ(below_touches, 0);
  bg->removeSelf();
  g.tap(20, 20);
  // Of the three taps only the last, made after the backdrop is gone, gets through, as one began
  // and one ended.
  EXPECT_EQ(below_touches, 2);
}

}  // namespace
