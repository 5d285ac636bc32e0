/*
 * Keeps one tile map in memory and shows the part of it around the camera. The map's column grids
 * hold the ids, a display group per layer holds the images, and a table per layer finds the tile
 * object of a cell. Each frame, update() works out the visible window, and render_tiles() sends
 * filled cells that have no object through update_t(), the same path that game writes take. Writes
 * also go to the chunk copies, which supply the ground of endless maps. The camera is the position
 * and scale of the main group, so moving the view means moving that group the other way.
 */
#include "libs/tile_engine/engine.h"

#include "save/world_paths.h"

#include <algorithm>
#include <cmath>

namespace zandri {

namespace {

// The smallest whole number not below v, as a cell number; nothing for values no cell can have.
eng::Color to_color(const Rgb3& c) {
  // Channels pass through unscaled, and the colour comes out opaque.
  return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1};
}

std::optional<int> ceil_cell(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double c = std::ceil(v);
  // The limit lies below the largest int, about 2.147e9, so the cast is defined and callers can
  // still add small margins, as render_tiles does.
  if (c > 2e9 || c < -2e9) return std::nullopt;
  return static_cast<int>(c);
}

}  // namespace

// The file and chunk helpers are built from s_, not from the parameter, which has been moved from
// by then. Members are initialised in the order the class declares them, so s_ must be declared
// before both. The files and console services are dereferenced here and must not be null.
TileEngine::TileEngine(TileServices services)
    : s_(std::move(services)),
      files_(*s_.files, *s_.console),
      chunks_(s_.chunk_store, s_.flat_profile, *s_.console) {
  // The callback captures this, so the engine has to stay at one address while chunks_ can call
  // it. It asks for the world name at each call, so a later change of world is seen.
  chunks_.set_world_name([this] { return s_.world_name ? s_.world_name() : std::string(); });
  chunks_.set_files(s_.files);
}

TileEngine::~TileEngine() {
  remove_debug();
  // The stage keeps its own hold on an inserted group, so dropping our reference alone would leave
  // the map on screen.
  if (main_group) main_group->removeSelf();
}

// ---- start ----

void TileEngine::init_build() {
  files_.init_build();
  tile_objects_.clear();
}

void TileEngine::init_engine() {
  ores.clear();
  map.reset();
  if (main_group) main_group->removeSelf();
  main_group.reset();
  numLayers = 0;
  m_scale = 1;
  game_mode = "survival";
  debug = true;
}

// ---- map files ----

std::shared_ptr<TileMap> TileEngine::load_map_file(const std::optional<std::string>& path,
                                                   std::string_view dir) {
  // The old map goes first, so a call without a path or with a file that can't be loaded ends with
  // no map.
  map.reset();
  if (!path) return nullptr;
  if (main_group) main_group->removeSelf();
  main_group = std::make_shared<eng::Group>();
  main_group->name = "map";
  main_group->x = s_.screen.mid_x;
  main_group->y = s_.screen.mid_y;
  // A zoom set earlier, even while no group existed, carries over to the new map through m_scale.
  main_group->xScale = main_group->yScale = m_scale;
  if (s_.stage) s_.stage->insert(main_group);
  layers_.clear();
  listeners_.clear();  // listeners belong to the map group
  chunks_.forget_read_ahead();

  auto loaded = files_.load_map(path, dir, ores);
  if (!loaded) return nullptr;
  // The flat template is a whole editor export, but an endless world takes its ground from chunks:
  // its cells stay out of the world (and out of the world's map file).
  if (*path == LoadMap::kFlatTemplate)
    for (auto& l : loaded->layers)
      if (l.data) l.data->clear();
  // One group is made per layer, in order, so that a higher layer is inserted later. Layer n sits
  // at index n - 1 in layers_, which layer_group relies on.
  numLayers = loaded->num_layers();
  for (int i = 1; i <= numLayers; ++i) {
    Layer l;
    l.group = std::make_shared<eng::Group>();
    l.group->name = "layer " + std::to_string(i);
    main_group->insert(l.group);
    layers_.push_back(std::move(l));
  }
  // The table only grows here: with 3 entries held and a 2-layer map loaded, it keeps 3.
  tile_objects_.resize(static_cast<size_t>(std::max(numLayers, static_cast<int>(tile_objects_.size()))));
  map = loaded;
  return map;
}

