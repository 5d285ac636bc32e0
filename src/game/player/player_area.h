// Fog reveal around the player (and falling torches and broken blocks), see-through foreground
// near the player, and the target box that marks the cell the action key acts on.
#pragma once

#include <optional>

#include "engine/engine.h"
#include "game/player/player_values.h"
#include "libs/tile_engine/tile_map.h"

namespace zandri {

class Player;
struct World;

class PlayerArea {
 public:
  PlayerArea(Player& player, World& world) : player_(player), world_(world) {}
  void listen_area(std::optional<double> x, std::optional<double> y);
  void check_blockDestroyArea(int col, int row);
  bool check_fogTile(int col, int row) const;

 private:
  void clear_fog(int col, int row);
  Player& player_;
  World& world_;
};

struct PlayerEntry;

class PlayerBox {
 public:
  PlayerBox(eng::Engine& engine, Player& player) : eng_(engine), player_(player) {}
  void init_box();
  // Moves the box for the player's stick and gives back its level x and y. `flip` turns the
  // player toward the box (the player core's `flip_player`).
  eng::Point move(PlayerEntry& player, double stick_x, double stick_y, bool held,
                  const std::function<void(const std::string&)>& flip);
  void set_boxColor(eng::Color c);
  std::optional<eng::Point> get_boxPos() const;
  void remove_box();
  void clean_box() {}
  const eng::RectRef& box() const { return box_; }
  bool shown() const { return box_ && !box_->removed() && box_->alpha > 0; }

 private:
  eng::Engine& eng_;
  Player& player_;
  eng::RectRef box_;
};

}  // namespace zandri
