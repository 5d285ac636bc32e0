/*
 * Turns a block name or a preset name into an emitter and puts it on the map's particle layer.
 * Both routes ask the injected source for a preset, pass it to the world's particle engine and end
 * in place(), which ignores an empty group. A missing source, preset or sprite object ends the
 * call without an error.
 */
#include "game/animated/particles.h"

#include "engine/console.h"
#include "game/game_content.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

particles::particles(World& w, const block_catalogue& cat, TileEngine& tiles, preset_source presets)
    : w_(w), cat_(cat), tiles_(tiles), presets_(std::move(presets)) {}

int particles::particle_layer() const {
  return tiles_.get_layers() >= 6 ? 5 : 3;
}

void particles::place(const eng::GroupRef& g, float x, float y) {
  if (!g) return;
  tiles_.addSprite(g, particle_layer());
  g->x = x;
  g->y = y;
}

void particles::block_particles(const block_particle_opts& o) {
  if (o.name == "none" || o.name == "hand" || o.name.empty()) {
    w_.console.print("NO Particles Found");
    return;
  }
  // A name without a variant stands for itself; the result picks the image, the emitter's name and
  // its colour.
  std::string name = cat_.variant(o.name).value_or(o.name);
  ItemSprite image = w_.content.sprites.get_frame(name);
  if (!image.object) return;
  std::string pth = image.pth;
  image.object->removeSelf();  // only its file was wanted
  image.object.reset();
  auto preset = presets_ ? presets_("block_particle") : nullptr;
  if (!preset) return;
  // The caller's options belong to this emitter alone: the preset keeps its own values.
  auto spec = std::make_shared<emitter_spec>(*preset);
  spec->pth = pth;
  spec->name = name;
  if (auto c = cat_.color(name)) {
    spec->colorStart = particle_color{(*c)[0], (*c)[1], (*c)[2]};
  } else {
    // Without a catalogue colour the copied preset's start colour must not tint the crumbs.
    spec->colorStart.reset();
  }
  // An areaX of 8 emits from -8 to 8; unset options leave the preset's values.
  if (o.areaX) spec->areaX = particle_range{-*o.areaX, *o.areaX};
  if (o.areaY) spec->areaY = particle_range{-*o.areaY, *o.areaY};
  if (o.random_yvel) spec->random_yvel = o.random_yvel;
  if (o.numberParticles) spec->numberParticles = o.numberParticles;
  place(w_.particles.create_particle(spec), o.posX, o.posY);
}

void particles::create_particles(const std::string& preset_name, float x, float y) {
  auto preset = presets_ ? presets_(preset_name) : nullptr;
  if (!preset) return;
  place(w_.particles.create_particle(preset), x, y);
}

}  // namespace zandri
