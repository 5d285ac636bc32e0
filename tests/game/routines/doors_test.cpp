// Doors and beds in a running world: the two cells each takes, what a tap on a door does, what
// breaking one part or half does, and that a door or bed without room stays in the hot bar.
#include <gtest/gtest.h>

#include "rules_area.h"
#include "save/save_stats.h"

namespace doors_test {

using rulestest::Area;
using namespace zandri;

// Doors and beds in these tests stand in row 7, directly on this floor.
void floor(Area& a) {
  for (int c = 1; c <= a.cols; ++c) a.set(2, c, a.rows, "stone");
}

// A door part counts as closed while its "dr" row holds the part's id and true. Opening removes
// the row, so a cell without one is not closed.
bool closed_row(Area& a, int c, int r, const std::string& part) {
  auto row = a.rotation_row(2, c, r, "dr");
  return row && *row == RotateValue{DoorRow{a.id(part), true}};
}

// Matches part of the file name over all the plays recorded so far, so counts add up through a
// test instead of starting again at each tap.
int plays_of(Area& a, const std::string& part) {
  int k = 0;
  for (const auto& p : a.engine.audio.null_backend()->plays())
    if (p.file.find(part) != std::string::npos) ++k;
  return k;
}

TEST(Doors, APlacedDoorStandsClosedInTwoRowsAndATapOpensAndClosesBothParts) {
  Area a;
  floor(a);
  a.hold("door_wood", 2);
  a.place(a.place_at("door_wood", 4, 7));
  EXPECT_EQ(a.in_bar("door_wood"), 1);
  EXPECT_EQ(a.name_at(2, 4, 7), "door_wood_lower");
  EXPECT_EQ(a.name_at(2, 4, 6), "door_wood_upper");
  // Rows count downwards, so the upper part is in row 6, above the lower part in row 7.
  for (auto [r, part] : {std::pair<int, const char*>{7, "door_wood_lower"}, {6, "door_wood_upper"}}) {
    ASSERT_TRUE(a.object(2, 4, r)) << r;
    EXPECT_TRUE(a.object(2, 4, r)->isMask) << r;
    EXPECT_TRUE(closed_row(a, 4, r, part)) << r;
    EXPECT_TRUE(a.marked(2, 4, r)) << r;
  }

  // A tap on the upper part opens both; a tap on the lower closes both again.
  a.core().check_blocks("door_wood_upper", a.col(4), a.row(6));
  // An open door has isMask cleared and no "dr" row in both cells, though only one of them was
  // tapped.
  for (int r : {6, 7}) {
    EXPECT_FALSE(a.object(2, 4, r)->isMask) << r;
    EXPECT_FALSE(a.rotation_row(2, 4, r, "dr")) << r;
  }
  EXPECT_EQ(plays_of(a, "door_open"), 1);
  EXPECT_EQ(plays_of(a, "door_close"), 0);
  a.core().check_blocks("door_wood_lower", a.col(4), a.row(7));
  EXPECT_TRUE(a.object(2, 4, 6)->isMask);
  EXPECT_TRUE(a.object(2, 4, 7)->isMask);
  EXPECT_TRUE(closed_row(a, 4, 6, "door_wood_upper"));
  EXPECT_TRUE(closed_row(a, 4, 7, "door_wood_lower"));
  EXPECT_EQ(plays_of(a, "door_close"), 1);
}

TEST(Doors, ADoorOrBedWithoutRoomIsNotPlacedAndStaysInTheHotBar) {
  Area a;
  floor(a);
  a.set(2, 3, 6, "stone");  // over the door's lower cell
  a.hold("door_iron", 1);
  a.place(a.place_at("door_iron", 3, 7));
  EXPECT_EQ(a.name_at(2, 3, 7), "");
  EXPECT_EQ(a.in_bar("door_iron"), 1);
  const std::string msg = "Not enough room to place door.";
  // The message need not appear in the frame of the attempt, so this steps until it does, for at
  // most 600 frames, or 10 seconds. If it never comes, the check below fails.
  for (int i = 0; i < 600 && a.core().interface()->gui.info_text() != msg; ++i) a.frames(1);
  EXPECT_EQ(a.core().interface()->gui.info_text(), msg);

  // A bed over a gap: the feet half would have nothing under it.
  a.set(2, 6, 8, 0);
  a.hold("bed", 1);
  // The head would go to the chosen column 7 and the feet one column to the left, over the gap in
  // column 6.
  a.place(a.place_at("bed", 7, 7));
  EXPECT_EQ(a.name_at(2, 7, 7), "");
  EXPECT_EQ(a.name_at(2, 6, 7), "");
  EXPECT_EQ(a.in_bar("bed"), 1);
}

TEST(Doors, BreakingOnePartClearsTheOtherAndDropsOneDoor) {
  Area a;
  floor(a);
  int c = 2;
  for (const char* broken : {"door_wood_upper", "door_wood_lower"}) {
    SCOPED_TRACE(broken);
    // Gives columns 5 and 8, so the second door stands clear of the cells the first one used.
    c += 3;
    // Empties the drop list, so the names compared below come from this break alone.
    a.rules().clean_drops();
    ASSERT_TRUE(a.rules().create_door(a.col(c), a.row(7), "wood"));
    const int r = std::string(broken) == "door_wood_upper" ? 6 : 7;
    a.remove(2, c, r, broken);
    EXPECT_EQ(a.at(2, c, 6), 0);
    EXPECT_EQ(a.at(2, c, 7), 0);
    EXPECT_EQ(a.at(1, c, 6), 0) << "a door leaves no back wall";
    EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"door_wood"}));
    for (int row : {6, 7}) {
      EXPECT_FALSE(a.rotation_row(2, c, row, "dr")) << row;
      EXPECT_FALSE(a.marked(2, c, row)) << row;
    }
  }
}

