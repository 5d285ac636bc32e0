// The player as the game core drives it: the real player module, with the world it asks about
// answered by the core, the tile engine, the catalogue, the skins and armour sheets, the item image
// factory, the shared gravity rule and the sounds; its death overlay respawns it. The in-game
// controls drive it through `InterfacePlayer`. Riding horses and throwing projectiles do nothing
// until those modules exist.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/adapters/interface_adapter.h"
#include "game/core_modules.h"
#include "game/core_player_driver.h"

namespace zandri {

class CorePlayer : public PlayerModule, public InterfacePlayer {
 public:
  CorePlayer(GameCore& core, eng::Engine& engine, TileEngineWorld& tiles)
      : d_(make_player_driver(core, engine, tiles)) {}

  // ---- PlayerModule ----
  void init_playerCore() override { d_->init_playerCore(); }
  void spawn_player(const std::string& skin, double x, double y) override { d_->spawn_player(skin, x, y); }
  bool has_player() const override { return d_->has_player(); }
  std::optional<LevelPoint> player_position() const override { return d_->player_position(); }
  void remove_player() override { d_->remove_player(); }
  void clean_player() override { d_->clean_player(); }
  void update_playerStats() override { d_->update_playerStats(); }
  void player_runtime(double dt) override { d_->player_runtime(dt); }
  void apply_stats() override { d_->apply_stats(); }
  void player_place() override { d_->player_place(); }
  void player_stand() override { d_->player_stand(); }
  void orientate_player(double x, double y) override { d_->orientate_player(x, y); }
  void rotate_head(double x, double y) override { d_->rotate_head(x, y); }
  void project_projectile(double x, double y, const std::string& kind) override {
    d_->project_projectile(x, y, kind);
  }
  void mount_attempt(int horse) override { d_->mount_attempt(horse); }
  void saddle_up(int horse, const std::string& how) override { d_->saddle_up(horse, how); }
  bool player_eat(double points) override { return d_->player_eat(points); }
  void sleep_bed(const std::string& half, int col, int row) override { d_->sleep_bed(half, col, row); }
  void update_heldItem(const std::string& item, const std::optional<Rgb3>& tint) override {
    d_->update_heldItem(item, tint);
  }
  void update_armr(const std::string& slot, const std::string& item,
                   const std::optional<Rgb3>& tint) override {
    d_->update_armr(slot, item, tint);
  }
  void explode_player(double x, double y) override { d_->explode_player(x, y); }

  // ---- InterfacePlayer ----
  void hide_heldItem() override { d_->hide_heldItem(); }
  void set_dir(const std::string& direction) override { d_->set_dir(direction); }
  void player_jump() override { d_->player_jump(); }
  void jump_release() override { d_->jump_release(); }
  void key_action(const std::string& kind) override { d_->key_action(kind); }
  void action_release() override { d_->action_release(); }
  MapPoint move_box(double sx, double sy, bool held) override {
    auto p = d_->move_box(sx, sy, held);
    return {p[0], p[1]};
  }
  void setup_bow(double bx, double by, const std::string& mode) override { d_->setup_bow(bx, by, mode); }
  bool head_turned() const override { return d_->head_turned(); }
  void reset_headRot() override { d_->reset_headRot(); }
  bool bow_turned() const override { return d_->bow_turned(); }
  void reset_bow() override { d_->reset_bow(); }
  bool on_ground() const override { return d_->on_ground(); }
  bool sleeping() const override { return d_->sleeping(); }
  double body_x() const override { return d_->body_x(); }
  std::string facing() const override { return d_->facing(); }
  void flip_player(const std::string& side) override { d_->flip_player(side); }
  void aim_bow(double x, double y) override { d_->aim_bow(x, y); }
  bool bow_drawn() const override { return d_->bow_drawn(); }
  void release_bow() override { d_->release_bow(); }
  bool interact_flag() const override { return d_->interact_flag(); }
  void set_interact_flag(bool on) override { d_->set_interact_flag(on); }

  PlayerDriver& driver() { return *d_; }

 private:
  std::unique_ptr<PlayerDriver> d_;
};

}  // namespace zandri
