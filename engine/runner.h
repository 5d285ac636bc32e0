// The runner: the options of the `zandri` binary, the script commands of headless runs, and the
// main loop in a window or headless.
//
//   --headless --documents DIR --resources DIR --platform NAME --seed N --script FILE --frames N
//
// Script commands, one a line (blank lines are skipped): wait N, wait-ms N, tap X Y,
// touch began|moved|ended|cancelled X Y [ID], key down|up NAME, text STRING, alert N, shot FILE, quit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace eng {

// What the game builds on the engine; it is destroyed before the engine.
class App {
 public:
  virtual ~App() = default;
};

using AppFactory = std::function<std::unique_ptr<App>(Engine&)>;

struct RunOptions {
  bool headless = false;
  std::optional<std::filesystem::path> documents;
  std::optional<std::filesystem::path> resources;
  std::string platform = "Win";
  std::optional<std::uint64_t> seed;
  std::optional<std::filesystem::path> script;
  std::optional<std::uint64_t> frames;
};

struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;  // "text": the rest of the line as one argument
};

// The options, or nothing with the reason in error.
std::optional<RunOptions> parse_args(const std::vector<std::string>& args, std::string& error);
// The commands of a script, or nothing with the reason (and line) in error.
std::optional<std::vector<ScriptCommand>> parse_script(const std::string& text, std::string& error);

// Runs the game; the exit status (0 after a normal end, 1 after an error in the game, 2 for a bad
// option, script or command). Messages go to stderr.
int run(const RunOptions& options, const AppFactory& factory);
int run_main(int argc, char** argv, const AppFactory& factory);

}  // namespace eng
