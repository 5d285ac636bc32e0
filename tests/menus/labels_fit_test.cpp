// Every label of every front-end screen, in each of the five languages, fits what holds it: a
// button's label lies inside the button picture, every other text inside its screen's board (or,
// on the screens without a board, inside the view).
#include <gtest/gtest.h>

#include <functional>

#include "menus/frontend_fixture.h"

namespace {

using testutil::Game;

bool shown(const eng::DisplayObject& o) {
  for (const eng::DisplayObject* p = &o; p; p = p->parent())
    if (!p->isVisible || p->alpha <= 0) return false;
  return true;
}

void each_text(const eng::Group& g, const std::function<void(const eng::Text&)>& fn) {
  for (const auto& c : g.children()) {
    if (auto t = std::dynamic_pointer_cast<eng::Text>(c); t && !t->text().empty() && shown(*t)) fn(*t);
    if (auto sub = std::dynamic_pointer_cast<eng::Group>(c)) each_text(*sub, fn);
  }
}

bool inside(const eng::Bounds& in, const eng::Bounds& box, float slack = 0.5f) {
  return in.xMin >= box.xMin - slack && in.xMax <= box.xMax + slack && in.yMin >= box.yMin - slack &&
         in.yMax <= box.yMax + slack;
}

std::string where(const eng::Bounds& b) {
  return "[" + std::to_string(static_cast<int>(b.xMin)) + ", " + std::to_string(static_cast<int>(b.xMax)) +
         "] x [" + std::to_string(static_cast<int>(b.yMin)) + ", " +
         std::to_string(static_cast<int>(b.yMax)) + "]";
}

struct Screen {
  const char* name;
  std::function<void(zandri::App&)> open;
  std::function<eng::GroupRef(zandri::App&)> board;  // nothing: a screen of buttons on the backdrop
};

const Screen kScreens[] = {
    {"play", [](zandri::App&) {}, nullptr},
    {"new or load", [](zandri::App& a) { a.new_menu.init_new(); }, nullptr},
    {"options", [](zandri::App& a) { a.options_menu.init_options(); }, nullptr},
    {"new world",
     [](zandri::App& a) {
       a.new_world.init_new();
       // A long name as it is typed, in the name field and in the title above it.
       a.new_world.name_field()->typeText("A name much longer than any world name the form takes");
     },
     [](zandri::App& a) { return a.new_world.group(); }},
    {"world list", [](zandri::App& a) { a.load_menu.init_load(); },
     [](zandri::App& a) { return a.load_menu.group(); }},
    {"language", [](zandri::App& a) { a.lang_menu.init_lang(); },
     [](zandri::App& a) { return a.lang_menu.group(); }},
    {"video", [](zandri::App& a) { a.video_menu.init_vid(); },
     [](zandri::App& a) { return a.video_menu.group(); }},
    {"textures", [](zandri::App& a) { a.texture_menu.init_texture(); },
     [](zandri::App& a) { return a.texture_menu.group(); }},
    {"credits", [](zandri::App& a) { a.credit_menu.init_credits(); },
     [](zandri::App& a) { return a.credit_menu.group(); }},
};

struct LabelsFit : ::testing::TestWithParam<const char*> {};

TEST_P(LabelsFit, EveryScreen) {
  const char* language = GetParam();
  Game g;
  // One saved world, for the world list.
  std::filesystem::create_directories(g.docs / "game_Pref");
  std::filesystem::create_directories(g.docs / "worlds/A long world name of mine/map");
  eng::Files::write(g.docs / "game_Pref/saves_list.json", R"({"A long world name of mine":"save"})");
  for (const auto& screen : kScreens) {
    SCOPED_TRACE(std::string(language) + ", " + screen.name);
    auto* app = &g.start_menu();
    app->settings.save_params("language", language);
    app = &g.start_menu();  // read back at the start, as a player's next session does
    screen.open(*app);
    g.ms(2600);
    const eng::Bounds view{0, 0, 480, 320};
    // Button labels inside their buttons.
    for (const auto& w : app->widgets.widgets()) {
      if (w->destroy || !w->label || !shown(*w->label)) continue;
      if (!w->btn_regular) continue;
      // A label scaled far down no longer reads well: such a text gets shorter wording instead.
      EXPECT_GE(w->label_scale, 0.75f) << "\"" << w->label->text() << "\" scaled to " << w->label_scale;
      const auto lb = w->label->contentBounds(), bb = w->btn_regular->contentBounds();
      EXPECT_TRUE(lb.xMin >= bb.xMin && lb.xMax <= bb.xMax)
          << "\"" << w->label->text() << "\" " << where(lb) << " on its button " << where(bb);
    }
    // Every text inside the view; a board screen's texts inside its board.
    each_text(g.engine->stage(), [&](const eng::Text& t) {
      EXPECT_TRUE(inside(t.contentBounds(), view))
          << "\"" << t.text() << "\" at " << where(t.contentBounds());
    });
    if (screen.board) {
      auto group = screen.board(*app);
      ASSERT_TRUE(group && group->numChildren() > 0);
      // Inside the board's inner panel from side to side: its wooden rim is 78 of the picture's 1240
      // pixels wide.
      auto box = group->children().front()->contentBounds();
      const float rim = (box.xMax - box.xMin) * 78 / 1240;
      box.xMin += rim;
      box.xMax -= rim;
      each_text(*group, [&](const eng::Text& t) {
        EXPECT_TRUE(inside(t.contentBounds(), box))
            << "\"" << t.text() << "\" at " << where(t.contentBounds()) << " off the board " << where(box);
      });
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelsFit,
                         ::testing::Values("english", "polish", "portuguese", "russian", "turkish"));

}  // namespace

namespace {

// A label drawn smaller to fit keeps that size through a press that is let go off the button.
TEST(LabelsFit, PressKeepsTheFittedSize) {
  Game g;
  g.start_menu().settings.save_params("language", "russian");
  auto& app = g.start_menu();
  g.ms(2600);
  zandri::WidgetRef textures;
  for (const auto& w : app.widgets.widgets())
    if (w->name == "textures" && !w->destroy) textures = w;
  ASSERT_TRUE(textures && textures->btn_regular);
  const float fitted = textures->label_scale;
  ASSERT_LT(fitted, 1);
  const auto c = Game::centre(textures->btn_regular);
  g.engine->touch("began", c.x, c.y);
  g.engine->step();
  g.engine->touch("moved", 10, 10);
  g.engine->touch("ended", 10, 10);
  g.frames(2);
  EXPECT_FLOAT_EQ(textures->label->xScale, fitted);
  EXPECT_EQ(app.front.nav.current(), "play_menu") << "the press was let go off the button";
}

}  // namespace
