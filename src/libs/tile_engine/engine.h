// The tile engine's one face: it owns the loaded map and the map group (the camera), converts between
// the screen, level positions and cells, reads and writes tiles, draws the cells around the view as
// tile objects, streams the chunks of an endless world and shows its own debug overlay.
//
// Coordinates: a cell (locX, locY) counts from 1, rows grow downwards; a level position is in map
// pixels inside the layer groups (the same in every layer group); a screen position is in content
// points. With the map group at (gx, gy) and scale s, the content point of a level position (x, y) is
// (gx + x * s, gy + y * s).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/map_values.h"
#include "engine/clock.h"
#include "engine/console.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/graphics.h"
#include "engine/objects.h"
#include "engine/random.h"
#include "engine/transitions.h"
#include "libs/tile_engine/chunk_gen.h"
#include "libs/tile_engine/load_map.h"
#include "libs/tile_engine/tile_map.h"

namespace zandri {

// The screen's centre and edges in content points (the letterboxed view).
struct ScreenRect {
  float mid_x = 240, mid_y = 160;
  float left = 0, right = 480, top = 0, bot = 320;
};

// A non-empty cell of one layer.
struct LayerEntry {
  TileId id = 0;
  int layer = 0;
  bool operator==(const LayerEntry&) const = default;
};

// A cell given by its column and row, or by a level position (used for a number that is absent).
struct TilePlace {
  std::optional<int> locX, locY;
  std::optional<double> levelPosX, levelPosY;
  int layer = 0;
};

// The display object drawn at a cell, with what the tile engine and the block rules note on it.
struct TileObj {
  eng::ObjectRef obj;
  double levelPosX = 0, levelPosY = 0;  // the cell's centre (also the object's x and y)
  int locX = 0, locY = 0, layer = 0;
  std::string name;  // catalogue name, "fog" for the fog tile; the fence joins rename their pieces
  TileId index = 0;
  // Marks of the block rules.
  bool isMask = false;     // a closed door part
  bool stair_msk = false;  // carries the stair mask
  std::optional<std::string> framed_item;
};
using TileObjRef = std::shared_ptr<TileObj>;

// The `block` event, sent on the map group for every tile object drawn.
struct BlockEvent {
  std::string name = "block";
  TileObj& target;
};
using BlockListener = std::function<void(BlockEvent&)>;

// What the tile engine needs from the rest of the game.
struct TileServices {
  const eng::Files* files = nullptr;  // required
  eng::Console* console = nullptr;    // required
  eng::Random* random = nullptr;
  eng::Transitions* transitions = nullptr;  // layer fades and timed camera moves (optional)
  const eng::Clock* clock = nullptr;        // the debug overlay's frame rate (optional)
  ScreenRect screen;
  // Where the map group is inserted (in front of what it holds) and where the debug overlay goes.
  eng::Group* stage = nullptr;
  // The item image factory (the game core's `get_imgPth`): a new display object showing the named
  // item, or nullptr when there is no image.
  std::function<eng::ObjectRef(const std::string& name)> image;
  // The catalogue: the block name of a tile id, and the colour of a block name (`<name>_color`).
  std::function<std::optional<std::string>(TileId)> block_name;
  std::function<std::optional<eng::Color>(const std::string& name)> block_color;
  // Texts of the debug overlay (none: the overlay keeps its lines without drawing them).
  eng::Graphics* graphics = nullptr;
  // The world's chunk store, and the main-layer profile of a new flat chunk.
  SaveChunk* chunk_store = nullptr;
  FlatProfile flat_profile{};
  // The running world's name (the game core's `world_name`).
  std::function<std::string()> world_name;
};

class TileEngine {
 public:
  explicit TileEngine(TileServices services);
  ~TileEngine();
  TileEngine(const TileEngine&) = delete;
  TileEngine& operator=(const TileEngine&) = delete;

  // ---- start ----
  // At the start of every world start: forgets the cached maps and the tile objects.
  void init_build();
  // At tick 8 of every world start: the fields take their start values and the ore log empties.
  void init_engine();

  // ---- fields ----
  std::shared_ptr<TileMap> map;
  eng::GroupRef main_group;  // the map group: its position and scale are the camera
  int numLayers = 0;
  float m_scale = 1;
  std::string game_mode = "survival";
  bool debug = true;
  std::vector<OreRow> ores;

  // ---- map files ----
  // Loads the template from the resources and, when it loaded, writes it as the world's map file.
  bool create_map_file(const std::string& template_path, const std::string& world);
  // Loads a map ("Documents", "Resource" or empty for the resources) into `map`, with a new map
  // group and one layer group per layer; nothing (and `map` empty) when it did not load.
  std::shared_ptr<TileMap> load_map_file(const std::optional<std::string>& path, std::string_view dir);
  // The calls by world name: a name that could leave the worlds folder is refused.
  bool does_mapExist(const std::string& world) const;
  // Copies the built-in template of the type ("Flat", "Tiny", ...) into the world's map folder.
  bool create_map(const std::string& type, const std::string& world);
  bool load_map(const std::string& world);
  bool save_map(const std::string& world);
  void unload_map(const std::string& world);
  int get_layers() const { return numLayers; }
  int map_width() const { return map ? map->width : 0; }
  void set_endless(bool inf) {
    if (map) map->inf = inf;
  }
  // The ore cells logged while the last template was converted.
  const std::vector<OreRow>& ore_log() const { return ores; }
  void set_game_mode(const std::string& mode) { game_mode = mode; }
  void set_debug(bool shown) { debug = shown; }

