// The world context: what every module of a running world may reach. The game core makes it when it
// is built and hands it to each module it starts; a module calls what it needs through it directly.
//
// It holds the engine (display tree, timers, files, console, random numbers, audio), the tile
// engine, the run's content, the core's plain shared state, the world's stores, the services
// (sound, settings and texts, adverts and analytics) and the other modules of the world. A module
// pointer is set when the core starts that module and cleared when it tears it down.
#pragma once

#include <string>

namespace eng {
class Engine;
class Console;
class Files;
class Random;
class Timers;
}  // namespace eng

namespace zandri {

class GameCore;
struct GameContent;
class TileEngine;
class SoundLib;
class WorldSettings;
class GameServices;
class player_controls;
class gui_core;
class core_grid;
class BlockRules;
class WorldProcessesModule;
class Player;
class MobCore;
class Environment;
class WorldData;
class SaveStats;
class ChestLocs;
class SaveObj;
class RotateData;
class BgData;
class SaveChest;
class OreStats;
class GameTick;
class particle;
class ScreenClosers;

// The core's plain shared state, read and written by every module of the world.
struct WorldState {
  std::string equipped = "none";  // the held item
  bool game_paused = false;
  std::string current_screen = "game";
  int edit_layer = 2;
  int rotation = 0;
  double flip = 1;
  // The drop bounds: dropped items outside them are culled.
  double left_b = 0, right_b = 0, top_b = 0, bottom_b = 0;
  std::string last_dug = "none";
  std::string last_spawned = "none";
  bool physicsActive = true;
  bool zoom = false;
  std::string current_menu;

  // Back to the state of a world that has just started.
  void reset() { *this = WorldState{}; }
};

// The stores of the running world and its counters.
struct WorldStores {
  WorldData& w_data;
  SaveStats& stats;
  ChestLocs& chest_cont;
  SaveObj& obj_save;
  RotateData& rt_data;
  BgData& bg_data;
  SaveChest& chst_save;
  OreStats& statistics;
  GameTick& tick;
};

struct World {
  // The engine (display tree, input, the frame event, captures, alerts, audio) and its services.
  eng::Engine& engine;
  eng::Files& files;
  eng::Console& console;
  eng::Random& random;
  eng::Timers& timers;
  // The tile engine: reads, writes, coordinates, camera.
  TileEngine& tiles;
  // The run's content, loaded once and read-only.
  GameContent& content;
  // The particle library: block particles, torches, stars and the weather; started when a world
  // starts and stopped when it is left.
  particle& particles;
  WorldState& state;
  WorldStores stores;
  SoundLib& sound;
  WorldSettings& settings;
  GameServices& services;
  // The world's operations that are the core's own (the tap, saving, leaving, the mode).
  GameCore& core;
  // How the back key closes each in-game inventory screen.
  ScreenClosers& closers;

  // The modules, as the core starts them.
  player_controls* controls = nullptr;  // the controls
  gui_core* overlay = nullptr;          // the overlay: HUD, health and hunger, buttons, texts
  core_grid* grids = nullptr;           // the inventory grids: hot bar, backpack, armour
  BlockRules* rules = nullptr;
  WorldProcessesModule* processes = nullptr;  // fluids, fire, crops, trees, furnaces
  Player* player = nullptr;
  MobCore* mobs = nullptr;
  Environment* env = nullptr;
};

}  // namespace zandri
