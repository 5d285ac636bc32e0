#include "engine/widgets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/runner.h"
#include "engine_fixture.h"
#include "picture.h"
#include "test_util.h"

namespace {

struct WidgetFixture : ::testing::Test {
  testutil::TempDir dir;
  eng::Engine engine{testutil::headless_options(dir.path)};

  void tap(float x, float y) {
    engine.touch("began", x, y);
    engine.touch("ended", x, y);
  }
};

TEST_F(WidgetFixture, AlertButtonsCallBackWithTheirNumberAndTheBackdropTakesTouches) {
  int stage_touches = 0;
  auto under = engine.graphics.newRect(engine.stage(), 240, 160, 480, 320);
  under->addEventListener("touch", [&](eng::Event&) { return ++stage_touches, true; });
  std::vector<int> pressed;
  auto a = engine.widgets.showAlert("Quit?", "Leave the world now?", {"Yes", "No"},
                                    [&](int n) { pressed.push_back(n); });
  ASSERT_EQ(engine.ui.alert(), a);
  EXPECT_EQ(a->numButtons(), 2);
  tap(5, 5);  // outside the panel: the backdrop takes it
  EXPECT_EQ(stage_touches, 0);
  EXPECT_TRUE(pressed.empty());

  // The second button, by a tap on its middle.
  std::vector<eng::Bounds> buttons;
  for (auto& c : a->children())
    if (c->hasListener("touch") && c->width() < 480) buttons.push_back(c->contentBounds());
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_LT(buttons[0].xMax, buttons[1].xMin);
  tap((buttons[1].xMin + buttons[1].xMax) / 2, (buttons[1].yMin + buttons[1].yMax) / 2);
  EXPECT_EQ(pressed, std::vector<int>{2});
  EXPECT_TRUE(a->removed());
  EXPECT_EQ(engine.ui.alert(), nullptr);
  tap(5, 5);
  EXPECT_EQ(stage_touches, 2);  // began and ended

  // Pressed through UiFocus, as the script runner does; a button that does not exist does nothing.
  auto b = engine.widgets.showAlert("", "Saved", {}, [&](int n) { pressed.push_back(10 + n); });
  EXPECT_FALSE(engine.ui.alert()->pressButton(2));
  EXPECT_TRUE(engine.ui.alert()->pressButton(1));
  EXPECT_EQ(pressed, (std::vector<int>{2, 11}));
}

TEST_F(WidgetFixture, TextFieldTakesTheKeyboardOnATouchAndReportsEveryChange) {
  auto form = engine.graphics.newGroup(engine.stage());
  form->x = 100;  // the field moves with its group
  auto f = engine.widgets.newTextField(*form, 140, 100, 200, 18);
  f->setPlaceholder("New World");
  std::vector<std::string> events;
  f->addEventListener("userInput",
                      [&](eng::Event& e) { return events.push_back(e.phase + ":" + e.text), true; });
  EXPECT_EQ(engine.ui.textFocus(), nullptr);
  tap(300, 95);  // the left half of the field, away from the centred text
  ASSERT_EQ(engine.ui.textFocus(), f);
  engine.ui.textFocus()->typeText("Ёж");
  engine.ui.textFocus()->typeText("a");
  f->deleteBack();
  f->deleteBack();  // a whole two-byte letter
  f->submit();
  EXPECT_EQ(events, (std::vector<std::string>{"began:", "editing:Ёж", "editing:Ёжa", "editing:Ёж",
                                              "editing:Ё", "submitted:Ё", "ended:Ё"}));
  EXPECT_EQ(f->text(), "Ё");
  EXPECT_EQ(engine.ui.textFocus(), nullptr);
  // A field that goes with its group gives the keyboard up.
  f->setFocus(true);
  ASSERT_EQ(engine.ui.textFocus(), f);
  form->removeSelf();
  EXPECT_EQ(engine.ui.textFocus(), nullptr);
}

TEST_F(WidgetFixture, TheFocusedFieldTakesItsKeysBeforeTheListeners) {
  std::string heard;
  engine.runtime.addEventListener(
      "key", [&](eng::Event& e) { return heard += e.keyName + ":" + e.phase + " ", true; });
  auto f = engine.widgets.newTextField(engine.stage(), 240, 100, 200, 18);
  f->setText("Cave");
  f->setFocus(true);
  engine.key("deleteBack", "down");
  engine.key("deleteBack", "up");
  EXPECT_EQ(f->text(), "Cav");
  engine.key("back", "up");  // the back key still reaches the listeners
  engine.key("enter", "down");
  EXPECT_FALSE(f->focused());
  engine.key("enter", "up");
  engine.key("deleteBack", "up");  // with no field focused, every key goes on
  EXPECT_EQ(heard, "back:up enter:up deleteBack:up ");
  EXPECT_EQ(f->text(), "Cav");
}

TEST_F(WidgetFixture, AnAlertIsModalForKeysAndTouches) {
  std::string heard;
  engine.runtime.addEventListener("key", [&](eng::Event& e) { return heard += e.keyName + " ", true; });
  std::string stage_log;
  auto under = engine.graphics.newRect(engine.stage(), 240, 160, 480, 320);
  under->addEventListener("touch", [&](eng::Event& e) {
    stage_log += e.phase + " ";
    if (e.phase == "began") engine.stage().setFocus(under, e.id);
    if (e.phase == "ended" || e.phase == "cancelled") engine.stage().setFocus(nullptr, e.id);
    return true;
  });
  under->addEventListener("tap", [&](eng::Event&) { return stage_log += "tap ", true; });
  auto f = engine.widgets.newTextField(engine.stage(), 240, 100, 200, 18);
  f->setText("ab");
  f->setFocus(true);

  // A touch held on the stage when the alert comes is cancelled, not ended, and nothing more reaches it.
  engine.touch("began", 5, 5);
  int pressed = 0;
  auto a = engine.widgets.showAlert("Delete?", "", {"Yes", "No"}, [&](int n) { pressed = n; });
  engine.touch("moved", 6, 6);
  engine.touch("ended", 6, 6);
  EXPECT_EQ(stage_log, "began cancelled ");
  for (const char* k : {"back", "deleteBack", "a"}) {
    engine.key(k, "down");
    engine.key(k, "up");
  }
  EXPECT_EQ(heard, "");
  EXPECT_EQ(f->text(), "ab");

  // The tap that presses a button does not go on to what the closed alert covered.
  eng::Bounds yes{};
  for (auto& c : a->children())
    if (c->hasListener("touch") && c->width() < 480) {
      yes = c->contentBounds();
      break;
    }
  float x = (yes.xMin + yes.xMax) / 2, y = (yes.yMin + yes.yMax) / 2;
  engine.touch("began", x, y);
  engine.touch("ended", x, y);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(engine.ui.alert(), nullptr);
  EXPECT_EQ(stage_log, "began cancelled ");
  engine.key("back", "up");
  EXPECT_EQ(heard, "back ");
}

TEST_F(WidgetFixture, ProgressBarGlidesToItsValue) {
  auto bar = engine.widgets.newProgressBar(engine.stage(), 240, 300, 260);
  bar->setProgress(0.5f);
  EXPECT_FLOAT_EQ(bar->filledWidth(), 0);
  for (int i = 0; i < 12; ++i) engine.step();  // 200 ms
  EXPECT_NEAR(bar->filledWidth(), 130, 0.01);
  bar->setProgress(7);
  for (int i = 0; i < 12; ++i) engine.step();
  EXPECT_NEAR(bar->filledWidth(), 260, 0.01);
  auto still = engine.widgets.newProgressBar(engine.stage(), 240, 280, 100, false);
  still->setProgress(0.3f);
  EXPECT_NEAR(still->filledWidth(), 30, 0.01);
  bar->removeSelf();
  for (int i = 0; i < 12; ++i) engine.step();  // a removed bar's glide ends quietly
}

// A game that asks for a name in a field and then confirms it in an alert.
struct FormGame : eng::App {
  FormGame(eng::Engine& e, std::string* out) {
    field = e.widgets.newTextField(e.stage(), 240, 100, 200, 18);
    field->addEventListener("userInput", [&e, out, this](eng::Event& ev) {
      if (ev.phase == "editing")
        e.widgets.showAlert("Name", "Keep " + ev.text + "?", {"Yes", "No"},
                            [out, text = ev.text](int n) { *out += text + ":" + std::to_string(n); });
      return true;
    });
  }
  eng::TextFieldRef field;
};

TEST(WidgetScript, ScriptTypesIntoTheFieldPressesTheAlertAndShotsShowTheWidgets) {
  testutil::TempDir dir;
  auto script = dir.path / "s.txt";
  auto shot = dir.path / "alert.png";
  std::ofstream(script) << "tap 240 100\ntext Mira Vale\nshot " << shot.string() << "\nalert 1\nalert 1\n";
  eng::RunOptions o;
  o.headless = true;
  o.documents = dir.path / "docs";
  o.resources = testutil::resources();
  o.seed = 1;
  o.script = script;
  std::string out;
  // The second "alert 1" finds no alert: the run fails after the first has been pressed.
  EXPECT_EQ(eng::run(o, [&](eng::Engine& e) { return std::make_unique<FormGame>(e, &out); }), 2);
  EXPECT_EQ(out, "Mira Vale:1");
  // The shot shows the alert over the dimmed view: its title, message and two labelled buttons, and
  // the typed name in the field.
  testutil::Picture pic(shot);
  ASSERT_TRUE(pic.ok());
  const testutil::Pixel black{0, 0, 0, 255}, panel{34, 34, 41, 255}, button{71, 77, 97, 255};
  EXPECT_TRUE(pic.like(pic.at(10, 10), black)) << pic.at(10, 10);
  EXPECT_TRUE(pic.like(pic.at(240, 118), panel)) << pic.at(240, 118);
  EXPECT_TRUE(pic.like(pic.at(120, 184), button)) << pic.at(120, 184);
  EXPECT_TRUE(pic.like(pic.at(330, 184), button)) << pic.at(330, 184);
  EXPECT_GT(pic.count_unlike(200, 120, 280, 140, panel), 100) << "the title";
  EXPECT_GT(pic.count_unlike(180, 145, 300, 165, panel), 100) << "the message";
  EXPECT_GT(pic.count_unlike(150, 175, 190, 193, button), 30) << "the first button's label";
  EXPECT_GT(pic.count_unlike(295, 175, 330, 193, button), 30) << "the second button's label";
  EXPECT_GT(pic.count_unlike(200, 90, 275, 110, black), 100) << "the typed name";
}

}  // namespace
