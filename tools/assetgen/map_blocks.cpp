#include "assetgen/map_blocks.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace assetgen::maps {

namespace {

// Provisional until the catalogue lands: the fixed ids, and placeholders for the rest.
constexpr std::pair<std::string_view, zandri::TileId> kIds[] = {
    {"bedrock", 4},
    {"coal_ore", 17},
    {"diamond_ore", 29},
    {"dirt", 30},
    {"emerald_ore", 53},
    {"gold_ore", 90},
    {"grass_side", 91},
    {"grass_side_snowed", 92},
    {"iron_ore", 116},
    {"leaves_birch", 122},
    {"leaves_jungle", 123},
    {"leaves_oak", 124},
    {"leaves_spruce", 125},
    {"log_birch", 129},
    {"log_jungle", 130},
    {"log_oak", 131},
    {"log_spruce", 132},
    {"redstone_ore", 174},
    {"stone", 203},
    {"torch_on", 211},
    {"vine", 212},
    {"fog", 239},
    {"sand", 180},
    {"sandstone_normal", 181},
    {"gravel", 182},
    {"clay", 183},
    {"water_still", 184},
    {"lava_still", 185},
    {"cobblestone", 186},
    {"cobblestone_mossy", 187},
    {"wood_chest", 188},
    {"cactus_side", 189},
    {"snow", 190},
    {"ice", 191},
    {"obsidian", 192},
    {"flower_rose", 193},
    {"flower_dandelion", 194},
    {"pumpkin_face_off", 195},
    {"melon_side", 196},
    {"mob_spawner", 197},
    {"web", 198},
    {"planks_oak", 199},
    {"dirt_podzol_side", 200},
    {"reeds", 201},
    {"mushroom_red", 202},
    {"mushroom_brown", 204},
    {"flower_tulip_red", 205},
};

}  // namespace

zandri::TileId block_id(std::string_view name) {
  for (const auto& [n, id] : kIds)
    if (n == name) return id;
  throw std::runtime_error("built-in maps: no tile id for block " + std::string(name));
}

}  // namespace assetgen::maps
