// A headless engine over the generated resources and the real catalogue, for the image factory,
// the builders, the skins and the armour.
#pragma once

#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "data/item_image_lookup.h"
#include "data/item_images.h"
#include "engine/engine.h"
#include "test_util.h"

namespace images_test {

struct Display {
  testutil::TempDir dir;
  eng::Engine engine;
  catalogue_test::Catalogue cat;
  zandri::CatalogueImageLookup lookup{cat.dt, cat.td, cat.md};

  explicit Display(std::filesystem::path resources = testutil::resources())
      : engine([&] {
          eng::EngineOptions o;
          o.documents = dir.path;
          o.resources = std::move(resources);
          o.seed = 1;
          return o;
        }()) {
    engine.console.set_echo(false);
  }
  eng::Group& stage() { return engine.stage(); }
};

}  // namespace images_test
