// Furnaces in the world: every closed furnace smelts on the 300 ms tick, using fuel and turning input
// into output; those smelting near the view show the lit front.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "save/save_furnace.h"

namespace zandri {

struct World;

class Furnaces {
 public:
  struct Overlay {
    int col = 0, row = 0;
    eng::ObjectRef obj;
  };

  explicit Furnaces(World& world);

  void init_furnData(const std::string& world);
  void save_furn(const std::string& world);
  std::optional<FurnaceRecord> get_furn(int col, int row) const;
  void add_data(const FurnaceRecord& r);
  void remove_tbl(int col, int row);
  void burn_meta(int left, int right, int top, int bottom);
  void clean_metaFurn();

  // The lit overlays.
  void create_overlay(int col, int row);
  void get_furnace(int col, int row);  // one stands at the cell afterwards
  bool remove_overlay(int col, int row);
  void cull_furnaces(int left, int right, int top, int bottom);
  void clean_overlay();

  SaveFurnace& store() { return store_; }
  const std::vector<Overlay>& overlays() const { return overlays_; }

 private:
  World& w_;
  SaveFurnace store_;
  std::vector<Overlay> overlays_;
};

}  // namespace zandri
