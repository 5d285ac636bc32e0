// The overlay drawn by the engine headless: its pictures load, touches find the right controls
// through the display tree, and a shot shows it.
#include <gtest/gtest.h>

#include "console_log.h"
#include "engine/engine.h"
#include "game/interface/interface_modules.h"
#include "interface_fixture.h"

namespace {

// Item pictures stand in as coloured squares.
class DrawingCore : public ifacetest::FakeCore {
 public:
  eng::Graphics* gfx = nullptr;
  eng::ObjectRef get_imgPth(eng::Group& parent, const std::string& item) override {
    if (!gfx) return nullptr;
    auto r = gfx->newRect(parent, 0, 0, 32, 32);
    const auto h = std::hash<std::string>{}(item);
    r->setFillColor(0.3f + (h % 7) / 10.0f, 0.3f + (h / 7 % 7) / 10.0f, 0.3f + (h / 49 % 7) / 10.0f);
    return r;
  }
};

struct Drawn : ::testing::Test {
  testutil::TempDir tmp;
  eng::Engine engine{[&] {
    eng::EngineOptions o;
    o.documents = tmp.path / "documents";
    o.resources = testutil::resources();
    o.seed = 5;
    return o;
  }()};
  testutil::ConsoleLog console_log{engine.console};
  ifacetest::Catalogue cat;
  zandri::InvCatalogue icat{cat.dt, cat.td, cat.md, &cat.rd};
  DrawingCore core;
  zandri::UiContext ui{engine.timers,    engine.transitions, engine.random,  {},
                       &engine.graphics, &engine.stage(),    &engine.runtime};
  zandri::SaveStats stats{engine.files, engine.console};
  zandri::SaveInv store{engine.files, engine.console};
  zandri::interface_modules mods{ui, core, icat, store, stats, cat.dt, engine.console};
  zandri::gui_core& gui = mods.gui;
  zandri::core_grid& grids = mods.grids;

  Drawn() {
    engine.console.set_echo(false);
    core.gfx = &engine.graphics;
    for (auto folder : zandri::kWorldFolders) {
      std::filesystem::create_directories(engine.files.documents() / "worlds" / "w" / std::string(folder));
    }
    stats.create_newData("w");
    stats.get_stats()->player_health = 11;
    stats.get_stats()->player_hunger = 15;
    mods.init_interact();
    mods.init_controls();
    mods.init_grids(gui.init_core());
    gui.set_modeText("survival");
  }
  void tap(float x, float y) {
    engine.touch("began", x, y);
    engine.step();
    engine.touch("ended", x, y);
    engine.step();
  }
};

TEST_F(Drawn, PicturesLoadAndTouchesReachTheirControls) {
  EXPECT_FALSE(console_log.contains("cannot")) << "every overlay picture loads";
  grids.add_toBar("dirt", 20, 0, std::nullopt);
  grids.add_toBar("wood_pickaxe", 1, 30, std::nullopt);

  // A hot-bar cell selects its slot; the selection frame follows.
  tap(static_cast<float>(zandri::action_bar::cell_x(ui.scrn, 2)), 28);
  EXPECT_EQ(core.equipped_, "wood_pickaxe");
  EXPECT_DOUBLE_EQ(gui.frame().selection_x(), zandri::action_bar::cell_x(ui.scrn, 2));

  // The world behind the overlay takes a tap that nothing else takes.
  tap(240, 150);
  ASSERT_EQ(core.taps.size(), 1u);
  // The block-tool backdrop and the corner guards swallow their touches.
  tap(static_cast<float>(gui.origin()[2] - 47), 28 + 53 + 12);
  tap(20, 300);
  EXPECT_EQ(core.taps.size(), 1u);

  // The edit-layer button.
  tap(static_cast<float>(gui.origin()[2] - 77), 28 + 53 + 12);
  EXPECT_EQ(core.layer, 1);
  // The jump button.
  engine.touch("began", 432, 224);
  engine.touch("ended", 432, 224);
  EXPECT_NE(std::find(core.calls.begin(), core.calls.end(), "player_jump"), core.calls.end());
  // Keys reach the controls.
  engine.key("d", "down");
  EXPECT_EQ(core.dirs.back(), "right");

  // The shot shows the health bar green (11 of 18) and the hunger bar orange.
  const auto shot = tmp.path / "overlay.png";
  ASSERT_TRUE(engine.capture(shot.string()));
  auto count = [this](int r, int g, int b) {
    int n = 0;
    for (int y = 0; y < 320; ++y)
      for (int x = 0; x < 480; ++x) {
        auto p = engine.renderer.pixel(x, y);
        n += std::abs(p.r - r) < 24 && std::abs(p.g - g) < 24 && std::abs(p.b - b) < 24;
      }
    return n;
  };
  EXPECT_GT(count(0, 128, 0), 300) << "the health bar";
  EXPECT_GT(count(204, 102, 26), 300) << "the hunger bar";
  if (const char* keep = std::getenv("ZANDRI_KEEP_SHOTS"))
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / "overlay.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(Drawn, DraggingAStackThroughTheDisplayTree) {
  zandri::Points points;
  for (int i = 0; i < 30; ++i) points.push_back({120.0 + 32 * (i % 10), 100.0 + 32 * (i / 10)});
  for (int i = 0; i < 4; ++i) points.push_back({0, 0});
  for (int i = 0; i < 9; ++i) points.push_back({120.0 + 32 * i, 220});
  grids.move_inv(points);
  grids.add_eventsBar();
  grids.add_eventsPlayer();
  core.screen = "player_inv";
  grids.backpack().spawn_item("dirt", 1, 12, 0, std::nullopt);
  engine.touch("began", 120, 100);
  engine.touch("moved", 124, 102);
  EXPECT_TRUE(grids.f_grd().carrying());
  engine.touch("moved", 200, 180);
  if (const char* keep = std::getenv("ZANDRI_KEEP_SHOTS")) {
    grids.bar().spawn_item("wood_pickaxe", 4, 1, 45, std::nullopt);
    grids.backpack().spawn_item("stone", 12, 64, 0, std::nullopt);
    engine.capture((std::filesystem::path(keep) / "drag.png").string());
  }
  engine.touch("ended", 152, 220);  // hot-bar slot 2
  EXPECT_EQ(grids.bar().slot(2)->numberOf, 12);
  EXPECT_TRUE(grids.backpack().slot(1)->empty());
  EXPECT_FALSE(grids.f_grd().carrying());
  EXPECT_TRUE(core.taps.empty()) << "no touch of the drag reached the world";
}

}  // namespace
