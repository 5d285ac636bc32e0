/*
 * Drives the front end by taps, keys and passing frames, and checks what follows in the screen
 * name kept by the navigator, in the live widgets and alerts, and in the files under the documents
 * folder. Plain tests build their own Game; WorldList holds one and opens the load list over given
 * worlds. The waits matter, because a press fails when no live widget of that name exists yet.
 * Files the app is to find at its start are written before start_menu.
 */
#include <gtest/gtest.h>

#include "game/visit/visit.h"
#include "menus/frontend_fixture.h"

namespace {

using testutil::Game;

// Joins the texts that are direct children of the shown alert, each followed by a bar, so a title
// Hi with one button OK gives Hi|OK|. An empty result stands for no alert.
std::string alert_text(Game& g) {
  auto a = std::dynamic_pointer_cast<eng::Alert>(g.engine->ui.alert());
  if (!a) return "";
  std::string all;
  for (const auto& c : a->children())
    if (auto t = std::dynamic_pointer_cast<eng::Text>(c)) all += t->text() + "|";
  return all;
}

TEST(PlayScreen, BringsOldSettingsUpToDate) {
  // A null texture means the key must read as null, which is what value() falls back to when it is
  // absent. So onigiris is replaced, rarud_u and its false are kept, and a missing health_bars
  // becomes true.
  struct Case {
    const char* stored;
    eng::Json texture, health;
  } cases[] = {{R"({"texture":"onigiris"})", "dirozoz_uduzu", true},
               {R"({"texture":"rarud_u","health_bars":false})", "rarud_u", false},
               {R"({"health_bars":true})", nullptr, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Game g;
    std::filesystem::create_directories(g.docs / "game_Pref");
    eng::Files::write(g.docs / "game_Pref/game_opt.json", c.stored);
    eng::Files::write(g.docs / "game_Pref/saves_list.json", "{}");
    g.start_menu();
    const auto st = g.settings_file();
    EXPECT_EQ(st.value("texture", eng::Json()), c.texture);
    EXPECT_EQ(st["health_bars"], c.health);
  }
}

TEST(Shell, TitleVersionAndBackdrop) {
  Game g;
  auto& app = g.start_menu();
  auto title = app.main_menu.title();
  g.ms(480);
  EXPECT_FLOAT_EQ(title->alpha, 0);
  // 480 plus 540 makes 1020 ms: the fade has not begun at the first check and has ended by the
  // second.
  g.ms(540);
  EXPECT_FLOAT_EQ(title->alpha, 1);
  EXPECT_FLOAT_EQ(title->xScale, 0.3f);
  ASSERT_EQ(app.main_menu.backdrop().clouds().size(), 8u);
  auto cloud = app.main_menu.backdrop().clouds()[0];
  const float scale = cloud->xScale;
  // Puts the cloud 0.01 short of the left limit, so one frame of drift must carry it over and back
  // in on the right. The absolute value is needed because a mirrored cloud has a negative xScale,
  // and that sign must survive the wrap.
  cloud->x = -100 - cloud->width() * std::abs(scale) / 2 + 0.01f;
  g.frames(1);
  EXPECT_FLOAT_EQ(cloud->x, 480 + cloud->width() * std::abs(scale));
  EXPECT_FLOAT_EQ(cloud->xScale, scale);
  app.main_menu.clean_backgroup();
  app.main_menu.clean_backgroup();
  EXPECT_FALSE(app.main_menu.is_up());
  EXPECT_FALSE(app.back_key.listening());
}

TEST(FrontBackKey, QuitsFromThePlayScreenAfterTheButtonsHaveGone) {
  Game g;
  auto& app = g.start_menu();
  g.ms(1500);
  EXPECT_TRUE(g.engine->key("a", "up"));       // handled, nothing happens
  EXPECT_TRUE(g.engine->key("back", "down"));  // handled, nothing happens
  EXPECT_EQ(g.screen(), "play_menu");
  g.back();
  EXPECT_EQ(g.screen(), "updating");
  // The quit comes late: it is still absent after about 1350 ms, a second back key must not hasten
  // it, and 100 ms later it has been requested.
  g.ms(1350);
  g.back();  // ignored
  EXPECT_FALSE(g.engine->quitRequested());
  g.ms(100);
  EXPECT_TRUE(g.engine->quitRequested());
  EXPECT_FALSE(app.main_menu.is_up());
}

TEST(FrontBackKey, StepsBackAlongTheScreens) {
  Game g;
  auto& app = g.start_menu();
  app.settings.save_name("W");
  g.ms(1500);
  g.press("play");
  EXPECT_EQ(g.screen(), "new_menu");
  g.ms(1500);
  g.press("load_world");
  EXPECT_EQ(g.screen(), "load_menu");
  g.ms(1100);
  g.back();
  EXPECT_EQ(g.screen(), "updating");
  g.back();  // during the slide: nothing
  // The name updating holds until the slide ends, between about 900 and 1100 ms after the back
  // key, and only then does new_menu become current.
  g.ms(900);
  EXPECT_EQ(g.screen(), "updating");
  g.ms(200);
  EXPECT_EQ(g.screen(), "new_menu");
  g.back();
  EXPECT_EQ(g.screen(), "play_menu");
  g.ms(1500);
  g.press("opt");
  g.ms(1500);
  g.press("lang");
  EXPECT_EQ(g.screen(), "lang_menu");
  g.back();
  EXPECT_EQ(g.screen(), "options_menu");
  g.ms(1500);
  g.press("credits");
  g.ms(300);  // during the arrival
  g.back();
  EXPECT_EQ(g.screen(), "options_menu");
  g.ms(1500);
  g.press("videoLab");
  g.back();
  EXPECT_EQ(g.screen(), "options_menu");
  g.back();
  EXPECT_EQ(g.screen(), "play_menu");
  g.ms(1500);
  g.press("textures");
  EXPECT_EQ(g.screen(), "texture_menu");
  g.back();
  EXPECT_EQ(g.screen(), "play_menu");
}

TEST(NewOrLoad, NoSavedWorldShowsTheAlertAndTheButtonIsSpent) {
  Game g;
  auto& app = g.start_menu();
  g.ms(1500);
  g.press("play");
  g.ms(1500);
  g.press("load_world");
  EXPECT_EQ(alert_text(g), "No Worlds|You have no saved worlds yet. Create a new world first.|OK|");
  g.engine->ui.alert()->pressButton(1);
  EXPECT_EQ(g.screen(), "new_menu");
  g.press("load_world");
  EXPECT_EQ(alert_text(g), "");
  g.press("new_world");
  EXPECT_EQ(g.screen(), "new_world");
  EXPECT_TRUE(app.new_world.is_open());
}

TEST(LanguageScreen, ChoosingPolishChangesTheTitleAndLaterScreens) {
  Game g;
  auto& app = g.start_menu();
  app.options_menu.init_options();
  g.ms(1500);
  g.press("lang");
  g.ms(1100);
  ASSERT_TRUE(app.lang_menu.is_open());
  EXPECT_FLOAT_EQ(app.lang_menu.highlight()->y, g.live_widget("english")->group->y);
  g.press("polish");
  EXPECT_EQ(g.settings_file()["language"], "polish");
  EXPECT_FLOAT_EQ(app.lang_menu.highlight()->y, g.live_widget("polish")->group->y);
  EXPECT_EQ(g.live_widget("polish")->label->text(), "Polski");
  EXPECT_EQ(g.live_widget("english")->label->text(), "English");
  g.back();
  EXPECT_EQ(g.live_widget("back")->label->text(), "Wstecz");
  EXPECT_EQ(app.lang.text("play"), "Graj");
}

TEST(VideoScreen, WritesTheModeAndSaysItTakesEffectAtTheNextStart) {
  Game g;
  auto& app = g.start_menu();
  app.video_menu.init_vid();
  g.ms(1100);
  EXPECT_EQ(app.video_menu.mode_text()->text(), "Linear");
  g.press("scaleNearest");
  EXPECT_EQ(g.settings_file()["draw_mode"], "nearest");
  EXPECT_EQ(app.video_menu.mode_text()->text(), "Nearest");
  EXPECT_NE(alert_text(g).find("Scale mode successfully changed.|Changes will not take effect"),
            std::string::npos);
  g.engine->ui.alert()->pressButton(1);
  g.press("scaleNearest");  // the mode in use: written and told again
  EXPECT_NE(alert_text(g), "");
  // The engine keeps the filter it started with; the choice so far lives in the settings file and
  // the mode text.
  EXPECT_EQ(g.engine->graphics.magFilter(), eng::Filter::Linear);
}

TEST(TextureScreen, HighlightAndChoice) {
  Game g;
  auto& app = g.start_menu();
  // Saved before the screen opens, because the highlight takes its first row from the setting;
  // rarud_u is row 1 and dirozoz_uduzu row 0.
  app.settings.save_params("texture", "rarud_u");
  app.texture_menu.init_texture();
  g.ms(1100);
  const auto& rows = app.texture_menu.rows();
  EXPECT_FLOAT_EQ(app.texture_menu.highlight()->y, rows[1].name->y);
  g.tap(rows[0].left_icon);
  EXPECT_EQ(g.settings_file()["texture"], "rarud_u");
  g.tap(rows[0].right_icon);
  EXPECT_EQ(g.settings_file()["texture"], "dirozoz_uduzu");
  EXPECT_FLOAT_EQ(app.texture_menu.highlight()->y, rows[0].name->y);
}

TEST(OptionsScreen, ResetSkinsAndConsent) {
  {
    Game g;
    auto& app = g.start_menu();
    app.options_menu.init_options();
    g.ms(1500);
    g.press("resetSkins");
    g.press("resetSkins");
    EXPECT_EQ(g.engine->native.opened_links().size(), 2u);
    EXPECT_EQ(alert_text(g), "");
    EXPECT_FLOAT_EQ(g.live_widget("support")->group->alpha, 0);
    g.press("support");
    EXPECT_EQ(alert_text(g), "") << "a hidden support button only clicks";
  }
  {
    Game g;
    // A free Android game with an advert id gets both alerts: the one that empties imported_skins
    // and resets the skin to player.png, and the consent question.
    zandri::AppOptions o;
    o.test_mode = true;
    o.is_free = true;
    o.ids.advert_app_id_android = "123456789";
    auto& app = g.start("Android", o);
    eng::Files::write(g.docs / "imported_skins/skin1.png", "x");
    app.settings.save_params("skin", "skin1.png");
    app.options_menu.init_options();
    g.ms(1500);
    g.press("resetSkins");
    g.engine->ui.alert()->pressButton(1);
    EXPECT_TRUE(eng::Files::list(g.docs / "imported_skins").empty());
    EXPECT_EQ(g.settings_file()["skin"], "player.png");
    g.press("support");
    g.engine->ui.alert()->pressButton(1);
    EXPECT_EQ(g.settings_file()["hasUserConsent"], true);
    // Consent is already true here, so the third button must leave it as it was and pass it on as
    // the detail of the last advert request.
    g.press("support");
    g.engine->ui.alert()->pressButton(3);  // "More Info"
    EXPECT_EQ(g.settings_file()["hasUserConsent"], true);
    EXPECT_EQ(g.adverts.requests().back().detail, "true");
  }
}

TEST(CreditsScreen, LinksOpenAndTheScreenStays) {
  Game g;
  auto& app = g.start_menu();
  app.credit_menu.init_credits();
  g.ms(1100);
  g.press("rarudU_site");
  g.press("rarudU_site");
  g.press("dirozoz_uduzu");
  EXPECT_EQ(g.engine->native.opened_links(),
            (std::vector<std::string>{zandri::CreditMenu::rarudu_page, zandri::CreditMenu::rarudu_page,
                                      zandri::CreditMenu::pumpkin_page}));
  EXPECT_TRUE(app.credit_menu.is_open());
}

// Opens the load list on worlds made for the test. app is null until open() runs, and each
// start_menu replaces the App, so references taken from an earlier one are dead afterwards, while
// the documents folder stays.
struct WorldList : ::testing::Test {
  Game g;
  zandri::App* app = nullptr;
  void open(const std::vector<std::string>& worlds) {
    app = &g.start_menu();
    for (const auto& w : worlds) {
      app->settings.save_name(w);
      app->settings.createInitDirs(w);
    }
    app->load_menu.init_load();
    g.ms(2000);
  }
  const zandri::GetLevels& levels() { return app->load_menu.levels(); }
};

TEST_F(WorldList, OneWorldIsSelectedAtOnceAndLoads) {
  open({"Solo"});
  EXPECT_EQ(levels().world_selected, "Solo");
  EXPECT_EQ(levels().rows()[0].note->text(), "No Image Found");
  g.press("load_world");
  g.ms(1100);
  // The listed world went to the loading screen.
  EXPECT_EQ(app->world().build().name(), "Solo");
  EXPECT_FALSE(app->main_menu.is_up());
}

TEST_F(WorldList, ThumbnailsAndTheScrollThumb) {
  g.start_menu();
  std::filesystem::create_directories(g.docs / "worlds/B/map");
  // open() starts the game again over the same documents folder, so the picture copied here is
  // found for row B, while A has none.
  std::filesystem::copy_file(testutil::resources() / "textures/logo/intro.png",
                             g.docs / "worlds/B/map/world_shot.jpg");
  open({"A", "B", "C"});
  const auto& rows = levels().rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].note->text(), "");
  EXPECT_EQ(rows[0].note->text(), "No Image Found");
  auto track = levels().track();
  auto thumb = levels().thumb_bar();
  // The thumb gets shorter as the list grows: three rows of 40 points make the 120. The factors
  // are multiplied from the left in floating point, so 256 / 120 is not cut to a whole 2.
  EXPECT_NEAR(thumb->height() * thumb->yScale, track->height() * track->yScale * 256 / 120 * 0.28f, 0.01);
}

