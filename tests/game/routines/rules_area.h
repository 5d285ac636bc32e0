// The running world's own block rules in a small carved area: a world starts on a headless engine
// with the game's content, sound library and tile engine, the player steps out of the way, and a box
// of cells near the camera is emptied on every layer. The tests lay blocks by name at the area's own
// cell numbers (column 1, row 1 at its top left) and read back the map, the stores, the drops, the
// hot bar and the sounds, the world processes' fluids, fires, saplings, crops and furnaces, and the
// world's own mobs (none live when the area is made).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console_log.h"
#include "engine/engine.h"
#include "game/interface/interface_modules.h"
#include "game/mobs/mob_core.h"
#include "game/player/player.h"
#include "game/processes/world_processes.h"
#include "game/routines/block_rules.h"
#include "game/visit/visit.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/tile_key.h"
#include "test_util.h"

namespace rulestest {

using namespace zandri;

inline std::string n(int v) {
  return std::to_string(v);
}

// Analytics that keep every event, as "name key=value key=value".
class RecordingServices : public InactiveServices {
 public:
  bool analytics_active() const override { return true; }
  void log_event(const std::string& name, const eng::Json& params) override {
    std::string line = name;
    for (auto it = params.begin(); it != params.end(); ++it)
      line += " " + it.key() + "=" + it->get<std::string>();
    events.push_back(line);
  }
  std::vector<std::string> events;
};

struct Area {
  testutil::TempDir dir;
  eng::Engine engine{eng::EngineOptions{
      .headless = true, .documents = dir.path, .resources = testutil::resources(), .seed = 7}};
  testutil::ConsoleLog console_log{engine.console};
  eng::Json sound_settings = eng::Json::object();
  SoundLib sound{engine.audio, engine.files, engine.random, sound_settings, ".ogg"};
  RecordingServices services;
  std::unique_ptr<Visit> world;
  int c0 = 0, r0 = 0;  // the map cell of the area's cell (1, 1), less one each way
  int cols = 0, rows = 0;

