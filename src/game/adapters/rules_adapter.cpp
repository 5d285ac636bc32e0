/*
 * Adds a random pick-up sound and a mirrored crack mask to the core's rules, and registers a maker
 * that builds them only when the tile world is a TileEngineWorld.
 */
#include "game/adapters/rules_adapter.h"

#include <array>

#include "engine/engine.h"
#include "game/core_tiles.h"
#include "libs/sound_lib.h"

namespace zandri {

void RulesAdapter::playRandomPlace() {
  if (!sound_) return;
  static constexpr std::array<const char*, 3> kCollect{"collect1", "collect2", "collect3"};
  sound_->playRandomPlace(sound_->sound(kCollect[static_cast<size_t>(engine_.random.range(1, 3) - 1)]));
}

// The mask lies in the image's own coordinates: turned and mirrored as the block under it is.
void RulesAdapter::set_mask(const eng::ObjectRef& obj, const std::string& mask, float rotation,
                            float xScale) {
  if (!obj) return;
  auto m = engine_.graphics.newMask(mask);
  if (!m) return;
  obj->setMask(std::move(m));
  obj->maskRotation = rotation;
  // Only the sign counts: an xScale of -0.5 gives -1, so the mask is mirrored but not resized.
  obj->maskScaleX = xScale < 0 ? -1.0f : 1.0f;
}

void add_rules_makers(ModuleMakers& makers, eng::Engine& engine, SoundLib* sound) {
  // The lambda holds the engine by reference, so the engine must outlive the makers.
  makers.rules = [&engine, sound](GameCore& core) -> std::unique_ptr<BlockRules> {
    auto* tiles = dynamic_cast<TileEngineWorld*>(&core.tile_e());
    if (!tiles) return nullptr;
    return std::make_unique<RulesAdapter>(core, engine, *tiles, sound);
  };
}

}  // namespace zandri
