/*
 * Drives the new-world form of a started game, from the typed name to the loading screen that
 * takes over. The fixture saves one world name and opens the form; the tests then type, tap the
 * choices and press "create". Its create() helper returns the title of the alert that follows, so
 * an empty title means that the form was accepted. After a refusal the tests check that nothing
 * was started or stored, and after an acceptance what the build received.
 */
#include <gtest/gtest.h>

#include "game/visit/visit.h"
#include "menus/frontend_fixture.h"

namespace {

struct NewWorldForm : ::testing::Test {
  testutil::Game g;
  zandri::App* app = nullptr;

  void SetUp() override {
    app = &g.start_menu();
    // Saved first, so that the form has an existing name to refuse.
    app->settings.save_name("Taken");
    app->new_world.init_new();
    g.ms(1100);
  }
  void type(const std::string& s) {
    auto f = app->new_world.name_field();
    // Typed text is added to what the field holds, so the last name is cleared first.
    f->setText("");
    f->typeText(s);
  }
  eng::Point create_button() {
    // A widget marked for destruction can still be in the list, and tapping it would miss the live
    // button.
    for (const auto& w : app->widgets.widgets())
      if (w->name == "create" && !w->destroy) return g.centre(w->btn_regular);
    return {};
  }
  // Presses "create" and returns the alert's title, or "" when none shows.
  std::string create() {
    auto p = create_button();
    g.tap(p.x, p.y);
    g.frames(1);
    auto* a = dynamic_cast<eng::Alert*>(g.engine->ui.alert().get());
    if (!a) return "";
    std::string title;
    // The first text among the alert's children is taken as its title. It is read before the
    // button is pressed, since the press answers the alert.
    for (const auto& c : a->children())
      if (auto t = std::dynamic_pointer_cast<eng::Text>(c); t && title.empty()) title = t->text();
    a->pressButton(1);
    return title;
  }
};

TEST_F(NewWorldForm, RefusesNamesInOrder) {
  EXPECT_EQ(create(), "Please enter a world name.");  // nothing typed yet
  struct Case {
    std::string name, title;
  } cases[] = {
      {"abcdefghijkl", ""},  // 12 letters pass every test
      {"a   b", ""},         // a letter among spaces passes
      {"abcdefghijklm", "Name Too Long"},
      {"ąąąąąąą", "Name Too Long"},  // 7 two-byte letters
      {"   ", "Please enter a world name."},
      {"none", "Please enter a world name."},
      {"..", "A world name cannot contain / or \\ or control characters, and cannot be . or .."},
      {".", "A world name cannot contain / or \\ or control characters, and cannot be . or .."},
      {"a/b", "A world name cannot contain / or \\ or control characters, and cannot be . or .."},
      {"a\\b", "A world name cannot contain / or \\ or control characters, and cannot be . or .."},
      {"a\tb", "A world name cannot contain / or \\ or control characters, and cannot be . or .."},
      {"Taken", "World Exists"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    type(c.name);
    // Names that pass are only checked, as pressing "create" would start the world and close the
    // form for the cases after it. A false result means no objection.
    if (c.title.empty()) {
      EXPECT_FALSE(app->new_world.check_name());
      continue;
    }
    EXPECT_EQ(create(), c.title);
    EXPECT_TRUE(app->new_world.is_open());
    EXPECT_EQ(app->new_world.name_field()->text(), "") << "the alert's button empties the field";
  }
  // The name keeps the old text until the next input: the same refusal again.
  EXPECT_EQ(create(), "World Exists");
  // All the refusals together have started no build, made no world folder and added no name to the
  // list.
  EXPECT_FALSE(app->world().build().running());
  EXPECT_EQ(eng::Files::list(g.docs / "worlds").size(), 0u);
  EXPECT_EQ(app->settings.save_names(), std::vector<std::string>{"Taken"});
}

// The name goes on exactly as typed, with its outer spaces. Once the build has taken over, the
// menu and the form are closed and the back key no longer listens.
TEST_F(NewWorldForm, HandsNameChallengeAndTemplateNameToTheLoadingScreen) {
  type(" a b ");
  app->new_world.challenge_box();
  g.tap(app->new_world.challenge_box());
  EXPECT_TRUE(app->new_world.challenge());
  g.tap(app->new_world.type_label("wandermere"));
  EXPECT_EQ(app->new_world.world_type(), "Wandermere");
  EXPECT_EQ(create(), "");
  // The loading screen runs for the world, and its new record holds the challenge and the template.
  auto& build = app->world().build();
  ASSERT_TRUE(build.running());
  EXPECT_EQ(build.name(), " a b ");
  EXPECT_FALSE(build.existing());
  EXPECT_EQ(build.world_type(), "Wandermere");
  EXPECT_EQ(app->world().core().w_data().get_worldData().challangeMode, true);
  EXPECT_FALSE(app->main_menu.is_up());
  EXPECT_FALSE(app->new_world.is_open());
  EXPECT_FALSE(app->back_key.listening());
}

// Choosing Flatlands clears a challenge already ticked, and tapping the box there has no effect.
// With another template chosen, one tap sets it again.
TEST_F(NewWorldForm, FlatlandsIsNeverAChallenge) {
  g.tap(app->new_world.challenge_box());
  EXPECT_TRUE(app->new_world.challenge());
  g.tap(app->new_world.type_label("flatville"));
  EXPECT_EQ(app->new_world.world_type(), "Flatlands");
  EXPECT_FALSE(app->new_world.challenge());
  g.tap(app->new_world.challenge_box());
  EXPECT_FALSE(app->new_world.challenge());
  g.tap(app->new_world.type_label("grasmere"));
  g.tap(app->new_world.challenge_box());
  EXPECT_TRUE(app->new_world.challenge());
}

TEST_F(NewWorldForm, TheTemplateNameIsTheSameInEveryLanguage) {
  // The form is closed and opened again after the change, so that its labels are made in the new
  // language.
  app->settings.save_params("language", "russian");
  app->widgets.update_settings();
  app->new_world.tran_outNW();
  g.ms(1100);
  app->new_world.init_new();
  g.ms(1100);
  EXPECT_EQ(app->new_world.type_label("brairs_glen")->text(), "Брайрс-Глен");
  g.tap(app->new_world.type_label("brairs_glen"));
  type("Мир");
  EXPECT_EQ(create(), "");
  ASSERT_TRUE(app->world().build().running());
  // The label is translated, but the build still gets the template's English name, so the choice
  // does not depend on the language.
  EXPECT_EQ(app->world().build().world_type(), "Brairs Glen");
}

}  // namespace
