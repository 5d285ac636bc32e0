#include "game/core_tiles.h"

#include "engine/engine.h"
#include "save/world_paths.h"

namespace zandri {

TileEngineWorld::TileEngineWorld(eng::Engine& engine, GameContent& content,
                                 std::function<std::string()> world_name,
                                 std::function<std::string()> texture_pack)
    : engine_(engine),
      texture_pack_(std::move(texture_pack)),
      content_(content),
      chunk_store_(engine.files, engine.console) {
  TileServices s;
  s.files = &engine.files;
  s.console = &engine.console;
  s.random = &engine.random;
  s.transitions = &engine.transitions;
  s.clock = &engine.clock;
  s.stage = &engine.stage();
  s.graphics = &engine.graphics;
  s.image = [this](const std::string& name) -> eng::ObjectRef {
    auto img = content_.sprites.get_frame(scratch_, name);
    if (!img) return nullptr;
    return img.object;  // the tile engine moves it into its layer group
  };
  s.block_name = [this](TileId id) { return content_.dt.data.name(id); };
  s.block_color = [this](const std::string& name) -> std::optional<eng::Color> {
    const ItemRecord* rec = content_.dt.data.find(name);
    if (!rec || !rec->color) return std::nullopt;
    return eng::Color{static_cast<float>((*rec->color)[0]), static_cast<float>((*rec->color)[1]),
                      static_cast<float>((*rec->color)[2]), 1};
  };
  s.chunk_store = &chunk_store_;
  s.flat_profile = make_flat_profile([this](int row) { return content_.world.flat_tile(row); });
  s.world_name = std::move(world_name);
  te_ = std::make_unique<TileEngine>(std::move(s));
}

TileEngineWorld::~TileEngineWorld() = default;

void TileEngineWorld::init_build() {
  te_->init_build();
}

void TileEngineWorld::init_engine() {
  te_->init_engine();
  te_->debug = false;
}

bool TileEngineWorld::does_mapExist(const std::string& world) const {
  return valid_world_name(world) && te_->does_mapExist(world);
}

bool TileEngineWorld::create_map(const std::string& type, const std::string& world) {
  if (!valid_world_name(world)) return false;
  return te_->create_map("root_lib/data/maps/" + type + ".json", world);
}

bool TileEngineWorld::load_map(const std::string& world) {
  if (!valid_world_name(world)) return false;
  return te_->load_map("worlds/" + world + "/map/" + world + ".json", "Documents") != nullptr;
}

std::vector<OreRow> TileEngineWorld::ore_log() const {
  return te_->ores;
}

void TileEngineWorld::set_endless(bool inf) {
  if (te_->map) te_->map->inf = inf;
}

void TileEngineWorld::tint_layer(int layer, const Rgb3& t) {
  te_->tint_layer(layer, t);
}

void TileEngineWorld::fade_layer(int layer, double alpha, double) {
  te_->fade_layer(layer, static_cast<float>(alpha));
}

std::optional<CellBounds> TileEngineWorld::getCullingBounds() const {
  return te_->getCullingBounds();
}

std::optional<TileRead> TileEngineWorld::getTileAt(int col, int row, int layer) const {
  return te_->getTileAt(col, row, layer);
}

std::optional<std::string> TileEngineWorld::tile_obj_name(int col, int row, int layer) const {
  const TileObj* o = te_->getTileObj(col, row, layer);
  if (!o) return std::nullopt;
  return o->name;
}

void TileEngineWorld::update_t(const TileWriteSpec& w) {
  te_->update_t(w);
}

std::optional<Cell> TileEngineWorld::get_mapLoc() const {
  return te_->get_mapLoc();
}

std::optional<Cell> TileEngineWorld::getRandomMapLocs() {
  return te_->getRandomMapLocs();
}

}  // namespace zandri
