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
  content_.use_pack(texture_pack_ ? texture_pack_() : std::string());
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

std::vector<OreLogRow> TileEngineWorld::ore_log() const {
  std::vector<OreLogRow> out;
  out.reserve(te_->ores.size());
  for (const auto& o : te_->ores) out.push_back({o.name, o.locX, o.locY, o.layer, o.id});
  return out;
}

void TileEngineWorld::set_endless(bool inf) {
  if (te_->map) te_->map->inf = inf;
}

void TileEngineWorld::tint_layer(int layer, const Rgb3& t) {
  te_->tint_layer(layer, {static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2]), 1});
}

void TileEngineWorld::fade_layer(int layer, double alpha, double) {
  te_->fade_layer(layer, static_cast<float>(alpha));
}

std::optional<CellBounds> TileEngineWorld::getCullingBounds() const {
  auto b = te_->getCullingBounds();
  if (!b) return std::nullopt;
  return CellBounds{b->left, b->right, b->top, b->bottom};
}

std::optional<TileRead> TileEngineWorld::getTileAt(int col, int row, int layer) const {
  TilePlace at;
  at.locX = col;
  at.locY = row;
  at.layer = layer;
  auto r = te_->getTileAt(at);
  if (!r) return std::nullopt;
  return TileRead{static_cast<int>(r->id), r->locX, r->locY, r->layer, r->width};
}

std::optional<std::string> TileEngineWorld::tile_obj_name(int col, int row, int layer) const {
  const TileObj* o = te_->getTileObj(col, row, layer);
  if (!o) return std::nullopt;
  return o->name;
}

void TileEngineWorld::update_t(const TileWriteSpec& w) {
  TileWrite out;
  out.layer = w.layer;
  if (w.tile) out.tile = static_cast<TileId>(*w.tile);
  out.locX = w.locX;
  out.locY = w.locY;
  out.levelPosX = w.levelPosX;
  out.levelPosY = w.levelPosY;
  if (w.color)
    out.color = eng::Color{static_cast<float>((*w.color)[0]), static_cast<float>((*w.color)[1]),
                           static_cast<float>((*w.color)[2]), 1};
  te_->update_t(out);
}

std::optional<Cell> TileEngineWorld::get_mapLoc() const {
  auto l = te_->get_mapLoc();
  if (!l) return std::nullopt;
  return Cell{l->x, l->y};
}

std::optional<Cell> TileEngineWorld::getRandomMapLocs() {
  auto l = te_->getRandomMapLocs();
  if (!l) return std::nullopt;
  return Cell{l->x, l->y};
}

}  // namespace zandri
