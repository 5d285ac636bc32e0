// What the chest, furnace and creative screens are drawn with: the inventory board they are built on
// (its edges are the screens' drop bounds), pictures, titles, the touch blocker behind the board and
// the close button from the widget generator. Without graphics nothing is drawn and the board's edges
// are still measured, so the screens keep their state the same way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects.h"
#include "engine/timers.h"
#include "game/interface/gui/ui_context.h"
#include "game/interface/screens/inv_board.h"
#include "libs/widget_generator.h"
#include "misc/localisation.h"

namespace zandri {

// The layout the chest, furnace and creative screens share: the board's scale, the size the panel
// picture is drawn at, and the step between two slots.
inline constexpr double kBoardScale = 0.4;
inline constexpr double kPanelW = 700, kPanelH = 560;
inline constexpr double kSlotGap = 36;

struct World;

// The timers a screen starts while it is open: all stop when it closes, and when it goes with the
// world while still open.
class ScreenTimers {
 public:
  explicit ScreenTimers(eng::Timers& timers) : timers_(timers) {}
  ~ScreenTimers() { cancel(); }
  ScreenTimers(const ScreenTimers&) = delete;
  ScreenTimers& operator=(const ScreenTimers&) = delete;
  // Runs `fn` once, `ms` from now, unless the screen closes first.
  void after(double ms, std::function<void()> fn);
  void cancel();

 private:
  eng::Timers& timers_;
  std::vector<eng::Timer> list_;
};

class InvKit {
 public:
  static constexpr const char* kFont = "fonts/font_main.ttf";

  InvKit(UiContext& ui, World& world);
  ~InvKit();
  InvKit(const InvKit&) = delete;
  InvKit& operator=(const InvKit&) = delete;

  bool drawn() const { return ui_.drawn(); }
  eng::Graphics* gfx() { return ui_.gfx; }
  // A new group on the stage, in front of everything; nothing when not drawn.
  eng::GroupRef screen_group(const std::string& name);
  // The board, scaled and centred on the view, in `parent`; gives its edges.
  Edges board(eng::Group* parent, double scale);
  // Sets the drop bounds of the world to the edges.
  void drop_bounds(const Edges& e);
  // A picture of the given size centred at (x, y); nothing when not drawn or the file is missing.
  eng::ImageRef image(eng::Group* parent, const std::string& file, double w, double h, double x, double y,
                      double alpha = 1);
  // A picture scaled from its own size; gives its edges (the size's fallback when not drawn).
  Edges scaled_image(eng::Group* parent, const std::string& file, double sx, double sy, double x, double y,
                     double fallback_w, double fallback_h, eng::ImageRef* out = nullptr);
  // A white title in the main font over a black copy `offset` points right and down.
  void title(eng::Group* parent, const std::string& key, double size, double scale, double x, double y,
             double offset);
  // The touch blocker behind a board: swallows every touch.
  eng::GroupRef blocker(eng::Group* parent);
  // The close button ("back"), centred 20 points left of and above the board's bottom-right corner.
  WidgetRef close_button(eng::Group* parent, const Edges& board, bool click, std::function<void()> press);
  // Releases a control of the widget generator.
  void release(WidgetRef& w);

  std::string text(const std::string& key) const;
  UiContext& ui() { return ui_; }

 private:
  UiContext& ui_;
  World& world_;
  BaseLang lang_;
  std::unique_ptr<WidgetGenerator> widgets_;
};

}  // namespace zandri
