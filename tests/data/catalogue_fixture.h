// The whole content catalogue loaded from the built resources, once per test.
#pragma once

#include <gtest/gtest.h>

#include "console_log.h"
#include "data/creative_data.h"
#include "data/entity_data.h"
#include "data/mob_data.h"
#include "data/particle_presets.h"
#include "data/recipie_data.h"
#include "data/tool_data.h"
#include "data/world_content.h"
#include "engine/console.h"
#include "engine/files.h"
#include "test_util.h"

namespace catalogue_test {

struct Catalogue {
  testutil::RecordingConsole console;
  eng::Files files{testutil::resources(), testutil::resources()};
  zandri::entity_data dt{files, console};
  zandri::tool_data td{files, console};
  zandri::mob_data md{files, console};
  zandri::recipie_data rd{files, console};
  zandri::creative_list cl{files, console};
  zandri::world_content wc{files, console};
  zandri::particle_data pd{files, console};

  Catalogue() {
    console.set_echo(false);
    dt.init_data("english");
    td.init_data("english");
  }
  // A name that some table knows: a block or item, a tool or a mob kind.
  bool known(const std::string& name) const {
    return dt.data.has(name) || td.td.has(name) || md.mobs.is_kind(name);
  }
};

}  // namespace catalogue_test