// The template really becomes the current map on the way, replacing whatever was loaded, and is
// then saved under the world's name.
bool TileEngine::create_map_file(const std::string& template_path, const std::string& world) {
  auto m = load_map_file(template_path, "Resource");
  if (!m) return false;
  return files_.save_map(world, *m);
}

bool TileEngine::does_mapExist(const std::string& world) const {
  return valid_world_name(world) && files_.check_exist(world);
}

bool TileEngine::create_map(const std::string& type, const std::string& world) {
  // The name becomes part of a file path, so it is checked before any file work, here and in
  // load_map.
  if (!valid_world_name(world)) return false;
  return create_map_file("root_lib/data/maps/" + type + ".json", world);
}

bool TileEngine::load_map(const std::string& world) {
  if (!valid_world_name(world)) return false;
  return load_map_file("worlds/" + world + "/map/" + world + ".json", "Documents") != nullptr;
}

std::optional<std::string> TileEngine::tile_obj_name(int col, int row, int layer) const {
  const TileObj* o = getTileObj(col, row, layer);
  if (!o) return std::nullopt;
  return o->name;
}

bool TileEngine::save_map(const std::string& world) {
  if (!map) return false;
  return files_.save_map(world, *map);
}

void TileEngine::unload_map(const std::string& world) {
  last_window_.reset();  // the render window starts afresh on the next map
  files_.unload(world);
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    if (!it->group) continue;
    // Works through a copy of the child list, because removeSelf takes each child out of its group
    // while the loop runs.
    const auto children = it->group->children();
    for (auto c = children.rbegin(); c != children.rend(); ++c) (*c)->removeSelf();
    it->group->removeSelf();
  }
  layers_.clear();
  if (main_group) main_group->removeSelf();
  main_group.reset();
  listeners_.clear();
  if (map) map->layers.clear();
  map.reset();
  numLayers = 0;
}

// ---- coordinates ----

std::optional<MapPoint> TileEngine::locToLevelPos(int col, int row) const {
  if (!map) return std::nullopt;
  const double tw = map->tilewidth, th = map->tileheight;
  return MapPoint{col * tw - tw * 0.5, row * th - th * 0.5};
}

// Rounding up makes this the inverse of locToLevelPos. With 32-unit tiles, 16 / 32 = 0.5 gives
// column 1, and so does 32 exactly, while 33 gives column 2. Positions at or left of 0 give
// columns 0 and below, so the result need not lie on the map.
std::optional<Cell> TileEngine::levelToLoc(std::optional<double> x, std::optional<double> y) const {
  if (!x || !y || !map || map->tilewidth == 0 || map->tileheight == 0) return std::nullopt;
  auto c = ceil_cell(*x / map->tilewidth), r = ceil_cell(*y / map->tileheight);
  if (!c || !r) return std::nullopt;
  return Cell{*c, *r};
}

// Layers count from 1, so a map with three accepts 1 to 3. Other numbers give null, which callers
// must test.
eng::Group* TileEngine::layer_group(int layer) const {
  if (layer < 1 || layer > static_cast<int>(layers_.size())) return nullptr;
  return layers_[static_cast<size_t>(layer - 1)].group.get();
}

// Converts through the layer's group, so the camera position and zoom are already taken into
// account.
std::optional<MapPoint> TileEngine::screenToPos(float x, float y, int layer) const {
  const eng::Group* g = layer_group(layer);
  if (!g) return std::nullopt;
  const eng::Point p = g->contentToLocal(x, y);
  return MapPoint{p.x, p.y};
}

std::optional<Cell> TileEngine::screenToLoc(float x, float y, int layer) const {
  auto p = screenToPos(x, y, layer);
  if (!p || !map) return std::nullopt;
  return levelToLoc(p->x, p->y);
}

std::optional<double> TileEngine::screenToPosX(float x, int layer) const {
  auto p = screenToPos(x, 0, layer);
  if (!p) return std::nullopt;
  return p->x;
}

std::optional<double> TileEngine::screenToPosY(float y, std::optional<int> layer) const {
  if (!layer) return std::nullopt;
  auto p = screenToPos(0, y, *layer);
  if (!p) return std::nullopt;
  return p->y;
}