TEST(Beds, ABedTakesTwoCellsAndBreaksAsOneBed) {
  Area a;
  floor(a);
  a.set(2, 5, 8, "grass_side");
  a.hold("bed", 1);
  a.place(a.place_at("bed", 6, 7));
  EXPECT_EQ(a.name_at(2, 6, 7), "bed_head_side");
  EXPECT_EQ(a.name_at(2, 5, 7), "bed_feet_side");
  EXPECT_EQ(a.name_at(2, 5, 8), "dirt") << "grass under a half becomes dirt";
  EXPECT_EQ(a.in_bar("bed"), 0);

  struct Case {
    const char* half;
    int col;
  };
  for (Case k : {Case{"bed_feet_side", 5}, Case{"bed_head_side", 6}}) {
    SCOPED_TRACE(k.half);
    // The first round breaks the bed placed from the hot bar, which clears both halves. The second
    // round therefore needs a new bed, and check_bedPlacement lays it as well as testing for room.
    if (a.at(2, 6, 7) == 0) {
      ASSERT_TRUE(a.rules().check_bedPlacement(a.col(6), a.row(7)));
    }
    a.rules().clean_drops();
    a.remove(2, k.col, 7, k.half);
    EXPECT_EQ(a.at(2, 5, 7), 0);
    EXPECT_EQ(a.at(2, 6, 7), 0);
    EXPECT_FALSE(a.marked(2, 5, 7));
    EXPECT_FALSE(a.marked(2, 6, 7));
    EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"bed"}));
  }
}

TEST(Beds, BreakingTheBedSleptInClearsTheBedPointAndAnotherBedLeavesIt) {
  Area a;
  floor(a);
  ASSERT_TRUE(a.rules().check_bedPlacement(a.col(4), a.row(7)));
  ASSERT_TRUE(a.rules().check_bedPlacement(a.col(9), a.row(7)));
  PlayerRecord& rec = *a.core().saved_stats();
  rec.player_bedX = a.col(3);  // slept in through the feet half of the first bed
  rec.player_bedY = a.row(7);
  // This bed covers columns 9 and 8, and the bed point is in column 3, so the point must stay.
  a.remove(2, 9, 7, "bed_head_side");
  EXPECT_EQ(rec.player_bedX, a.col(3));
  EXPECT_EQ(rec.player_bedY, a.row(7));
  // The head in column 4 is broken while the point names the feet in column 3, so breaking either
  // half has to be matched to the whole bed. Zero in both fields means no bed point.
  a.remove(2, 4, 7, "bed_head_side");
  EXPECT_EQ(rec.player_bedX, 0);
  EXPECT_EQ(rec.player_bedY, 0);
}

}  // namespace doors_test
