// TNT: a block lit by a torch placed or landing beside it, by a falling torch that lands on it or by
// flint and steel flashes through a four-second fuse and explodes. The explosion clears its own cell,
// removes every other block of the three by three cells around it on every layer without drops (never
// bedrock, never another TNT and never a cell outside the map), sets off the TNT around it a quarter
// of a second later, and throws and hurts the mobs, the player and the dropped items near it.
//
// A fuse belongs to its cell: when it runs out the cell explodes, whatever it holds by then. Fuses,
// flashing and chains are timers of their own that keep running while the game is paused; none of
// them is saved, and leaving the world cancels them all.
#pragma once

#include <cstdint>
#include <map>

#include "data/entity_data.h"
#include "data/map_values.h"
#include "engine/timers.h"
#include "game/routines/catalogue.h"

namespace zandri {

struct World;
class TileEngine;
class destroy_routine;
class particles;

class tnt_block {
 public:
  static constexpr int kTnt = tile_ids::tnt;
  static constexpr int kBedrock = tile_ids::bedrock;
  static constexpr double kFuseMs = 4000;
  static constexpr double kFlashMs = 500;
  static constexpr double kChainMs = 250;
  static constexpr float kLitAlpha = 0.5f;

  tnt_block(World& w, const block_catalogue& cat, TileEngine& tiles, destroy_routine& removal,
            particles& parts)
      : w_(w), cat_(cat), tiles_(tiles), removal_(removal), parts_(parts) {}
  ~tnt_block() { clean_tnt(); }
  tnt_block(const tnt_block&) = delete;
  tnt_block& operator=(const tnt_block&) = delete;

  // Lights the first TNT left of, right of, below or above the cell; false when none stands there.
  bool check_tnt(int col, int row);
  // Starts the fuse of the TNT at the cell: the fuse sound, the flashing, the explosion 4 s later.
  void light_fuse(int col, int row);
  // Lights the TNT at the cell itself (flint and steel); false when the cell holds none.
  bool ignite(int col, int row);
  // The explosion at the cell (a fuse, a chain, a creeper).
  void explode_tnt(int col, int row);
  // Cancels every pending fuse, flashing and chain (the world's tear-down).
  void clean_tnt();

  // Pending fuses and chains, and running flashings (what a tear-down cancels).
  std::size_t pending() const { return timers_.size() + flashes_.size(); }

 private:
  struct Flash {
    Cell cell;
    eng::Timer timer;
  };
  // The two halves of the flashing of one lighting: the cell's tile object now, and 500 ms later
  // its alpha set to `alpha`, then the other half.
  void flash(std::uint64_t id, float alpha);
  void stop_flashing(Cell cell);
  // A one-shot timer that forgets itself when it fires.
  void after(double ms, std::function<void()> fn);
  bool in_map(int col, int row) const;
  bool holds_tnt(int col, int row) const;
  void blast(int col, int row);

  World& w_;
  const block_catalogue& cat_;
  TileEngine& tiles_;
  destroy_routine& removal_;
  particles& parts_;
  std::uint64_t next_ = 1;
  std::map<std::uint64_t, eng::Timer> timers_;  // fuses and chains
  std::map<std::uint64_t, Flash> flashes_;      // one per lighting, until its cell explodes
};

}  // namespace zandri