std::optional<eng::Point> TileEngine::levelToScreenPos(double x, double y, int layer) const {
  const eng::Group* g = layer_group(layer);
  if (!g) return std::nullopt;
  return g->localToContent(static_cast<float>(x), static_cast<float>(y));
}

std::optional<Cell> TileEngine::get_cameraLoc() const {
  // The camera cell is the one under the middle of the screen, measured in layer 2. A map with
  // fewer than two layers therefore has no camera cell.
  auto p = screenToPos(s_.screen.mid_x, s_.screen.mid_y, 2);
  if (!p || !map || map->tilewidth == 0 || map->tileheight == 0) return std::nullopt;
  return levelToLoc(p->x, p->y);
}

// ---- reads ----

std::optional<TileRead> TileEngine::getTileAt(const TilePlace& at) const {
  if (!map || map->width == 0) return std::nullopt;
  std::optional<int> col = at.locX, row = at.locY;
  // A level position takes precedence over locX and locY, and needs both its x and its y. update_t
  // does the reverse and uses a level position just for a coordinate that is not given.
  if (at.levelPosX) {
    auto loc = levelToLoc(at.levelPosX, at.levelPosY);
    if (!loc) return std::nullopt;
    col = loc->col;
    row = loc->row;
  }
  if (!col || !row) return std::nullopt;
  const ColumnGrid* w = map->world_with(at.layer, *col);
  if (!w) return std::nullopt;
  return TileRead{w->get(*col, *row), *col, *row, at.layer, map->width};
}

std::optional<LayerEntry> TileEngine::findTileAt(int col, int row) const {
  if (!map) return std::nullopt;
  // Goes from the last layer down, so the topmost filled cell wins. Layers that don't hold the
  // column are passed over.
  for (int l = map->num_layers(); l >= 1; --l) {
    const ColumnGrid* w = map->world_with(l, col);
    if (!w) continue;
    const TileId id = w->get(col, row);
    if (id != 0) return LayerEntry{id, l};
  }
  return std::nullopt;
}

std::vector<LayerEntry> TileEngine::getTilesAt(int col, int row) const {
  std::vector<LayerEntry> out;
  if (!map) return out;
  for (int l = map->num_layers(); l >= 1; --l) {
    const ColumnGrid* w = map->world_with(l, col);
    if (!w) continue;
    const TileId id = w->get(col, row);
    if (id != 0) out.push_back({id, l});
  }
  return out;
}

// The table owns the object. The pointer is good only until the cell is cleared or drawn again, so
// don't keep it across a write.
TileObj* TileEngine::getTileObj(int col, int row, int layer) const {
  if (layer < 1 || layer > static_cast<int>(tile_objects_.size())) return nullptr;
  const auto& objs = tile_objects_[static_cast<size_t>(layer - 1)];
  auto it = objs.find(cell_key(col, row));
  return it == objs.end() ? nullptr : it->second.get();
}

size_t TileEngine::tile_object_count(int layer) const {
  if (layer < 1 || layer > static_cast<int>(tile_objects_.size())) return 0;
  return tile_objects_[static_cast<size_t>(layer - 1)].size();
}

// Walks from the start row in the given step to the first filled cell of layer 2 and returns the
// row above it. The start row itself is not tested. From row 12 with step 1 and ground first at
// row 20, the answer is 19.
std::optional<int> TileEngine::searchVert(int col, int start_row, int step) const {
  if (!map || step == 0) return std::nullopt;
  const ColumnGrid* w = map->world_with(2, col);
  if (!w) return std::nullopt;
  // The dereference depends on world_with returning a grid only when that grid has the column.
  const ColumnGrid::Column& c = *w->find(col);
  // A column may hold more rows than the map's stated height, so the longer of the two ends the
  // search.
  const int last = std::max(map->height, static_cast<int>(c.size()));
  for (int r = start_row + step; r >= 1 && r <= last; r += step)
    if (w->get(col, r) != 0) return r - 1;
  return std::nullopt;  // no ground under the start row
}

std::optional<Cell> TileEngine::getRandomMapLocs() {
  if (!map || map->width < 1 || !s_.random) return std::nullopt;
  const int col = s_.random->range(1, map->width);
  auto row = searchVert(col, 12, 1);
  if (!row) return std::nullopt;
  return Cell{col, *row};
}

