// The player: its record and life cycle, the nine collision probes, the frame's movement, damage,
// death, eating and sleeping, its actions and poses, and the forwarders to the fog and the target
// box. In sandbox there is no player; every operation that needs one then does nothing.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/map_values.h"
#include "engine/engine.h"
#include "game/player/player_area.h"
#include "game/player/player_proj.h"
#include "game/player/player_spine.h"
#include "game/player/player_teleport.h"
#include "game/player/player_values.h"

namespace zandri {

class Player;
struct World;

// A probe: the main-layer tile at a point (1 outside the map, 99 for a closed door).
struct Probe {
  int id = 1;
  Cell cell;
  bool inside = false;
};

// The nine probes, in this order.
struct PlayerProbes {
  enum { Feet, Head, RightUpper, LeftUpper, RightLower, LeftLower, RightAbove, LeftAbove, AboveFeet };
  std::array<Probe, 9> p;
  const Probe& operator[](int i) const { return p[static_cast<size_t>(i)]; }
};

inline constexpr int kLadderId = 119, kVineId = 212;
inline constexpr double kWalkAccel = 0.16, kWalkMax = 4, kTurnKeep = 2, kJump = 4, kClimb = 2, kSwim = 2,
                        kHorseMax = 5;

class PlayerCore {
 public:
  PlayerCore(eng::Engine& engine, Player& player);
  ~PlayerCore();
  PlayerCore(const PlayerCore&) = delete;
  PlayerCore& operator=(const PlayerCore&) = delete;

  // ---- record and life cycle ----
  void init_playerCore();
  void spawn_player(const std::string& skin, double x, double y, bool skip_stats = false);
  void remove_player();
  void clean_player();
  void respawn();
  void switch_player(const std::string& skin, bool skip_stats = false);
  void update_playerStats();
  void show_armor(bool skip_stats = false);
  PlayerEntry* get_player() const;
  // The live player as a handle that goes empty when it is removed.
  std::weak_ptr<PlayerEntry> player_ref() const { return weak_of(get_player()); }
  std::vector<PlayerEntry*> get_players() const;
  int get_numPlayer() const;
  PlayerEntry* get_playerArea(double x, double y) const;
  std::optional<std::string> get_playerSide() const;
  void update_armr(const std::string& kind, const std::string& item, const std::optional<eng::Color>& colour);
  void remove_armor(int slot);
  void update_heldItem(const std::string& item, const std::optional<eng::Color>& colour);
  void hide_heldItem();

  // ---- collision probes ----
  std::optional<PlayerProbes> detect_obstruction(PlayerEntry& p);
  void detect_collision(PlayerEntry& p);
  bool blocks(int id) const;

  // ---- movement ----
  void player_runtime(double dt);
  void playerCollisions(PlayerEntry& p) { detect_collision(p); }
  void align_player(PlayerEntry& p);
  void player_movement(PlayerEntry& p);
  void set_dir(const std::string& dir, double stick_x = 0, double stick_y = 0);
  std::optional<bool> player_jump();
  void jump_release();

  // ---- damage, death, eating, sleeping ----
  void hit_player(PlayerEntry* p, double amount, const std::string& cause);
  void explode_player(double x, double y);
  void kill_player(PlayerEntry& p, const std::string& cause);
  void color_player(PlayerEntry& p, eng::Color c, bool restore);
  void return_playerColor(PlayerEntry& p);
  void apply_stats();
  std::optional<bool> player_eat(double points);
  void cancel_eat();
  void sleep_bed(const std::string& half, int col, int row);

  // ---- actions ----
  void player_stand();
  void player_dig();
  void player_place();
  void player_throw();
  void player_walk(PlayerEntry& p);
  void set_ride();
  void reset_headRot(PlayerEntry* p = nullptr);
  void rotate_head(PlayerEntry* p, double x, double y);
  void lock_legs();
  void unlock_legs();
  void flip_player(const std::string& side);
  void orientate_player(double x, double y);
  void key_action(const std::optional<std::string>& kind);
  void action_release();
  bool auto_dig(int col, int row);
  void setup_bow(double x, double y, const std::string& phase);
  void aim_bow(double x, double y);
  void release_bow();
  void reset_bow();
  void mount_attempt(int horse);
  void project_projectile(double x, double y, const std::string& kind);
  // A landed emerald's teleport to a level point.
  void move_playerTo(double x, double y) { teleport_.init_teleport(x, y); }
  eng::Point move_box(double stick_x, double stick_y, bool active);
  void color_box(eng::Color c) { box_.set_boxColor(c); }
  void reveal_fog(std::optional<double> x, std::optional<double> y) { area_.listen_area(x, y); }
  void destroy_fogArea(int col, int row) { area_.check_blockDestroyArea(col, row); }
  bool check_fog(int col, int row) const { return area_.check_fogTile(col, row); }
  eng::ObjectRef get_arm() { return spine_.get_arm(); }

  // ---- poses ----
  void set_stand(PlayerEntry& p);
  void set_walk(PlayerEntry& p, const std::optional<std::string>& dir);
  void set_run(PlayerEntry& p, const std::string& dir);
  void set_dig(PlayerEntry& p, const std::string& side);
  void set_throw(PlayerEntry& p);
  void set_climb(PlayerEntry& p);
  void set_sleep(PlayerEntry& p);
  void set_ride(PlayerEntry& p);
  void set_place(PlayerEntry& p);
  void set_jump(PlayerEntry& p);
  void set_fall(PlayerEntry& p);
  void set_fallFast(PlayerEntry& p);
  void set_bowDraw(PlayerEntry& p);
  void animate(PlayerEntry& p);

  PlayerSpine& spine() { return spine_; }
  PlayerBox& box() { return box_; }
  PlayerArea& area() { return area_; }
  PlayerProj& projectiles() { return proj_; }
  PlayerTeleport& teleporter() { return teleport_; }
  bool interact = false;  // a bow drag runs (the world touch layer)

  // The level bounds of the back view: left, right, top, bottom as the probes use them.
  struct LevelBounds {
    double L, R, T, B, left, right, top, bottom;
  };
  LevelBounds level_bounds(PlayerEntry& p) const;

 private:
  void pose(PlayerEntry& p, const std::string& name, const char* right, const char* left, const char* back,
            bool loop);
  void show_view(PlayerEntry& p, const std::string& view);
  void sync_views(PlayerEntry& p);
  Probe probe(double x, double y) const;
  eng::Timer after(double ms, std::function<void()> fn);
  std::weak_ptr<PlayerEntry> weak_of(PlayerEntry* p) const;
  void auto_jump(PlayerEntry& p);
  void path_step(std::weak_ptr<PlayerEntry> weak, std::vector<eng::Point> points, size_t i);

  eng::Engine& eng_;
  Player& player_;
  World& world_;
  PlayerSpine spine_;
  PlayerArea area_;
  PlayerBox box_;
  PlayerProj proj_;
  PlayerTeleport teleport_;
  std::optional<std::vector<std::shared_ptr<PlayerEntry>>> list_;
  eng::Timer eat_timer_, reset_timer_, reset_headTimer_;
  std::vector<eng::Timer> timers_;
  std::vector<eng::Tween> tweens_;
  unsigned frame_ = 0;
};

}  // namespace zandri