TEST_F(WorldList, DeletingTheMiddleWorldClosesTheGap) {
  open({"A", "B", "C"});
  // Copied before the deletion, because C then moves up: it must land on the height B had, 40
  // points above its own.
  const float y1 = levels().rows()[1].box->y, y2 = levels().rows()[2].box->y;
  app->load_menu.levels().select("B");
  g.press("delete_world");
  EXPECT_EQ(alert_text(g), "Delete World|Do you really want to delete B?|Yes|No|");
  g.engine->ui.alert()->pressButton(1);
  ASSERT_EQ(levels().rows().size(), 2u);
  EXPECT_FLOAT_EQ(levels().rows()[1].box->y, y1);
  EXPECT_FLOAT_EQ(y2 - y1, 40);
  EXPECT_EQ(levels().world_selected, "A");
  EXPECT_FALSE(eng::Files::exists(g.docs / "worlds/B"));
  EXPECT_EQ(app->settings.save_names(), (std::vector<std::string>{"A", "C"}));
  g.press("delete_world");
  g.engine->ui.alert()->pressButton(2);  // "no" changes nothing
  EXPECT_EQ(levels().rows().size(), 2u);
}

TEST_F(WorldList, DeletingTheOnlyWorldGoesBackToNewOrLoad) {
  open({"Solo"});
  g.press("delete_world");
  g.engine->ui.alert()->pressButton(1);
  EXPECT_EQ(g.screen(), "new_menu");
  EXPECT_EQ(app->settings.get_numSaves(), 0);
  EXPECT_FALSE(eng::Files::exists(g.docs / "worlds/Solo"));
  EXPECT_FALSE(levels().thumb_bar()->isVisible);
  g.ms(1100);
  EXPECT_FALSE(app->load_menu.open());
}

