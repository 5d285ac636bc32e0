// The player as the game core drives it: the real player module, with the world it asks about
// answered by the core, the tile engine, the catalogue, the skins and armour sheets, the item image
// factory, the shared gravity rule and the sounds; its death overlay respawns it. Riding horses and
// throwing projectiles do nothing until those modules exist.
#pragma once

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
class PlayerCore;
class DeathMenu;

class CorePlayer : public PlayerModule {
 public:
  CorePlayer(GameCore& core, eng::Engine& engine, TileEngineWorld& tiles);
  ~CorePlayer() override;
  CorePlayer(const CorePlayer&) = delete;
  CorePlayer& operator=(const CorePlayer&) = delete;

  void init_playerCore() override;
  void spawn_player(const std::string& skin, double x, double y) override;
  bool has_player() const override;
  std::optional<LevelPoint> player_position() const override;
  void remove_player() override;
  void clean_player() override;
  void update_playerStats() override;
  void player_runtime(double dt) override;
  void apply_stats() override;
  void player_place() override;
  void player_stand() override;
  void orientate_player(double x, double y) override;
  void rotate_head(double x, double y) override;
  void project_projectile(double x, double y, const std::string& kind) override;
  void mount_attempt(int) override {}                  // riding is not in the game yet
  void saddle_up(int, const std::string&) override {}  // riding is not in the game yet
  bool player_eat(double points) override;
  void sleep_bed(const std::string& half, int col, int row) override;
  void update_heldItem(const std::string& item, const std::optional<Rgb3>& tint) override;
  void update_armr(const std::string& slot, const std::string& item,
                   const std::optional<Rgb3>& tint) override;
  void explode_player(double x, double y) override;

  PlayerCore& player();
  DeathMenu& death_menu();

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zandri