  // Starts a world of `type` (Grasmere: survival, Flatlands: sandbox) and empties a box of `cols` by
  // `rows` cells around the camera, the player taken out of it.
  explicit Area(const std::string& type = "Grasmere", int cols_ = 12, int rows_ = 8)
      : cols(cols_), rows(rows_) {
    engine.console.set_echo(false);
    world =
        std::make_unique<Visit>(engine, ModuleMakers{}, WorldDeps{.services = &services, .sound = &sound});
    world->menus().main_menu = [] {};
    world->init_build("Rules", false, type);
    frames(60 * 6);
    EXPECT_TRUE(core().started());
    if (core().player()) core().player()->remove_player();
    const auto cam = tiles().get_mapLoc();
    EXPECT_TRUE(cam);
    c0 = cam->col - cols / 2;
    r0 = cam->row - rows / 2;
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c)
        for (int layer = 1; layer <= layers(); ++layer) set(layer, c, r, 0);
    rules().clean_drops();
    mobs().clean_mobs();
    services.events.clear();
    engine.audio.null_backend()->clear_plays();
  }
  ~Area() { engine.console.set_echo(false); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  GameCore& core() { return world->core(); }
  BlockRules& rules() { return *core().rules(); }
  MobCore& mobs() { return *core().core_mob(); }
  // A mob of the kind standing on the floor of an area cell (its point at the cell's bottom centre),
  // cross so that it takes no idle steps of its own.
  Mob* still_mob(const std::string& kind, int c, int r, MobSpec spec = {}) {
    spec.name = kind;
    spec.px = centre(c, r).x;
    spec.py = centre(c, r).y + 16;
    Mob* m = mobs().spawn_mob(spec, true);
    if (m) m->mood = "hostile";
    return m;
  }
  WorldProcessesModule& procs() { return *core().processes(); }
  TileEngine& tiles() { return world->tiles(); }
  int layers() { return tiles().get_layers(); }
  int id(const std::string& name) { return core().dt()->data.id(name).value(); }
  std::string name_of(int tile) { return core().dt()->data.name(tile).value_or("?"); }

  // Map cells of area cells.
  int col(int c) const { return c0 + c; }
  int row(int r) const { return r0 + r; }
  void set(int layer, int c, int r, int tile) {
    tiles().update_t({.layer = layer, .tile = tile, .locX = col(c), .locY = row(r)});
  }
  void set(int layer, int c, int r, const std::string& name) { set(layer, c, r, id(name)); }
  int at(int layer, int c, int r) {
    auto t = tiles().getTileAt(col(c), row(r), layer);
    return t ? static_cast<int>(t->tile) : -1;
  }
  std::string name_at(int layer, int c, int r) {
    const int t = at(layer, c, r);
    return t == 0 ? "" : name_of(t);
  }
  TileObj* object(int layer, int c, int r) { return tiles().getTileObj(col(c), row(r), layer); }
  MapPoint centre(int c, int r) const { return cell_centre(col(c), row(r)); }

  // The removal of an area cell's block, as the rules' tenth break stage makes it.
  void remove(int layer, int c, int r, const std::string& name, bool drop = true, bool silent = false,
              bool no_bg = false) {
    TileWriteSpec w{.layer = layer, .tile = 0, .locX = col(c), .locY = row(r)};
    w.no_bgBlock = no_bg;
    rules().removal().destroy_final(w, name, drop, silent);
  }
  // A placing of an item at an area cell, as a tap makes it.
  PlaceSpec place_at(const std::string& name, int c, int r, int layer = 2) {
    PlaceSpec p;
    p.name = name;
    p.locX = col(c);
    p.locY = row(r);
    const MapPoint m = centre(c, r);
    p.posX = static_cast<float>(m.x);
    p.posY = static_cast<float>(m.y);
    p.layer = layer;
    return p;
  }
  void place(const PlaceSpec& p) { rules().spawn_object(p); }

  // The back-wall mark and the rotation rows of an area cell.
  bool marked(int layer, int c, int r) {
    return core().bg_data().check_bg(tile_key(col(c), row(r), layer)).has_value();
  }
  void mark(int layer, int c, int r, int tile) {
    core().bg_data().add_value(tile_key(col(c), row(r), layer), tile);
  }
  std::optional<RotateValue> rotation_row(int layer, int c, int r, const std::string& suffix) {
    return core().rt_data().check_rt(tile_key(col(c), row(r), layer, suffix));
  }

  // The loose items in the world.
  const std::vector<drop_ref>& drops() { return rules().drop_list().drps(); }
  std::vector<std::string> drop_names() {
    std::vector<std::string> out;
    for (const auto& d : drops()) out.push_back(d->name);
    return out;
  }

  // Sound plays on a channel since the area was made (or the last clear).
  int plays_on(int channel, const std::string& part = "") {
    int k = 0;
    for (const auto& p : engine.audio.null_backend()->plays())
      if (p.channel == channel && p.file.find(part) != std::string::npos) ++k;
    return k;
  }

  // The hot bar.
  void hold(const std::string& item, int count = 1) {
    core().add_toInv(item, count, 0, std::nullopt);
    for (const SlotRow& s : core().grid_core()->get_barPlayer())
      if (s.item == item) {
        core().interface()->grids.bar().select(s.slot);
        break;
      }
    core().equipped = item;
  }
  int in_bar(const std::string& item) {
    int k = 0;
    for (const SlotRow& s : core().grid_core()->get_barPlayer())
      if (s.item == item) k += s.count;
    return k;
  }
  void set_mode(const std::string& mode) { core().world_d().mode = mode; }

  // The player back in the area, standing on a stone floor at its right end; its pose.
  void player_back() {
    for (int c = 1; c <= cols; ++c) set(2, c, rows, "stone");
    Player& pl = *core().player();
    const MapPoint at = centre(cols - 1, rows - 1);
    pl.spawn_player(core().world().settings.skin(), at.x, at.y);
    frames(60);
  }
  std::string pose() {
    PlayerEntry* p = core().player() ? core().player()->core.get_player() : nullptr;
    return p ? p->animation : "";
  }
  // A block of the test's own, added to the running world's catalogue.
  void add_block(ItemRecord r) { core().ctx().content.dt.data.add(std::move(r), eng::Json::object()); }
};

}  // namespace rulestest
