// The particle presets: one emitter option record per preset name, handed to the particle library's
// `create_particle`. The records are shared and writable: a caller that needs other values writes them
// into the preset, and they stay for later users of it. Content comes from data/particle_presets.json.
//
//   zandri::particle_data pd(files, console);
//   eng::Json* spec = pd.preset("block_particle");  (*spec)["pth"] = path;
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/json.h"

namespace zandri {

class particle_data {
 public:
  particle_data(const eng::Files& files, eng::Console& console);

  eng::Json* preset(std::string_view name);
  const eng::Json* preset(std::string_view name) const;

  std::map<std::string, eng::Json, std::less<>> particle_tbl;
};

}  // namespace zandri
