// The real player module in plain types: what the game core and the in-game controls drive, plus
// a few reads of the body for tests. Made over the running world by `make_player_driver`.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "game/core_modules.h"

namespace eng {
class Engine;
}

namespace zandri {

class GameCore;
class TileEngineWorld;

class PlayerDriver : public PlayerModule {
 public:
  // ---- what the controls and the touch layer drive ----
  virtual void hide_heldItem() = 0;
  virtual void set_dir(const std::string& direction) = 0;
  virtual void player_jump() = 0;
  virtual void jump_release() = 0;
  virtual void key_action(const std::string& kind) = 0;
  virtual void action_release() = 0;
  virtual std::array<double, 2> move_box(double sx, double sy, bool held) = 0;
  virtual void setup_bow(double bx, double by, const std::string& mode) = 0;
  virtual bool head_turned() const = 0;
  virtual void reset_headRot() = 0;
  virtual bool bow_turned() const = 0;
  virtual void reset_bow() = 0;
  virtual bool on_ground() const = 0;
  virtual bool sleeping() const = 0;
  virtual double body_x() const = 0;
  virtual std::string facing() const = 0;
  virtual void flip_player(const std::string& side) = 0;
  virtual void aim_bow(double x, double y) = 0;
  virtual bool bow_drawn() const = 0;
  virtual void release_bow() = 0;
  virtual bool interact_flag() const = 0;
  virtual void set_interact_flag(bool on) = 0;

  // ---- the body and the death overlay ----
  virtual double body_vy() const = 0;
  virtual void move_body(double dx, double dy) = 0;  // a teleport: speeds are cleared
  virtual bool death_menu_open() const = 0;
};

std::unique_ptr<PlayerDriver> make_player_driver(GameCore& core, eng::Engine& engine, TileEngineWorld& tiles);

}  // namespace zandri
