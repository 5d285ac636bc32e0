// The block rules as the App's worlds run them: the game core's rules (breaking with its animation,
// removal, placing, dropped items, shared gravity and block particles over the real catalogue, tile
// engine, item images and stores), with what the App adds: the collect sound of a picked-up item on
// the pick-up channel of the App's sound library, and the crack's mask turned and mirrored with the
// block it lies on.
//
//   ModuleMakers makers;
//   add_rules_makers(makers, engine, &sound);  // then CoreWorld(engine, makers, ...)
#pragma once

#include <string>

#include "game/core_modules.h"
#include "game/core_rules.h"
#include "game/game_core.h"

namespace eng {
class Engine;
}

namespace zandri {

class SoundLib;
class TileEngineWorld;

class RulesAdapter : public CoreRules {
 public:
  // `sound` may be null: then a pick-up is silent.
  RulesAdapter(GameCore& core, eng::Engine& engine, TileEngineWorld& tiles, SoundLib* sound)
      : CoreRules(core, engine, tiles), engine_(engine), sound_(sound) {}

  // One of the three collect sounds, on the pick-up channel.
  void playRandomPlace() override;
  void set_mask(const eng::ObjectRef& obj, const std::string& mask, float rotation, float xScale) override;

 private:
  eng::Engine& engine_;
  SoundLib* sound_;
};

// Sets the block rules' maker: a world on the real tile engine gets these rules (a core on another
// tile world keeps what the core gives). `sound` is the App's sound library (may be null).
void add_rules_makers(ModuleMakers& makers, eng::Engine& engine, SoundLib* sound);

}  // namespace zandri
