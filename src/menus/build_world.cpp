/*
 * Runs the loading of a world as a timed sequence behind a progress panel. The start call settles
 * whether the named world exists, loads or creates its record, shows the panel and starts a timer;
 * each tick then moves the bar and a counter, and certain counter values launch the next stage.
 * The stages build on one another, so their order matters more than their exact tick. A run ends
 * at tick 100 or through a failure, and both take the same teardown, which also makes a new run
 * possible.
 */
#include "menus/build_world.h"

#include <array>

#include "game/game_core.h"
#include "save/world_paths.h"

namespace zandri {

namespace {
constexpr std::array<const char*, 4> kPanelBlocks = {"dirt", "stone", "planks_oak", "cobblestone"};
// Language keys; step shows the key itself when no text is found for it.
constexpr std::array<const char*, 5> kLines = {"baking", "smelting", "summon", "brains", "finishing"};
}  // namespace

BuildWorld::~BuildWorld() {
  // Both callbacks capture this, so neither may outlive the object.
  if (timer_) ctx_.timers.cancel(*timer_);
  if (frame_listener_) ctx_.frames.remove_frame_listener(*frame_listener_);
}

bool BuildWorld::createInitDirs(eng::Files& files, eng::Console& console, const std::string& name) {
  auto dir = world_dir(files, name);
  if (!dir) {
    console.print(refused_name_line("world folders", name));
    return false;
  }
  bool ok = true;
  // make_dirs stands to the left of `&& ok`, so the remaining folders are still attempted after
  // one fails; the result is true only if each call succeeded.
  for (auto sub : kWorldFolders) ok = eng::Files::make_dirs(*dir / std::string(sub)) && ok;
  return ok;
}

void BuildWorld::log(const std::string& event) {
  if (!ctx_.services.analytics_active()) return;
  ctx_.services.log_event(event, eng::Json{{"wrld_type", type_}, {"wrld_name", name_}});
}

void BuildWorld::init_build(const std::optional<std::string>& name, bool challenge,
                            const std::optional<std::string>& type) {
  ctx_.tiles.init_build();
  // Without a name the call does no more than prepare the tiles.
  if (!name) return;
  if (timer_) return;  // one loading run at a time
  name_ = *name;
  count_ = 0;
  progress_ = 0;

  // A name that cannot be a folder name never reaches a path: the world cannot be opened.
  if (!valid_world_name(name_)) {
    ctx_.console.print(refused_name_line("world", name_));
    fail();
    return;
  }

  WorldData& w = core_.w_data();
  w.init_worldData();
  WorldRecord* rec = &w.load_worldData(name_);
  // A record without a world type counts as a world that does not exist yet and is created below.
  existing_ = rec->world_type.has_value();
  if (existing_) {
    type_ = *rec->world_type;
  } else {
    w.create_newData(name_, type, challenge);
    // The record is looked up again after creation, so type_ comes from the record as created and
    // not from the earlier lookup.
    rec = &w.load_worldData(name_);
    type_ = rec->world_type.value_or("brairs_glen");
    ctx_.settings.save_name(name_);
  }
  // The text is kept for the end of the run: "Load Game" here becomes "Load Game Complete" at tick
  // 35.
  event_ = existing_ ? "Load Game" : "Create Game";
  log(event_);

  const std::string title = ctx_.settings.text(existing_ ? "loading" : "creating").value_or("") + name_;
  // The bounds 0 and 3 are the first and last index of kPanelBlocks, so a change to the array's
  // length has to be made here too.
  const std::string block = kPanelBlocks[static_cast<size_t>(ctx_.random.range(0, 3))];
  view_.show(ctx_.settings.texture_pack(), block, title);

  frame_listener_ = ctx_.frames.add_frame_listener([this](double) { view_.to_front(); });
  timer_ = ctx_.timers.start(
      kStepMs, [this](const eng::TimerEvent&) { step(); }, 0);
}

void BuildWorld::step() {
  view_.to_front();
  // A tick without a bar or a name is not counted, so the stages wait instead of running unseen.
  if (!view_.has_bar() || name_.empty()) return;
  // The bar gains 0.03 a tick and stops after 37 ticks at about 1.11, since 36 ticks give 1.08,
  // still below 1.1. The counter goes on to 100 without it.
  if (progress_ < 1.1) {
    progress_ += 0.03;
    view_.set_progress(progress_);
  }
  ++count_;
  switch (count_) {
    case 8:
      ctx_.tiles.init_engine();
      // An existing world whose map is missing ends here, before any call into the core has begun
      // to set the game up. fail has already cancelled the timer and reset the counter.
      if (existing_ && !ctx_.tiles.does_mapExist(name_)) {
        fail();
        return;
      }
      // Sounds that are already loaded skip both the text line and the loading.
      if (!ctx_.sound.sounds_loaded()) {
        const std::string key = kLines[static_cast<size_t>(ctx_.random.range(0, 4))];
        view_.set_line(ctx_.settings.text(key).value_or(key));
        ctx_.sound.load_sounds();
      }
      break;
    case 9:
      if (!existing_) createInitDirs(ctx_.files, ctx_.console, name_);
      core_.init_gameClass();
      core_.init_envo(name_);
      view_.to_front();
      break;
    case 10:
      core_.load_game(existing_, name_, type_);
      view_.to_front();
      break;
    case 11:
      core_.init_classes(name_);
      view_.to_front();
      break;
    case 15:
      core_.init_run();
      view_.to_front();
      break;
    case 20:
      core_.init_game();
      view_.to_front();
      break;
    case 35:
      log(event_ + " Complete");
      break;
    case 100:
      tear_down(true);
      break;
    default:
      break;
  }
}

void BuildWorld::tear_down(bool thumbnail) {
  // fail can get here from init_build before a timer or listener exists, so both are checked.
  // Clearing timer_ is what lets init_build start another run; name_ is kept because the
  // screenshot below needs it.
  if (timer_) ctx_.timers.cancel(*timer_);
  timer_.reset();
  view_.tear_down();
  count_ = 0;
  if (frame_listener_) ctx_.frames.remove_frame_listener(*frame_listener_);
  frame_listener_.reset();
  if (thumbnail && core_.started()) core_.init_screenShot(name_);
}

// The world cannot be opened: the screen goes without a thumbnail (no world has started that could
// be captured), then the alert, then the main menu.
void BuildWorld::fail() {
  tear_down(false);
  ctx_.menus.show_alert(ctx_.settings.text("error").value_or("error"),
                        ctx_.settings.text("worldCorrupt").value_or("worldCorrupt"), {"Ok"},
                        [this](int) { ctx_.menus.init_mainMenu(); });
}

}  // namespace zandri