TEST_F(WorldList, AFlingRunsOutInAHundredFrames) {
  open({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"});
  g.ms(3000);  // settled inside the bounds
  auto& lv = app->load_menu.levels();
  const float start = lv.offset() - 300;  // well above: no bound is met while it runs
  lv.list_layer()->y = start + 300;
  lv.set_velocity(-100);
  // This frame moves the list 9.9 points up; with the 99 below, the hundred frames are complete
  // and the velocity is down to zero.
  g.frames(1);
  EXPECT_NEAR(lv.offset(), start + 300 - 9.9f, 1e-3);
  g.frames(99);
  EXPECT_FLOAT_EQ(lv.velocity(), 0);
}

TEST_F(WorldList, ARowHalfInsideTheWindowIsDrawnHalfAndTakesTapsOnlyThere) {
  open({"A", "B"});
  auto& lv = app->load_menu.levels();
  auto list = lv.list_layer();
  // The window's top edge on the screen: the mask (186.2 points high) is held at 160 in the
  // screen's group.
  const float top = list->parent()->localToContent(0, 160).y - 186.2f / 2;
  const auto& row = lv.rows()[1];
  // Moves the list by the gap between the window's top and the box's origin, so the edge cuts
  // through row B. With top at 70 and the origin at 130 the list goes up by 60.
  list->y += top - row.box->localToContent(0, 0).y;
  // The mask hangs on the list and would move with it; subtracting the list's y keeps it at 160 in
  // the parent, for example -20 + 180.
  list->maskY = 160 - list->y;
  const int x = static_cast<int>(app->scrn.mid_x) + 100;  // clear of the texts
  const int in = static_cast<int>(top) + 12, out = static_cast<int>(top) - 8;
  auto draw = [&](int y) {
    g.engine->renderer.draw(g.engine->stage(), g.engine->background);
    return g.engine->renderer.pixel(x, y);
  };
  // All four pixels are taken without an engine step in between, so nothing can have moved and a
  // difference can come only from hiding the row.
  const auto with_in = draw(in), with_out = draw(out);
  for (const auto& o : {eng::ObjectRef(row.box), eng::ObjectRef(row.thumb), eng::ObjectRef(row.text),
                        eng::ObjectRef(row.note)})
    o->isVisible = false;
  const auto bare_in = draw(in), bare_out = draw(out);
  for (const auto& o : {eng::ObjectRef(row.box), eng::ObjectRef(row.thumb), eng::ObjectRef(row.text),
                        eng::ObjectRef(row.note)})
    o->isVisible = true;
  // Sums the channel differences: (10, 20, 30) against (14, 20, 21) gives 13, just enough for the
  // check that wants more than 12.
  auto diff = [](eng::Renderer::Pixel a, eng::Renderer::Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  EXPECT_GT(diff(with_in, bare_in), 12);   // the row's box shows inside the window
  EXPECT_LE(diff(with_out, bare_out), 3);  // and is cut off above it
  // Only the part inside the window takes a tap.
  ASSERT_EQ(lv.world_selected, "A");
  g.tap(static_cast<float>(x), static_cast<float>(out));
  EXPECT_EQ(lv.world_selected, "A");
  g.tap(static_cast<float>(x), static_cast<float>(in));
  EXPECT_EQ(lv.world_selected, "B");
}

TEST_F(WorldList, ABackKeyDuringALoadTurnsItIntoABack) {
  open({"Solo"});
  g.press("load_world");
  // At 500 ms the load is under way; the back key must end it for good, so that even 1100 ms later
  // no build runs and no world has started.
  g.ms(500);
  g.back();
  g.ms(1100);
  EXPECT_FALSE(app->world().build().running());
  EXPECT_FALSE(app->world().core().started());
  EXPECT_EQ(g.screen(), "new_menu");
  EXPECT_TRUE(app->main_menu.is_up());
}

}  // namespace

// A hand-edited list entry that climbs out of the worlds folder stays listed but shows no picture,
// even when one lies where its path would lead.
TEST_F(WorldList, ANameThatCannotBeAFolderShowsNoThumbnail) {
  const std::string picture = (testutil::resources() / "textures/logo/intro.png").string();
  // docs is dir/docs, so worlds/../../x leads to dir/x. A real picture waits there, so the row can
  // say No Image Found only if the name itself is refused; Home, with the same picture, shows that
  // a plain name works.
  std::filesystem::create_directories(g.dir.path / "x/map");
  std::filesystem::copy_file(picture, g.dir.path / "x/map/world_shot.jpg");
  std::filesystem::create_directories(g.docs / "worlds/Home/map");
  std::filesystem::copy_file(picture, g.docs / "worlds/Home/map/world_shot.jpg");
  eng::Files::write(g.docs / "worlds/Home/map/Home.json", R"({"width":1})");
  std::filesystem::create_directories(g.docs / "game_Pref");
  eng::Files::write(g.docs / "game_Pref/saves_list.json", R"({"../../x":"save","Home":"save"})");
  open({});
  const auto& rows = levels().rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "../../x");
  EXPECT_EQ(rows[0].note->text(), "No Image Found");
  EXPECT_EQ(rows[1].note->text(), "");
}
