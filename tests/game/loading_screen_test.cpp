// The loading screen and the standby overlay as drawn on the engine's stage.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/visit/build_world.h"
#include "game/visit/standby.h"
#include "game/world_settings.h"
#include "misc/localisation.h"
#include "save/save_settings.h"
#include "test_util.h"

using namespace zandri;

namespace {
// Members are built in the order they are declared and destroyed in reverse: the engine needs the
// temporary folder's path, the store needs the engine's files, and the settings take both store
// and language. Reordering them would hand out references to objects not yet built.
struct Stage {
  testutil::TempDir dir;
  eng::Engine engine{
      eng::EngineOptions{.headless = true, .documents = dir.path, .resources = testutil::resources()}};
  SaveSettings store{engine.files, engine.console, make_screen_metrics()};
  BaseLang lang{engine.files, engine.console};
  WorldSettings settings{store, lang};
  Stage() {
    engine.console.set_echo(false);
    store.load_class();
    store.create_files();
  }
};
}  // namespace

TEST(LoadingScreen, PanelSizesAndItsTouchBarrier) {
  Stage s;
  CreateAlert panel(s.engine, s.settings);
  auto g = panel.create_alert(s.engine.stage(), s.settings.texture_pack(), "dirt", std::nullopt, false);
  ASSERT_TRUE(panel.border());
  EXPECT_FLOAT_EQ(panel.border()->width(), 292);
  EXPECT_FLOAT_EQ(panel.border()->height(), 292);
  // With no size given the panel is 9 by 9 tiles, hence 81. The border adds 4 px to tiles of 32
  // px: 9 * 32 + 4 = 292, and below 25 * 32 + 4 = 804 and 20 * 32 + 4 = 644.
  EXPECT_EQ(panel.tiles(), 81u);
  // Nothing beneath the panel gets a touch.
  bool below = false;
  auto under = s.engine.graphics.newRect(s.engine.stage(), 240, 160, 480, 320);
  // A new rectangle lands above the panel, where it would take the touch first, so it has to go
  // beneath for the check to mean anything.
  under->toBack();
  under->addEventListener("touch", [&below](eng::Event&) { return below = true; });
  s.engine.touch("began", 240, 160);
  s.engine.touch("ended", 240, 160);
  EXPECT_FALSE(below);
  panel.destroy_group();
  EXPECT_TRUE(g->removed());
  panel.destroy_group();  // nothing left: nothing happens

  auto big = panel.create_alert(s.engine.stage(), s.settings.texture_pack(), "dirt",
                                std::array<int, 2>{25, 20}, true);
  EXPECT_FLOAT_EQ(panel.border()->width(), 804);
  EXPECT_FLOAT_EQ(panel.border()->height(), 644);
  // The last argument asks for a fade-in: the group starts invisible and is opaque within 30
  // steps.
  EXPECT_FLOAT_EQ(big->alpha, 0);
  for (int i = 0; i < 30; ++i) s.engine.step();
  EXPECT_FLOAT_EQ(big->alpha, 1);
}

TEST(LoadingScreen, DrawnScreenStaysInFrontAndGoesWhole) {
  Stage s;
  LoadingView view(s.engine, s.settings);
  view.show(s.settings.texture_pack(), "stone", "Creating: Tarn");
  ASSERT_TRUE(view.has_bar());
  ASSERT_TRUE(view.title());
  EXPECT_EQ(view.title()->text(), "Creating: Tarn");
  // Added after the view, so it covers the view until to_front() is called.
  auto later = s.engine.graphics.newRect(s.engine.stage(), 0, 0, 10, 10);
  view.to_front();
  EXPECT_NE(s.engine.stage().children().back(), later);
  view.set_progress(0.5);
  view.set_line("Baking cakes...");
  EXPECT_FLOAT_EQ(view.bar()->progress(), 0.5f);
  EXPECT_EQ(view.line()->text(), "Baking cakes...");
  view.set_progress(1.3);  // the bar stops full
  EXPECT_FLOAT_EQ(view.bar()->progress(), 1.0f);
  view.tear_down();
  EXPECT_FALSE(view.has_bar());
  // Only the test's own rectangle is left, so the view took everything it had put on the stage
  // with it.
  ASSERT_EQ(s.engine.stage().numChildren(), 1u);
  EXPECT_EQ(s.engine.stage().children().front(), later);
}
