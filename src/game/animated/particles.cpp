#include "game/animated/particles.h"

namespace zandri {

void particles::place(const eng::GroupRef& g, float x, float y) {
  if (!g) return;
  w_.tiles.addSprite(g, particle_layer());
  g->x = x;
  g->y = y;
}

void particles::block_particles(const block_particle_opts& o) {
  if (o.name == "none" || o.name == "hand" || o.name.empty()) {
    console_.print("NO Particles Found");
    return;
  }
  std::string name = w_.cat.variant(o.name).value_or(o.name);
  ItemSprite image = w_.core.get_imgPth(name);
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
  if (auto c = w_.cat.color(name)) {
    spec->colorStart = particle_color{(*c)[0], (*c)[1], (*c)[2]};
  } else {
    spec->colorStart.reset();
  }
  if (o.areaX) spec->areaX = particle_range{-*o.areaX, *o.areaX};
  if (o.areaY) spec->areaY = particle_range{-*o.areaY, *o.areaY};
  if (o.random_yvel) spec->random_yvel = o.random_yvel;
  if (o.numberParticles) spec->numberParticles = o.numberParticles;
  place(lib_.create_particle(spec), o.posX, o.posY);
}

void particles::create_particles(const std::string& preset_name, float x, float y) {
  auto preset = presets_ ? presets_(preset_name) : nullptr;
  if (!preset) return;
  place(lib_.create_particle(preset), x, y);
}

}  // namespace zandri
