// The game killed (SIGKILL, in a child process) at points spread over the creation of a world: at the
// next start every listed world loads as the type it was made with, and none is made into another.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "engine/widgets.h"
#include "game/visit/visit.h"
#include "test_util.h"

namespace {

namespace fs = std::filesystem;

// The game on a documents folder, headless, with the front end's shell up.
struct GameOn {
  eng::RecordingAdverts adverts;
  eng::RecordingAnalytics analytics;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<zandri::App> app;

  explicit GameOn(const fs::path& docs) {
    eng::EngineOptions eo;
    eo.headless = true;
    eo.documents = docs;
    eo.resources = testutil::resources();
    eo.seed = 3;
    engine = std::make_unique<eng::Engine>(std::move(eo));
    engine->console.set_echo(false);
    zandri::AppOptions o;
    o.test_mode = true;
    o.adverts = &adverts;
    o.analytics = &analytics;
    o.wall_clock = [] { return 1000000.0; };
    app = std::make_unique<zandri::App>(*engine, std::move(o));
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step();
  }
  zandri::GameCore& core() { return app->world().core(); }
};

struct Kill {
  int frame;     // the child kills itself after this frame of the creation; -1: killed by the clock
  double after;  // seconds, for a kill by the clock
};

const char* const kTypes[] = {"Grasmere", "Wandermere", "Flatlands", "Brairs Glen"};
constexpr int kCreationFrames = 320;  // the loading screen is gone after 300

// In the child: creates the world and dies where the kill says.
[[noreturn]] void create_and_die(const fs::path& docs, const std::string& name, const std::string& type,
                                 int kill_frame) {
  {
    GameOn game(docs);
    game.app->world().init_build(name, false, type);
    for (int f = 1; f <= kCreationFrames; ++f) {
      game.engine->step();
      if (f == kill_frame) ::kill(::getpid(), SIGKILL);
    }
  }
  ::_exit(0);
}

TEST(CreationKilled, EveryListedWorldLoadsAsTheTypeItWasMadeWith) {
  testutil::TempDir dir;
  std::vector<Kill> kills;
  // Frames across the whole creation, closest around the ticks that make the folders, the map, the
  // record and the stores (ticks 9 to 11, frames 27 to 33).
  for (int f : {1, 27, 28, 29, 30, 31, 32, 33, 34, 61, 301}) kills.push_back({f, 0});
  // And by the clock, which lands inside a frame's work as often as between frames.
  for (double t : {0.4, 0.7, 1.0, 1.3, 1.6, 2.0}) kills.push_back({-1, t});

  struct Child {
    pid_t pid;
    fs::path docs;
    std::string name, type;
  };
  std::vector<Child> children;
  // A child that has not ended a minute after its batch started is stuck: it is killed and fails.
  auto wait_for = [](const Child& c, std::chrono::steady_clock::time_point start) {
    int status = 0;
    while (::waitpid(c.pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
        ::kill(c.pid, SIGKILL);
        ::waitpid(c.pid, &status, 0);
        ADD_FAILURE() << c.name << " did not end";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
  };
  size_t next = 0;
  while (next < kills.size()) {
    // A few at a time: each child is a whole game.
    std::vector<std::pair<Child, Kill>> batch;
    for (int i = 0; i < 6 && next < kills.size(); ++i, ++next) {
      const Kill k = kills[next];
      Child c{0, dir.path / ("docs" + std::to_string(next)), "World " + std::to_string(next),
              kTypes[next % 4]};
      fs::create_directories(c.docs);
      c.pid = ::fork();
      ASSERT_GE(c.pid, 0);
      if (c.pid == 0) create_and_die(c.docs, c.name, c.type, k.frame);
      batch.push_back({c, k});
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto& [c, k] : batch) {
      if (k.frame < 0) {
        std::this_thread::sleep_until(start + std::chrono::duration<double>(k.after));
        ::kill(c.pid, SIGKILL);
      }
    }
    for (auto& [c, k] : batch) {
      const int status = wait_for(c, start);
      EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << c.name;
      children.push_back(c);
    }
  }

  int listed = 0;
  for (const auto& c : children) {
    SCOPED_TRACE(c.name + " made as " + c.type);
    GameOn game(c.docs);
    const auto names = game.app->settings.save_names();
    for (const auto& name : names) {
      EXPECT_EQ(name, c.name);
      ++listed;
      game.app->world().init_build(name);
      game.frames(75);
      EXPECT_EQ(game.engine->ui.alert(), nullptr);
      ASSERT_TRUE(game.core().started());
      EXPECT_EQ(game.core().world_type(), c.type);
      EXPECT_EQ(game.core().world_d().world_type, c.type);
    }
  }
  // The kills late in the creation left listed worlds behind; the early ones none.
  EXPECT_GT(listed, 4);
  EXPECT_LT(listed, static_cast<int>(children.size()));
}

}  // namespace
