/*
 * Turns the command line into a run of the engine. Control goes from run_main through parse_args
 * to run, which reads and checks the whole script before the engine exists, so a bad line stops
 * the run early. A pass of the main loop pumps events, lets ScriptExec carry out commands, steps
 * the engine and, in a window, renders and sleeps. ScriptExec keeps its place in the script
 * between frames and relies on parse_script having checked the verbs and argument counts.
 */
#include "engine/runner.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <sstream>

namespace eng {

namespace {

// Succeeds only when the whole string is one number in T's range: "12x", "" and, for an unsigned
// T, "-1" fail.
template <typename T>
bool parse_number(const std::string& s, T& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

// std::stof throws on text that is no number or out of range, and stops at the first character it
// cannot use, so "1.5x" gives used = 3 against a size of 4 and fails. "inf" and "nan" parse but
// are refused as not finite.
bool parse_float(const std::string& s, float& out) {
  if (s.empty()) return false;
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// On Linux the link /proc/self/exe leads to the binary; where it cannot be read, SDL's base path
// is used, and the working directory last.
std::filesystem::path exe_dir() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return p.parent_path();
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path r(base);
    // SDL_GetBasePath hands over a string the caller has to free; r already holds its own copy.
    SDL_free(base);
    return r;
  }
  return std::filesystem::current_path();
}

// Runs script commands between frames.
class ScriptExec {
 public:
  // Continue lets a frame pass, Done means that the commands ran out or the engine wants to quit,
  // Quit is the script's own command, and Fail comes with error set.
  enum class Result { Continue, Done, Quit, Fail };
  explicit ScriptExec(std::vector<ScriptCommand> cmds) : cmds_(std::move(cmds)) {}

  // Called before each frame: carries out commands until one lets frames pass.
  Result before_frame(Engine& eng, std::string& error) {
    if (wait_left_ > 0) {
      --wait_left_;
      return Result::Continue;
    }
    // A tap lasts one frame: the touch begins before a frame and ends here before the next, ahead
    // of the commands that follow it.
    if (tap_pending_) {
      tap_pending_ = false;
      eng.touch("ended", tap_x_, tap_y_, 1);
    }
    while (pc_ < cmds_.size()) {
      // The command counts as consumed before it runs, so after a return from one of the branches
      // the next call goes on with the following command.
      const ScriptCommand& c = cmds_[pc_++];
      const auto& a = c.args;
      if (c.verb == "wait" || c.verb == "wait-ms") {
        std::uint64_t n = 0;
        parse_number(a[0], n);
        // Milliseconds become frames, rounded up; the small subtraction keeps a whole number of
        // frames from gaining one through floating-point error.
        if (c.verb == "wait-ms")
          n = static_cast<std::uint64_t>(std::ceil(static_cast<double>(n) / Engine::kFrameMs - 1e-9));
        // A wait of zero lets no frame pass and goes straight on to the next command.
        if (n == 0) continue;
        // The frame about to run is already one of the n, so "wait 3" stores 2 and three frames
        // pass in all.
        wait_left_ = n - 1;
        return Result::Continue;
      }
      if (c.verb == "tap") {
        parse_float(a[0], tap_x_);
        parse_float(a[1], tap_y_);
        eng.touch("began", tap_x_, tap_y_, 1);
        tap_pending_ = true;
        return Result::Continue;
      }
      if (c.verb == "touch") {
        float x = 0, y = 0;
        int id = 1;
        parse_float(a[1], x);
        parse_float(a[2], y);
        if (a.size() > 3) parse_number(a[3], id);
        eng.touch(a[0], x, y, id);
      } else if (c.verb == "key") {
        eng.key(a[1], a[0]);
      } else if (c.verb == "text") {
        auto t = eng.ui.textFocus();
        if (!t) {
          error = "line " + std::to_string(c.line) + ": no text field has the focus";
          return Result::Fail;
        }
        eng.guarded([&] { t->typeText(a[0]); });
      } else if (c.verb == "alert") {
        int n = 0;
        parse_number(a[0], n);
        auto al = eng.ui.alert();
        bool pressed = false;
        if (al) eng.guarded([&] { pressed = al->pressButton(n); });
        if (!pressed) {
          error = "line " + std::to_string(c.line) +
                  (al ? ": the alert has no button " + a[0] : ": no alert shows");
          return Result::Fail;
        }
      } else if (c.verb == "shot") {
        if (!eng.capture(a[0])) {
          error = "line " + std::to_string(c.line) + ": cannot write " + a[0];
          return Result::Fail;
        }
      } else if (c.verb == "quit") {
        return Result::Quit;
      }
      // A command may have led to a request to quit; the commands left are then dropped.
      if (eng.quitRequested()) return Result::Done;
    }
    return Result::Done;
  }

 private:
  std::vector<ScriptCommand> cmds_;
  size_t pc_ = 0;
  std::uint64_t wait_left_ = 0;
  bool tap_pending_ = false;
  float tap_x_ = 0, tap_y_ = 0;
};

}  // namespace

std::optional<RunOptions> parse_args(const std::vector<std::string>& args, std::string& error) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i past it, so the loop does not read it as an
    // option. The reference a stays bound to the option's name, which the error messages use.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--documents") {
      if (!value(v)) return std::nullopt;
      o.documents = v;
    } else if (a == "--resources") {
      if (!value(v)) return std::nullopt;
      o.resources = v;
    } else if (a == "--platform") {
      if (!value(v)) return std::nullopt;
      o.platform = v;
    } else if (a == "--script") {
      if (!value(v)) return std::nullopt;
      o.script = v;
    } else if (a == "--seed" || a == "--frames") {
      if (!value(v)) return std::nullopt;
      std::uint64_t n = 0;
      if (!parse_number(v, n)) {
        error = a + " needs a whole number, not \"" + v + "\"";
        return std::nullopt;
      }
      (a == "--seed" ? o.seed : o.frames) = n;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}

