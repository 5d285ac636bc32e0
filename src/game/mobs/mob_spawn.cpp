// Spawning: monsters at night and dusk, away from torches and within their caps, and animals while
// the tiles are drawn, both just outside an edge of the screen on the ground found there, walking into
// the view.
#include <algorithm>
#include <cstdlib>

#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/routines/block_rules.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

namespace {

// The search gives up on its 20th step, so one search examines at most 19 tiles before it returns
// nothing.
constexpr int kGroundSteps = 20;
// A kind at its cap is refused, so 2 live ones of a kind still allow a third and 3 do not.
constexpr size_t kKindCap = 3;
constexpr size_t kHostileCap = 18;
constexpr size_t kCalmCap = 13;
// The screen's edges in content points and the heights the two spawns start from.
constexpr float kScreenLeft = 0, kScreenRight = 480;
constexpr float kHostileY = 500, kCalmY = 1000;

}  // namespace

// Looks in layer 2 for a filled tile with tile 0 above it and returns the position of that upper,
// empty cell. Tile 0 moves the search down one row; a buried tile moves it up two. With rows 9 and
// 10 filled and row 8 empty, a start at row 10 goes to 8, then 9, and returns row 8. The step
// counter ends searches that would otherwise swing up and down without end.
std::optional<MapPoint> MobCore::find_groundM(int col, int row) {
  if (col <= 0 || row <= 0) return std::nullopt;
  if (++ground_steps_ >= kGroundSteps) {
    ground_steps_ = 0;
    return std::nullopt;
  }
  auto t = w_.tiles.getTileAt(col, row, 2);
  if (!t) return std::nullopt;
  if (t->tile == 0) return find_groundM(col, row + 1);
  auto above = w_.tiles.getTileAt(col, row - 1, 2);
  if (above && above->tile == 0) {
    ground_steps_ = 0;
    return w_.tiles.locToLevelPos(col, row - 1);
  }
  return find_groundM(col, row - 2);
}

// The point lies 64 outside the screen, at x -64 for "left" and 544 for any other side. A place
// the tile engine cannot convert comes back as -1, -1.
std::pair<double, double> MobCore::spawn_point(const std::string& side, double content_y) {
  const float cx = side == "left" ? kScreenLeft - 64 : kScreenRight + 64;
  auto at = w_.tiles.screenToPos(cx, static_cast<float>(content_y), 2);
  if (!at) return {-1, -1};
  return {at->x, at->y};
}

// The time is tested before the roll, so daytime calls draw no random number. The empty check must
// precede the pick, whose upper bound would otherwise be -1.
void MobCore::night_spawn(const std::string& time) {
  if (time != "night" && time != "dusk") return;
  if (roll(1, 30) != 24) return;
  const auto& kinds = w_.content.md.hostile;
  if (kinds.empty()) return;
  const std::string kind = kinds[static_cast<size_t>(roll(0, static_cast<int>(kinds.size()) - 1))];
  spawn_hostile(kind, roll(0, 1) == 0 ? "left" : "right");
}

bool MobCore::spawn_hostile(const std::string& kind, const std::string& side) {
  const auto bad = get_numMobs("bad");
  if (static_cast<size_t>(std::count(bad.begin(), bad.end(), kind)) >= kKindCap) return false;
  const auto [x, y] = spawn_point(side, kHostileY);
  if (x < 0) return false;
  auto c = w_.tiles.levelToLoc(x, y);
  if (!c) return false;
  // A search that leaves by the map's edge or a missing tile does not clear the counter, so each
  // new search starts it from zero.
  ground_steps_ = 0;
  auto ground = find_groundM(c->col, c->row);
  if (!ground) return false;
  auto g = w_.tiles.levelToLoc(ground->x, ground->y);
  if (!g) return false;
  if (w_.rules && w_.rules->get_torches(ground->x, ground->y)) return false;
  if (store_.find_mobOff(kind, ground->x, ground->y)) return false;
  if (get_mobsOn(ground->x, ground->y)) return false;
  // The total uses the list fetched at the top, before this spawn, so 17 monsters still allow one
  // more.
  if (bad.size() >= kHostileCap) return false;
  MobSpec s;
  s.name = kind;
  s.px = ground->x;
  s.py = ground->y;
  s.walk = true;
  // The mob faces away from the edge it starts at: one placed on the left looks right, towards the
  // view.
  s.sd = side == "left" ? "right" : "left";
  return spawn_mob(s, true) != nullptr;
}

void MobCore::spawn_neutral() {
  spawn_neutrals();
}

void MobCore::spawn_neutrals() {
  if (roll(1, 20) != 13) return;
  const auto& kinds = w_.content.md.nuetral;
  if (kinds.empty()) return;
  std::string kind = kinds[static_cast<size_t>(roll(0, static_cast<int>(kinds.size()) - 1))];
  const std::string side = roll(0, 1) == 0 ? "left" : "right";
  // Rolls of 77, 78 and 79 replace the ordinary kind with a special one; 76 and 80 keep it, as
  // does an empty special list.
  const int r = roll(1, 100);
  const auto& special = w_.content.md.special;
  if (r >= 77 && r <= 79 && !special.empty())
    kind = special[static_cast<size_t>(roll(0, static_cast<int>(special.size()) - 1))];
  spawn_calm(kind, side);
}

// The cap counts every live mob that is not a monster.
bool MobCore::spawn_calm(const std::string& kind, const std::string& side) {
  size_t calm = 0;
  for (const auto& m : list_)
    if (m->age != "dead" && m->side != "bad") ++calm;
  if (calm >= kCalmCap) return false;
  const auto [x, y] = spawn_point(side, kCalmY);
  auto c = w_.tiles.levelToLoc(x, y);
  if (!c) return false;
  ground_steps_ = 0;
  auto ground = find_groundM(c->col, c->row);
  if (!ground) return false;
  auto g = w_.tiles.levelToLoc(ground->x, ground->y);
  if (!g) return false;
  auto below = w_.tiles.getTileAt(g->col, g->row + 1, 2);
  if (!below) return false;
  const std::string name = tile_name(below->tile).value_or("");
  // Dirt counts as ground only where the standing cell has no layer 1 tile behind it; the two
  // grass kinds are accepted with or without one.
  if (name == "dirt") {
    auto back = w_.tiles.getTileAt(g->col, g->row, 1);
    if (back && back->tile > 0) return false;
  }
  if (name != "dirt" && name != "grass_side" && name != "grass_side_snowed") return false;
  if (store_.find_mobOff(kind, ground->x, ground->y)) return false;
  MobSpec s;
  s.name = kind;
  s.px = ground->x;
  s.py = ground->y;
  s.walk = true;
  s.sd = side == "left" ? "right" : "left";
  return spawn_mob(s, true) != nullptr;
}

}  // namespace zandri
