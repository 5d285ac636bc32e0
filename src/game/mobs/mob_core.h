// The mobs of a running world: one live list of animals and monsters, stepped every frame (probes,
// animation, the fading of hostility, health bars, walking, projectiles) and every second (idle
// actions, growth, wool, breeding, daylight burning, far culling, night and neutral spawning, fights
// and reactions to the player), put away when they wander far off, brought back when their cell comes
// into view, and saved with the world in its two mob files.
//
// The work is split by concern: mob_core.cpp (the list, spawning a mob, culling, removal, damage and
// death, saving and restoring), mob_behaviour.cpp (each second), mob_motion.cpp (probes and walking),
// mob_anim.cpp (animations and health bars), mob_combat.cpp (fights and projectiles),
// mob_spawn.cpp (night and neutral spawning) and mob_breed.cpp (breeding and the snow golem).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/entity_data.h"
#include "data/map_values.h"
#include "data/particle_presets.h"
#include "engine/graphics.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "game/mobs/mob.h"
#include "game/mobs/mob_kinds.h"
#include "save/save_mob.h"

namespace zandri {

struct World;
struct MobRecord;
struct PlayerEntry;

// The twelve tile reads around a mob, in the order the walking rules use them.
struct MobProbes {
  std::array<TileRead, 12> at{};
  const TileRead& operator[](int n) const { return at[static_cast<size_t>(n - 1)]; }  // from 1
};

class MobCore {
 public:
  static constexpr int kHostileFrames = 1000;
  static constexpr int kGrowth = 30;
  static constexpr int kBreedSeconds = 60;
  static constexpr double kFarCull = 11000;
  static constexpr int kTorch = tile_ids::torch_lit;
  static constexpr int kGrass = tile_ids::grass;
  static constexpr int kDirt = tile_ids::dirt;
  static constexpr int kPumpkin = tile_ids::pumpkin_carved;
  static constexpr int kSnow = tile_ids::snow;

  explicit MobCore(World& world);
  ~MobCore();
  MobCore(const MobCore&) = delete;
  MobCore& operator=(const MobCore&) = delete;

  // ---- the game core's calls ----
  void init_mobCore(const std::string& world);
  void load_onMobs(const std::string& world);
  void run_mobs(double dt);
  void random_action();
  void listen_player(bool with_player);
  void cull_mobs(int left, int right, int top, int bottom);
  void save_mobs(const std::string& world);
  void clean_mobs();
  std::optional<MobInfo> get_mob(double x, double y);
  std::optional<MobInfo> get_horse(double x, double y);
  void hit_mob(int mob, const std::string& item);
  void explode_mobs(double x, double y);
  bool shear_sheep(double x, double y);
  void wolf_sit(int mob);
  void check_golem(int col, int row);
  void spawn_neutral();
  // A spawn egg that lands makes its kind there.
  void spawn_mob(const std::string& kind, double x, double y) {
    spawn_mob(MobSpec{.name = kind, .px = x, .py = y}, false);
  }
  void spawn_baby(const std::string& kind, double x, double y) {
    spawn_mob(MobSpec{.name = kind, .px = x, .py = y, .baby = "baby"}, false);
  }
  // ---- riding (mob_riding.cpp) ----
  static constexpr double kMountReach = 2;  // tiles, in x, rounded
  static constexpr double kSeatBack = 5, kSeatUp = 30;
  static constexpr double kApproachMs = 250;  // per tile of a taming ride
  static constexpr int kTameRoll = 4;         // one chance in four
  static constexpr double kKickMs = 800, kLegLockMs = 100;
  static constexpr double kRiddenFriction = 1, kHorseJump = 6;
  // A tap or the action key on a horse: too far, get off, get on, or the taming ride.
  void mount_attempt(int horse);
  void mount(int horse);
  void dismount();
  // "saddle" on a tame unsaddled horse, "hit" on a saddled one; true when it did something.
  bool saddle_opt(int horse, const std::string& action);
  // The ridden horse as the player's frame reads it; nothing when it is gone.
  std::optional<RiddenHorse> horse_state(int horse) const;
  // "stand", "walk", "run" (the mob animation), "jump" (leaves the ground, plays its jump once and
  // is lowered by 6), "to_back" (behind the other objects of its layer).
  void horse_do(int horse, const std::string& what);
  void steer_horse(int horse, double dvx, const std::string& dir);
  void mirror_horse(int horse, bool mirrored);
  void dye_sheep(int mob, const std::string& dye);
  void tame_wolf(int mob);
  void dye_coll(int mob, const std::string& dye);