std::optional<std::vector<ScriptCommand>> parse_script(const std::string& text, std::string& error) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto w = words(line);
    if (w.empty()) continue;
    ScriptCommand c;
    c.line = n;
    c.verb = w[0];
    auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(n) + ": " + why + ": " + line;
      return std::nullopt;
    };
    // whole and number parse only as a check; ScriptExec parses the kept strings again when it
    // runs the command.
    auto whole = [](const std::string& s) {
      std::uint64_t v;
      return parse_number(s, v);
    };
    auto number = [](const std::string& s) {
      float v;
      return parse_float(s, v);
    };
    const std::string& v = c.verb;
    if (v == "wait" || v == "wait-ms" || v == "alert") {
      if (w.size() != 2 || !whole(w[1])) return fail("expected " + v + " N");
    } else if (v == "tap") {
      if (w.size() != 3 || !number(w[1]) || !number(w[2])) return fail("expected tap X Y");
    } else if (v == "touch") {
      bool phase =
          w.size() > 1 && (w[1] == "began" || w[1] == "moved" || w[1] == "ended" || w[1] == "cancelled");
      if (w.size() < 4 || w.size() > 5 || !phase || !number(w[2]) || !number(w[3]) ||
          (w.size() == 5 && !whole(w[4])))
        return fail("expected touch began|moved|ended X Y [ID]");
    } else if (v == "key") {
      if (w.size() != 3 || (w[1] != "down" && w[1] != "up")) return fail("expected key down|up NAME");
      if (!is_key_name(w[2])) return fail("unknown key \"" + w[2] + "\"");
    } else if (v == "text") {
      // The rest of the line after "text " is typed as it stands.
      size_t at = line.find("text") + 4;
      // One blank after the verb is the separator and further ones belong to the text: "text  hi"
      // types " hi", and a bare "text" gives an empty string.
      if (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
      c.args.push_back(line.substr(std::min(at, line.size())));
      out.push_back(std::move(c));
      continue;
    } else if (v == "shot") {
      if (w.size() != 2) return fail("expected shot FILE");
    } else if (v == "quit") {
      if (w.size() != 1) return fail("expected quit");
    } else {
      return fail("unknown command \"" + v + "\"");
    }
    c.args.assign(w.begin() + 1, w.end());
    out.push_back(std::move(c));
  }
  return out;
}

int run(const RunOptions& o, const AppFactory& factory) {
  std::optional<ScriptExec> script;
  if (o.script) {
    auto text = Files::read(*o.script);
    if (!text) {
      std::fprintf(stderr, "zandri: cannot open the script %s\n", o.script->string().c_str());
      return 2;
    }
    std::string error;
    auto cmds = parse_script(*text, error);
    if (!cmds) {
      std::fprintf(stderr, "zandri: %s\n", error.c_str());
      return 2;
    }
    script.emplace(std::move(*cmds));
  }

  EngineOptions eo;
  eo.headless = o.headless;
  eo.documents = o.documents.value_or(default_documents_dir());
  eo.resources = o.resources.value_or(exe_dir() / "resources");
  eo.platform = o.platform;
  eo.seed = o.seed;
  Files::make_dirs(eo.documents);

  // Standard exceptions from building the engine or the app, or from the loop, end in status 1.
  // The app is declared after the engine, so unwinding destroys it first.
  try {
    Engine engine(std::move(eo));
    if (!engine.renderer.ok()) {
      std::fprintf(stderr, "zandri: no renderer\n");
      return 1;
    }
    // An empty factory runs the engine with no app.
    std::unique_ptr<App> app = factory ? factory(engine) : nullptr;
    int status = 0;
    for (;;) {
      std::uint64_t started = SDL_GetTicks64();
      // The window closed by the player, and a script's quit, end the run the same way.
      if (!engine.pumpEvents()) {
        engine.exitApplication();
        break;
      }
      if (script) {
        std::string error;
        auto r = script->before_frame(engine, error);
        if (r == ScriptExec::Result::Fail) {
          std::fprintf(stderr, "zandri: %s\n", error.c_str());
          status = 2;
          break;
        }
        if (r == ScriptExec::Result::Quit) {
          engine.exitApplication();
          break;
        }
        if (r == ScriptExec::Result::Done) {
          // In a window the run goes on without the script once it is done; headless it ends here
          // without another step.
          script.reset();
          if (o.headless) break;
        }
      }
      // A quit asked for while events or script commands were handled ends the loop before another
      // step.
      if (engine.quitRequested()) break;
      engine.step();
      // The frame limit is checked after the step, so "--frames 0" still runs one step.
      if (engine.quitRequested() || (o.frames && engine.frame() >= *o.frames)) break;
      if (!o.headless) {
        engine.render();
        // The whole pass counts toward the 16 ms: one that took 5 sleeps 11, and one of 16 or more
        // does not sleep. Headless passes run without a pause.
        std::uint64_t spent = SDL_GetTicks64() - started;
        if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
      }
    }
    app.reset();
    return status;
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "zandri: %s\n", ex.what());
    return 1;
  }
}

int run_main(int argc, char** argv, const AppFactory& factory) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto o = parse_args(args, error);
  if (!o) {
    std::fprintf(stderr, "zandri: %s\n", error.c_str());
    return 2;
  }
  return run(*o, factory);
}

}  // namespace eng
