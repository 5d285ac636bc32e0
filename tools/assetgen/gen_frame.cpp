// A marker of the generator version, so the game can tell generated resources are present.
#include "assetgen/assetgen.h"

void gen_frame(assetgen::Context& ctx) {
  ctx.write_json("generated.json", {{"generator", 1}});
}
