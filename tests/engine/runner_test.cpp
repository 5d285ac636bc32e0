/*
 * Runs scripted input through the headless runner against a small game that logs the events it
 * receives, then compares the log, the exit status or the captured pictures. Each scripted run
 * writes the script to a temporary folder and starts a new engine and game, while the log belongs
 * to the fixture. Options and script syntax are also checked by calling the parsers directly, and
 * the last test starts the built program through the shell to check its exit status and error
 * messages.
 */
#include "engine/runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <sys/wait.h>

#include "test_util.h"

namespace {

// A small game for the runner: a box that counts touches and taps, and seeded random squares.
struct ProbeGame : eng::App {
  // Borrowed from the fixture, so the text can still be read after the runner has destroyed the
  // game.
  std::string* log;
  ProbeGame(eng::Engine& e, std::string* out) : log(out) {
    for (int i = 0; i < 20; ++i) {
      // Position and red shade come from the engine's random source, so the seed decides the
      // picture.
      auto r = e.graphics.newRect(e.stage(), static_cast<float>(e.random.range(0, 480)),
                                  static_cast<float>(e.random.range(0, 320)), 12, 12);
      r->setFillColor(static_cast<float>(e.random.unit()), 0.5f, 0.2f);
    }
    // Covers 80 to 120 both ways, which the scripted touches must hit. Added last, it lies over
    // the random squares.
    auto box = e.graphics.newRect(e.stage(), 100, 100, 40, 40);
    box->addEventListener("touch", [this, &e](eng::Event& ev) {
      *log += ev.phase + "@" + std::to_string(e.frame()) + " ";
      return true;
    });
    box->addEventListener("tap", [this](eng::Event&) { return *log += "tap ", true; });
    e.runtime.addEventListener("key", [this](eng::Event& ev) { return *log += ev.keyName + " ", true; });
    e.runtime.addEventListener("system", [this](eng::Event& ev) { return *log += ev.type + " ", true; });
  }
};

struct RunnerFixture : ::testing::Test {
  testutil::TempDir dir;
  std::string log;

  // Returns the runner's exit status. The log isn't cleared here, so a second run in one test
  // appends to it.
  int run_script(const std::string& script, std::uint64_t seed = 5) {
    auto file = dir.path / "s.txt";
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // runner opens it; a repeated call replaces the old text.
    std::ofstream(file) << script;
    eng::RunOptions o;
    o.headless = true;
    o.documents = dir.path / "docs";
    o.resources = testutil::resources();
    o.seed = seed;
    o.script = file;
    return eng::run(o, [this](eng::Engine& e) { return std::make_unique<ProbeGame>(e, &log); });
  }
};

TEST_F(RunnerFixture, ScriptedInputReachesTheGameBetweenFrames) {
  EXPECT_EQ(run_script("wait 2\ntap 100 105\nwait-ms 20\nkey down back\ntouch began 90 90 2\nquit\nwait 5\n"),
            0);
  // The tap begins after frame 2 and ends one frame later; 20 ms are two frames.
  EXPECT_EQ(log, "began@2 ended@3 tap back began@5 applicationExit ");
}

TEST_F(RunnerFixture, ShotWritesTheViewAndASeededRunRepeatsToThePixel) {
  auto a = dir.path / "a.png", b = dir.path / "b.png", c = dir.path / "c.png";
  ASSERT_EQ(run_script("wait 3\nshot " + a.string() + "\n"), 0);
  ASSERT_EQ(run_script("wait 3\nshot " + b.string() + "\n"), 0);
  // Same script but seed 6, to show that the pictures depend on the seed and aren't merely
  // constant.
  ASSERT_EQ(run_script("wait 3\nshot " + c.string() + "\n", 6), 0);
  auto pa = eng::Files::read(a), pb = eng::Files::read(b), pc = eng::Files::read(c);
  ASSERT_TRUE(pa && pb && pc);
  EXPECT_EQ(*pa, *pb);
  EXPECT_NE(*pa, *pc);
  // A PNG header of 480 by 320.
  ASSERT_GT(pa->size(), 24u);
  EXPECT_EQ(pa->substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    // Through unsigned char first, since plain char may be signed: 480 is 1 * 256 + 224, and 224
    // would otherwise turn negative.
    auto u = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>((*pa)[at + i])); };
    return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
  };
  EXPECT_EQ(be32(16), 480u);
  EXPECT_EQ(be32(20), 320u);
}

