// Torches: the lit torches near the view smoke and flicker, and a torch with nothing to hang on falls.
//
// Every drawn torch is listed with its cell (a torch drawn again while still listed is listed twice);
// every 300 ms each listed lit torch smokes and flickers, each with a chance of one in twenty. An
// entry goes when its torch is broken, starts to fall or leaves the view by more than three cells.
//
// A torch placed where no back wall stands, or one whose back wall or support is removed, falls as an
// image under the shared gravity. Where it meets a block it lights TNT, a lamp or a carved pumpkin
// (and is used up), lights TNT beside it, stands again as a torch, pops out as an item on another
// torch, or rests on a decoration. Neither list is saved.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/entity_data.h"
#include "data/map_values.h"
#include "engine/display.h"
#include "game/routines/catalogue.h"
#include "game/routines/game_physics.h"

namespace zandri {

struct World;
class TileEngine;
class tnt_block;
class particles;

struct falling_torch : physics_body {
  std::string name;  // the torch's block name
  int indx = 0;      // its tile id
  eng::ObjectRef img;
};
using torch_ref = std::shared_ptr<falling_torch>;

// A torch drawn on the map.
struct torch_entry {
  int col = 0, row = 0;
  int tile = 0;
  bool operator==(const torch_entry&) const = default;
};

class torch_block {
 public:
  static constexpr int kLit = tile_ids::torch_lit;
  static constexpr int kLitLamp = tile_ids::lamp_lit;
  static constexpr int kLitPumpkin = tile_ids::pumpkin_lit;
  static constexpr int kReach = 7;  // the cells around a lit torch where no monster spawns

  torch_block(World& w, const block_catalogue& cat, TileEngine& tiles, game_physics& gp, tnt_block& tnt,
              particles& parts)
      : w_(w), cat_(cat), tiles_(tiles), gp_(gp), tnt_(tnt), parts_(parts) {}
  ~torch_block() { clean_torches(); }
  torch_block(const torch_block&) = delete;
  torch_block& operator=(const torch_block&) = delete;

  void init_torches() { clean_torches(); }
  // A falling torch of the name at a level point; false when the name has no image.
  bool spawn_dyn(const std::string& name, double x, double y);
  // The torch standing at the cell starts to fall from the cell's centre.
  void switch_dynamic(const std::string& name, int col, int row);
  // The per-frame landing of the falling torches.
  void torch_collision();

  // The particle entries.
  void add_particleTable(int col, int row, int tile) { entries_.push_back({col, row, tile}); }
  void remove_particleTbl(int col, int row);
  void cull_torches(int left, int right, int top, int bottom);
  void torch_particles();  // every 300 ms

  // True when a lit torch stands on the main layer within seven columns and rows of the point's cell.
  bool get_torches(double x, double y) const;
  // Both lists empty; the falling torches' images go.
  void clean_torches();

  const std::vector<torch_ref>& falling() const { return list_; }
  const std::vector<torch_entry>& entries() const { return entries_; }

 private:
  // Takes the falling torch at index i out of the list; its image goes.
  void remove_at(std::size_t i);
  // The torch at index i has met a block at the cell below (col, row); false when the landing of the
  // other torches waits for the next frame.
  bool land(std::size_t i, int col, int row, int block);

  World& w_;
  const block_catalogue& cat_;
  TileEngine& tiles_;
  game_physics& gp_;
  tnt_block& tnt_;
  particles& parts_;
  std::vector<torch_ref> list_;
  std::vector<torch_entry> entries_;
};

}  // namespace zandri
