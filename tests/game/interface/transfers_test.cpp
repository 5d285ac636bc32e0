// Moving items between the grids: taps by screen, drags with the carrier, and where a drop goes.
#include <gtest/gtest.h>

#include "live_world.h"

namespace {

using zandri::Rgb3;

// The inventory screen's layout: backpack slots on a grid, hot-bar slots in a row below it.
// The board edges are the inventory screen's (not built yet): a stack released outside them falls into
// the world.
struct Transfers : ifacetest::LiveWorld {
  void SetUp() override {
    start_empty();
    core().left_b = 100;
    core().right_b = 380;
    core().top_b = 40;
    core().bottom_b = 280;
    zandri::Points points;
    for (int i = 0; i < 30; ++i) points.push_back({120.0 + 32 * (i % 10), 100.0 + 32 * (i / 10)});
    for (int i = 0; i < 4; ++i) points.push_back({0, 0});
    for (int i = 0; i < 9; ++i) points.push_back({120.0 + 32 * i, 220});
    grids().move_inv(points);
    grids().add_eventsBar();
    grids().add_eventsPlayer();
    core().current_screen = "player_inv";
    frames(120);  // the info line's start messages fade (messages are not queued)
  }
  // The info line's text for a language key.
  std::string text_of(const std::string& key) { return core().ctx().settings.text(key).value_or(key); }
  // Lifts the stack of a slot and releases it at a point.
  void drag_to(const std::string& side, int slot_no, double x, double y, const std::string& end = "ended") {
    const auto* s = grids().grid(side)->slot(slot_no);
    grids().drag(side, slot_no, "began", s->x, s->y);
    grids().drag(side, slot_no, "moved", s->x + 1, s->y);
    ASSERT_TRUE(grids().carrier_touch("moved", x, y));
    ASSERT_TRUE(grids().carrier_touch(end, x, y));
    EXPECT_FALSE(grids().f_grd().carrying());
  }
};

TEST_F(Transfers, LayoutPutsHotBarOnPointsFromThirtyFive) {
  EXPECT_TRUE(pack().shown());
  EXPECT_EQ(p(11).x, 120);
  EXPECT_EQ(p(11).y, 132);
  EXPECT_EQ(b(1).x, 120);
  EXPECT_EQ(b(9).x, 120 + 32 * 8);
  EXPECT_EQ(b(9).y, 220);
  EXPECT_FALSE(bar().in_row());
}

struct TransferCase {
  const char* name;
  std::string screen;
  std::string side;
  std::string want_in;  // "bar", "player" or "" (nothing moves), "gone" (stack deleted)
};
void PrintTo(const TransferCase& c, std::ostream* os) {
  *os << c.name;
}

class TapRules : public Transfers, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(TapRules, OneItemMoves) {
  const auto& tc = GetParam();
  core().current_screen = tc.screen;
  grids().grid(tc.side)->spawn_item("dirt", 3, 5, 0, std::nullopt);
  grids().tap(tc.side, 3);
  auto count_in = [&](zandri::SlotGrid& g) {
    int n = 0;
    for (const auto& s : g.slots()) n += s.taken == "dirt" ? s.numberOf : 0;
    return n;
  };
  const int left = grids().grid(tc.side)->slot(3)->numberOf;
  if (tc.want_in.empty()) {
    EXPECT_EQ(left, 5);
  } else if (tc.want_in == "gone") {
    EXPECT_EQ(left, 0);
    EXPECT_EQ(count_in(bar()) + count_in(pack()), 0);
  } else {
    EXPECT_EQ(left, 4);
    EXPECT_EQ(count_in(*grids().grid(tc.want_in)), tc.want_in == tc.side ? 5 : 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TapRules,
    ::testing::Values(TransferCase{"BackpackToBarInInventory", "player_inv", "player", "bar"},
                      TransferCase{"BackpackToBarInFurnace", "furnace_gui", "player", "bar"},
                      TransferCase{"BackpackElsewhereStays", "game", "player", ""},
                      TransferCase{"BarToBackpack", "player_inv", "bar", "player"},
                      TransferCase{"BarInCatalogueDeletes", "creative_menu", "bar", "gone"}),
    [](const ::testing::TestParamInfo<TransferCase>& tp) { return std::string(tp.param.name); });

TEST_F(Transfers, TapWithoutRoomSaysInventoryFull) {
  for (int i = 1; i <= 9; ++i) bar().spawn_item("stone", i, 64, 0, std::nullopt);
  pack().spawn_item("dirt", 1, 2, 0, std::nullopt);
  grids().tap("player", 1);
  frames(5);
  EXPECT_EQ(info_line(), text_of("InvFull"));
  EXPECT_EQ(p(1).numberOf, 2);
  frames(120);
  ASSERT_EQ(hub().gui.info_alpha(), 0);
  grids().tap("player", 2);  // an empty slot: nothing at all
  frames(5);
  EXPECT_EQ(hub().gui.info_alpha(), 0) << "no message";
}

TEST_F(Transfers, TapCarriesWearAndTint) {
  const Rgb3 t{0.1, 0.2, 0.3};
  pack().spawn_item("wood_pickaxe", 4, 1, 12, t);
  grids().tap("player", 4);
  EXPECT_TRUE(p(4).empty());
  EXPECT_EQ(b(1).taken, "wood_pickaxe");
  EXPECT_EQ(b(1).uses, 12);
  EXPECT_EQ(b(1).color, t);
}

TEST_F(Transfers, CatalogueTapAddsOneAndNamesIt) {
  core().current_screen = "creative_menu";
  grids().tap_creative("dirt");
  grids().tap_creative("dirt");
  EXPECT_EQ(b(1).numberOf, 2);
  frames(5);
  EXPECT_EQ(info_line(), text_of("dirt"));
}

TEST_F(Transfers, DropsOnSlots) {
  // Onto its own, now empty, source slot: back where it was.
  pack().spawn_item("dirt", 5, 40, 0, std::nullopt);
  drag_to("player", 5, p(5).x, p(5).y);
  EXPECT_EQ(p(5).numberOf, 40);

  // 40 onto a stack of 50: 64 there, 26 in the next free place.
  pack().spawn_item("dirt", 12, 50, 0, std::nullopt);
  drag_to("player", 5, p(12).x + 15, p(12).y - 15);
  EXPECT_EQ(p(12).numberOf, 64);
  EXPECT_EQ(p(1).numberOf, 26);
  EXPECT_TRUE(p(5).empty());

  // Onto a full stack of the same item: back to the source unchanged.
  pack().spawn_item("dirt", 20, 10, 0, std::nullopt);
  drag_to("player", 20, p(12).x, p(12).y);
  EXPECT_EQ(p(20).numberOf, 10);
  EXPECT_EQ(p(12).numberOf, 64);

  // Exactly 16 points off misses the slot (and lands on the board, so it returns).
  drag_to("player", 20, p(13).x + 16, p(13).y);
  EXPECT_EQ(p(20).numberOf, 10);
  EXPECT_TRUE(p(13).empty());

  // Onto a hot-bar slot: the whole stack moves.
  drag_to("player", 20, b(4).x, b(4).y);
  EXPECT_EQ(b(4).numberOf, 10);
  EXPECT_TRUE(p(20).empty());
}

TEST_F(Transfers, MergeRestWithoutRoomReturnsToSource) {
  for (int i = 1; i <= 30; ++i) pack().spawn_item("stone", i, 64, 0, std::nullopt);
  pack().spawn_item("dirt", 12, 50, 0, std::nullopt);
  bar().spawn_item("dirt", 2, 40, 0, std::nullopt);
  for (int i = 3; i <= 9; ++i) bar().spawn_item("stone", i, 64, 0, std::nullopt);
  bar().spawn_item("stone", 1, 64, 0, std::nullopt);
  const size_t loose_before = loose().size();
  drag_to("bar", 2, p(12).x, p(12).y);
  EXPECT_EQ(p(12).numberOf, 64);
  EXPECT_EQ(b(2).numberOf, 26);
  frames(2);
  EXPECT_EQ(loose().size(), loose_before) << "nothing falls into the world";
}

TEST_F(Transfers, DyeTintsAnotherItemOnePerDrop) {
  pack().spawn_item("wool_colored_white", 2, 1, 0, std::nullopt);
  pack().spawn_item("dye_powder_red", 3, 4, 0, std::nullopt);
  drag_to("player", 3, p(2).x, p(2).y);
  const zandri::InvCatalogue cat{*core().dt(), *core().td(), *core().md()};
  EXPECT_EQ(p(2).color, cat.dye_tint("dye_powder_red"));
  EXPECT_EQ(p(3).numberOf, 3);
  pack().spawn_item("dye_powder_red", 3, 1, 0, std::nullopt);
  drag_to("player", 3, p(2).x, p(2).y);
  EXPECT_TRUE(p(3).empty()) << "a single dye is used up";
  // On an empty slot the dye is simply put there.
  pack().spawn_item("dye_powder_red", 3, 2, 0, std::nullopt);
  drag_to("player", 3, p(30).x, p(30).y);
  EXPECT_EQ(p(30).taken, "dye_powder_red");
  EXPECT_EQ(p(30).numberOf, 2);
}

TEST_F(Transfers, OutsideTheBoardFallsIntoTheWorld) {
  const Rgb3 t{0.5, 0.5, 0.5};
  pack().spawn_item("wood_pickaxe", 1, 1, 9, t);
  const auto at = te().screenToPos(20, 150, 2);
  ASSERT_TRUE(at);
  drag_to("player", 1, 20, 150);
  frames(2);
  std::vector<zandri::drop_ref> picks;
  for (const auto& d : loose())
    if (d->name == "wood_pickaxe") picks.push_back(d);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0]->numberOf, 1);
  EXPECT_EQ(picks[0]->uses, 9);
  EXPECT_EQ(picks[0]->color, t);
  EXPECT_NEAR(picks[0]->px(), at->x, 32) << "where it was let go, not at the player";
  EXPECT_TRUE(p(1).empty());
  // On the board but on no slot: back to the source.
  pack().spawn_item("dirt", 1, 3, 0, std::nullopt);
  drag_to("player", 1, 300, 180);
  EXPECT_EQ(p(1).numberOf, 3);
}

TEST_F(Transfers, CancelledTouchReturnsTheStack) {
  pack().spawn_item("dirt", 7, 9, 0, std::nullopt);
  drag_to("player", 7, b(1).x, b(1).y, "cancelled");
  EXPECT_EQ(p(7).numberOf, 9);
  EXPECT_TRUE(b(1).empty());
}

TEST_F(Transfers, SecondFingerCannotReplaceTheCarriedStack) {
  pack().spawn_item("dirt", 1, 9, 0, std::nullopt);
  pack().spawn_item("stone", 2, 4, 0, std::nullopt);
  grids().drag("player", 1, "began", p(1).x, p(1).y, 1);
  grids().drag("player", 1, "moved", p(1).x, p(1).y, 1);
  grids().drag("player", 2, "began", p(2).x, p(2).y, 2);
  grids().drag("player", 2, "moved", p(2).x, p(2).y, 2);
  EXPECT_EQ(p(2).numberOf, 4) << "the second drag lifts nothing";
  EXPECT_FALSE(grids().carrier_touch("ended", 0, 0, 2));
  EXPECT_TRUE(grids().carrier_touch("ended", p(10).x, p(10).y, 1));
  EXPECT_EQ(p(10).numberOf, 9);
}

TEST_F(Transfers, SourceFilledMeanwhileTakesTheRestByTheRule) {
  pack().spawn_item("dirt", 7, 9, 0, std::nullopt);
  grids().drag("player", 7, "began", p(7).x, p(7).y);
  grids().drag("player", 7, "moved", p(7).x, p(7).y);
  // A pick-up lands in the emptied source slot while the stack is carried.
  pack().spawn_item("stone", 7, 1, 0, std::nullopt);
  grids().carrier_touch("ended", 300, 180);
  EXPECT_EQ(p(7).taken, "stone");
  EXPECT_EQ(p(1).taken, "dirt");
  EXPECT_EQ(p(1).numberOf, 9);
}

TEST_F(Transfers, HiddenGridsTakeNoPart) {
  pack().hide_glocs();
  pack().spawn_item("dirt", 1, 2, 0, std::nullopt);
  grids().tap("player", 1);
  grids().drag("player", 1, "began", p(1).x, p(1).y);
  grids().drag("player", 1, "moved", p(1).x, p(1).y);
  EXPECT_FALSE(grids().f_grd().carrying());
  EXPECT_EQ(p(1).numberOf, 2);
}

TEST_F(Transfers, CarrierShowsTheStack) {
  pack().spawn_item("dirt", 1, 2, 0, std::nullopt);
  grids().drag("player", 1, "began", p(1).x, p(1).y);
  grids().drag("player", 1, "moved", 50, 60);
  const auto& f = grids().f_grd();
  EXPECT_EQ(f.follow_grd.number_text(), "2");
  EXPECT_EQ(f.follow_grd.side, "player");
  EXPECT_EQ(f.follow_grd.indx, 1);
  EXPECT_DOUBLE_EQ(f.scale, 0.9);
  EXPECT_FALSE(f.follow_grd.bar);
  grids().carrier_touch("ended", p(1).x, p(1).y);
  EXPECT_EQ(f.follow_grd.side, "none");
  EXPECT_EQ(f.follow_grd.number_text(), "");
}

}  // namespace