TEST_F(RunnerFixture, BadScriptsAndOptionsFailWithAMessage) {
  struct Case {
    std::string script;
    int status;
  };
  // Status 2 covers both scripts that don't parse and commands that fail while running, such as
  // answering an alert when none shows.
  for (const Case& c : std::vector<Case>{{"wait 1\njump 3\n", 2},
                                         {"wait x\n", 2},
                                         {"touch pressed 1 2\n", 2},
                                         {"key sideways a\n", 2},
                                         {"key down Backspace\n", 2},  // not a name the game gets
                                         {"key down f13\n", 2},
                                         {"key down deleteBack\nkey up f12\nkey up 7\n", 0},
                                         {"alert 1\n", 2},  // no alert shows
                                         {"text hello\n", 2},
                                         {"\n\nwait 1\n", 0}}) {
    EXPECT_EQ(run_script(c.script), c.status) << c.script;
  }
  std::string error;
  EXPECT_FALSE(eng::parse_args({"--frames", "ten"}, error));
  EXPECT_FALSE(eng::parse_args({"--windowed"}, error));
  auto o = eng::parse_args({"--headless", "--platform", "Android", "--seed", "9", "--frames", "3"}, error);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->platform, "Android");
  EXPECT_EQ(o->seed, 9u);
  EXPECT_EQ(o->frames, 3u);
  // No arguments is valid and gives the defaults.
  EXPECT_EQ(eng::parse_args({}, error)->platform, "Win");

  auto cmds = eng::parse_script("text  two words \n", error);
  ASSERT_TRUE(cmds);
  // One blank ends the command word; further blanks, even trailing ones, belong to the text.
  EXPECT_EQ((*cmds)[0].args[0], " two words ");
}

TEST_F(RunnerFixture, TheBinaryRejectsAnUnknownCommandAndAMissingScript) {
  auto script = dir.path / "bad.txt";
  std::ofstream(script) << "wait 1\nfly away\n";
  auto err = dir.path / "err.txt";
  std::string base = std::string(ZANDRI_BINARY) + " --headless --documents " + (dir.path / "docs").string();
  // Each run's redirection overwrites the error file, so the message checked next comes from that
  // run.
  int rc = std::system((base + " --script " + script.string() + " 2>" + err.string()).c_str());
  EXPECT_NE(rc, 0);
  // A missing error file reads as empty text, which fails the check instead of crashing it.
  EXPECT_NE(eng::Files::read(err).value_or("").find("unknown command \"fly\""), std::string::npos);
  std::ofstream(script) << "wait 1\nkey down escape\n";
  rc = std::system((base + " --script " + script.string() + " 2>" + err.string()).c_str());
  // std::system returns a wait status, not the exit code, so it must be unpacked before comparing
  // with 2.
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 2);
  EXPECT_NE(eng::Files::read(err).value_or("").find("line 2: unknown key \"escape\""), std::string::npos);
  rc = std::system((base + " --script " + (dir.path / "none.txt").string() + " 2>" + err.string()).c_str());
  EXPECT_NE(rc, 0);
  EXPECT_NE(eng::Files::read(err).value_or("").find("cannot open the script"), std::string::npos);
  // Without a script, the frame limit ends the run.
  rc = std::system((base + " --frames 3 2>" + err.string()).c_str());
  EXPECT_EQ(rc, 0);
}

}  // namespace
