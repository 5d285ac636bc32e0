// Runs the game headless on one script of this folder and checks the run against the script's
// .expect file. Each line of an .expect file is one expectation ('#' starts a comment):
//
//   exit N            the run ends with status N (0 when no exit line is given)
//   output TEXT       a line the run printed holds TEXT
//   no-output TEXT    no line the run printed holds TEXT
//   shot FILE         the script wrote the shot FILE, and it shows a drawn screen, not a flat one
//   file PATH         PATH exists in the documents folder after the run
//   no-file PATH      PATH does not exist in the documents folder after the run
//   then FILE         after the run the game runs again on the script FILE of this folder, over the
//                     same documents folder (a reload); every run ends with the exit status
//   alike A B X Y W H the shots A and B show the same in the rectangle X Y W H (content points):
//                     a mean difference per colour channel under 24 of 255
//   unlike A B X Y W H  the two differ there by at least that much
//
// The run happens in OUT (emptied first): shots are written there, the documents folder is OUT/docs
// (empty at the start) and what the run printed is OUT/output.txt.
//
//   script_check GAME RESOURCES SCRIPT OUT
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// The shot drawn as the whole view, its pixels row by row (r, g, b); empty when the file does not
// open as an image.
std::vector<int> shot_pixels(eng::Engine& engine, const fs::path& png) {
  engine.stage().clear();
  auto img = engine.graphics.newImage(engine.stage(), png.string(), eng::Dir::Documents);
  if (!img) return {};
  img->x = 240, img->y = 160;
  engine.renderer.draw(engine.stage(), {1, 0, 1, 1});
  std::vector<int> out;
  out.reserve(480 * 320 * 3);
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 480; ++x) {
      auto p = engine.renderer.pixel(x, y);
      out.insert(out.end(), {p.r, p.g, p.b});
    }
  return out;
}

// How many brightness levels (in steps of 16) the shot's pixels show.
size_t shot_levels(const std::vector<int>& px) {
  std::set<int> seen;
  for (size_t i = 0; i + 2 < px.size(); i += 3) seen.insert((px[i] + px[i + 1] + px[i + 2]) / 16);
  return seen.size();
}

// The mean difference per colour channel of two shots in a rectangle of the view.
double region_difference(const std::vector<int>& a, const std::vector<int>& b, int x0, int y0, int w, int h) {
  double sum = 0;
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(320, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(480, x0 + w); ++x)
      for (int c = 0; c < 3; ++c, ++n) {
        const size_t i = static_cast<size_t>((y * 480 + x) * 3 + c);
        sum += std::abs(a[i] - b[i]);
      }
  return n ? sum / n : 0;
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
  std::vector<fs::path> runs{script};
  int want_exit = 0;
  std::string text;
  for (int n = 1; std::getline(expect_in, text); ++n) {
    if (text.empty() || text[0] == '#') continue;
    const auto space = text.find(' ');
    Expectation e{n, text.substr(0, space), space == std::string::npos ? "" : text.substr(space + 1)};
    static const std::set<std::string> verbs{"exit",    "output", "no-output", "shot",  "file",
                                             "no-file", "then",   "alike",     "unlike"};
    if (!verbs.count(e.verb) || e.arg.empty()) {
      std::cerr << expect_file.filename().string() << " line " << n << ": not an expectation: " << text
                << "\n";
      return 2;
    }
    if (e.verb == "exit")
      want_exit = std::stoi(e.arg);
    else if (e.verb == "then")
      runs.push_back(script.parent_path() / e.arg);
    else
      expectations.push_back(e);
  }

  fs::remove_all(out);
  const fs::path docs = out / "docs";
  fs::create_directories(docs);
  const fs::path output_file = out / "output.txt";
  std::string output;
  int failures = 0;
  auto fail = [&](const std::string& why) {
    std::cerr << "FAILED: " << why << "\n";
    ++failures;
  };
  for (const fs::path& run : runs) {
    const std::string cmd = "cd " + quoted(out) + " && " + quoted(fs::absolute(game)) +
                            " --headless --seed 5 --documents " + quoted(fs::absolute(docs)) +
                            " --resources " + quoted(fs::absolute(resources)) + " --script " + quoted(run) +
                            " >>" + quoted(fs::absolute(output_file)) + " 2>&1";
    const int status = std::system(cmd.c_str());
    const int exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (exit_code != want_exit)
      fail("the run of " + run.filename().string() + " ended with status " + std::to_string(exit_code) +
           ", not " + std::to_string(want_exit));
  }
  output = eng::Files::read(output_file).value_or("");

  std::optional<eng::Engine> reader;
  auto pixels = [&](const std::string& shot) {
    if (!reader) {
      reader.emplace(eng::EngineOptions{.headless = true, .documents = out, .resources = resources});
      reader->console.set_echo(false);
    }
    return fs::exists(out / shot) ? shot_pixels(*reader, fs::absolute(out / shot)) : std::vector<int>{};
  };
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
      const size_t levels = shot_levels(pixels(e.arg));
      if (levels == 0)
        fail(where + "no shot " + e.arg);
      else if (levels <= 4)
        fail(where + "the shot " + e.arg + " is flat (" + std::to_string(levels) + " brightness levels)");
    } else if (e.verb == "alike" || e.verb == "unlike") {
      std::istringstream in(e.arg);
      std::string a, b;
      int x = 0, y = 0, w = 0, h = 0;
      if (!(in >> a >> b >> x >> y >> w >> h) || w <= 0 || h <= 0) {
        fail(where + "expected " + e.verb + " A B X Y W H");
        continue;
      }
      const auto pa = pixels(a), pb = pixels(b);
      if (pa.empty() || pb.empty()) {
        fail(where + "no shot " + (pa.empty() ? a : b));
        continue;
      }
      constexpr double kAlike = 24;
      const double d = region_difference(pa, pb, x, y, w, h);
      if ((d < kAlike) != (e.verb == "alike"))
        fail(where + a + " and " + b + (d < kAlike ? " are alike" : " differ") + " at " + std::to_string(x) +
             " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h) +
             " (mean difference " + std::to_string(d) + ")");
    }
  }
  if (failures) std::cerr << "what the run printed (" << output_file.string() << "):\n" << output;
  return failures ? 1 : 0;
}
