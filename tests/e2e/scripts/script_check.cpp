// Runs the game headless on one script of this folder and checks the run against the script's
// .expect file. Each line of an .expect file is one expectation ('#' starts a comment):
//
//   exit N            the run ends with status N (0 when no exit line is given)
//   output TEXT       a line the run printed holds TEXT
//   no-output TEXT    no line the run printed holds TEXT
//   shot FILE         the script wrote the shot FILE, and it shows a drawn screen, not a flat one
//   file PATH         PATH exists in the documents folder after the run
//   no-file PATH      PATH does not exist in the documents folder after the run
//
// The run happens in OUT (emptied first): shots are written there, the documents folder is OUT/docs
// (empty at the start) and what the run printed is OUT/output.txt.
//
//   script_check GAME RESOURCES SCRIPT OUT
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) {
  std::string out = "'";
  for (char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// How many brightness levels (in steps of 16) the shot shows, drawn as the whole view; 0 when the
// file does not open as an image.
size_t shot_levels(eng::Engine& engine, const fs::path& png) {
  engine.stage().clear();
  auto img = engine.graphics.newImage(engine.stage(), png.string(), eng::Dir::Documents);
  if (!img) return 0;
  img->x = 240, img->y = 160;
  engine.renderer.draw(engine.stage(), {1, 0, 1, 1});
  std::set<int> seen;
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 480; ++x) {
      auto p = engine.renderer.pixel(x, y);
      seen.insert((p.r + p.g + p.b) / 16);
    }
  return seen.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: script_check GAME RESOURCES SCRIPT OUT\n";
    return 2;
  }
  const fs::path game = argv[1], resources = argv[2], script = fs::absolute(argv[3]), out = argv[4];
  fs::path expect_file = script;
  expect_file.replace_extension(".expect");

  std::ifstream expect_in(expect_file);
  if (!expect_in) {
    std::cerr << "no expectations: " << expect_file << " does not open\n";
    return 2;
  }
  struct Expectation {
    int line;
    std::string verb, arg;
  };
  std::vector<Expectation> expectations;
  int want_exit = 0;
  std::string text;
  for (int n = 1; std::getline(expect_in, text); ++n) {
    if (text.empty() || text[0] == '#') continue;
    const auto space = text.find(' ');
    Expectation e{n, text.substr(0, space), space == std::string::npos ? "" : text.substr(space + 1)};
    static const std::set<std::string> verbs{"exit", "output", "no-output", "shot", "file", "no-file"};
    if (!verbs.count(e.verb) || e.arg.empty()) {
      std::cerr << expect_file.filename().string() << " line " << n << ": not an expectation: " << text
                << "\n";
      return 2;
    }
    if (e.verb == "exit")
      want_exit = std::stoi(e.arg);
    else
      expectations.push_back(e);
  }

  fs::remove_all(out);
  const fs::path docs = out / "docs";
  fs::create_directories(docs);
  const fs::path output_file = out / "output.txt";
  const std::string cmd = "cd " + quoted(out) + " && " + quoted(fs::absolute(game)) +
                          " --headless --seed 5 --documents " + quoted(fs::absolute(docs)) + " --resources " +
                          quoted(fs::absolute(resources)) + " --script " + quoted(script) + " >" +
                          quoted(fs::absolute(output_file)) + " 2>&1";
  const int status = std::system(cmd.c_str());
  const int exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::string output = eng::Files::read(output_file).value_or("");

  int failures = 0;
  auto fail = [&](const std::string& why) {
    std::cerr << "FAILED: " << why << "\n";
    ++failures;
  };
  if (exit_code != want_exit)
    fail("the run ended with status " + std::to_string(exit_code) + ", not " + std::to_string(want_exit));

  std::optional<eng::Engine> reader;
  for (const auto& e : expectations) {
    const std::string where = expect_file.filename().string() + " line " + std::to_string(e.line) + ": ";
    if (e.verb == "output" || e.verb == "no-output") {
      const bool printed = output.find(e.arg) != std::string::npos;
      if (printed != (e.verb == "output"))
        fail(where + (printed ? "the run printed \"" : "the run did not print \"") + e.arg + "\"");
    } else if (e.verb == "file" || e.verb == "no-file") {
      const bool there = fs::exists(docs / e.arg);
      if (there != (e.verb == "file")) fail(where + e.arg + (there ? " exists" : " does not exist"));
    } else if (e.verb == "shot") {
      if (!reader) {
        reader.emplace(eng::EngineOptions{.headless = true, .documents = out, .resources = resources});
        reader->console.set_echo(false);
      }
      const size_t levels = fs::exists(out / e.arg) ? shot_levels(*reader, fs::absolute(out / e.arg)) : 0;
      if (levels == 0)
        fail(where + "no shot " + e.arg);
      else if (levels <= 4)
        fail(where + "the shot " + e.arg + " is flat (" + std::to_string(levels) + " brightness levels)");
    }
  }
  if (failures) std::cerr << "what the run printed (" << output_file.string() << "):\n" << output;
  return failures ? 1 : 0;
}
