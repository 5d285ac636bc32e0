// The running game's own player in a small carved area of a real world: the world starts small on a
// headless engine, a box of cells is emptied through the tile engine, and the tests lay out floors,
// steps, ladders and doors in it by the area's own cell numbers (column 1, row 1 at its top left).
//
// `Area` runs the whole game (front end, loading screen, world). `MadeArea` runs a world made on its
// own with the real modules: a test pours fluids through the world processes and brings a horse in
// through the mobs.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console_log.h"
#include "game/player/player.h"
#include "game/processes/world_processes.h"
#include "game/routines/block_rules.h"
#include "game/visit/visit.h"
#include "game/world.h"
#include "game/world_fixture.h"
#include "save/save_inv.h"
#include "test_util.h"

namespace playertest {

using namespace zandri;

// A world made on a headless engine with the game's own modules.
struct MadeWorld {
  testutil::TempDir dir;
  eng::Engine engine{eng::EngineOptions{
      .headless = true, .documents = dir.path, .resources = testutil::resources(), .seed = 11}};
  testutil::ConsoleLog log{engine.console};
  std::unique_ptr<Visit> world;

  MadeWorld() {
    engine.console.set_echo(false);
    world = std::make_unique<Visit>(engine);
    world->menus().main_menu = [] {};
  }
  void start() {
    world->init_build("Small", false, "Grasmere");
    for (int i = 0; i < 60 * 20 && !(core().started() && !world->build().running()); ++i) engine.step();
    ASSERT_TRUE(core().started());
    frames(30);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  GameCore& core() { return world->core(); }
  // A water source at a map cell; every fluid of the world taken away again.
  void water(int col, int row) {
    EXPECT_TRUE(core().processes()->fluids.spawn_fmeta("water_still", col, row, true, FlowGroup{1LL}));
  }
  void dry() {
    Fluids& f = core().processes()->fluids;
    std::vector<std::pair<int, int>> cells;
    for (const auto& entry : *f.store().table()) cells.emplace_back(entry.second.column, entry.second.row);
    for (auto [c, r] : cells) f.remove_liquid(c, r, true);
  }
  Player& player() {
    EXPECT_NE(core().player(), nullptr);
    return *core().player();
  }
  PlayerRecord& record() { return *core().saved_stats(); }
  int plays_of(const std::string& file) {
    int n = 0;
    for (const auto& p : engine.audio.null_backend()->plays()) n += p.file.find(file) != std::string::npos;
    return n;
  }
};

template <class Host>
struct AreaIn {
  Host w;
  int c0 = 0, r0 = 0;  // the map cell of the area's cell (1, 1), less one each way
  int cols = 0, rows = 0;

  // Starts the world and empties a box of `cols` by `rows` cells whose row `rows` lies a few rows
  // under the player's feet; `at_left_edge` puts the box against the map's left edge and `at_top`
  // against its top. `prepare` sets the host up before the world starts.
  explicit AreaIn(int cols_ = 20, int rows_ = 14, bool at_left_edge = false, bool at_top = false,
                  const std::function<void(Host&)>& prepare = {})
      : cols(cols_), rows(rows_) {
    if (prepare) prepare(w);
    w.start();
    const auto at = *player().player_position();
    const Cell me = player().cell_of(at.x, at.y - 4);
    c0 = at_left_edge ? 0 : me.col - 4;
    r0 = at_top ? 0 : me.row - rows + 4;
    clear();
  }

  // Empties the box again (the main layer and every layer in front of it) without a player in it.
  void clear() {
    player().remove_player();
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c)
        for (int layer = 2; layer <= player().num_layers(); ++layer) set(layer, c, r, 0);
  }

  Player& player() { return w.player(); }
  PlayerCore& core() { return w.player().core; }
  PlayerEntry& p() { return *core().get_player(); }
  PlayerRecord& record() { return w.record(); }
  int id(const std::string& name) { return w.core().dt()->data.id(name).value(); }

  void set(int layer, int col, int row, int tile) {
    w.core().update_tile({.layer = layer, .tile = tile, .locX = c0 + col, .locY = r0 + row});
  }
  void set(int layer, int col, int row, const std::string& name) { set(layer, col, row, id(name)); }
  void fill_row(int layer, int row, const std::string& name) {
    for (int c = 1; c <= cols; ++c) set(layer, c, row, name);
  }
  std::optional<int> at(int layer, int col, int row) { return player().tile(layer, c0 + col, r0 + row); }
  // The area cell of a level point.
  Cell cell_of(double x, double y) {
    const Cell c = player().cell_of(x, y);
    return {c.col - c0, c.row - r0};
  }
  Cell here() { return cell_of(p().body.x, p().body.y); }
  eng::Point centre(int col, int row) { return player().cell_centre(c0 + col, r0 + row); }
  // The level x of an area column's left edge.
  double left_of(int col) { return centre(col, 1).x - 16; }

  void frame() { w.frames(1); }
  void frames(int n) { w.frames(n); }
  // Spawns the player at an area cell's centre, with the camera brought there first, and lets it
  // land.
  void spawn_at(int col, int row, int settle = 60) {
    player().remove_player();
    tiles().moveCameraTo({.locX = c0 + col, .locY = r0 + row});
    const eng::Point c = centre(col, row);
    player().spawn_player(w.core().world().settings.skin(), c.x, c.y);
    frames(settle);
  }
  // The health on record, which the display keeps in step.
  double health() { return record().player_health.value_or(0); }
  TileEngine& tiles() { return w.core().tile_e(); }
  // The real tile object drawn for an area cell, for the marks the block rules put on it.
  TileObj* object(int layer, int col, int row) { return tiles().getTileObj(c0 + col, r0 + row, layer); }

  // Puts armour on as the armour grid loads it: one (item, tint) per slot from the helmet down,
  // "none" for an empty slot.
  void wear(const std::vector<std::pair<std::string, std::optional<Rgb3>>>& pieces) {
    std::vector<ArmorRow> rows_;
    for (int s = 1; s <= 4; ++s) {
      const auto i = static_cast<size_t>(s - 1);
      rows_.push_back(i < pieces.size() ? ArmorRow{pieces[i].first, s, 0, pieces[i].second}
                                        : ArmorRow{"none", s, 0, std::nullopt});
    }
    SaveInv(w.core().world().files, w.core().world().console).save_armor(w.core().world_name(), rows_);
    w.core().grid_core()->load_armorGrid();
  }
};

using Area = AreaIn<worldtest::World>;
using MadeArea = AreaIn<MadeWorld>;

}  // namespace playertest