  // ---- the list ----
  // Makes a live mob of the asked kind at its point; nothing for a kind the game does not have.
  Mob* spawn_mob(const MobSpec& spec, bool silent);
  Mob* find(int id);
  Mob* mob_at(double x, double y, double reach);
  const std::vector<std::unique_ptr<Mob>>& mobs() const { return list_; }
  // The mobs put away far out of view (the store's list).
  std::vector<StoredMob>* put_away() { return store_.list(); }
  SaveMob& store() { return store_; }
  void kill_mob();
  void create_death(Mob& m);
  // The damage a weapon or cause deals: tool, then mob, then block or item, then 0.01.
  double damage_of(const std::string& weapon) const;
  void set_breed(int mob);
  void create_cat(int mob);

  // ---- each second ----
  void grow_step();
  void light_mob(const std::string& time);
  void cull_final();

  // ---- probes and walking ----
  MobProbes check_collisions(Mob& m);
  void velocity_check(Mob& m, const MobProbes& p);
  void move_mobs(Mob& m, double dt, const MobProbes& p);
  bool passable(int id) const;

  // ---- animation and health bars ----
  void set_animation(Mob& m, const std::string& name, bool loop, std::string dir);
  void mob_walk(Mob& m, bool forced);
  void mob_run(Mob& m, bool forced);
  void mob_stand(Mob& m, bool forced);
  void mob_attack(Mob& m);
  void mob_eat(Mob& m);
  HealthBar create_bar(double life, double full);
  void dmg_bar(HealthBar& bar, double damage, double full);
  void update_healthBars(bool on);

  // ---- fights and projectiles ----
  bool hunt_player(Mob& m);
  void attack_mobs(Mob& m);
  void defend_self(Mob& m);
  void spawn_projectile(double tx, double ty, Mob& shooter, const std::string& kind);
  void move_projectiles(double dt);
  const std::vector<MobProjectile>& projectiles() const { return projectiles_; }

  // ---- spawning ----
  std::optional<MapPoint> find_groundM(int col, int row);
  void night_spawn(const std::string& time);
  // The night spawn after its roll: the kind and the side it comes in from ("left" or "right").
  bool spawn_hostile(const std::string& kind, const std::string& side);
  void spawn_neutrals();
  // The neutral spawn after its roll.
  bool spawn_calm(const std::string& kind, const std::string& side);
  std::vector<std::string> get_numMobs(const std::string& side) const;
  bool get_mobsOn(double x, double y) const;

  // ---- the kinds' own state ----
  // Whether the kind can be made: its fixed images were found at the start.
  bool kind_ready(const std::string& kind) const;
  // Sheep: the wool's dye, shearing (an adult with full wool gives three wool blocks of its
  // colour), regrowth.
  void color_wool(Mob& m, const std::string& dye);
  void shear(Mob& m);
  void grow_wool(Mob& m);
  void hide_wool(Mob& m);
  // Horse: the saddle parts shown or hidden.
  void show_saddle(Mob& m);
  void hide_saddle(Mob& m);
  // Wolf: the collar's dye, shown on the collar.
  void dye_collar(Mob& m, const std::string& dye);
  // Zombie: the item taken into its hand; false when its hand has no drawn image yet.
  bool update_held(Mob& m, const std::string& item);
  // Creeper: the fuse (with the distance to its target, or none), its cancel and the blast.
  void fuse_creeper(Mob& m, std::optional<double> distance);
  void cancel_exp(Mob& m);
  void explode(int mob, std::optional<double> distance);
  // Chicken: now and then an adult lays an egg.
  void lay_egg();

