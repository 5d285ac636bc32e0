// Block particles and map effects: the crumbs of a block being dug, broken or burnt, of the running
// player's steps and of food being eaten, cut from the block's or item's own image; and the named
// effects of the particle presets, placed on the map's particle layer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/console.h"
#include "game/routines/catalogue.h"
#include "libs/kelvane_particle.h"

namespace zandri {

struct World;
class TileEngine;

struct block_particle_opts {
  std::string name;
  float posX = 0, posY = 0;
  std::optional<double> areaX, areaY;  // a: the emission area from -a to a
  std::optional<particle_range> random_yvel;
  std::optional<int> numberParticles;
};

class particles {
 public:
  // The presets of the catalogue by name (nothing for an unknown name).
  using preset_source = std::function<std::shared_ptr<emitter_spec>(const std::string&)>;

  particles(World& w, const block_catalogue& cat, TileEngine& tiles, preset_source presets);

  void init_particles() {}
  // A burst of crumbs with the image and catalogue colour of the named block or item.
  void block_particles(const block_particle_opts& o);
  // The named preset, unchanged, at a level point.
  void create_particles(const std::string& preset, float x, float y);

  // The map layer of particles: 3 on a map with five layers, 5 on one with six.
  int particle_layer() const;

 private:
  void place(const eng::GroupRef& g, float x, float y);

  World& w_;
  const block_catalogue& cat_;
  TileEngine& tiles_;
  preset_source presets_;
};

}  // namespace zandri
