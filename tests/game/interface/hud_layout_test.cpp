// The overlay laid out on the 480 by 320 landscape view: nothing runs into anything else, nothing
// leaves the screen, and the round backdrops stay hidden behind the jump and action buttons.
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "game/interface/interface_modules.h"
#include "interface_fixture.h"

namespace {

bool overlap(const eng::Bounds& a, const eng::Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}
bool within(const eng::Bounds& in, const eng::Bounds& box) {
  return in.xMin >= box.xMin && in.xMax <= box.xMax && in.yMin >= box.yMin && in.yMax <= box.yMax;
}
std::string str(const eng::Bounds& b) {
  return "[" + std::to_string(b.xMin) + ", " + std::to_string(b.xMax) + "] x [" + std::to_string(b.yMin) +
         ", " + std::to_string(b.yMax) + "]";
}
void walk(const eng::Group& g, const std::function<void(const eng::ObjectRef&)>& fn) {
  for (const auto& c : g.children()) {
    fn(c);
    if (auto sub = std::dynamic_pointer_cast<eng::Group>(c)) walk(*sub, fn);
  }
}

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

struct Layout : ::testing::Test {
  testutil::TempDir tmp;
  eng::Engine engine{[&] {
    eng::EngineOptions o;
    o.documents = tmp.path / "documents";
    o.resources = testutil::resources();
    o.seed = 5;
    return o;
  }()};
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

  Layout() {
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
};

TEST_F(Layout, NothingOverlapsAtTheLandscapeSize) {
  grids.add_toBar("dirt", 20, 0, std::nullopt);
  gui.set_infoText("A long name of a held item");
  for (int i = 0; i < 10; ++i) engine.step();
  std::map<std::string, eng::Bounds> at;
  auto& b = gui.overlay_buttons();
  for (const char* n : {"menu", "chest_button", "player_inventory", "background", "flip", "rotate"})
    at[n] = b.button(n)->group->contentBounds();
  // The edit-layer panel behind the three tools.
  at["tools panel"] = b.button("flip")->group->parent()->contentBounds();
  std::vector<eng::Bounds> rings;
  walk(engine.stage(), [&](const eng::ObjectRef& o) {
    auto bounds = o->contentBounds();
    if (auto r = std::dynamic_pointer_cast<eng::Rect>(o); r && r->width() == 175 && r->height() == 10)
      at[at.count("health bar") ? "hunger bar" : "health bar"] = bounds;
    if (auto t = std::dynamic_pointer_cast<eng::Text>(o)) {
      if (t->text() == gui.mode_text()) at["mode text"] = bounds;
      if (t->text() == "A long name of a held item") at["info line"] = bounds;
    }
    if (auto im = std::dynamic_pointer_cast<eng::Image>(o); im && im->rotation == 180 && im->xScale == 0.3f)
      at["zoom arrow"] = bounds;
    if (o->name == "jump" || o->name == "hand") at[o->name + " button"] = bounds;
    // The backdrops of the jump and action buttons, in the controls group.
    if (o->name == "controls")
      walk(*std::static_pointer_cast<eng::Group>(o), [&](const eng::ObjectRef& c) {
        if (auto im = std::dynamic_pointer_cast<eng::Image>(c); im && im->alpha == 0.7f)
          rings.push_back(im->contentBounds());
      });
  });
  for (const char* n : {"health bar", "hunger bar", "mode text", "info line", "zoom arrow", "jump button",
                        "hand button", "tools panel"})
    ASSERT_TRUE(at.count(n)) << n;
  const eng::Bounds view{0, 0, 480, 320};
  for (const auto& [n, box] : at) EXPECT_TRUE(within(box, view)) << n << " " << str(box);
  // Pairs in the same corner of the view: none may run into the other.
  const std::pair<const char*, const char*> apart[] = {
      {"health bar", "tools panel"},       {"hunger bar", "tools panel"},
      {"mode text", "player_inventory"},   {"info line", "zoom arrow"},
      {"player_inventory", "jump button"}, {"player_inventory", "hand button"},
      {"hand button", "jump button"},      {"info line", "mode text"},
  };
  for (const auto& [a, c] : apart)
    EXPECT_FALSE(overlap(at[a], at[c])) << a << " " << str(at[a]) << " and " << c << " " << str(at[c]);
  ASSERT_EQ(rings.size(), 2u);
  for (const auto& r : rings)
    EXPECT_TRUE(within(r, at["jump button"]) || within(r, at["hand button"])) << "a ring shows at " << str(r);
}

}  // namespace
