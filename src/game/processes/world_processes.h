// The timed world processes of a running world: fluids, fire, crops, saplings and trees, and the
// furnaces that smelt while their screen is closed. The game core starts it with the world, drives
// it from its 300 ms and one-second timers and its frame loop, saves its stores and tears it down.
#pragma once

#include <string>

#include "game/core_modules.h"
#include "game/processes/crops.h"
#include "game/processes/fire.h"
#include "game/processes/fluids.h"
#include "game/processes/furnaces.h"
#include "game/processes/trees.h"
#include "save/tile_key.h"

namespace zandri {

struct World;

class WorldProcessesModule : public WorldProcesses {
 public:
  explicit WorldProcessesModule(World& world);

  void init_furnData(const std::string& world) override { furnaces.init_furnData(world); }
  void init_grow(const std::string& world) override { crops.init_grow(world); }
  void init_fluid(const std::string& world) override { fluids.init_fluid(world); }
  void init_others() override {
    fire.init_fire();
    trees.init_tree();
  }

  bool get_fire(int col, int row) override { return fire.get_fire(col, row); }
  void destroy_fire(int col, int row) override { fire.destroy_fire(col, row); }
  void create_fire(double x, double y) override { fire.create_fire(x, y); }
  void burn_player(double, double) override {}
  void stoke_fire(const std::string& weather) override { fire.stoke_fire(weather); }
  void clean_fire() override { fire.clean_fire(); }
  bool get_fireArea(int col, int row) override { return fire.get_fireArea(col, row); }

  void till_ground(int col, int row) override { crops.till_ground(col, row); }
  void grow_farms() override { crops.grow_farms(); }
  void save_farm() override;
  bool plant_farm(const std::string& seed, int col, int row) override {
    return crops.plant_farm(seed, col, row);
  }
  void grow_grass(int col, int row) override { crops.grow_grass(col, row); }
  void check_melons(const std::string& fruit, int col, int row) override {
    crops.check_melons(fruit, col, row);
  }
  void remove_crop(int col, int row) override { crops.remove_crop(col, row); }

  void check_fluid(int col, int row) override { fluids.check_fluid(col, row); }
  void meta_flow() override { fluids.meta_flow(); }
  void cull_fluids(int l, int r, int t, int b) override { fluids.cull_fluids(l, r, t, b); }
  std::optional<FluidInfo> get_fluidData(int col, int row) override { return fluids.get_fluidData(col, row); }
  bool spawn_fmeta(const std::string& name, int col, int row, bool source, int key) override {
    return fluids.spawn_fmeta(name, col, row, source, FlowGroup{static_cast<long long>(key)});
  }
  // A map's source: its flow group is its cell's key, so two cells never share one.
  bool spawn_mapFluid(const std::string& name, int col, int row) override {
    return fluids.spawn_fmeta(name, col, row, true, FlowGroup{tile_key(col, row)});
  }
  std::optional<std::string> get_fluid(int col, int row) override { return fluids.get_fluid(col, row); }
  void remove_liquid(int col, int row) override { fluids.remove_liquid(col, row, true); }
  void save_fluid() override;
  void clean_fluid() override { fluids.clean_fluid(); }

  std::optional<FurnaceItems> get_furn(int col, int row) override;
  void remove_furn(int col, int row) override {
    furnaces.remove_tbl(col, row);
    furnaces.remove_overlay(col, row);
  }
  void burn_meta(int l, int r, int t, int b) override { furnaces.burn_meta(l, r, t, b); }
  void cull_furnaces(int l, int r, int t, int b) override { furnaces.cull_furnaces(l, r, t, b); }
  void save_furn() override;
  void clean_metaFurn() override { furnaces.clean_metaFurn(); }
  std::optional<FurnaceRecord> get_furnData(int col, int row) override { return furnaces.get_furn(col, row); }
  void add_data(const FurnaceRecord& r) override { furnaces.add_data(r); }
  void addOv(int col, int row) override { furnaces.get_furnace(col, row); }
  void removeOv(int col, int row) override { furnaces.remove_overlay(col, row); }

  void grow_trees() override { trees.grow_trees(); }
  bool plant_tree(const std::string& sapling, int col, int row) override {
    return trees.plant_tree(sapling, col, row);
  }
  void clean_trees() override { trees.clean_trees(); }
  bool get_tree(int col, int row) override { return trees.get_tree(col, row); }
  void kill_tree(int col, int row) override { trees.kill_tree(col, row); }
  bool boost_sapling(int col, int row) override { return trees.boost_sapling(col, row); }
  void destroy_tree(const TileRead& log) override { trees.destroy_tree(log); }
  void destroy_vines(int col, int row) override { trees.destroy_vines(col, row); }

  Fluids fluids;
  Fire fire;
  Crops crops;
  Trees trees;
  Furnaces furnaces;

 private:
  World& w_;
};

}  // namespace zandri
