// The thirteen mob kinds' skeleton exports, each in its kind's data folder.
#include "assetgen/assetgen.h"
#include "assetgen/mob_skel_kit.h"

void gen_mob_skel(assetgen::Context& ctx) {
  using namespace assetgen::mobskel;
  for (auto* list : {&animal_skeletons, &monster_skeletons})
    for (const auto& m : (*list)()) ctx.write_json(m.path, m.skel.json());
}
