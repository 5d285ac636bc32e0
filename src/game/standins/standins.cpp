#include "game/standins/standins.h"

#include <algorithm>
#include <cmath>

#include "game/game_core.h"
#include "save/store_file.h"
#include "save/tile_key.h"
#include "save/world_paths.h"

namespace zandri {

namespace {
constexpr int kGrass = 91, kDirt = 30, kStone = 203, kBedrock = 4, kDiamond = 29, kCoal = 17, kIron = 116,
              kFog = 239;

int type_width(const std::string& type) {
  if (type == "Flatlands") return 96;
  if (type == "Grasmere") return 160;
  if (type == "Brairs Glen") return 200;
  return 240;
}
}  // namespace

bool StandinTrace::has(const std::string& call) const {
  return index(call) >= 0;
}

int StandinTrace::index(const std::string& call) const {
  auto it = std::find(calls.begin(), calls.end(), call);
  return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

StandinProcesses::StandinProcesses(World& world, StandinTrace* t)
    : Traced(t, "processes"),
      furnaces(world.files, world.console),
      farms(world.files, world.console),
      fluids(world.files, world.console),
      world_(world) {}

void StandinProcesses::init_furnData(const std::string& world) {
  note("init_furnData");
  furnaces.init_furnSave();
  if (!furnaces.load_rtData(world)) furnaces.create_tbl(world);
}

void StandinProcesses::init_grow(const std::string& world) {
  note("init_grow");
  farms.init_farmSave();
  if (!farms.load_fmData(world)) farms.create_tbl(world);
}

void StandinProcesses::init_fluid(const std::string& world) {
  note("init_fluid");
  fluids.init_fluidSave();
  if (!fluids.load_flData(world)) fluids.create_tbl(world);
}

void StandinProcesses::save_farm() {
  note("save_farm");
  farms.save_fmData(world_.core.world_name());
}

void StandinProcesses::save_fluid() {
  note("save_fluid");
  fluids.save_fmData(world_.core.world_name());
}

void StandinProcesses::save_furn() {
  note("save_furn");
  furnaces.save_fnData(world_.core.world_name());
}

std::optional<WorldProcesses::FurnaceItems> StandinProcesses::get_furn(int col, int row) {
  auto f = furnaces.check_rt(tile_key(col, row));
  if (!f) return std::nullopt;
  return FurnaceItems{f->input, f->fuel, f->output, f->input_count, f->fuel_count, f->output_count};
}

void StandinProcesses::remove_furn(int col, int row) {
  note("remove_furn");
  furnaces.remove_value(tile_key(col, row));
}

std::optional<FrameItem> StandinProcesses::frame_item(int col, int row) {
  return world_.stores.obj_save.get_itemData(col, row);
}

void StandinProcesses::update_frame(int col, int row, const std::string& item, int wear) {
  note("update_frame");
  world_.stores.obj_save.add_itemData(col, row, item, wear);
}

void StandinProcesses::remove_item(int col, int row) {
  note("remove_item");
  world_.stores.obj_save.remove_itemData(col, row);
}

// ---- mobs ----

StandinMobs::StandinMobs(World& world, StandinTrace* t)
    : Traced(t, "mobs"), store(world.files, world.console) {}

void StandinMobs::init_mobCore(const std::string& world) {
  note("init_mobCore");
  store.init_mobSave();
  if (!store.load_mobs(world)) store.create_mtbl(world);
}

void StandinMobs::save_mobs(const std::string& world) {
  note("save_mobs");
  store.add_mobOn({}, world);
  store.save_mobs(world);
}

// ---- tiles ----

void StandinTiles::init_engine() {
  note("init_engine");
  layers_.clear();
  ore_log_.clear();
  camera_.reset();
  bounds_.reset();
  width_ = height_ = 0;
  inf_ = false;
}

bool StandinTiles::does_mapExist(const std::string& world) const {
  auto path = world_map_file(files_, world);
  return path && eng::Files::exists(*path);
}

void StandinTiles::set(int col, int row, int layer, int id) {
  if (layer < 1 || layer > static_cast<int>(layers_.size()) || col < 1 || col > width_ || row < 1 ||
      row > height_)
    return;
  layers_[static_cast<size_t>(layer - 1)][static_cast<size_t>(at(col, row))] = id;
}

bool StandinTiles::create_map(const std::string& type, const std::string& world) {
  note("create_map");
  width_ = type_width(type);
  height_ = 128;
  layers_.assign(6, std::vector<int>(static_cast<size_t>(width_ * height_), 0));
  ore_log_.clear();
  const bool flat = type == "Flatlands";
  for (int c = 1; c <= width_; ++c) {
    const int surface =
        flat ? 100 : 60 + static_cast<int>(std::lround(6 * std::sin(c * 0.13) + 3 * std::sin(c * 0.41)));
    for (int r = surface; r <= height_; ++r) {
      int id = r == surface ? kGrass : r < surface + 4 ? kDirt : kStone;
      if (r == height_) id = kBedrock;
      set(c, r, 2, id);
      if (r > surface + 4) set(c, r, 1, kStone);
      if (!flat && r > surface + 8) set(c, r, 6, kFog);
    }
    if (!flat) {
      const struct {
        int every, depth, id;
        const char* name;
      } ores[] = {
          {23, 30, kDiamond, "diamond_ore"}, {11, 15, kCoal, "coal_ore"}, {17, 22, kIron, "iron_ore"}};
      for (const auto& o : ores) {
        if (c % o.every == 5 && surface + o.depth < height_) {
          set(c, surface + o.depth, 2, o.id);
          ore_log_.push_back(OreRow{o.name, c, surface + o.depth, 2, o.id});
        }
      }
    }
  }
  camera_ = Cell{width_ / 2, 64};
  return save_map(world);
}

bool StandinTiles::save_map(const std::string& world) {
  note("save_map");
  auto path = world_map_file(files_, world);
  if (!path) {
    console_.print(refused_name_line("map", world));
    return false;
  }
  if (layers_.empty()) return false;
  eng::Json j = {{"width", width_}, {"height", height_}, {"inf", inf_}, {"layers", layers_}};
  eng::Files::make_dirs(path->parent_path());
  return eng::Files::write(*path, eng::dump_json(j));
}

bool StandinTiles::load_map(const std::string& world) {
  note("load_map");
  auto path = world_map_file(files_, world);
  if (!path) return false;
  auto text = eng::Files::read(*path);
  if (!text) return false;
  auto j = eng::parse_json(*text);
  if (!j || !j->is_object()) {
    console_.print("map of \"" + printable_world_name(world) + "\" does not read");
    return false;
  }
  width_ = j->value("width", 0);
  height_ = j->value("height", 0);
  inf_ = j->value("inf", false);
  layers_.clear();
  if (auto it = j->find("layers"); it != j->end() && it->is_array()) {
    for (const auto& l : *it) {
      std::vector<int> cells(static_cast<size_t>(width_ * height_), 0);
      if (l.is_array() && l.size() == cells.size())
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = l[i].is_number_integer() ? l[i].get<int>() : 0;
      layers_.push_back(std::move(cells));
    }
  }
  if (!camera_) camera_ = Cell{width_ / 2, 64};
  return true;
}

void StandinTiles::unload_map(const std::string&) {
  note("unload_map");
  layers_.clear();
  bounds_.reset();
}

void StandinTiles::update(double) {
  if (layers_.empty() || !camera_) return;
  bounds_ = CellBounds{std::max(1, camera_->col - 8), std::min(width_, camera_->col + 8),
                       std::max(1, camera_->row - 6), std::min(height_, camera_->row + 6)};
}

std::optional<TileRead> StandinTiles::getTileAt(int col, int row, int layer) const {
  if (width_ == 0 || col < 1 || col > width_ || layer < 1 || layer > static_cast<int>(layers_.size()))
    return std::nullopt;
  int id = 0;
  if (row >= 1 && row <= height_)
    id = layers_[static_cast<size_t>(layer - 1)][static_cast<size_t>(at(col, row))];
  return TileRead{id, col, row, layer, width_};
}

std::optional<std::string> StandinTiles::tile_obj_name(int col, int row, int layer) const {
  auto t = getTileAt(col, row, layer);
  if (!t || t->tile == 0 || !namer) return std::nullopt;
  return namer(t->tile);
}

void StandinTiles::update_t(const TileWriteSpec& w) {
  std::optional<int> col = w.locX, row = w.locY;
  if ((!col || !row) && w.levelPosX && w.levelPosY) {
    const Cell at = cell_at(*w.levelPosX, *w.levelPosY);
    col = at.col;
    row = at.row;
  }
  if (!col || !row || !w.tile) return;
  if (*w.tile > 1000) return;
  const int last = static_cast<int>(layers_.size());
  if (*w.tile != 0 && game_mode != "sandbox" && w.layer != last) {
    auto fog = getTileAt(*col, *row, last);
    if (fog && fog->tile == kFog) return;
  }
  if (*w.tile != 0 && game_mode == "sandbox" && w.layer == last) return;
  set(*col, *row, w.layer, *w.tile);
}

std::optional<int> StandinTiles::searchVert(int col, int start_row) const {
  for (int r = start_row; r <= height_; ++r) {
    auto t = getTileAt(col, r, 2);
    if (!t) return std::nullopt;
    if (t->tile != 0) return r - 1;
  }
  return std::nullopt;
}

std::optional<Cell> StandinTiles::getRandomMapLocs() {
  if (width_ == 0) return std::nullopt;
  const int col = random_.range(1, width_);
  auto r = searchVert(col, 12);
  if (!r) return std::nullopt;
  return Cell{col, *r};
}

}  // namespace zandri
