// The modules of a running world that the game core still drives through an interface: the mobs,
// and the services around the world (adverts and analytics). A test may run a stand-in of the mobs
// (game/standins/), so a world starts, runs, saves and leaves end to end.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/map_values.h"
#include "engine/json.h"
#include "libs/tile_engine/tile_map.h"
#include "save/save_furnace.h"
#include "save/save_obj.h"
#include "save/slot_row.h"

namespace zandri {

// ---- the mobs ----
class MobModule {
 public:
  virtual ~MobModule() = default;
  virtual void init_mobCore(const std::string& world) = 0;
  virtual void load_onMobs(const std::string& world) = 0;
  virtual void run_mobs(double dt) = 0;
  virtual void random_action() = 0;
  virtual void listen_player(bool with_player) = 0;
  virtual void cull_mobs(int left, int right, int top, int bottom) = 0;
  virtual void save_mobs(const std::string& world) = 0;
  virtual void clean_mobs() = 0;
  virtual std::optional<MobInfo> get_mob(double x, double y) = 0;
  virtual std::optional<MobInfo> get_horse(double x, double y) = 0;
  virtual void hit_mob(int mob, const std::string& item) = 0;
  virtual void explode_mobs(double x, double y) = 0;
  virtual bool shear_sheep(double x, double y) = 0;
  virtual bool shear_mooshroom(int mob) = 0;
  virtual void hide_shrooms(int mob) = 0;
  virtual void wolf_sit(int mob) = 0;
  virtual void check_golem(int col, int row) = 0;
  virtual void spawn_neutral() = 0;
  virtual void update_healthBars(bool) {}  // the health-bar switch: bars on every mob, or on none

  // Riding: a horse is named by its mob id.
  virtual void mount_attempt(int horse) = 0;  // a tap or the action key on a horse (`mount_init`)
  virtual void mount(int horse) = 0;
  virtual void dismount() = 0;  // the player gets off its horse
  // Saddling ("saddle") or knocking the saddle off ("hit"); true when it did something.
  virtual bool saddle_opt(int, const std::string&) { return false; }
  // The ridden horse as the player's frame reads it; nothing when it is gone.
  struct Horse {
    double x = 0, y = 0, vx = 0;
    bool mirrored = false;
    bool saddled = false;  // a saddle that is set and not "none"
    bool onGround = false;
    std::string animation;  // "stand", "walk", "run", "jump" ...
    std::string state;
  };
  virtual std::optional<Horse> horse_state(int horse) const = 0;
  // "stand", "walk", "run" (the mob animation), "jump" (leaves the ground, plays its jump once and
  // is lowered by 6), "to_back" (behind the other objects of its layer).
  virtual void horse_do(int horse, const std::string& what) = 0;
  virtual void steer_horse(int horse, double dvx, const std::string& dir) = 0;
  virtual void mirror_horse(int horse, bool mirrored) = 0;
  // What a dropped item does to a mob it lands on, and a spawn egg that lands.
  virtual void spawn_mob(const std::string& kind, double x, double y) = 0;
  // A baby of the kind, with its spawn sound (a thrown egg that hatches).
  virtual void spawn_baby(const std::string&, double, double) {}
  virtual void dye_sheep(int mob, const std::string& dye) = 0;
  virtual void tame_wolf(int mob) = 0;  // `tame` becomes "tame" and its food "beef_raw"
  virtual void dye_coll(int mob, const std::string& dye) = 0;
  virtual void create_cat(int mob) = 0;
  virtual void set_breed(int mob) = 0;
};

// The advert and analytics wrappers: each acts only while active.
class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual bool ads_active() const = 0;
  virtual void load_ad(const std::string& type) = 0;
  virtual void show_ad(const std::string& type) = 0;
  virtual void hide_banner() = 0;
  virtual bool analytics_active() const = 0;
  virtual void log_event(const std::string& name, const eng::Json& params) = 0;
};

// Adverts and analytics of the paid edition: never active.
class InactiveServices : public GameServices {
 public:
  bool ads_active() const override { return false; }
  void load_ad(const std::string&) override {}
  void show_ad(const std::string&) override {}
  void hide_banner() override {}
  bool analytics_active() const override { return false; }
  void log_event(const std::string&, const eng::Json&) override {}
};

}  // namespace zandri
