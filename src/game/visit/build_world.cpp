/*
 * Opens or creates a world behind a loading panel, with the work spread over timer ticks.
 * init_build checks the name, finds or creates the record, shows the panel and starts the timer;
 * step then counts ticks and runs a start-up stage at fixed counts, in an order the later stages
 * build on. A run ends in tear_down, either at tick 100 or through fail. The display half tiles
 * the panel with a block texture and lays title, bar and text line over it.
 */
#include "game/visit/build_world.h"

#include <array>

#include "engine/engine.h"
#include "game/game_core.h"
#include "save/world_paths.h"

namespace zandri {

namespace {
// The random picks use fixed bounds, 0 to 3 here and 0 to 4 for kLines, so a change in either
// length needs its bounds changed too.
constexpr std::array<const char*, 4> kPanelBlocks = {"dirt", "stone", "planks_oak", "cobblestone"};
constexpr std::array<const char*, 5> kLines = {"baking", "smelting", "summon", "brains", "finishing"};
}  // namespace

// Both callbacks capture this, so they must be gone before the object is.
BuildWorld::~BuildWorld() {
  if (timer_) ctx_.engine.timers.cancel(*timer_);
  if (frame_listener_) ctx_.engine.removeFrameHook(*frame_listener_);
}

bool BuildWorld::createInitDirs(eng::Files& files, const WorldName& name) {
  const auto dir = world_dir(files, name);
  bool ok = true;
  // make_dirs stands before ok in the test, so one failed folder does not keep the others from
  // being tried; the result is true only when all succeed.
  for (auto sub : kWorldFolders) ok = eng::Files::make_dirs(dir / std::string(sub)) && ok;
  return ok;
}

void BuildWorld::log(const std::string& event) {
  if (!ctx_.services.analytics_active()) return;
  ctx_.services.log_event(event, eng::Json{{"wrld_type", type_}, {"wrld_name", name_}});
}

void BuildWorld::init_build(const std::optional<std::string>& name, bool challenge,
                            const std::optional<std::string>& type) {
  // Runs ahead of the checks, so a call without a name, or one made during a run, still reaches
  // it.
  ctx_.tiles.init_build();
  if (!name) return;
  if (timer_) return;  // one loading run at a time
  name_ = *name;
  count_ = 0;
  progress_ = 0;

  // A name that cannot be a folder name never reaches a path: the world cannot be opened.
  checked_ = WorldName::make(name_);
  if (!checked_) {
    ctx_.engine.console.print(refused_name_line("world", name_));
    // Neither timer nor view exists yet; tear_down copes because it tests each handle first.
    fail();
    return;
  }

  WorldData& w = core_.w_data();
  w.init_worldData();
  WorldRecord* rec = &w.load_worldData(name_);
  // A record without a type counts as a new world. This choice decides the title, the map check,
  // the folder creation and how load_game is called.
  existing_ = rec->world_type.has_value();
  if (existing_) {
    type_ = *rec->world_type;
  } else {
    w.create_newData(name_, type, challenge);
    rec = &w.load_worldData(name_);
    type_ = rec->world_type.value_or("brairs_glen");
  }
  // Kept for tick 35, which logs the same words with " Complete" added.
  event_ = existing_ ? "Load Game" : "Create Game";
  log(event_);

  const std::string key = existing_ ? "loading" : "creating";
  const std::string title = ctx_.settings.text(key).value_or(key) + name_;  // a missing text shows its key
  const std::string block = kPanelBlocks[static_cast<size_t>(ctx_.engine.random.range(0, 3))];
  view_.show(ctx_.settings.texture_pack(), block, title);

  // Start-up stages may add display objects of their own, so the panel is raised again on each
  // frame.
  frame_listener_ = ctx_.engine.addFrameHook([this](double) { view_.to_front(); });
  timer_ = ctx_.engine.timers.start(
      kStepMs, [this](const eng::TimerEvent&) { step(); }, 0);
}

void BuildWorld::step() {
  view_.to_front();
  // While the bar or the name is missing the count stands still, so no stage runs.
  if (!view_.has_bar() || name_.empty()) return;
  // The bar's value passes 1 at tick 34 (34 x 0.03 = 1.02) and stops growing at tick 37, with
  // 1.11. The panel stays up, full, until tick 100.
  if (progress_ < 1.1) {
    progress_ += 0.03;
    view_.set_progress(progress_);
  }
  // Counted before the switch, so the first tick is 1; ticks 1 to 7 only move the bar and let the
  // panel appear before the heavy work.
  ++count_;
  switch (count_) {
    case 8:
      ctx_.tiles.init_engine();
      ctx_.tiles.set_debug(false);  // the overlay shows only when the world record asks for it
      // Only an existing world must have a map by now; a new one gets its folders at the next
      // tick.
      if (existing_ && !ctx_.tiles.does_mapExist(name_)) {
        fail();
        return;
      }
      if (!ctx_.sound.sounds_loaded()) {
        const std::string key = kLines[static_cast<size_t>(ctx_.engine.random.range(0, 4))];
        view_.set_line(ctx_.settings.text(key).value_or(key));
        ctx_.sound.load_sounds();
      }
      break;
    case 9:
      // The folders come before load_game, so a new world's files have somewhere to go.
      if (!existing_ && checked_) createInitDirs(ctx_.engine.files, *checked_);
      core_.init_gameClass();
      core_.init_envo(name_);
      view_.to_front();
      break;
    case 10:
      core_.load_game(existing_, name_, type_);
      // Listed only once its folder holds the record and the map, so a start cut short lists nothing.
      if (core_.w_data().made_on_disk(name_)) ctx_.settings.save_name(name_);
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
  if (timer_) ctx_.engine.timers.cancel(*timer_);
  // An empty timer_ is what lets init_build start another run. The view goes before the
  // screenshot, which keeps the panel out of the thumbnail.
  timer_.reset();
  view_.tear_down();
  count_ = 0;
  if (frame_listener_) ctx_.engine.removeFrameHook(*frame_listener_);
  frame_listener_.reset();
  if (thumbnail && core_.started()) core_.init_screenShot(name_);
}

// The world cannot be opened: the screen goes without a thumbnail (no world has started that could
// be captured), then the alert, then the main menu.
void BuildWorld::fail() {
  tear_down(false);
  ctx_.engine.widgets.showAlert(ctx_.settings.text("error").value_or("error"),
                                ctx_.settings.text("worldCorrupt").value_or("worldCorrupt"), {"Ok"},
                                [this](int) {
                                  if (ctx_.main_menu) ctx_.main_menu();
                                });
}

}  // namespace zandri

// ---- display ----

#include "engine/engine.h"

namespace zandri {

eng::GroupRef CreateAlert::create_alert(eng::Group& parent, const std::string& pack, const std::string& block,
                                        std::optional<std::array<int, 2>> size, bool fade) {
  auto& gfx = engine_.graphics;
  const int cols = size ? (*size)[0] : 9, rows = size ? (*size)[1] : 9;
  group_ = gfx.newGroup(parent);
  if (fade) group_->alpha = 0;
  tiles_.clear();

  // The backdrop takes every touch, so nothing beneath can be touched while the panel shows.
  eng::ObjectRef back = gfx.newImage(*group_, "textures/global_gui/inventory/grid_bx.png");
  if (back) {
    back->x = 240, back->y = 160, back->xScale = 50, back->yScale = 50;
  } else {
    back = gfx.newRect(*group_, 240, 160, 480 * 50, 320 * 50);
  }
  back->setFillColor({0.1f, 0.1f, 0.1f, 1});
  back->alpha = 0.8f;
  back->isHitTestable = true;
  back->addEventListener("touch", [](eng::Event&) { return true; });
  back->addEventListener("tap", [](eng::Event&) { return true; });

  // Tiles sit 32 points apart with a 4-point allowance for the border. Nine columns give w = 292
  // and left = 94; the first tile is centred at 112 and the last at 368. Being 33 wide, they
  // overlap by one point and leave 1.5 points of border on each side.
  const float w = cols * 32.0f + 4, h = rows * 32.0f + 4;
  brdr_ = gfx.newRect(*group_, 240, 160, w, h);
  update_paint();
  const float left = 240 - w / 2, top = 160 - h / 2;
  const std::string file = "textures/packs/" + pack + "/assets/varnstead/textures/blocks/" + block + ".png";
  for (int i = 1; i <= cols; ++i) {
    for (int j = 1; j <= rows; ++j) {
      auto img = gfx.newImageRect(*group_, file, 33, 33);
      if (!img) continue;
      img->x = left - 14 + 32.0f * i;
      img->y = top - 14 + 32.0f * j;
      tiles_.push_back(img);
    }
  }
  if (fade) engine_.transitions.to(group_, eng::TweenParams{.props = {.alpha = 1.0f}, .time = 300});
  return group_;
}

void CreateAlert::destroy_group() {
  if (!group_) return;
  // The fade may still be running, so it is cancelled before its target is removed. A second call
  // finds no group and does nothing.
  engine_.transitions.cancel(group_);
  for (auto& t : tiles_) t->removeSelf();
  tiles_.clear();
  group_->removeSelf();
  group_.reset();
  brdr_.reset();
}

void CreateAlert::update_paint() {
  // With no panel open there is no border to colour; without an accent colour it is a dark grey.
  if (!brdr_) return;
  auto c = settings_.accent_color().value_or(Rgb3{0.35, 0.35, 0.35});
  brdr_->setFillColor({static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1});
}

void LoadingView::show(const std::string& pack, const std::string& block, const std::string& title) {
  auto& gfx = engine_.graphics;
  group_ = gfx.newGroup(engine_.stage());
  // 60 by 40 tiles make 1924 by 1284 points, halved below to 962 by 642. The centre moves from
  // (240, 160) to (120, 80), so the panel spans x -361 to 601 and y -241 to 401, still covering
  // the 480 by 320 content area.
  auto panel = panel_.create_alert(*group_, pack, block, std::array<int, 2>{60, 40}, true);
  // Half size about the content origin.
  panel->xScale = panel->yScale = 0.5f;
  // Drawn before the title and one point right and down, so it shows as a shadow behind it.
  auto shadow = gfx.newText(*group_, eng::TextOptions{.text = title, .x = 241, .y = 161, .fontSize = 100});
  if (shadow) {
    shadow->xScale = shadow->yScale = 0.3f;
    shadow->setFillColor({0, 0, 0, 1});
  }
  title_ = gfx.newText(*group_, eng::TextOptions{.text = title, .x = 240, .y = 160, .fontSize = 100});
  if (title_) title_->xScale = title_->yScale = 0.3f;
  bar_ = engine_.widgets.newProgressBar(*group_, 240, 320 - 10, 260, true);
  line_ = gfx.newText(*group_, eng::TextOptions{.text = "", .x = 240, .y = 320 - 25, .fontSize = 30});
  if (line_) line_->xScale = line_->yScale = 0.4f;
}

void LoadingView::to_front() {
  if (group_) group_->toFront();
}

void LoadingView::set_progress(double value) {
  // Capped because step lets its value run past 1.
  if (bar_) bar_->setProgress(static_cast<float>(std::min(value, 1.0)));
}

void LoadingView::set_line(const std::string& text) {
  if (line_) line_->setText(text);
}

void LoadingView::tear_down() {
  if (bar_) bar_->removeSelf();
  bar_.reset();
  // The panel's group is a child of group_, so it is taken down first. Title and line go with
  // group_; only their references are dropped.
  panel_.destroy_group();
  if (group_) group_->removeSelf();
  group_.reset();
  title_.reset();
  line_.reset();
}

}  // namespace zandri
