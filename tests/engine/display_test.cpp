/*
 * Checks the display tree and the events sent through it. The first tests build groups and
 * rectangles by hand and look at coordinate conversion, drawing order, removal and the order of
 * listeners. The later ones share a fixture that owns a headless engine; its boxes append each
 * touch they receive to one string, which shows who was asked and in what order. Touches, keys and
 * frames come from direct calls in the test bodies, so each test sets its own sequence.
 */
#include "engine/display.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "test_util.h"

namespace {

using eng::Event;

eng::EngineOptions headless_options(const std::filesystem::path& docs) {
  eng::EngineOptions o;
  o.headless = true;
  o.documents = docs;
  o.resources = testutil::resources();
  o.seed = 7;
  return o;
}

TEST(Display, ConversionThroughNestedScaledRotatedGroups) {
  auto stage = std::make_shared<eng::Stage>();
  auto outer = std::make_shared<eng::Group>();
  stage->insert(outer);
  outer->x = 100;
  outer->y = 50;
  outer->xScale = outer->yScale = 2;
  outer->rotation = 90;  // clockwise: local +x points down the screen
  auto inner = std::make_shared<eng::Group>();
  outer->insert(inner);
  inner->x = 10;
  inner->xScale = inner->yScale = 0.5f;
  auto r = std::make_shared<eng::Rect>(10, 20);
  inner->insert(r);

  // Inner's half scale and offset turn (4, 0) into (12, 0) in outer. Outer doubles that to (24,
  // 0), turns it to (0, 24) and adds (100, 50), which gives (100, 74).
  eng::Point p = inner->localToContent(4, 0);
  EXPECT_NEAR(p.x, 100, 1e-3);
  EXPECT_NEAR(p.y, 74, 1e-3);
  eng::Point back = inner->contentToLocal(100, 74);
  EXPECT_NEAR(back.x, 4, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);

  // The default anchor is the centre, so the box spans 5 either side in x and 10 in y. The two
  // scales cancel out and the quarter turn swaps the sides: 20 wide and 10 high round (100, 70).
  eng::Bounds b = r->contentBounds();
  EXPECT_NEAR(b.xMin, 90, 1e-3);
  EXPECT_NEAR(b.xMax, 110, 1e-3);
  EXPECT_NEAR(b.yMin, 65, 1e-3);
  EXPECT_NEAR(b.yMax, 75, 1e-3);
  // A group's bounds are its children's; an anchor at the top left moves the box, not the point.
  EXPECT_NEAR(outer->contentBounds().xMin, 90, 1e-3);
  // With the anchor at the top left the box runs from 0 to 10 and 0 to 20. The turn sends local +y
  // to the left, so it now covers x 80 to 100 and y 70 to 80.
  r->anchorX = r->anchorY = 0;
  b = r->contentBounds();
  EXPECT_NEAR(b.xMin, 80, 1e-3);
  EXPECT_NEAR(b.yMin, 70, 1e-3);
}

TEST(Display, DrawingOrderInsertAtIndexFrontAndBack) {
  auto g = std::make_shared<eng::Group>();
  auto make = [&](const char* n) {
    auto o = std::make_shared<eng::Rect>(1, 1);
    o->name = n;
    return o;
  };
  auto a = make("a"), b = make("b"), c = make("c");
  g->insert(a);
  g->insert(b);
  // Index 0 is the back, drawn first; an insert without an index goes to the front, the end of the
  // list.
  g->insert(0, c);
  auto names = [&] {
    std::string s;
    for (auto& o : g->children()) s += o->name;
    return s;
  };
  EXPECT_EQ(names(), "cab");
  c->toFront();
  EXPECT_EQ(names(), "abc");
  b->toBack();
  EXPECT_EQ(names(), "bac");
  // Inserting an object that has a parent moves it; a group never enters itself.
  auto h = std::make_shared<eng::Group>();
  h->insert(a);
  EXPECT_EQ(names(), "bc");
  EXPECT_EQ(a->parent(), h.get());
  g->insert(h);
  // g already holds h, so this insert would close a loop in the tree. It is refused and g stays
  // without a parent.
  h->insert(g);
  EXPECT_EQ(g->parent(), nullptr);
}

TEST(Display, RemovedGroupReleasesChildrenAndKeptHandlesAreHarmless) {
  auto stage = std::make_shared<eng::Stage>();
  auto g = std::make_shared<eng::Group>();
  stage->insert(g);
  auto sub = std::make_shared<eng::Group>();
  g->insert(sub);
  auto leaf = std::make_shared<eng::Rect>(5, 5);
  sub->insert(leaf);
  int calls = 0;
  leaf->addEventListener("custom", [&](Event&) { return ++calls, true; });

  // Removal goes down the whole subtree: sub and leaf are marked removed and detached too, though
  // only g was named. The shared pointers here keep the objects alive to be looked at.
  g->removeSelf();
  EXPECT_EQ(stage->numChildren(), 0u);
  for (eng::DisplayObject* o :
       {static_cast<eng::DisplayObject*>(g.get()), static_cast<eng::DisplayObject*>(sub.get()),
        static_cast<eng::DisplayObject*>(leaf.get())}) {
    EXPECT_TRUE(o->removed());
    EXPECT_EQ(o->parent(), nullptr);
  }
  EXPECT_EQ(sub->numChildren(), 0u);
  // Every call on a kept handle does nothing.
  leaf->removeSelf();
  leaf->toFront();
  Event e;
  e.name = "custom";
  EXPECT_FALSE(leaf->dispatchEvent(e));
  // Id 0 means that no listener was added.
  EXPECT_EQ(leaf->addEventListener("custom", [](Event&) { return true; }), 0);
  EXPECT_EQ(calls, 0);
  // A removed group takes no children, so it cannot come back into use through an insert.
  sub->insert(std::make_shared<eng::Rect>(1, 1));
  EXPECT_EQ(sub->numChildren(), 0u);
}

TEST(Display, ListenersRunLatestFirstAndMayRemoveTheirObject) {
  auto stage = std::make_shared<eng::Stage>();
  auto r = std::make_shared<eng::Rect>(5, 5);
  stage->insert(r);
  std::string order;
  r->addEventListener("ping", [&](Event&) { return order += "1", false; });
  r->addEventListener("ping", [&](Event& e) {
    order += "2";
    e.target->removeSelf();  // the object goes while its listeners run
    return false;
  });
  Event e;
  e.name = "ping";
  // The second listener runs first and removes r, which ends the dispatch: the first never adds
  // its "1". Nobody returned true, so the result is false.
  EXPECT_FALSE(r->dispatchEvent(e));
  EXPECT_EQ(order, "2");
  EXPECT_TRUE(r->removed());
}

// The engine is built from dir.path, so dir must stay declared before it.
struct TouchFixture : ::testing::Test {
  testutil::TempDir dir;
  eng::Engine engine{headless_options(dir.path)};
  std::string log;

