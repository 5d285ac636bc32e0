/*
 * Builds the tile engine out of the running engine's services and the game's content. The services
 * are gathered in one struct of pointers and callbacks, which is then moved into the tile engine.
 * The callbacks capture this object, so it must stay at its address for as long as the tile engine
 * lives.
 */
#include "game/core_tiles.h"

#include "engine/engine.h"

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
    // A block with no record or no colour gives nullopt instead of a made-up colour. Known colours
    // get an alpha of 1.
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
  // Each start turns debug off again, so set_debug has to be called after this to have an effect.
  te_->debug = false;
}

}  // namespace zandri
