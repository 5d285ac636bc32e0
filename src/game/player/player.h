// The player module of a running world: the player's body, views and life (PlayerCore) and its death
// overlay. It takes the world context and answers the player's needs from the tile engine, the
// content (catalogue, tool table, armour sheets, skins), the shared state, the stores, the services
// and the other modules. The game core drives it; the controls and the touch layer drive its moves.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/map_values.h"
#include "engine/engine.h"
#include "game/mobs/mob.h"
#include "game/player/death_menu.h"
#include "game/player/player_core.h"
#include "save/save_stats.h"

namespace zandri {

struct World;
struct GameContent;
class TileEngine;
struct ItemRecord;
struct ToolRecord;

class Player final {
 public:
  using Horse = RiddenHorse;

  Player(World& world, eng::Engine& engine, TileEngine& tiles);
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // The shared gravity step moves the player's body before its own frame: the body goes through
  // the gravity rule as a loose body and its new place and speeds come back.
  void gravity();

  // ---- what the game core drives ----
  void init_playerCore();
  void spawn_player(const std::string& skin, double x, double y) { core.spawn_player(skin, x, y); }
  bool has_player() const { return core.get_player() != nullptr; }
  std::optional<MapPoint> player_position() const;
  void remove_player() { core.remove_player(); }
  void clean_player();
  void update_playerStats() { core.update_playerStats(); }
  void player_runtime(double dt);
  void apply_stats() { core.apply_stats(); }
  void player_place() { core.player_place(); }
  void player_stand() { core.player_stand(); }
  void player_dig() { core.player_dig(); }
  void orientate_player(double x, double y) { core.orientate_player(x, y); }
  void rotate_head(double x, double y) { core.rotate_head(nullptr, x, y); }
  void project_projectile(double x, double y, const std::string& kind) {
    core.project_projectile(x, y, kind);
  }
  // Riding: the rules live with the horse, the state on both.
  void mount_attempt(int horse);
  void saddle_up(int horse, const std::string& action);
  // True only when the player is full; a meal that starts, or no player, ends the tap.
  bool player_eat(double points) { return core.player_eat(points).value_or(false); }
  void sleep_bed(const std::string& half, int col, int row) { core.sleep_bed(half, col, row); }
  void update_heldItem(const std::string& item, const std::optional<Rgb3>& tint);
  void update_armr(const std::string& slot, const std::string& item, const std::optional<Rgb3>& tint);
  void explode_player(double x, double y) { core.explode_player(x, y); }

  // ---- what the controls drive ----
  void hide_heldItem() { core.hide_heldItem(); }
  void set_dir(const std::string& direction) { core.set_dir(direction); }
  void player_jump() { core.player_jump(); }
  void jump_release() { core.jump_release(); }
  void key_action(const std::string& kind) { core.key_action(kind); }
  void action_release() { core.action_release(); }
  MapPoint move_box(double sx, double sy, bool held) {
    const eng::Point p = core.move_box(sx, sy, held);
    return {p.x, p.y};
  }
  void setup_bow(double bx, double by, const std::string& mode) { core.setup_bow(bx, by, mode); }
  bool head_turned() const;
  void reset_headRot() { core.reset_headRot(); }
  bool bow_turned() const;
  void reset_bow() { core.reset_bow(); }
  bool on_ground() const;
  bool sleeping() const;
  double body_x() const;
  std::string facing() const;
  void flip_player(const std::string& side) { core.flip_player(side); }
  void aim_bow(double x, double y) { core.aim_bow(x, y); }
  bool bow_drawn() const;
  void release_bow() { core.release_bow(); }
  bool interact_flag() const { return core.interact; }
  void set_interact_flag(bool on) { core.interact = on; }

  World& world() const { return world_; }

  // ---- the body and the death overlay ----
  double body_vy() const;
  // A teleport: speeds are cleared.
  void move_body(double dx, double dy);
  bool death_menu_open() const { return death.open(); }

  // ---- tile world ----
  std::optional<int> tile(int layer, int col, int row) const;
  Cell cell_of(double x, double y) const;
  eng::Point cell_centre(int col, int row) const;
  std::optional<DrawnTile> tile_object(int layer, int col, int row) const;
  int num_layers() const;
  eng::Group& layer_group(int layer);
  std::optional<std::string> fluid_at(int col, int row) const;
  Cell random_map_loc();
  void focus_camera(const PlayerBody& body, double y_offset);
  bool zoom() const { return false; }
  void add_body(PlayerBody& body);
  void remove_body(PlayerBody& body) { std::erase(bodies_, &body); }

  // ---- catalogue ----
  std::optional<std::string> block_class(std::string_view name) const;
  std::optional<std::string> tool_class(std::string_view name) const;
  std::optional<std::string> armor_kind(std::string_view name) const;
  std::optional<eng::Color> item_colour(std::string_view name) const;
  std::optional<double> loc_data(std::string_view key) const;

  // ---- images ----
  eng::ObjectRef skin_image(eng::Group& parent, std::string_view skin, std::string_view part);
  void set_armor(eng::DisplayObject& img, std::string_view part, std::string_view material);

  // ---- game core ----
  PlayerRecord& stats();
  void save_stats();
  bool auto_jump() const;
  eng::Color accent_colour() const;
  std::pair<std::string, std::optional<eng::Color>> selected_item() const;
  void update_selected(const std::string& item, const std::optional<eng::Color>& colour);

  // ---- inventory and overlay ----
  std::vector<WornPiece> worn_armor() const;
  void dmg_armor(const std::string& item, int wear);
  void drop_playerInv(int col, int row);

  // ---- horses and projectiles: the mobs' ----
  std::optional<int> get_horse(double x, double y) const;
  void mount(int horse);
  void dismount();
  std::optional<Horse> horse(int horse) const;
  void horse_do(int horse, const std::string& what);
  void steer_horse(int horse, double dvx, const std::string& dir);
  void mirror_horse(int horse, bool mirrored);

 private:
  const ItemRecord* item(std::string_view name) const;
  const ToolRecord* tool(std::string_view name) const;

  World& world_;
  eng::Engine& engine_;
  TileEngine& tiles_;
  GameContent& content_;
  PlayerRecord own_record_;  // used only while the world has no player record
  eng::GroupRef spare_;      // a hidden group for a layer the map lacks
  std::vector<PlayerBody*> bodies_;

 public:
  PlayerCore core;
  DeathMenu death;
};

}  // namespace zandri