  // Makes a 40 by 40 box centred on x, y within its parent. The value of handles is what its
  // listener returns: true ends the touch there, false passes it on to the next object behind.
  eng::RectRef box(eng::Group& parent, const std::string& name, float x, float y, bool handles) {
    auto r = engine.graphics.newRect(parent, x, y, 40, 40);
    r->name = name;
    // The name and the answer are captured by value because the listener outlives this call.
    r->addEventListener("touch", [this, name, handles](Event& e) {
      log += name + ":" + e.phase + " ";
      return handles;
    });
    return r;
  }
};

TEST_F(TouchFixture, TouchesGoFrontMostFirstUntilOneHandlesThem) {
  auto& stage = engine.stage();
  auto back = box(stage, "back", 100, 100, true);
  auto g = engine.graphics.newGroup(stage);
  g->x = 50;  // the front box lies in a moved group
  // At 60 in a group moved by 50, the box is centred on (110, 110) in the stage, so both boxes
  // contain the touch at (105, 105).
  auto front = box(*g, "front", 60, 110, false);
  engine.touch("began", 105, 105);
  EXPECT_EQ(log, "front:began back:began ");

  // Invisible objects get nothing, unless hit-testable; alpha 0 counts as invisible.
  log.clear();
  front->isVisible = false;
  engine.touch("began", 105, 105);
  EXPECT_EQ(log, "back:began ");
  log.clear();
  front->isHitTestable = true;
  back->alpha = 0;
  engine.touch("began", 105, 105);
  EXPECT_EQ(log, "front:began ");
  // Outside every box nothing happens.
  log.clear();
  engine.touch("began", 300, 300);
  EXPECT_EQ(log, "");
}

TEST_F(TouchFixture, FocusCapturesATouchIdUntilReleased) {
  auto& stage = engine.stage();
  auto a = box(stage, "a", 100, 100, true);
  auto b = box(stage, "b", 200, 100, true);
  // Added after the logging listener of box, this one runs first and returns true, so nothing of a
  // reaches the log. The log therefore lists just the touches that went to b.
  a->addEventListener("touch", [&](Event& e) {
    if (e.phase == "began") engine.stage().setFocus(e.target, e.id);
    if (e.phase == "ended") engine.stage().releaseFocus(e.id);
    return true;
  });
  engine.touch("began", 100, 100, 3);
  engine.touch("moved", 200, 100, 3);  // over b, but a has the focus of touch 3
  engine.touch("moved", 200, 100, 4);  // another touch is not captured
  engine.touch("ended", 200, 100, 3);
  // Touch 3 was released by its "ended", so the same id is hit-tested afresh and reaches b.
  engine.touch("began", 200, 100, 3);
  EXPECT_EQ(log, "b:moved b:began ");
  EXPECT_EQ(engine.stage().focus(3), nullptr);

  // A removed focus object loses the focus.
  engine.stage().setFocus(b, 5);
  b->removeSelf();
  EXPECT_EQ(engine.stage().focus(5), nullptr);
}

TEST_F(TouchFixture, TapFollowsAShortTouchOnly) {
  auto r = engine.graphics.newRect(engine.stage(), 100, 100, 40, 40);
  int taps = 0;
  r->addEventListener("tap", [&](Event& e) { return taps += e.numTaps, true; });
  engine.touch("began", 100, 100);
  // Ending 4 across and 2 up from the start still counts as a tap.
  engine.touch("ended", 104, 98);
  EXPECT_EQ(taps, 1);
  engine.touch("began", 90, 100);
  // At 115 the touch is still inside the box, which reaches to 120; it is the 25 travelled that
  // rules out the tap.
  engine.touch("moved", 115, 100);
  engine.touch("ended", 115, 100);  // moved too far to be a tap
  EXPECT_EQ(taps, 1);
}

TEST_F(TouchFixture, KeysFrameEventsAndErrorsReachRuntimeListeners) {
  std::vector<std::string> keys;
  engine.runtime.addEventListener("key",
                                  [&](Event& e) { return keys.push_back(e.keyName + "/" + e.phase), true; });
  EXPECT_TRUE(engine.key("back", "up"));
  EXPECT_EQ(keys, std::vector<std::string>{"back/up"});

  std::vector<double> times;
  engine.runtime.addEventListener("enterFrame", [&](Event& e) { return times.push_back(e.time), false; });
  engine.step();
  engine.step();
  ASSERT_EQ(times.size(), 2u);
  // Event times are in milliseconds, and each step advances them by a sixtieth of a second
  // whatever the real time taken.
  EXPECT_NEAR(times[1] - times[0], 1000.0 / 60.0, 1e-9);

  // An error in a listener goes to the error listeners; unhandled, it is thrown on.
  int boom =
      engine.runtime.addEventListener("enterFrame", [](Event&) -> bool { throw std::runtime_error("boom"); });
  EXPECT_THROW(engine.step(), std::runtime_error);
  std::string seen;
  engine.runtime.addEventListener("unhandledError", [&](Event& e) { return seen = e.message, true; });
  // The failing listener is still registered and throws again; this time the error listener
  // returns true, which counts as handled, so step returns normally.
  EXPECT_NO_THROW(engine.step());
  EXPECT_EQ(seen, "boom");
  engine.runtime.removeEventListener(boom);
}

}  // namespace
