// The running game's own mobs in a small carved area of a real world (the player's area fixture):
// the world is paused so that only the steps a test drives move the mobs, while the engine's frames
// still run the timers (a hit's 150 ms recovery). Mobs are placed by the area's cell numbers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/environment/environment.h"
#include "game/mobs/mob_core.h"
#include "game/player/player_world.h"

namespace mobtest {

using namespace zandri;

struct MobArea : playertest::Area {
  explicit MobArea(int cols_ = 24, int rows_ = 12) : playertest::Area(cols_, rows_) {
    pause();
    mobs().clean_mobs();
    if (auto* rows = mobs().put_away()) rows->clear();
  }

  MobCore& mobs() { return *w.core().core_mob(); }
  void pause() {
    w.core().game_paused = true;
    w.frames(2);
  }
  void resume() {
    w.core().game_paused = false;
    w.frames(1);
  }
  // The day phase and weather of the world's record.
  void set_time(const std::string& time) { w.core().env().state().record->time = time; }
  void set_weather(const std::string& weather) { w.core().env().state().record->weather = weather; }

  // A mob standing on the floor of an area cell: its point is the cell's bottom centre.
  Mob& spawn(const std::string& kind, int col, int row, MobSpec spec = {}) {
    spec.name = kind;
    const eng::Point c = centre(col, row);
    spec.px = c.x;
    spec.py = c.y + 16;
    Mob* m = mobs().spawn_mob(spec, true);
    EXPECT_NE(m, nullptr) << kind;
    return *m;
  }
  // One frame of the mob list, and the engine's frame for the timers.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      mobs().run_mobs(1.0 / 60);
      w.frames(1);
    }
  }
  // Steps until the mob stands on the ground (and a few more to settle its snap).
  void land(Mob& m) {
    for (int i = 0; i < 300 && !m.onGround; ++i) step();
    step(3);
  }
  bool alive(int id) { return mobs().find(id) != nullptr; }
  // Writes a map cell anywhere (not only in the area), clearing the fog over it first.
  void put(int col, int row, int layer, int tile) {
    tiles().update_t({.layer = player().num_layers(), .tile = 0, .locX = col, .locY = row});
    tiles().update_t({.layer = layer, .tile = 0, .locX = col, .locY = row});
    if (tile) tiles().update_t({.layer = layer, .tile = tile, .locX = col, .locY = row});
  }
};

}  // namespace mobtest
