// Empty stand-ins of the modules that later work builds: the world processes, the player,
// the mobs, the sounds and the menus. Each fills its interface (game/core_modules.h) with the least that lets
// a world start, run, save and leave: the stand-ins of modules that own a per-world store load it, or create
// it empty and write it, and write it again when the world is saved, so a world's folder is complete. A
// stand-in may note every call in a trace.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/random.h"
#include "game/core_modules.h"
#include "save/save_farm.h"
#include "save/save_fluid.h"
#include "save/save_furnace.h"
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

// Owns the furnace, crop and fluid stores.
class StandinProcesses : public WorldProcesses, Traced {
 public:
  StandinProcesses(World& world, StandinTrace* t = nullptr);
  void init_furnData(const std::string& world) override;
  void init_grow(const std::string& world) override;
  void init_fluid(const std::string& world) override;
  void init_others() override { note("init_others"); }
  bool get_fire(int, int) override { return false; }
  void destroy_fire(int, int) override { note("destroy_fire"); }
  void create_fire(double, double) override { note("create_fire"); }
  void burn_player(double, double) override { note("burn_player"); }
  void stoke_fire(const std::string&) override { note("stoke_fire"); }
  void clean_fire() override { note("clean_fire"); }
  void till_ground(int, int) override { note("till_ground"); }
  void grow_farms() override { note("grow_farms"); }
  void save_farm() override;
  void check_fluid(int, int) override { note("check_fluid"); }
  void meta_flow() override { note("meta_flow"); }
  void cull_fluids(int, int, int, int) override { note("cull_fluids"); }
  std::optional<FluidInfo> get_fluidData(int, int) override { return std::nullopt; }
  bool spawn_fmeta(const std::string&, int, int, bool, int) override {
    note("spawn_fmeta");
    return false;  // no fluid is made
  }
  void remove_liquid(int, int) override { note("remove_liquid"); }
  void save_fluid() override;
  void clean_fluid() override { note("clean_fluid"); }
  std::optional<FurnaceItems> get_furn(int col, int row) override;
  void remove_furn(int col, int row) override;
  void burn_meta(int, int, int, int) override { note("burn_meta"); }
  void cull_furnaces(int, int, int, int) override { note("cull_furnaces"); }
  void save_furn() override;
  void clean_metaFurn() override { note("clean_metaFurn"); }
  void grow_trees() override { note("grow_trees"); }
  bool plant_tree(const std::string&, int, int) override {
    note("plant_tree");
    return false;  // nothing takes root
  }
  void clean_trees() override { note("clean_trees"); }
  void remove_crop(int, int) override { note("remove_crop"); }
  void check_melons(const std::string&, int, int) override { note("check_melons"); }
  void grow_grass(int, int) override { note("grow_grass"); }
  bool plant_farm(const std::string&, int, int) override {
    note("plant_farm");
    return false;  // nothing is planted
  }
  void destroy_vines(int, int) override { note("destroy_vines"); }
  bool get_tree(int, int) override { return false; }
  void kill_tree(int, int) override { note("kill_tree"); }
  void destroy_tree(const TileRead&) override { note("destroy_tree"); }
  bool boost_sapling(int, int) override { return false; }

  SaveFurnace furnaces;
  SaveFarm farms;
  SaveFluid fluids;

 private:
  World& world_;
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
  void create_proj(const std::string&, double, double, MapPoint, const std::string&) override {
    note("create_proj");
  }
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