  // ---- coordinates ----
  std::optional<MapPoint> locToLevelPos(int col, int row) const;
  std::optional<Cell> levelToLoc(std::optional<double> x, std::optional<double> y) const;
  std::optional<Cell> screenToLoc(float x, float y, int layer = 2) const;
  std::optional<MapPoint> screenToPos(float x, float y, int layer) const;
  std::optional<double> screenToPosX(float x, int layer) const;
  std::optional<double> screenToPosY(float y, std::optional<int> layer) const;
  std::optional<eng::Point> levelToScreenPos(double x, double y, int layer) const;
  std::optional<Cell> get_cameraLoc() const;
  std::optional<Cell> get_mapLoc() const { return get_cameraLoc(); }

  // ---- reads ----
  std::optional<TileRead> getTileAt(const TilePlace& at) const;
  std::optional<TileRead> getTileAt(int col, int row, int layer) const {
    return getTileAt(TilePlace{col, row, std::nullopt, std::nullopt, layer});
  }
  std::optional<TileRead> getTileAtLevel(double level_x, double level_y, int layer) const {
    return getTileAt(TilePlace{std::nullopt, std::nullopt, level_x, level_y, layer});
  }
  std::optional<LayerEntry> findTileAt(int col, int row) const;
  std::vector<LayerEntry> getTilesAt(int col, int row) const;
  // The drawn tile object of a cell, or nullptr; valid until the cell is written or drawn again.
  TileObj* getTileObj(int col, int row, int layer) const;
  TileObj* get_tileImg(int col, int row, int layer) const { return getTileObj(col, row, layer); }
  // The catalogue name of the drawn tile object of a cell, nothing when none is drawn.
  std::optional<std::string> tile_obj_name(int col, int row, int layer) const;
  // The empty row above the first non-empty layer-2 cell, searching from a row by `step` rows.
  std::optional<int> searchVert(int col, int start_row, int step = 1) const;
  std::optional<Cell> getRandomMapLocs();
  // Every tile object drawn on a layer (for tests and the debug tools).
  size_t tile_object_count(int layer) const;

  // ---- layers, drawing and zoom ----
  eng::Group* layer_group(int layer) const;
  void addSprite(const eng::ObjectRef& obj, int layer);
  void tint_layer(int layer, const Rgb3& tint);
  void fade_layer(std::optional<int> layer, float alpha);
  // The game's fade call: the layer's alpha is set at once (the time is not used).
  void fade_layer(int layer, double alpha, double /*ms*/) {
    fade_layer(std::optional<int>(layer), static_cast<float>(alpha));
  }
  void scale_map(float scale);
  std::optional<CellBounds> getCullingBounds() const;
  int addBlockListener(const std::string& event, BlockListener fn);
  void removeBlockListener(int id);
  void verify_block(int, int, int) {}

  // ---- tile writes ----
  void update_t(const TileWriteSpec& w);
  void upgrade_tileImg(int col, int row, int layer, const eng::ObjectRef& obj);

  // ---- camera ----
  struct CameraTarget {
    int locX = 0, locY = 0;
    std::optional<double> time;  // ms
  };
  void moveCameraTo(const CameraTarget& t);
  void moveCameraTo(int col, int row) { moveCameraTo(CameraTarget{col, row, std::nullopt}); }
  void moveCamera(float dx, float dy, float d);
  // Centres the map group on the object (held `offset` points below the centre); `bound` is the
  // object's mark, set while it is held back at the screen's left side.
  void focus_camera(const eng::ObjectRef& obj, float offset, bool forced, bool* bound = nullptr);
  // The cell under the screen centre (also the facade's get_mapLoc).
  std::optional<Cell> get_cameraLocs() const { return get_cameraLoc(); }
  enum class Edge { none, left, right, top, bottom };
  struct Edges {
    Edge horizontal = Edge::none, vertical = Edge::none;
  };
  // Holds the map group inside the map's edges; gives the edges it met.
  Edges clamp_camera();

  // ---- chunks ----
  void save_chunks() { chunks_.save_loadedChunks(); }
  void unload_chunks() { chunks_.unload_chunks(); }
  void check_chunk(double level_x, double level_y);
  void log_blocks(TileId id, int col, int row, int layer) { log_ore(ores, id, col, row, layer); }
  ChunkGen& chunks() { return chunks_; }
  LoadMap& map_files() { return files_; }

  // ---- frame ----
  void update(double dt);
  // The render window (run by update).
  void render_tiles();
  // Whether the debug overlay is shown, and its four lines (for tests).
  bool debug_shown() const { return debug_group_ != nullptr; }
  std::vector<std::string> debug_lines() const;

 private:
  struct Layer {
    eng::GroupRef group;
    std::optional<eng::Color> tint;
    std::optional<CellBounds> camera;
  };
  static std::uint64_t cell_key(int col, int row) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(col)) << 32) |
           static_cast<std::uint32_t>(row);
  }
  void remove_tile_object(int layer, int col, int row);
  void record(int layer, int col, int row, TileObjRef obj);
  void copy_to_chunk(int layer, int col, int row);
  void refresh_debug();
  void remove_debug();

  TileServices s_;
  LoadMap files_;
  ChunkGen chunks_;
  std::vector<Layer> layers_;  // layer n at index n - 1
  // tile objects by layer (index n - 1), then cell
  std::vector<std::unordered_map<std::uint64_t, TileObjRef>> tile_objects_;
  struct Listener {
    int id;
    std::string event;
    BlockListener fn;
  };
  std::vector<Listener> listeners_;
  int next_listener_ = 1;
  std::optional<std::pair<int, int>> last_window_;  // L and T of the last render window
  eng::Tween fade_;

  // Debug overlay (lives as long as the app, apart from its display group).
  eng::GroupRef debug_group_;
  std::vector<eng::TextRef> debug_texts_;
  long frame_count_ = 0;
  double count_began_ = 0;
  long shown_fps_ = 0;
};

}  // namespace zandri
