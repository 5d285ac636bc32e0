// The in-game screens the overlay opens: the inventory and crafting table, the pause menu, the
// creative catalogue, the chest and the furnace.
#pragma once

#include <optional>
#include <string>

namespace zandri {

struct World;

// Nothing: the player's inventory; "complex": the crafting table.
void open_inventory(World& world, const std::optional<std::string>& kind);
// How the back key closes each of these screens (registered with the world when the interface starts).
void register_closers(World& world);
void open_pause_menu(World& world);
void open_creative(World& world);
void open_chest_screen(World& world, int col, int row);
void open_furnace_screen(World& world, int col, int row);

}  // namespace zandri
