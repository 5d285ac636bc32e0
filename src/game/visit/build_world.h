// The world loading screen: every world, new or saved, is entered through `init_build`. It decides
// whether the world is new, shows the loading screen over the world being built and drives the start
// of the world in counted ticks of a repeating 50 ms timer:
//   8 tile engine and sounds, 9 folders, game core and environment, 10 world files and map,
//   11 modules, 15 main loop, 20 player or camera, 35 analytics, 100 the screen goes and the
//   thumbnail is taken.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <array>

#include "engine/console.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/objects.h"
#include "engine/random.h"
#include "engine/timers.h"
#include "engine/widgets.h"
#include "game/core_modules.h"
#include "game/world_settings.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/world_paths.h"

namespace zandri {

class GameCore;

// The block-tile panel of the loading screen and the standby overlay: a touch-consuming dark
// backdrop, a border in the accent colour and a grid of block images.
class CreateAlert {
 public:
  explicit CreateAlert(eng::Engine& engine, WorldSettings& settings) : engine_(engine), settings_(settings) {}
  // The panel in `parent`; size (columns, rows), 9 by 9 when nothing.
  eng::GroupRef create_alert(eng::Group& parent, const std::string& pack, const std::string& block,
                             std::optional<std::array<int, 2>> size, bool fade);
  // Removes the panel built last; nothing when there is none.
  void destroy_group();
  // The border takes the accent colour of the settings.
  void update_paint();
  eng::RectRef border() const { return brdr_; }
  size_t tiles() const { return tiles_.size(); }

 private:
  eng::Engine& engine_;
  WorldSettings& settings_;
  eng::GroupRef group_;
  eng::RectRef brdr_;
  std::vector<eng::ObjectRef> tiles_;
};

// The loading screen drawn on the engine's stage: the block-tile panel, the title with its shadow,
// the progress bar and the loading line.
class LoadingView {
 public:
  LoadingView(eng::Engine& engine, WorldSettings& settings) : engine_(engine), panel_(engine, settings) {}
  // Builds the screen: a panel of `block` tiles of the pack, 60 by 40, fading in, and the title.
  void show(const std::string& pack, const std::string& block, const std::string& title);
  void to_front();
  bool has_bar() const { return bar_ != nullptr; }
  void set_progress(double value);
  void set_line(const std::string& text);
  // Removes the progress bar, the panel and the screen's group.
  void tear_down();

  // What shows; nothing once the screen is torn down.
  const eng::GroupRef& group() const { return group_; }
  const std::shared_ptr<eng::ProgressBar>& bar() const { return bar_; }
  const eng::TextRef& title() const { return title_; }
  const eng::TextRef& line() const { return line_; }

 private:
  eng::Engine& engine_;
  CreateAlert panel_;
  eng::GroupRef group_;
  std::shared_ptr<eng::ProgressBar> bar_;
  eng::TextRef title_;
  eng::TextRef line_;
};

struct BuildContext {
  eng::Engine& engine;
  WorldSettings& settings;
  GameServices& services;
  SoundLib& sound;
  TileEngine& tiles;
  // Opens the front end's main menu after a world that cannot be opened (nothing: no front end).
  std::function<void()> main_menu;
};

class BuildWorld {
 public:
  static constexpr double kStepMs = 50;

  BuildWorld(BuildContext ctx, GameCore& core, LoadingView& view) : ctx_(ctx), core_(core), view_(view) {}
  ~BuildWorld();
  BuildWorld(const BuildWorld&) = delete;
  BuildWorld& operator=(const BuildWorld&) = delete;

  // Starts loading a world; returns at once. Without a name only the map loader is prepared.
  void init_build(const std::optional<std::string>& name, bool challenge = false,
                  const std::optional<std::string>& type = std::nullopt);

  // One tick of the step timer.
  void step();

  bool running() const { return timer_.has_value(); }
  // The world of the last loading run.
  const std::string& name() const { return name_; }
  int step_count() const { return count_; }
  bool existing() const { return existing_; }
  const std::string& world_type() const { return type_; }
  double progress() const { return progress_; }

  // Creates the world's folders under "worlds/<name>/"; false when one cannot be made.
  static bool createInitDirs(eng::Files& files, const WorldName& name);

 private:
  void tear_down(bool thumbnail);
  void fail();
  void log(const std::string& event);

  BuildContext ctx_;
  GameCore& core_;
  LoadingView& view_;
  std::string name_;
  std::optional<WorldName> checked_;  // the name of a world being loaded, checked once
  bool existing_ = false;
  std::string type_;
  std::string event_;
  double progress_ = 0;
  int count_ = 0;
  std::optional<eng::Timer> timer_;  // pgTimer
  std::optional<int> frame_listener_;
};

}  // namespace zandri