  // ---- breeding and the golem ----
  void find_mate(Mob& fed);
  void make_babies();
  void check_snowGolem(int col, int row);

 private:
  friend struct MobDraw;
  // Drawing a mob of a kind.
  void build(Mob& m, const MobKind& kind, const MobSpec& spec);
  eng::ObjectRef make_image(Mob& m, eng::skel::RegionAttachment& a);
  eng::SheetRef sheet(const std::string& atlas, const std::string& file, const std::string& default_file,
                      bool default_only = false);
  bool image_found(const std::string& file, const std::string& default_file) const;
  void measure(Mob& m);
  // The kind's own steps once the mob's images exist: wool tint and shearing, saddle, collar,
  // helmet, held item.
  void dress(Mob& m);
  void pick_coat(Mob& m, const MobSpec& spec);
  eng::ObjectRef horse_image(Mob& m, const std::string& name);
  std::optional<eng::Color> kind_tint(const Mob& m, const eng::DisplayObject& obj) const;
  void flash(int mob);
  void flash_off(int mob);
  void set_flash(Mob& m, bool on);
  void pick_up(Mob& m);
  void show_burning(Mob& m);
  void place_bar(Mob& m);
  void hit_flash(Mob& m);
  void recover(int id);
  void remove(Mob& m);
  // A named particle effect at a level point.
  void effect(const std::string& preset, double x, double y);
  std::optional<std::string> fluid_at(double x, double y) const;
  TileRead tile_at(double x, double y, int layer) const;
  std::optional<std::string> tile_name(int id) const;
  const MobRecord* record(const std::string& kind) const;
  bool bars_on() const;
  bool night() const;
  StoredMob row_of(const Mob& m, bool with_life) const;
  static MobSpec spec_of(const StoredMob& row);
  MobInfo info(const Mob& m) const;
  std::optional<MapPoint> player_at() const;
  static double dist(double x1, double y1, double x2, double y2);
  int roll(int lo, int hi);
  // Riding.
  void kick(Mob& horse, PlayerEntry& rider, const std::string& side);
  void play_once(Mob& m, const std::string& name);
  PlayerEntry* rider() const;
  // True while the player sits on this horse, on a ride or on the walk of a taming ride.
  bool carries_rider(const Mob& m) const;
  eng::Timer ride_after(double ms, std::function<void()> fn);
  void stop_riding_steps();
  // A ridden horse that goes takes its rider off.
  void release_rider(const Mob& m);
  void fire_projectile(MobProjectile p);
  void proj_detect();
  void remove_projectile(size_t i);
  void shoot(Mob& m, double tx, double ty, const std::string& kind);
  std::pair<double, double> spawn_point(const std::string& side, double content_y);

  World& w_;
  eng::Graphics& gfx_;
  SaveMob store_;
  particle_data presets_;
  std::string pack_ = "dirozoz_uduzu";
  std::vector<std::unique_ptr<Mob>> list_;
  std::vector<MobProjectile> projectiles_;
  std::map<std::string, eng::SheetRef> sheets_;
  std::map<std::string, std::shared_ptr<const eng::skel::SkeletonData>> exports_;
  std::set<std::string, std::less<>> unready_;  // kinds whose fixed images were not found
  bool chickens_ = false;                       // a first chicken was made: eggs can come
  std::vector<eng::Timer> ride_timers_;
  eng::Tween approach_{};  // the walk of a taming ride
  int taming_ = 0;         // its horse
  int next_id_ = 1;
  int ground_steps_ = 0;
};

}  // namespace zandri