// ---- layers, drawing and zoom ----

void TileEngine::addSprite(const eng::ObjectRef& obj, int layer) {
  if (eng::Group* g = layer_group(layer); g && obj) g->insert(obj);
}

void TileEngine::tint_layer(int layer, const Rgb3& tint) {
  // The tint is only stored. update_t applies it to tiles drawn from now on, and those already on
  // screen keep their colour.
  if (layer >= 1 && layer <= static_cast<int>(layers_.size()))
    layers_[static_cast<size_t>(layer - 1)].tint = to_color(tint);
}

void TileEngine::fade_layer(std::optional<int> layer, float alpha) {
  if (!layer || !main_group) return;
  eng::Group* g = layer_group(*layer);
  if (!g) return;
  if (!s_.transitions) {
    g->alpha = alpha;
    return;
  }
  // One handle serves all layers, so a new fade cancels the previous one even if that was on
  // another layer.
  if (fade_) s_.transitions->cancel(fade_);
  eng::TweenParams p;
  p.props.alpha = alpha;
  p.time = 400;
  fade_ = s_.transitions->to(layers_[static_cast<size_t>(*layer - 1)].group, p);
}

// Zooms around a fixed screen point, 75 units below the middle. The map point under it is read
// before and after the scale change, and the group is shifted by the difference. On an unscaled
// stage with px 100 and group x 0, going from 1 to 2 reads 100, then 50, so x moves by (50 - 100)
// * 2 = -100, and map point 100 is again at screen 100.
void TileEngine::scale_map(float scale) {
  if (!main_group) {
    m_scale = scale;
    return;
  }
  const float px = s_.screen.mid_x, py = s_.screen.mid_y + 75;
  const eng::Point a = main_group->contentToLocal(px, py);
  main_group->xScale = main_group->yScale = scale;
  const eng::Point b = main_group->contentToLocal(px, py);
  main_group->x += (b.x - a.x) * scale;
  main_group->y += (b.y - a.y) * scale;
  m_scale = scale;
}

std::optional<CellBounds> TileEngine::getCullingBounds() const {
  if (layers_.empty()) return std::nullopt;
  // render_tiles gives every layer the same bounds, so the first layer can speak for all.
  return layers_.front().camera;
}

// The returned id is the handle for removeBlockListener. Loading or unloading a map drops the
// listeners, so they have to be added again afterwards.
int TileEngine::addBlockListener(const std::string& event, BlockListener fn) {
  const int id = next_listener_++;
  listeners_.push_back({id, event, std::move(fn)});
  return id;
}

void TileEngine::removeBlockListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// ---- tile writes ----

void TileEngine::remove_tile_object(int layer, int col, int row) {
  if (layer < 1 || layer > static_cast<int>(tile_objects_.size())) return;
  auto& objs = tile_objects_[static_cast<size_t>(layer - 1)];
  auto it = objs.find(cell_key(col, row));
  if (it == objs.end()) return;
  // The entry leaves the table before the image leaves the screen, and the moved reference keeps
  // the object alive until both are done.
  TileObjRef gone = std::move(it->second);
  objs.erase(it);
  if (gone->obj) gone->obj->removeSelf();
}

// Overwrites the entry without touching the screen, so callers run remove_tile_object first;
// otherwise the old image would stay in its group with nothing pointing to it. The layer must be
// at least 1.
void TileEngine::record(int layer, int col, int row, TileObjRef obj) {
  if (static_cast<int>(tile_objects_.size()) < layer) tile_objects_.resize(static_cast<size_t>(layer));
  tile_objects_[static_cast<size_t>(layer - 1)][cell_key(col, row)] = std::move(obj);
}

void TileEngine::copy_to_chunk(int layer, int col, int row) {
  if (!map) return;
  const ColumnGrid* w = map->world_with(layer, col);
  // A column the map doesn't hold is passed on as 0, an empty cell.
  chunks_.update_chunkData(layer, col, row, w ? w->get(col, row) : 0);
}

