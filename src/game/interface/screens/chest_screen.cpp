/*
 * Lays out the chest screen over a paused world and moves a chest's rows between the chest store
 * and the grids. create_chest() draws the board, works out the slot points, hands them to the
 * grids and ends with fill(), which loads the rows. kill_group() runs the other way: it stores
 * what the chest grid holds, then gives the screen back to the game. The cell remembered at
 * opening gives both ends the same store key, and open_ makes a repeated opening or closing do
 * nothing.
 */
#include "game/interface/screens/chest_screen.h"

#include "game/game_core.h"
#include "game/interface/grids/chest_grid.h"
#include "game/interface/grids/core_grid.h"
#include "game/world.h"
#include "libs/sound_lib.h"
#include "save/save_chest.h"
#include "save/tile_key.h"

namespace zandri {

namespace {

// Thirty points in six rows of five on a panel.
Points panel_points(const Edges& p) {
  // Slots run left to right, then down, so the index alone gives the cell: index 7 is column 7 % 5
  // = 2 and row 7 / 5 = 1, at left + 28.5 plus two gaps and top + 31 plus one gap.
  Points out;
  for (int i = 0; i < kChestSlots; ++i)
    out.emplace_back(p.left + 28.5 + kSlotGap * (i % 5), p.top + 31 + kSlotGap * (i / 5));
  return out;
}
}  // namespace

chest_gui::chest_gui(InvKit& kit, World& world, core_grid& grids, chest_grid& chest)
    : kit_(kit), world_(world), grids_(grids), chest_(chest), timers_(world.timers) {}

chest_gui::~chest_gui() {
  // Left open as the world goes: nothing is handed back, the drawing goes (and the timers stop).
  if (group_) group_->removeSelf();
}

void chest_gui::create_chest(int col, int row) {
  if (open_) return;
  open_ = true;
  col_ = col;
  row_ = row;
  world_.state.game_paused = true;
  world_.state.current_screen = kScreen;
  world_.sound.play("chestOpen", 12);

  group_ = kit_.screen_group(kScreen);
  eng::Group* g = group_.get();
  blocker_ = kit_.blocker(g);
  // Taps and drags do nothing in the first 100 ms.
  timers_.after(100, [this] { grids_.add_eventsBar(); });
  timers_.after(100, [this] { grids_.add_eventsPlayer(); });
  timers_.after(100, [this] { grids_.add_eventsChest(); });

  const Edges board = kit_.board(g, kBoardScale);
  kit_.drop_bounds(board);
  const double sx = 0.28, sy = 0.42;
  // pw is the panel's drawn width; adding half of it to the margin puts each panel's outer edge 15
  // points inside the board.
  const double pw = kPanelW * sx, mid_y = kit_.ui().scrn.mid_y - 16;
  const Edges left = kit_.scaled_image(g, "textures/global_gui/menus/menu_fg1.png", sx, sy,
                                       board.left + 15 + pw / 2, mid_y, kPanelW, kPanelH);
  const Edges right = kit_.scaled_image(g, "textures/global_gui/menus/menu_fg1.png", sx, sy,
                                        board.right - 15 - pw / 2, mid_y, kPanelW, kPanelH);
  kit_.title(g, "inventory", 18, 0.6, left.mid_x(), left.top - 5, 2);
  kit_.title(g, "chest", 18, 0.6, right.mid_x(), left.top - 5, 2);

  bar_points_.clear();
  // Nine slots at tenths of the span leave one tenth free at both ends: for a span of 500 the
  // centres fall at 50, 100 and so on up to 450.
  const double span = right.right - left.left;
  for (int i = 1; i <= 9; ++i) {
    const double x = left.left + span * i / 10, y = board.bottom - 35;
    kit_.scaled_image(g, "textures/global_gui/inventory/icon_bg.png", 0.35, 0.35, x, y, 100, 100);
    bar_points_.emplace_back(x, y);
  }
  pack_points_ = panel_points(left);
  chest_points_ = panel_points(right);
  for (const auto& p : pack_points_)
    kit_.image(g, "textures/global_gui/inventory/inv_bg.png", 32, 32, p.first, p.second, 0.5);
  for (const auto& p : chest_points_)
    kit_.image(g, "textures/global_gui/inventory/inv_bg.png", 32, 32, p.first, p.second, 0.5);
  grids_.move_action(bar_points_);
  grids_.move_inv(pack_points_);
  grids_.align_chestLocs(chest_points_);

  close_ = kit_.close_button(g, board, true, [this] { kill_group(); });
  fill();
}

// Saved rows win; check_chestCont() is asked only when the store has no rows for this cell. With
// neither, nothing is loaded.
void chest_gui::fill() {
  const std::string key = tile_key(col_, row_, 2);
  if (auto rows = world_.stores.chst_save.check_ch(key); rows && !rows->empty()) {
    grids_.load_chest(*rows);
    return;
  }
  std::vector<SlotRow> rows;
  for (const auto& loot : world_.core.check_chestCont(col_, row_))
    rows.push_back(SlotRow{loot.item, loot.slot, loot.count, loot.wear, std::nullopt});
  if (!rows.empty()) grids_.load_chest(rows);
}

void chest_gui::kill_group() {
  if (!open_) return;
  open_ = false;
  // A screen closed within its first 100 ms still has listeners waiting to be added; cancelling
  // stops them from being attached after it has gone.
  timers_.cancel();
  grids_.put_back_carried();  // before the chest's slots are handed back
  if (blocker_) blocker_->removeSelf();
  blocker_.reset();
  kit_.release(close_);
  grids_.remove_eventsBar();
  grids_.remove_eventsPlayer();
  grids_.remove_eventsChest();
  world_.sound.play("chestClose", 12);

  const auto contents = grids_.get_chestContents();
  // Must be built with the same arguments as in fill(), or the next opening would look for these
  // rows under another key.
  const std::string key = tile_key(col_, row_, 2);
  auto& store = world_.stores.chst_save;
  store.remove_value(key);
  if (!contents.empty()) store.add_value(key, contents);

  if (group_) group_->removeSelf();
  group_.reset();
  world_.state.game_paused = false;
  world_.state.current_screen = "game";
  grids_.move_barUp();
  grids_.detect_select();
  grids_.hide_pi();
  grids_.align_chestLocs(std::nullopt);
}

}  // namespace zandri
