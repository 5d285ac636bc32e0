/*
 * Builds the modules of a running world's interface over one shared context, links the grids to
 * the overlay and takes it all down again.
 */
#include "game/interface/interface_modules.h"

#include "config.h"
#include "engine/engine.h"
#include "game/game_content.h"
#include "game/interface/gui/screens.h"
#include "game/world.h"

namespace zandri {

namespace {
ScreenEdges edges_of(eng::Engine& e) {
  const auto m = e.metrics();
  const ScreenMetrics s = make_screen_metrics(m.screenOriginX, m.screenOriginY, m.width, m.height);
  return ScreenEdges{s.left, s.right, s.top, s.bot, s.mid_x, s.mid_y};
}
}  // namespace

// ui_ refers to settings_, and the modules are built from ui_, cat_ and store_, so those members
// must stay declared ahead of them.
interface_modules::interface_modules(World& world)
    : settings_(world),
      ui_{world.timers,           world.engine.transitions, world.random,          settings_,
          edges_of(world.engine), &world.engine.graphics,   &world.engine.stage(), &world.engine.runtime},
      cat_(world.content.dt, world.content.td, world.content.md, &world.content.recipes),
      store_(world.files, world.console),
      touch_layer(ui_, world),
      controls(ui_, world),
      gui(ui_, world),
      grids(cat_, world, store_, &ui_),
      screens(ui_, world, cat_),
      item_screens(ui_, world, grids, cat_) {
  // gui is declared before grids, so it is built first and destroyed after them.
  grids.bar().set_selection = [this](float x) { gui.frame().set_selection(x); };
  register_closers(world);
}

void interface_modules::init_grids(std::array<double, 2> bar_at) {
  grids.init_core(bar_at[0], bar_at[1]);
  grids.init_playerGrid();
  grids.createInvGrid();
}

// The destructor calls this too, so after an explicit clean() each step runs a second time and has
// to bear that.
void interface_modules::clean() {
  screens.clean();
  grids.clean_playerGrid();
  grids.clean_core();
  gui.clean_gui();
  controls.clean_controls();
  touch_layer.clean_interact();
}

}  // namespace zandri