// Writes or redraws one cell. A tile of 0 clears it, another id places it, and no tile at all
// draws again what the map already holds, which is how render_tiles uses it. Cells in columns the
// map doesn't hold are ignored.
void TileEngine::update_t(const TileWriteSpec& wr) {
  if (!map) return;
  // 1. The cell.
  std::optional<int> col = wr.locX, row = wr.locY;
  if (!col && wr.levelPosX && map->tilewidth) col = ceil_cell(*wr.levelPosX / map->tilewidth);
  if (!row && wr.levelPosY && map->tileheight) row = ceil_cell(*wr.levelPosY / map->tileheight);
  if (!col || !row) return;
  const int c = *col, r = *row, layer = wr.layer;
  ColumnGrid* world = map->world_with(layer, c);
  if (!world) return;
  const int last = map->num_layers();

  // 2. A clear is never held back.
  if (wr.tile && *wr.tile == 0) {
    world->set(c, r, 0);
    remove_tile_object(layer, c, r);
    chunks_.update_chunkData(layer, c, r, 0);
    return;
  }
  // 3. Under fog nothing below the last layer is stored or drawn, outside sandbox.
  if (layer != last && game_mode != "sandbox") {
    const MapLayer* fog_layer = map->layer(last);
    if (fog_layer && fog_layer->world && fog_layer->world->get(c, r) == kFogTile) return;
  }
  // 4. Sandbox hides the foreground and the fog.
  if (layer == last && game_mode == "sandbox") return;
  // 5-7. The id: the given one, or the map's when drawing again.
  const TileId id = wr.tile ? *wr.tile : world->get(c, r);
  // A redraw of an empty cell ends here, and so does any id outside 1 to 1000.
  if (id <= 0 || id > 1000) return;
  // 8.
  world->set(c, r, id);
  // 9. The image.
  std::string name;
  if (id == kFogTile) {
    name = "fog";
  } else if (s_.block_name) {
    name = s_.block_name(id).value_or("");
  }
  eng::ObjectRef obj = (!name.empty() && s_.image) ? s_.image(name) : nullptr;
  if (!obj) {
    s_.console->print("no rect found " + std::to_string(id));
    return;
  }
  // 10-13.
  eng::Group* group = layer_group(layer);
  if (group) group->insert(obj);
  if (wr.color) obj->setFillColor(to_color(*wr.color));  // objects without a fill colour ignore it
  if (auto* strip = dynamic_cast<eng::Sprite*>(obj.get())) strip->play();
  auto t = std::make_shared<TileObj>();
  t->obj = obj;
  t->levelPosX = c * static_cast<double>(map->tilewidth) - map->tilewidth / 2.0;
  t->levelPosY = r * static_cast<double>(map->tileheight) - map->tileheight / 2.0;
  obj->x = static_cast<float>(t->levelPosX);
  obj->y = static_cast<float>(t->levelPosY);
  t->locX = c;
  t->locY = r;
  t->layer = layer;
  t->name = name;
  t->index = id;
  // 14-15.
  remove_tile_object(layer, c, r);
  record(layer, c, r, t);
  // 16. Listeners may write tiles themselves; they finish before this write goes on.
  {
    // The loop runs over a copy, because a listener may add or remove listeners, which would
    // invalidate iterators into the live list.
    const auto snapshot = listeners_;
    for (const auto& l : snapshot) {
      if (l.event != "block") continue;
      BlockEvent e{"block", *t};
      l.fn(e);
    }
  }
  // 17-18. The colour: the catalogue's over the layer's tint.
  if (layer <= static_cast<int>(layers_.size())) {
    if (const auto& tint = layers_[static_cast<size_t>(layer - 1)].tint) {
      eng::Color c1 = *tint;
      c1.a = 1;
      obj->setFillColor(c1);
    }
  }
  if (s_.block_color && id != kFogTile)
    if (auto col_of = s_.block_color(name)) obj->setFillColor(*col_of);
  // 19. The chunk copy follows the map cell (a listener may have changed it).
  copy_to_chunk(layer, c, r);
}

