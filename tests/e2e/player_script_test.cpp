// A headless run of the game binary: "Grasmere" made through the new-world form starts in survival
// with the player standing on the ground, drawn from the chosen skin at the screen's middle; the
// keys walk it right and left and jump it, and the camera follows.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/json.h"
#include "test_util.h"

namespace player_script_test {

namespace fs = std::filesystem;

constexpr const char* kScript = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 205
wait-ms 1200
text Grasmere
wait 2
tap 314 260
wait-ms 6000
wait 120
shot DIR/stand.png
key down d
wait 40
shot DIR/walk_right.png
key up d
wait 20
key down space
wait 8
shot DIR/jump.png
key up space
wait 60
key down a
wait 40
shot DIR/walk_left.png
key up a
quit
)";

// The pixels of the shirt and trousers (blue well above red) in the column the camera keeps the
// player in.
struct Shot {
  int blue = -1;                              // shirt and trousers pixels in the player's column
  std::vector<std::array<int, 3>> landscape;  // a coarse sample of the whole view
};

Shot read_shot(eng::Engine& engine, const fs::path& shot) {
  Shot s;
  auto img = engine.graphics.newImage(engine.stage(), shot.string(), eng::Dir::Documents);
  if (!img) return s;
  img->x = 240, img->y = 160;
  engine.renderer.draw(engine.stage(), {0, 0, 0, 1});
  s.blue = 0;
  for (int x = 200; x < 280; ++x)
    for (int y = 120; y < 270; ++y) {
      auto p = engine.renderer.pixel(x, y);
      if (p.b > p.r + 40) ++s.blue;
    }
  for (int x = 0; x < 480; x += 8)
    for (int y = 100; y < 320; y += 8) {
      auto p = engine.renderer.pixel(x, y);
      s.landscape.push_back({p.r, p.g, p.b});
    }
  img->removeSelf();
  return s;
}

int changed(const Shot& a, const Shot& b) {
  int n = 0;
  for (size_t i = 0; i < a.landscape.size() && i < b.landscape.size(); ++i)
    if (a.landscape[i] != b.landscape[i]) ++n;
  return n;
}

TEST(PlayerScriptE2E, GrasmereStartsWithThePlayerDrawnFromTheSkin) {
  testutil::TempDir dir;
  const fs::path docs = dir.path / "docs";
  const fs::path shots = fs::path(ZANDRI_BINARY).parent_path() / "e2e_shots" / "player";
  fs::create_directories(shots);
  for (const char* f : {"stand.png", "walk_right.png", "jump.png", "walk_left.png"}) fs::remove(shots / f);
  std::string script = kScript;
  for (size_t at = script.find("DIR"); at != std::string::npos; at = script.find("DIR"))
    script.replace(at, 3, shots.string());
  const fs::path script_file = dir.path / "player.txt";
  std::ofstream(script_file) << script;
  const std::string cmd = std::string(ZANDRI_BINARY) + " --headless --seed 5 --documents " + docs.string() +
                          " --resources " + testutil::resources().string() + " --script " +
                          script_file.string() + " 2>" + (dir.path / "err.txt").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << eng::Files::read(dir.path / "err.txt").value_or("");

  auto record = eng::parse_json(
      eng::Files::read(docs / "worlds" / "Grasmere" / "world_data" / "world_data.json").value_or(""));
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["mode"], "survival");
  auto stats = eng::parse_json(
      eng::Files::read(docs / "worlds" / "Grasmere" / "player_data" / "player_stats.json").value_or(""));
  ASSERT_TRUE(stats);
  EXPECT_NE(stats->value("playerX", 0.0), 0.0);

  eng::Engine engine(
      eng::EngineOptions{.headless = true, .documents = docs, .resources = testutil::resources()});
  engine.console.set_echo(false);
  std::map<std::string, Shot> seen;
  for (const char* f : {"stand", "walk_right", "jump", "walk_left"}) {
    seen[f] = read_shot(engine, shots / (std::string(f) + ".png"));
    EXPECT_GE(seen[f].blue, 40) << f;  // the player is drawn where the camera holds it
  }
  // The camera followed the walk: the ground moved under the player.
  EXPECT_GT(changed(seen["stand"], seen["walk_right"]), 50);
  EXPECT_GT(changed(seen["walk_right"], seen["walk_left"]), 50);
}

}  // namespace player_script_test
