// Headless pictures of the built-in worlds through the tile engine, at two zoom levels, with each
// block drawn as a square of its material's colour, checked for sky above ground. They are kept
// for review when ZANDRI_SHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/entity_data.h"
#include "engine/engine.h"
#include "libs/tile_engine/engine.h"
#include "test_util.h"

namespace zandri {
namespace {

// The first match wins, so the order of the tests matters: "grass_side_snowed" also contains
// "grass" and would come out green if the snow line stood below the grass line. Fog is compared
// whole, the other names by substring.
eng::Color colour_of(const std::string& n) {
  auto has = [&](const char* s) { return n.find(s) != std::string::npos; };
  if (n == "fog") return {0.05f, 0.05f, 0.08f, 1};
  if (has("water")) return {0.2f, 0.35f, 0.9f, 1};
  if (has("lava")) return {1, 0.45f, 0.05f, 1};
  if (has("leaves") || has("vine") || has("cactus")) return {0.15f, 0.55f, 0.15f, 1};
  if (has("log")) return {0.45f, 0.3f, 0.15f, 1};
  if (has("grass_side_snowed") || has("snow") || has("ice")) return {0.92f, 0.95f, 1, 1};
  if (has("grass") || has("podzol")) return {0.3f, 0.7f, 0.25f, 1};
  if (has("dirt") || has("clay")) return {0.5f, 0.35f, 0.2f, 1};
  if (has("sand")) return {0.9f, 0.85f, 0.55f, 1};
  if (has("diamond")) return {0.3f, 0.95f, 0.95f, 1};
  if (has("gold")) return {1, 0.85f, 0.1f, 1};
  if (has("redstone")) return {0.9f, 0.1f, 0.1f, 1};
  if (has("emerald")) return {0.1f, 0.9f, 0.3f, 1};
  if (has("iron")) return {0.85f, 0.65f, 0.5f, 1};
  if (has("coal")) return {0.1f, 0.1f, 0.1f, 1};
  if (has("bedrock") || has("obsidian")) return {0.15f, 0.15f, 0.15f, 1};
  if (has("chest")) return {0.75f, 0.5f, 0.1f, 1};
  if (has("flower") || has("mushroom") || has("pumpkin") || has("melon")) return {0.95f, 0.3f, 0.5f, 1};
  return {0.5f, 0.5f, 0.52f, 1};  // stone and the rest
}

TEST(WorldShots, BuiltinWorldsLookLikeSideViewWorlds) {
  testutil::TempDir dir;
  const char* shot_dir = std::getenv("ZANDRI_SHOT_DIR");
  // Without the variable the pictures go to the temporary folder.
  const auto out = shot_dir ? std::filesystem::path(shot_dir) : dir.path;
  std::filesystem::create_directories(out);
  eng::EngineOptions o;
  o.headless = true;
  o.documents = dir.path;
  o.resources = testutil::resources();
  eng::Engine engine(std::move(o));
  engine.console.set_echo(false);
  entity_data dt(engine.files, engine.console);
  // block_name and the search for grass below read names from dt.data, so the data is loaded
  // before any map.
  dt.init_data("english");
  eng::Group scratch;

  for (const char* world : {"Grasmere", "Brairs Glen", "Wandermere"}) {
    for (float scale : {1.0f, 0.5f}) {
      // One engine serves all six pictures, so what the previous tile engine drew has to go before
      // the next one starts.
      engine.stage().clear();
      TileServices s;
      s.files = &engine.files;
      s.console = &engine.console;
      s.random = &engine.random;
      s.transitions = &engine.transitions;
      s.stage = &engine.stage();
      s.image = [&](const std::string& name) -> eng::ObjectRef {
        // The tile image is replaced by a plain square, so the shot needs no texture, only the
        // name that colour_of turns into a colour.
        auto r = engine.graphics.newRect(scratch, 0, 0, 32.1f, 32.1f);
        r->setFillColor(colour_of(name));
        return r;
      };
      s.block_name = [&](TileId id) { return dt.data.name(id); };
      TileEngine te(s);
      te.init_build();
      te.init_engine();
      te.debug = false;
      te.game_mode = scale < 1 ? "sandbox" : "survival";
      ASSERT_TRUE(te.load_map_file("root_lib/data/maps/" + std::string(world) + ".json", "Resource"));
      // A third of the way in, the surface 75 points below the centre.
      int col = te.map->width / 3, surface = 60;
      // Tries every seventh column until the block under the surface has "grass" in its name, so
      // the shot shows open land and not, say, water.
      for (; col < te.map->width; col += 7) {
        // The row found is the one above the ground, which is why the block is read at surface +
        // 1. Row 60 stands in when the search finds nothing.
        surface = te.searchVert(col, 12, 1).value_or(60);
        const auto ground = dt.data.name_or_none(te.map->layer(2)->world->get(col, surface + 1));
        if (ground.find("grass") != std::string::npos) break;
      }
      te.scale_map(scale);
      te.moveCameraTo({col, surface, std::nullopt});
      // Advances the engine by about one frame after the zoom and camera are set and before the
      // picture is taken.
      te.update(0.016);
      const std::string file =
          (out / (std::string(world) + "_" + std::to_string(int(scale * 100)) + ".png")).string();
      engine.background = {0.55f, 0.75f, 1, 1};
      ASSERT_TRUE(engine.capture(file)) << file;
      // Guards against a nearly empty view: the main layer must have more than 50 tile objects on
      // display.
      EXPECT_GT(te.tile_object_count(2), 50u) << world;
      // Sky at the top of the view, ground at the bottom.
      engine.renderer.draw(engine.stage(), engine.background);
      // The two samples are told apart by blue. The background has blue 1, which reads 255, while
      // grass at 0.25 gives about 64 and plain stone at 0.52 about 133, both under the limit of
      // 200.
      const auto top = engine.renderer.pixel(240, 4);
      const auto bottom = engine.renderer.pixel(240, 316);
      EXPECT_GT(top.b, 200) << world << " " << scale;
      EXPECT_LT(bottom.b, 200) << world << " " << scale;
    }
  }
}

}  // namespace
}  // namespace zandri
