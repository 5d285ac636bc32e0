// The four built-in world templates, in the tile editor's JSON layout: "Flatlands" (the endless flat
// world, whose columns come from chunks), "Grasmere", "Brairs Glen" and "Wandermere".
#include <functional>
#include <stdexcept>
#include <string>

#include "assetgen/assetgen.h"
#include "assetgen/map_blocks.h"
#include "assetgen/map_terrain.h"
#include "data/world_content.h"
#include "engine/console.h"
#include "engine/files.h"

namespace {

using assetgen::maps::Biome;
using assetgen::maps::Terrain;
using assetgen::maps::WorldSpec;

const char* const kLayerNames[Terrain::kLayers] = {"back wall",         "main",    "figures",
                                                   "fences and fluids", "effects", "foreground and fog"};

void append_int(std::string& out, long v) {
  out += std::to_string(v);
}

// The cells of one layer in row-major order, or nothing for a layer that carries no cells.
using LayerCells = std::function<const std::vector<int>*(int layer)>;

// The editor's export: layers with row-major `data`; a layer without cells writes an empty list.
std::string map_text(const std::string& name, const LayerCells& cells_of, int width, int height,
                     std::uint64_t seed) {
  std::string out;
  out.reserve(static_cast<size_t>(width) * height * 8);
  out += "{\"compressionlevel\":-1,\"height\":";
  append_int(out, height);
  out += ",\"infinite\":false,\"layers\":[";
  for (int l = 1; l <= Terrain::kLayers; ++l) {
    if (l > 1) out += ',';
    out += "{\"data\":[";
    if (const std::vector<int>* cells = cells_of(l)) {
      for (size_t i = 0; i < cells->size(); ++i) {
        if (i) out += ',';
        append_int(out, (*cells)[i]);
      }
    }
    out += "],\"height\":";
    append_int(out, height);
    out += ",\"id\":";
    append_int(out, l);
    out += ",\"name\":\"";
    out += kLayerNames[l - 1];
    out += "\",\"opacity\":1,\"type\":\"tilelayer\",\"visible\":true,\"width\":";
    append_int(out, width);
    out += ",\"x\":0,\"y\":0}";
  }
  out += "],\"nextlayerid\":7,\"nextobjectid\":1,\"orientation\":\"orthogonal\",\"properties\":[";
  out += "{\"name\":\"world\",\"type\":\"string\",\"value\":\"" + name + "\"},";
  out += "{\"name\":\"seed\",\"type\":\"int\",\"value\":" + std::to_string(seed) + "}],";
  out += "\"renderorder\":\"right-down\",\"tileheight\":32,";
  out += "\"tilesets\":[{\"columns\":16,\"firstgid\":1,\"margin\":0,\"name\":\"blocks\",\"spacing\":0,";
  out += "\"tilecount\":256,\"tileheight\":32,\"tilewidth\":32}],";
  out += "\"tilewidth\":32,\"type\":\"map\",\"width\":";
  append_int(out, width);
  out += "}";
  return out;
}

void write_world(assetgen::Context& ctx, const WorldSpec& spec, const assetgen::maps::BlockIds& ids) {
  const Terrain t = assetgen::maps::generate_world(spec, ids);
  auto cells = [&t](int l) -> const std::vector<int>* {
    if (t.layer_empty(l)) return nullptr;
    const auto& c = t.layer(l);
    return &c;
  };
  ctx.write_bytes("root_lib/data/maps/" + spec.name + ".json",
                  map_text(spec.name, cells, spec.width, spec.height, spec.seed));
}

// The three finite worlds. Their chest cells are those of the world content tables.
std::vector<WorldSpec> builtin_worlds(const assetgen::Context& ctx) {
  // The chest cells come from the world content tables.
  eng::Files files(ctx.out(), ctx.out());
  eng::Console console;
  console.set_echo(false);
  const zandri::world_content content(files, console);
  auto chests = [&](const std::string& name) {
    std::vector<assetgen::maps::ChestCell> cells;
    if (auto it = content.maps.find(name); it != content.maps.end())
      for (const auto& c : it->second) cells.push_back({c.col, c.row});
    if (cells.empty()) throw std::runtime_error("built-in maps: no chest cells for " + name);
    return cells;
  };
  std::vector<WorldSpec> worlds;
  {
    // Green rolling country with many lakes, oak and birch woods.
    WorldSpec s;
    s.name = "Grasmere";
    s.width = 1500, s.height = 140, s.seed = 0x6a72a5e1;
    s.surface = 60, s.sea_level = 68, s.relief = 1.5;
    s.biomes = {{Biome::Plains, 4}, {Biome::Forest, 4}, {Biome::Hills, 2}, {Biome::Swamp, 1}};
    s.caves = 0.55, s.trees = 1.4, s.lakes = 22;
    s.chests = chests(s.name);
    worlds.push_back(s);
  }
  {
    // Steep ridges over deep glens, thick with jungle and briar woods, rivers at the bottom.
    WorldSpec s;
    s.name = "Brairs Glen";
    s.width = 1400, s.height = 170, s.seed = 0xb9a125;
    s.surface = 80, s.sea_level = 92, s.relief = 2.0;
    s.biomes = {{Biome::Mountains, 4}, {Biome::Jungle, 3}, {Biome::Forest, 3},
                {Biome::Swamp, 2},     {Biome::Ocean, 1},  {Biome::Snow, 1}};
    s.stretch_min = 40, s.stretch_max = 110;
    s.caves = 0.9, s.trees = 1.3, s.lakes = 8;
    s.chests = chests(s.name);
    worlds.push_back(s);
  }
  {
    // A long journey: seas, deserts, snowy mountains, jungles and plains.
    WorldSpec s;
    s.name = "Wandermere";
    s.width = 2560, s.height = 160, s.seed = 0x3a9de7e5;
    s.surface = 64, s.sea_level = 72, s.relief = 1.0;
    s.biomes = {{Biome::Ocean, 2},  {Biome::Desert, 2}, {Biome::Snow, 2},  {Biome::Mountains, 2},
                {Biome::Jungle, 2}, {Biome::Plains, 3}, {Biome::Forest, 2}};
    s.stretch_min = 90, s.stretch_max = 220;
    s.caves = 0.7, s.trees = 1.2, s.lakes = 14;
    s.chests = chests(s.name);
    worlds.push_back(s);
  }
  return worlds;
}

// The endless flat world's template: a whole editor export of 64 by 128 cells a layer, with the flat
// ground of the world content tables on the main layer and the fog under it on the last, so it opens
// in the editor as the other templates do. The game never reads these cells: chunks bring the ground.
void write_flatlands(assetgen::Context& ctx) {
  constexpr int kWidth = 64, kHeight = 128;
  eng::Files files(ctx.out(), ctx.out());
  eng::Console console;
  console.set_echo(false);
  const zandri::world_content content(files, console);
  std::vector<std::vector<int>> layers(Terrain::kLayers, std::vector<int>(kWidth * kHeight, 0));
  for (int r = 1; r <= kHeight; ++r)
    for (int c = 1; c <= kWidth; ++c) {
      const size_t i = static_cast<size_t>(kWidth * (r - 1) + c - 1);
      layers[1][i] = content.flat_tile(r).value_or(0);
      if (r > 121) layers[Terrain::kLayers - 1][i] = 239;  // the fog
    }
  if (layers[1][static_cast<size_t>(kWidth * (kHeight - 1))] == 0)
    throw std::runtime_error("built-in maps: the world content tables give no flat ground");
  ctx.write_bytes(
      "root_lib/data/maps/Flatlands.json",
      map_text(
          "Flatlands", [&](int l) { return &layers[static_cast<size_t>(l - 1)]; }, kWidth, kHeight, 0));
}

}  // namespace

void gen_maps(assetgen::Context& ctx) {
  write_flatlands(ctx);
  const assetgen::maps::BlockIds ids(ctx.out());
  for (const auto& spec : builtin_worlds(ctx)) write_world(ctx, spec, ids);
}
