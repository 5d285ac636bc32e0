// The loading screen's title when the language table lacks its text: the key shows, as every other
// reader of the tables shows it.
#include <gtest/gtest.h>

#include "game/core_rig.h"

namespace {

TEST(LoadingTitle, MissingTextShowsItsKey) {
  coretest::CoreRig rig({}, /*english=*/false);
  rig.build->init_build("Tarn", true, "Grasmere");
  EXPECT_EQ(rig.loading_title(), "creatingTarn");
}

}  // namespace
