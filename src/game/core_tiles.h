// The tile engine as the game core drives it: map files, coordinates, reads and writes, drawing
// around the view, the camera and the chunks of endless worlds. It draws its cells with the item
// image factory and names them from the block catalogue.
#pragma once

#include <memory>
#include <string>

#include "game/core_modules.h"
#include "game/game_content.h"
#include "libs/tile_engine/engine.h"
#include "save/save_chunk.h"

namespace eng {
class Engine;
}

namespace zandri {

class TileEngineWorld : public TileWorld {
 public:
  // `world_name` gives the running world's name (for the chunks of an endless world).
  TileEngineWorld(eng::Engine& engine, GameContent& content, std::function<std::string()> world_name,
                  std::function<std::string()> texture_pack);
  ~TileEngineWorld() override;

  void init_build() override;
  void init_engine() override;
  bool does_mapExist(const std::string& world) const override { return te_->does_mapExist(world); }
  bool create_map(const std::string& type, const std::string& world) override {
    return te_->create_map(type, world);
  }
  bool load_map(const std::string& world) override { return te_->load_map(world); }
  bool save_map(const std::string& world) override { return te_->save_map(world); }
  void unload_map(const std::string& world) override { te_->unload_map(world); }
  std::vector<OreRow> ore_log() const override { return te_->ore_log(); }
  void set_endless(bool inf) override { te_->set_endless(inf); }
  int get_layers() const override { return te_->get_layers(); }
  int map_width() const override { return te_->map_width(); }
  void scale_map(double scale) override { te_->scale_map(static_cast<float>(scale)); }
  void tint_layer(int layer, const Rgb3& tint) override { te_->tint_layer(layer, tint); }
  void fade_layer(int layer, double alpha, double ms) override { te_->fade_layer(layer, alpha, ms); }
  void set_game_mode(const std::string& mode) override { te_->set_game_mode(mode); }
  void set_debug(bool debug) override { te_->set_debug(debug); }
  void update(double dt) override { te_->update(dt); }
  std::optional<CellBounds> getCullingBounds() const override { return te_->getCullingBounds(); }
  std::optional<TileRead> getTileAt(int col, int row, int layer) const override {
    return te_->getTileAt(col, row, layer);
  }
  std::optional<std::string> tile_obj_name(int col, int row, int layer) const override {
    return te_->tile_obj_name(col, row, layer);
  }
  void update_t(const TileWriteSpec& w) override { te_->update_t(w); }
  std::optional<Cell> get_mapLoc() const override { return te_->get_mapLoc(); }
  std::optional<int> searchVert(int col, int start_row) const override {
    return te_->searchVert(col, start_row);
  }
  std::optional<Cell> getRandomMapLocs() override { return te_->getRandomMapLocs(); }
  void moveCameraTo(int col, int row) override { te_->moveCameraTo(col, row); }
  void save_chunks() override { te_->save_chunks(); }
  void unload_chunks() override { te_->unload_chunks(); }
  void check_chunk(double x, double y) override { te_->check_chunk(x, y); }

  TileEngine& engine() { return *te_; }
  ItemSprites& sprites() { return content_.sprites; }
  eng::Group& scratch() { return scratch_; }

 private:
  eng::Engine& engine_;
  std::function<std::string()> texture_pack_;
  GameContent& content_;
  SaveChunk chunk_store_;
  eng::Group scratch_;  // where the factory makes images before the tile engine places them
  std::unique_ptr<TileEngine> te_;
};

}  // namespace zandri
