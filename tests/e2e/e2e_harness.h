// The shared set-up of the gtest-driven headless sessions: a fresh documents folder, a clean folder
// of shots in the build tree, runs of the game binary on scripts, and the shots read back as a player
// would see them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/run_game.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "test_util.h"

namespace e2e {

// The world types of the new-world form, by the row of their button.
enum class WorldType { Flatlands, Grasmere };

// Main menu, play, new world, the name, the type, "Create", and the world running for `run_ms`.
inline std::string create_script(const std::string& name, WorldType type = WorldType::Flatlands,
                                 int run_ms = 6000) {
  return "wait-ms 4300\ntap 240 205\nwait-ms 1600\ntap 240 205\nwait-ms 1200\ntext " + name +
         "\nwait 2\ntap 147 " + (type == WorldType::Grasmere ? "153" : "128") +
         "\nwait 2\ntap 314 260\nwait-ms " + std::to_string(run_ms) + "\n";
}

// Main menu, play, load, the first world of the list, "Load World", and the world running for six
// seconds.
inline constexpr const char* kLoadWorld = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 245
wait-ms 3000
tap 240 97
wait 2
tap 165 265
wait-ms 6000
)";

// One session of runs over one documents folder. Its shots go to <build>/e2e_shots/<shots_name>/,
// emptied first, and stay there to be looked at.
class Session {
 public:
  explicit Session(const std::string& shots_name)
      : docs_(dir_.path / "docs"),
        shots_(std::filesystem::path(ZANDRI_BINARY).parent_path() / "e2e_shots" / shots_name) {
    std::filesystem::remove_all(shots_);
    std::filesystem::create_directories(shots_);
  }

  const std::filesystem::path& docs() const { return docs_; }
  const std::filesystem::path& shots() const { return shots_; }
  std::filesystem::path world(const std::string& name) const { return docs_ / "worlds" / name; }
  std::filesystem::path shot(const std::string& file) const { return shots_ / file; }

  // Runs the game on the script, each "SHOTS" in it standing for the shots folder; a failure carries
  // the game's error output.
  ::testing::AssertionResult run(const std::string& script, const std::string& name) const {
    const int status = testutil::run_game(dir_.path, docs_, shots_, script, name);
    if (status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the run \"" << name << "\" ended with " << status << "\n"
                                         << eng::Files::read(dir_.path / (name + ".err")).value_or("");
  }

  // Writes the hot bar of a world's files, as a save would have left it.
  bool give_hot_bar(const std::string& world_name, const std::string& json) const {
    return eng::Files::write(world(world_name) / "player_data/player_actionBar.json", json);
  }

 private:
  testutil::TempDir dir_;
  std::filesystem::path docs_, shots_;
};

// A shot as the whole 480 by 320 view, point by point.
class Shot {
 public:
  using Pixel = eng::Renderer::Pixel;
  static constexpr int kWidth = 480, kHeight = 320;

  explicit Shot(std::vector<Pixel> px) : px_(std::move(px)) {}
  Pixel at(int x, int y) const { return px_[static_cast<size_t>(y * kWidth + x)]; }
  // The brightness (r + g + b) of a point.
  int operator()(int x, int y) const {
    const Pixel p = at(x, y);
    return p.r + p.g + p.b;
  }

 private:
  std::vector<Pixel> px_;
};

// Opens shots by drawing each over the whole view of a headless engine of its own (a shot that does
// not open fails the test and reads as the magenta backdrop).
class ShotViewer {
 public:
  explicit ShotViewer(const std::filesystem::path& docs)
      : engine_(eng::EngineOptions{.headless = true, .documents = docs, .resources = testutil::resources()}) {
    engine_.console.set_echo(false);
  }
  explicit ShotViewer(const Session& session) : ShotViewer(session.docs()) {}

  Shot open(const std::filesystem::path& png) {
    engine_.stage().clear();
    auto img = engine_.graphics.newImage(engine_.stage(), png.string(), eng::Dir::Documents);
    EXPECT_TRUE(img) << png;
    if (img) img->x = 240, img->y = 160;
    engine_.renderer.draw(engine_.stage(), {1, 0, 1, 1});
    std::vector<Shot::Pixel> px(static_cast<size_t>(Shot::kWidth * Shot::kHeight));
    for (int y = 0; y < Shot::kHeight; ++y)
      for (int x = 0; x < Shot::kWidth; ++x)
        px[static_cast<size_t>(y * Shot::kWidth + x)] = engine_.renderer.pixel(x, y);
    return Shot(std::move(px));
  }

 private:
  eng::Engine engine_;
};

// Points of the box from (x0, y0) up to (x1, y1) whose brightness differs by more than 60 between two
// shots.
inline int changed(const Shot& a, const Shot& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += std::abs(a(x, y) - b(x, y)) > 60;
  return n;
}

}  // namespace e2e
