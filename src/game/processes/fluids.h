// Water and lava: one record per fluid cell in the world's fluid store. Every 300 ms the records flow
// (down first, else sideways with levels 1 to 6), meet the other fluid as stone, break lit torches in
// the way and dry out what flowed from a removed cell. Records near the view show an animated sprite.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "data/map_values.h"
#include "engine/display.h"
#include "save/save_fluid.h"

namespace zandri {

struct World;

class Fluids {
 public:
  // A shown fluid cell.
  struct Shown {
    int col = 0, row = 0;
    std::string fluid;
    int level = 0;
    FlowGroup group;
    bool source = false;
    eng::ObjectRef obj;
  };

  explicit Fluids(World& world);

  void init_fluid(const std::string& world);
  void save_fluid(const std::string& world);
  void clean_fluid();  // the sprites go; the records stay

  // Adds a record unless the cell holds one; "bucket_water" and "bucket_lava" name their fluid.
  bool spawn_fmeta(const std::string& name, int col, int row, bool source, FlowGroup group, int level = 0,
                   std::optional<std::string> direction = std::nullopt);
  void meta_flow();
  void cull_fluids(int left, int right, int top, int bottom);
  void check_fluid(int col, int row);
  void remove_liquid(int col, int row, bool erase);
  std::optional<FluidInfo> get_fluidData(int col, int row);
  // The fluid drawn at the cell: only a shown cell reports one.
  std::optional<std::string> get_fluid(int col, int row) const;

  SaveFluid& store() { return store_; }
  FluidRecord* record(int col, int row);
  const std::unordered_map<std::uint64_t, Shown>& shown() const { return shown_; }

  // The passes after which a fluid acts (1 water, 2 lava); 0 for what is no fluid.
  static int delay_of(const std::string& name);
  static bool is_water(const std::string& name);

 private:
  enum class Ground { Empty, Floor, Outside };
  Ground ground(int col, int row) const;
  bool torch_at(int col, int row) const;
  void break_torch(int col, int row);
  // Stone where a flow of `fluid` meets the other fluid at the cell.
  void create_cobbleOb(const std::string& fluid, int col, int row);
  void dry_fluid(int col, int row, const FlowGroup& group);
  void spawn_liquid(const FluidRecord& r);
  void put_mask(const eng::ObjectRef& obj, int level, const std::optional<std::string>& direction);
  static std::uint64_t cell(int col, int row) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(col)) << 32) |
           static_cast<std::uint32_t>(row);
  }

  World& w_;
  SaveFluid store_;
  std::unordered_map<std::uint64_t, Shown> shown_;
  bool pass_over_ = false;
};

}  // namespace zandri
