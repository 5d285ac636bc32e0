// The overlay of a running world laid out on the 480 by 320 landscape view: nothing runs into anything else,
// nothing leaves the screen, and the round backdrops stay hidden behind the jump and action buttons.
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "game/world_fixture.h"

namespace {

// The comparisons are strict, so boxes that share just an edge do not overlap: 0 to 10 and 10 to
// 20 are clear of each other.
bool overlap(const eng::Bounds& a, const eng::Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}
// Edges count as inside, so a box may touch the border of the view.
bool within(const eng::Bounds& in, const eng::Bounds& box) {
  return in.xMin >= box.xMin && in.xMax <= box.xMax && in.yMin >= box.yMin && in.yMax <= box.yMax;
}
std::string str(const eng::Bounds& b) {
  return "[" + std::to_string(b.xMin) + ", " + std::to_string(b.xMax) + "] x [" + std::to_string(b.yMin) +
         ", " + std::to_string(b.yMax) + "]";
}
// Goes through the tree depth first and calls fn on a parent before its children; g itself is not
// passed to fn.
void walk(const eng::Group& g, const std::function<void(const eng::ObjectRef&)>& fn) {
  for (const auto& c : g.children()) {
    fn(c);
    if (auto sub = std::dynamic_pointer_cast<eng::Group>(c)) walk(*sub, fn);
  }
}

struct Layout : ::testing::Test {
  worldtest::World w;
  // Points to the engine owned by w, and is null until SetUp has started the world.
  eng::Engine* engine_ = nullptr;

  void SetUp() override {
    w.start("Layout", "Grasmere");
    engine_ = &w.engine();
  }
  eng::Engine& engine() { return *engine_; }
  zandri::gui_core& gui() { return w.hub().gui; }
  zandri::core_grid& grids() { return w.hub().grids; }
};

TEST_F(Layout, NothingOverlapsAtTheLandscapeSize) {
  grids().add_toBar("dirt", 20, 0, std::nullopt);
  // Waits until queued messages are through, so that none replaces the text set next. The limit of
  // 300 steps keeps a stuck queue from hanging the test.
  for (int i = 0; i < 300 && gui().message_pending(); ++i) engine().step();
  gui().set_infoText("A long name of a held item");
  for (int i = 0; i < 10; ++i) engine().step();
  std::map<std::string, eng::Bounds> at;
  auto& b = gui().overlay_buttons();
  for (const char* n : {"menu", "chest_button", "player_inventory", "background", "flip", "rotate"})
    at[n] = b.button(n)->group->contentBounds();
  // The edit-layer panel behind the three tools.
  at["tools panel"] = b.button("flip")->group->parent()->contentBounds();
  std::vector<eng::Bounds> rings;
  walk(engine().stage(), [&](const eng::ObjectRef& o) {
    auto bounds = o->contentBounds();
    // The bars are known by their size of 175 by 10. The first one met is taken as the health bar
    // and the next as the hunger bar, so the names rest on drawing order.
    if (auto r = std::dynamic_pointer_cast<eng::Rect>(o); r && r->width() == 175 && r->height() == 10)
      at[at.count("health bar") ? "hunger bar" : "health bar"] = bounds;
    if (auto t = std::dynamic_pointer_cast<eng::Text>(o)) {
      if (t->text() == gui().mode_text()) at["mode text"] = bounds;
      if (t->text() == "A long name of a held item") at["info line"] = bounds;
    }
    // The arrow has no name to look for, so its rotation and exact scale identify it; after a
    // change to either, the presence check below fails.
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
  // This check must come before the pairs are compared: at[] on a missing name would add a default
  // box, and the comparison would then say nothing about the real element.
  for (const char* n : {"health bar", "hunger bar", "mode text", "info line", "zoom arrow", "jump button",
                        "hand button", "tools panel"})
    ASSERT_TRUE(at.count(n)) << n;
  const eng::Bounds view{0, 0, 480, 320};
  // Covers the buttons collected by name as well, not just the elements found by the walk.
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
  // Without the count, finding no backdrop at all would let the loop below pass with nothing
  // checked.
  ASSERT_EQ(rings.size(), 2u);
  for (const auto& r : rings)
    EXPECT_TRUE(within(r, at["jump button"]) || within(r, at["hand button"])) << "a ring shows at " << str(r);
}

}  // namespace
