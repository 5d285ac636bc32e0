/*
 * Lays out the furnace screen and mirrors the state of the furnace grid, which does the smelting.
 * The grid reports through two callbacks, one for the fire and one for the bars, set for this
 * object's whole life, so the drawing code has to cope with a closed screen. Opening draws the
 * frames first, then hands their centres to the grids and loads the furnace at the given column
 * and row. Closing runs the other way: carried items go back before the furnace is closed, and the
 * screen state is reset last.
 */
#include "game/interface/screens/furnace_screen.h"

#include "game/game_content.h"
#include "game/interface/grids/core_grid.h"
#include "game/interface/gui/gui_core.h"
#include "game/world.h"
#include "game/world_settings.h"
#include "libs/sound_lib.h"

namespace zandri {

namespace {}  // namespace

furnace_gui::furnace_gui(InvKit& kit, World& world, core_grid& grids, furnace_grid& furnace)
    : kit_(kit), world_(world), grids_(grids), furnace_(furnace), timers_(world.timers) {
  furnace_.on_fire = [this](bool on) {
    if (on) {
      show_fire();
    } else {
      hide_fire();
    }
  };
  furnace_.on_bars = [this] { draw_bars(); };
}

furnace_gui::~furnace_gui() {
  // Left open as the world goes: nothing is handed back, the drawing goes (and the timers stop).
  if (group_) group_->removeSelf();
  // Both callbacks hold `this`, and the grid is only referenced here, so they are emptied before
  // this object goes.
  furnace_.on_fire = nullptr;
  furnace_.on_bars = nullptr;
}

void furnace_gui::init_furnace(int col, int row) {
  if (open_) return;
  open_ = true;
  world_.state.current_screen = kScreen;
  world_.sound.play("furnace_open");

  group_ = kit_.screen_group(kScreen);
  eng::Group* g = group_.get();
  blocker_ = kit_.blocker(g);
  // The grid events start 100 ms after opening. kill_group cancels these timers, so a screen
  // closed sooner doesn't get its events added afterwards.
  timers_.after(100, [this] { grids_.add_eventsBar(); });
  timers_.after(100, [this] { grids_.add_eventsPlayer(); });

  const Edges board = kit_.board(g, kBoardScale);
  kit_.drop_bounds(board);
  const auto& s = kit_.ui().scrn;
  const Edges panel = kit_.scaled_image(g, "textures/global_gui/menus/menu_fg1.png", 0.35, 0.35, s.mid_x - 70,
                                        s.mid_y - 25, kPanelW, kPanelH);
  eng::ImageRef stone;
  kit_.scaled_image(g, "textures/global_gui/menus/stone_bg.png", 0.38, 0.4, s.mid_x + 130, s.mid_y - 25, 500,
                    300, &stone);
  if (stone) stone->rotation = 90;

  const double fx = board.right - 100;
  const std::string frame = "textures/global_gui/inventory/light_border.png";
  kit_.image(g, frame, 36, 36, fx, s.top + 85);
  auto window = kit_.image(g, frame, 36, 36, fx, s.top + 135);
  if (window) window->setFillColor(0, 0, 0);
  kit_.image(g, frame, 36, 36, fx, s.top + 185);
  kit_.image(g, frame, 36, 36, fx + 50, s.top + 135);
  // Upper frame, lower frame, then the one on the right. The blackened middle frame is the fire's
  // window and gets no slot point.
  furnace_points_ = {{fx, s.top + 85}, {fx, s.top + 185}, {fx + 50, s.top + 135}};

  if (g) {
    fire_ = world_.content.sprites.build_sprite(*g, world_.settings.texture_pack(), "fire_layer_0");
    if (fire_) {
      fire_->x = static_cast<float>(fx);
      fire_->y = static_cast<float>(s.top + 135);
      fire_->isVisible = false;
      fire_->pause();
    }
    auto bar = [&](float w, float h, float x, float y, float r, float gr, float b) {
      auto rect = kit_.gfx()->newRect(*g, x, y, w, h);
      rect->setFillColor(r, gr, b);
      return rect;
    };
    // The bars keep their sizes but sit clear of the slot frames and of each other: the progress bar
    // under the frames, the fuel bar upright beside them.
    const float px = static_cast<float>(fx + 25), py = static_cast<float>(s.top + 215);
    bar(80, 5, px, py, 0, 0, 0);
    // Anchored at its left end, so scaling fills it rightwards: at progress 0.5 it is 39 of 78
    // points long. The shift by 39 centres the full bar on its 80-point track, leaving 1 point at
    // either end.
    progress_ = bar(78, 3, px - 39, py, 0, 1, 0);
    progress_->anchorX = 0;
    const float ux = static_cast<float>(fx - 28), uy = static_cast<float>(s.top + 135);
    bar(5, 130, ux, uy, 0, 0, 0);
    // Anchored at its bottom, 64 points below the track's middle, so it shrinks downwards: a fuel
    // value of 0.25 leaves the lowest 32 of 128 points.
    fuel_ = bar(3, 128, ux, uy + 64, 0, 1, 0);
    fuel_->anchorY = 1;
  }
  furnace_.update_gridLocs(furnace_points_);
  grids_.open_furn(col, row);
  // The callbacks tell only of changes, so the bars and the fire are set once by hand from the
  // furnace just opened.
  draw_bars();
  if (furnace_.fire()) show_fire();

  bar_points_.clear();
  for (int i = 0; i < 9; ++i) {
    const double w = 100 * 0.35;
    const double x = board.left + 24 + w / 2 + i * (w + 5), y = board.bottom - 35;
    kit_.scaled_image(g, "textures/global_gui/inventory/icon_bg.png", 0.35, 0.35, x, y, 100, 100);
    bar_points_.emplace_back(x, y);
  }
  grids_.move_action(bar_points_);
  pack_points_.clear();
  for (int i = 0; i < 30; ++i) {
    // Six slots to a row, five rows, counted from 0: slot 7 is in the second column of the second
    // row.
    const double x = panel.left + 35 + kSlotGap * (i % 6), y = panel.top + 28 + kSlotGap * (i / 6);
    kit_.image(g, "textures/global_gui/inventory/inv_bg.png", 32, 32, x, y, 0.5);
    pack_points_.emplace_back(x, y);
  }
  grids_.move_inv(pack_points_);
  close_ = kit_.close_button(g, board, false, [this] { kill_group(); });
  // The board covers the info line's place at the bottom: its messages (the held item's name,
  // "InvFull") show in the gap between the backpack panel and the hot-bar row instead.
  const double bar_top = board.bottom - 35 - 100 * 0.35 / 2;
  if (world_.overlay) world_.overlay->set_info_place(std::pair{panel.mid_x(), (panel.bottom + bar_top) / 2});
}

void furnace_gui::draw_bars() {
  if (progress_) progress_->xScale = static_cast<float>(furnace_.progress());
  if (fuel_) fuel_->yScale = static_cast<float>(furnace_.fuel_bar());
}

void furnace_gui::show_fire() {
  // A fire already showing is left alone, so repeated calls don't call play again. With the screen
  // closed fire_ is null and nothing happens.
  if (!fire_ || fire_->isVisible) return;
  fire_->isVisible = true;
  fire_->play();
}

void furnace_gui::hide_fire() {
  if (!fire_ || !fire_->isVisible) return;
  fire_->isVisible = false;
  fire_->pause();
}

void furnace_gui::kill_group() {
  if (!open_) return;
  open_ = false;
  timers_.cancel();
  grids_.put_back_carried();  // before the furnace's slots are written back
  if (blocker_) blocker_->removeSelf();
  blocker_.reset();
  kit_.release(close_);
  // Let go before close_furn, so a fire or bar callback during the closing finds null handles and
  // draws nothing.
  fire_.reset();
  progress_.reset();
  fuel_.reset();
  if (group_) group_->removeSelf();
  grids_.close_furn();
  if (world_.overlay) world_.overlay->set_info_place(std::nullopt);
  grids_.remove_eventsBar();
  grids_.remove_eventsPlayer();
  grids_.move_barUp();
  world_.state.game_paused = false;
  world_.state.current_screen = "game";
  group_.reset();
  world_.sound.play("furnace_close");
}

}  // namespace zandri