// Swaps the image of a cell and leaves its id in the map alone. It skips the fog and sandbox
// rules, the listeners and the colouring of update_t.
void TileEngine::upgrade_tileImg(int col, int row, int layer, const eng::ObjectRef& obj) {
  if (!map || !obj) return;
  remove_tile_object(layer, col, row);
  if (auto p = locToLevelPos(col, row)) {
    obj->x = static_cast<float>(p->x);
    obj->y = static_cast<float>(p->y);
  }
  if (eng::Group* g = layer_group(layer)) g->insert(obj);
  auto t = std::make_shared<TileObj>();
  t->obj = obj;
  t->locX = col;
  t->locY = row;
  t->layer = layer;
  t->levelPosX = obj->x;
  t->levelPosY = obj->y;
  if (const ColumnGrid* w = map->world_with(layer, col)) t->index = w->get(col, row);
  record(layer, col, row, t);
  copy_to_chunk(layer, col, row);
}

// ---- camera ----

TileEngine::Edges TileEngine::clamp_camera() {
  Edges e;
  if (!main_group || !map) return e;
  const double s = main_group->xScale;
  const double tw = map->tilewidth, th = map->tileheight;
  double gx = main_group->x, gy = main_group->y;
  if (!map->endless()) {
    // The group is put back slightly past the limit on purpose of the test: with 32-unit tiles at
    // scale 1, anything above -160 becomes -159, which is still above -160. The left edge is thus
    // reported again on the next call while the camera rests there.
    if (gx > -tw - 128 * s) {
      gx = -tw - 127 * s;
      e.horizontal = Edge::left;
    }
    // With 100 columns of 32 units, scale 1 and a screen right of 480, rx is 3200 - 448 - 64 =
    // 2688. The limit is then -2560 and the resting place -2561, which triggers the test again
    // just as on the left.
    const double rx = map->width * tw * s - (s_.screen.right - tw) - 2 * tw;
    if (gx < -rx + 128 * s) {
      gx = -rx + 127 * s;
      e.horizontal = Edge::right;
    }
  }
  if (gy >= -th) {
    gy = -th;
    e.vertical = Edge::top;
  }
  // With 128 rows of 32 units, scale 1 and a screen bottom of 320, by is 4096 - 288 - 64 = 3744
  // and the lowest position is -3776. Both vertical tests include equality, so a resting camera
  // keeps reporting its edge.
  const double by = std::round(map->height * th * s - (s_.screen.bot - th) - 2 * th);
  const double yb = std::round(-by - 32 * s);
  if (gy <= yb) {
    gy = yb;
    e.vertical = Edge::bottom;
  }
  main_group->x = static_cast<float>(gx);
  main_group->y = static_cast<float>(gy);
  return e;
}

void TileEngine::moveCamera(float dx, float dy, float d) {
  if (!main_group || (dx == 0 && dy == 0)) return;
  // The map group moves against the camera, so a positive dx shows more of the right side. d is
  // added to both axes as it is.
  main_group->x = main_group->x - dx + d;
  main_group->y = main_group->y - dy + d;
  clamp_camera();
}

// Centres the view on an object, offset vertically, unless the camera rests on a map edge. A
// forced call skips the clamp and centres on both axes regardless.
void TileEngine::focus_camera(const eng::ObjectRef& o, float offset, bool forced, bool* bound) {
  if (!o || !main_group || !map) return;
  Edges e;
  if (!forced) e = clamp_camera();
  const double s = m_scale;
  // Solves for the group position that puts the object mid-screen. With x 500, scale 2 and a
  // middle of 240, tx is -760, and 500 * 2 - 760 = 240.
  const double tx = -o->x * s + s_.screen.mid_x;
  const double ty = std::round(-o->y * s + (s_.screen.mid_y + offset));
  auto screen = levelToScreenPos(o->x, o->y, 2);
  const double ox = screen ? screen->x : tx, oy = screen ? screen->y : ty;
  // An edge lets go once the object crosses the middle heading away from it. At the right edge,
  // for instance, an object left of the middle is followed again. The vertical edges do the same
  // around the middle plus offset.
  if (e.horizontal == Edge::right && ox < s_.screen.mid_x) e.horizontal = Edge::none;
  if (e.horizontal == Edge::left && ox > s_.screen.mid_x) e.horizontal = Edge::none;
  if (forced || e.horizontal == Edge::none) main_group->x = static_cast<float>(tx);
  if (e.vertical == Edge::bottom && oy < s_.screen.mid_y + offset) e.vertical = Edge::none;
  if (e.vertical == Edge::top && oy > s_.screen.mid_y + offset) e.vertical = Edge::none;
  if (forced || e.vertical == Edge::none) main_group->y = static_cast<float>(ty);

  // Keep the object inside the screen's sides.
  eng::Bounds b = o->contentBounds();
  const double half = (b.xMax - b.xMin) / 2;
  if (b.xMax > s_.screen.right) {
    if (auto x = screenToPosX(s_.screen.right, 2)) o->x = static_cast<float>(*x - half);
  } else if (bound && *bound && b.xMax < s_.screen.right) {
    *bound = false;
  }
  // Measured again, because the right-hand correction may just have moved the object.
  b = o->contentBounds();
  if (b.xMin < s_.screen.left) {
    if (auto x = screenToPosX(s_.screen.left, 2)) o->x = static_cast<float>(*x + half);
    if (bound) *bound = true;
  } else if (bound && *bound && b.xMin > s_.screen.left) {
    *bound = false;
  }
}

