// A name longer than its text field stays inside the field's box while it is typed, and its last
// letters (where the caret is) are the ones that show.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine_fixture.h"
#include "test_util.h"

namespace {

struct FieldClip : ::testing::Test {
  testutil::TempDir dir;
  eng::Engine engine{testutil::headless_options(dir.path)};
  eng::TextFieldRef field = engine.widgets.newTextField(engine.stage(), 240, 160, 120, 24);

  // Columns of the row band around the field's centre line where a lit text pixel shows.
  std::pair<int, int> lit_columns() {
    engine.renderer.draw(engine.stage(), engine.background);
    int lo = 480, hi = -1;
    for (int y = 150; y < 170; ++y)
      for (int x = 0; x < 480; ++x)
        if (engine.renderer.pixel(x, y).r > 128) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
    return {lo, hi};
  }
};

TEST_F(FieldClip, LongTextStaysInsideTheBox) {
  engine.background = {0, 0, 0, 1};
  field->setText("Short");
  auto [lo, hi] = lit_columns();
  EXPECT_GE(lo, 180);
  EXPECT_LE(hi, 300);

  field->typeText("and a very long world name that goes on and on");
  std::tie(lo, hi) = lit_columns();
  EXPECT_GE(lo, 180) << "the text starts inside the field";
  EXPECT_LE(hi, 300) << "the text ends inside the field";
  EXPECT_LT(lo, 200) << "the field is filled, not emptied";
  EXPECT_GT(hi, 280);

  // Deleting back to a short text shows all of it again, centred.
  while (field->text().size() > 5) field->deleteBack();
  EXPECT_EQ(field->text(), "Short");
  auto again = lit_columns();
  EXPECT_GT(again.first, 200);
  EXPECT_LT(again.second, 280);
}

TEST(TextClip, ShowsTheEndOfAClippedText) {
  testutil::TempDir dir;
  eng::Engine engine{testutil::headless_options(dir.path)};
  auto t = engine.graphics.newText(engine.stage(), eng::TextOptions{.text = "abcdefghijklmnopqrstuvwxyz"});
  const float full = t->width();
  ASSERT_GT(full, 60);
  t->setClipWidth(50);
  EXPECT_FLOAT_EQ(t->width(), 50);
  EXPECT_FLOAT_EQ(t->shownFrom(), full - 50);
  t->setClipWidth(0);
  EXPECT_FLOAT_EQ(t->width(), full);
  EXPECT_EQ(t->font(), eng::kSystemFont) << "a text that names no font is in the system font";
}

}  // namespace
