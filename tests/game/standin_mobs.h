// A stand-in of the mobs for tests of the game core alone: it fills the mobs' interface
// (game/core_modules.h) with the least that lets a world start, run, save and leave (its store is
// loaded, or made empty, and written again when the world is saved) and notes every call in a trace.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/random.h"
#include "game/core_modules.h"
#include "save/save_inv.h"
#include "save/save_mob.h"

namespace zandri {

class GameCore;
struct World;

// The calls made on stand-ins, in order ("grids.save_actionbar").
struct StandinTrace {
  std::vector<std::string> calls;
  bool has(const std::string& call) const;
  // Position of the first such call, or -1.
  int index(const std::string& call) const;
};

class Traced {
 protected:
  Traced(StandinTrace* trace, std::string module) : trace_(trace), module_(std::move(module)) {}
  void note(const char* fn) const {
    if (trace_) trace_->calls.push_back(module_ + "." + fn);
  }

 private:
  StandinTrace* trace_;
  std::string module_;
};

// No live mobs; owns the mob store, so the mob files exist and are written at a save.
class StandinMobs : public MobModule, Traced {
 public:
  StandinMobs(World& world, StandinTrace* t = nullptr);
  void init_mobCore(const std::string& world) override;
  void load_onMobs(const std::string&) override { note("load_onMobs"); }
  void run_mobs(double) override {}
  void random_action() override { note("random_action"); }
  void listen_player(bool) override { note("listen_player"); }
  void cull_mobs(int, int, int, int) override { note("cull_mobs"); }
  void save_mobs(const std::string& world) override;
  void clean_mobs() override { note("clean_mobs"); }
  std::optional<MobInfo> get_mob(double, double) override { return mob; }
  std::optional<MobInfo> get_horse(double, double) override { return horse; }
  void hit_mob(int, const std::string&) override { note("hit_mob"); }
  void explode_mobs(double, double) override { note("explode_mobs"); }
  bool shear_sheep(double, double) override {
    note("shear_sheep");
    return shears_work;
  }
  bool shear_mooshroom(int) override {
    note("shear_mooshroom");
    return shears_work;
  }
  void hide_shrooms(int) override { note("hide_shrooms"); }
  void wolf_sit(int) override { note("wolf_sit"); }
  void check_golem(int, int) override { note("check_golem"); }
  void spawn_neutral() override { note("spawn_neutral"); }
  void mount_attempt(int) override { note("mount_attempt"); }
  void mount(int) override { note("mount"); }
  void dismount() override { note("dismount"); }
  std::optional<Horse> horse_state(int) const override { return std::nullopt; }
  void horse_do(int, const std::string&) override {}
  void steer_horse(int, double, const std::string&) override {}
  void mirror_horse(int, bool) override {}
  void spawn_mob(const std::string&, double, double) override { note("spawn_mob"); }
  void dye_sheep(int, const std::string&) override { note("dye_sheep"); }
  void tame_wolf(int) override { note("tame_wolf"); }
  void dye_coll(int, const std::string&) override { note("dye_coll"); }
  void create_cat(int) override { note("create_cat"); }
  void set_breed(int) override { note("set_breed"); }

  // What the lookups find (a test may set them).
  std::optional<MobInfo> mob, horse;
  bool shears_work = true;
  SaveMob store;
};

}  // namespace zandri