void TileEngine::moveCameraTo(const CameraTarget& t) {
  if (!main_group || !map) return;
  const double tw = map->tilewidth, th = map->tileheight;
  const double x0 = t.locX * tw - s_.screen.right * 0.5;
  const double y0 = t.locY * th - s_.screen.bot * 0.5;
  // At scale 1, k is 0. At 0.8 it is round(20) / 10 = 2, which shifts the target by two tile
  // heights on both axes before scaling. Column 50 with 32-unit tiles and a screen right of 480
  // gives x0 = 1360, so gx is -1360 at scale 1 and -1036 at 0.8.
  const double k = std::round(100 * (1 - static_cast<double>(main_group->yScale))) / 10;
  // A hair below each value, so a scale held in single precision does not lift an exact result.
  const double gx = std::ceil((-x0 + th * k) * main_group->xScale - 1e-4);
  const double gy = std::ceil((-y0 + th * k) * main_group->yScale - 1e-4);
  if (t.time && s_.transitions) {
    eng::TweenParams p;
    p.props.x = static_cast<float>(gx);
    p.props.y = static_cast<float>(gy);
    p.time = *t.time;
    s_.transitions->to(main_group, p);
    return;
  }
  main_group->x = static_cast<float>(gx);
  main_group->y = static_cast<float>(gy);
}

void TileEngine::check_chunk(double level_x, double level_y) {
  if (map) chunks_.check_forChunk(*map, level_x, level_y);
}

// ---- render window ----

void TileEngine::render_tiles() {
  if (!map || layers_.empty() || map->tilewidth == 0 || map->tileheight == 0) return;
  const eng::Group& g1 = *layers_.front().group;
  const ScreenRect& sc = s_.screen;
  const eng::Point tl = g1.contentToLocal(sc.left + 2, sc.top - 2);
  const eng::Point tr = g1.contentToLocal(sc.right - 2, sc.top - 2);
  const eng::Point br = g1.contentToLocal(sc.right - 2, sc.bot + 2);
  const eng::Point bl = g1.contentToLocal(sc.left + 2, sc.bot + 2);
  const double tw = map->tilewidth, th = map->tileheight;
  auto mnx = ceil_cell(std::min(tl.x, bl.x) / tw), mxx = ceil_cell(std::max(tr.x, br.x) / tw);
  auto mny = ceil_cell(std::min(tl.y, tr.y) / th), mxy = ceil_cell(std::max(bl.y, br.y) / th);
  if (!mnx || !mxx || !mny || !mxy) return;
  const int minX = *mnx, maxX = *mxx, minY = *mny, maxY = *mxy;
  const int L = minX - 2, R = maxX + 2, T = minY - 2, B = maxY + 2;
  // The scan is repeated only when the left or top cell of the window changes, so small camera
  // moves within a cell cost little.
  if (last_window_ && last_window_->first == L && last_window_->second == T) return;

  if (map->endless()) {
    const auto cam = get_cameraLoc();
    // Chunks are checked before the scan, because the loops below skip columns the map doesn't
    // hold. Without a camera cell, the middle of the window stands in.
    chunks_.check_chunks(*map, L, cam ? cam->col : (minX + maxX) / 2, R);
  }
  for (int layer = 1; layer <= static_cast<int>(layers_.size()); ++layer) {
    layers_[static_cast<size_t>(layer - 1)].camera = CellBounds{minX, maxX, minY, maxY};
    // With minX 10 and maxX 25, L is 8 and R is 27. Columns 9 to 26 are drawn, while 3 to 8 and 27
    // to 32 are cleared. Rows work the same way.
    for (int c = L - 5; c <= R + 5; ++c) {
      // The map is tested on every column because update_t runs listeners, and one of them may
      // unload it mid-scan.
      if (!map || !map->world_with(layer, c)) continue;
      for (int r = T - 5; r <= B + 5; ++r) {
        if (c <= L || c >= R || r <= T || r >= B) {
          remove_tile_object(layer, c, r);
          continue;
        }
        if (getTileObj(c, r, layer)) continue;
        const ColumnGrid* w = map->world_with(layer, c);
        if (!w || w->get(c, r) == 0) continue;
        // No tile is set, so update_t takes the id from the map and applies its fog and sandbox
        // rules. A cell it holds back gets no object and is tried again on the next scan.
        TileWriteSpec redraw;
        redraw.layer = layer;
        redraw.locX = c;
        redraw.locY = r;
        update_t(redraw);
      }
    }
  }
  last_window_ = std::make_pair(L, T);
}

// ---- frame and debug overlay ----

void TileEngine::update(double /*dt*/) {
  if (map) render_tiles();
  // Runs after drawing, so the window's own chunks have been dealt with before any work ahead of
  // the camera.
  if (map && map->endless()) chunks_.work_ahead(*map);
  if (debug) {
    refresh_debug();
  } else {
    remove_debug();
  }
}

std::vector<std::string> TileEngine::debug_lines() const {
  // Four lines are returned in every case, since refresh_debug matches them to its texts by index.
  // The first two stay blank until chunks_onScreen has values, of which three are read.
  std::vector<std::string> lines(4);
  const auto& probe = chunks_.chunks_onScreen();
  const auto cam = get_cameraLoc();
  if (!probe.empty()) {
    lines[0] = "Current Chunk: " + (cam ? std::to_string(chunk_of_column(cam->col)) : std::string());
    lines[1] = "Chunks On Screen: " + std::to_string(probe[0]) + "," + std::to_string(probe[1]) + "," +
               std::to_string(probe[2]);
  }
  lines[2] =
      "Camera: X,Y - " + (cam ? std::to_string(cam->col) + "," + std::to_string(cam->row) : std::string());
  lines[3] = "FPS: " + std::to_string(shown_fps_);
  return lines;
}

void TileEngine::refresh_debug() {
  // The overlay is built on first use and again after remove_debug. Its texts sit 15 units apart,
  // at 50, 65, 80 and 95 below the screen top.
  if (!debug_group_) {
    debug_group_ = std::make_shared<eng::Group>();
    debug_group_->name = "tile debug";
    if (s_.stage) s_.stage->insert(debug_group_);
    debug_texts_.clear();
    for (int i = 0; i < 4 && s_.graphics; ++i) {
      eng::TextOptions o;
      o.fontSize = 10;
      eng::TextRef t = s_.graphics->newText(*debug_group_, o);
      t->anchorX = 0;
      t->x = s_.screen.left + 5;
      t->y = s_.screen.top + 50 + 15 * i;
      debug_texts_.push_back(t);
    }
  }
  ++frame_count_;
  const double now = s_.clock ? s_.clock->now_ms() : 0;
  // The figure shown is the number of frames counted until at least 1000 ms had passed, so it
  // changes about once a second.
  if (now - count_began_ >= 1000) {
    count_began_ = now;
    shown_fps_ = frame_count_;
    frame_count_ = 0;
  }
  const auto lines = debug_lines();
  const bool chunks_known = !chunks_.chunks_onScreen().empty();
  for (size_t i = 0; i < debug_texts_.size(); ++i) {
    // Text is set only when it differs, which spares the text objects needless updates on most
    // frames.
    if (debug_texts_[i]->text() != lines[i]) debug_texts_[i]->setText(lines[i]);
    if (i < 2) debug_texts_[i]->alpha = chunks_known ? 1.0f : 0.0f;
  }
}

// Does nothing when there is no overlay, so update can call it on every frame while debug is off.
void TileEngine::remove_debug() {
  if (!debug_group_) return;
  debug_group_->removeSelf();
  debug_group_.reset();
  debug_texts_.clear();
}

}  // namespace zandri
