// A world running on a headless engine with the game's own modules (the tile engine, the content,
// the core, the block rules, the player and the interface the core built), for the interface tests:
// the hot bar and backpack, the overlay, the controls and the touch layer, and what they do to the
// world and the player.
#pragma once

#include <gtest/gtest.h>

#include "console_log.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game_core.h"
#include "game/interface/interface_modules.h"
#include "game/player/player.h"
#include "game/routines/block_rules.h"
#include "game/visit/visit.h"
#include "libs/tile_engine/engine.h"
#include "menus/game/game_menus.h"
#include "save/world_paths.h"
#include "test_util.h"

namespace ifacetest {

// The adverts and analytics platform with analytics on, keeping the events it is sent.
class RecordingServices : public zandri::GameServices {
 public:
  std::vector<std::string> events;  // "name:params"
  bool ads_active() const override { return false; }
  void load_ad(const std::string&) override {}
  void show_ad(const std::string&) override {}
  void hide_banner() override {}
  bool analytics_active() const override { return true; }
  void log_event(const std::string& name, const eng::Json& params) override {
    events.push_back(name + ":" + params.dump());
  }
};

struct LiveWorld : ::testing::Test {
  testutil::TempDir dir;
  RecordingServices services;
  eng::Engine engine{eng::EngineOptions{
      .headless = true, .documents = dir.path, .resources = testutil::resources(), .seed = 11}};
  testutil::ConsoleLog log{engine.console};  // what the console printed
  std::unique_ptr<zandri::Visit> world;
  zandri::InGameMenus menus{engine.runtime};  // the in-game menus of the running game

  LiveWorld() {
    engine.console.set_echo(false);
    world = std::make_unique<zandri::Visit>(engine, zandri::ModuleMakers{},
                                            zandri::WorldDeps{.services = &services});
    core().world().sound.load_click();  // as the game does when it opens
  }
  zandri::GameCore& core() { return world->core(); }
  zandri::TileEngine& te() { return world->tiles(); }
  zandri::interface_modules& hub() { return *core().interface(); }
  zandri::core_grid& grids() { return hub().grids; }
  zandri::bar_grid& bar() { return grids().bar(); }
  zandri::player_grid& pack() { return grids().backpack(); }
  const zandri::slot_box& b(int i) { return *bar().slot(i); }
  const zandri::slot_box& p(int i) { return *pack().slot(i); }
  zandri::Player& player() { return *core().player(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  // Enters the world `name` (a new one of `type`, or the saved one when no type is given).
  void start(const std::string& name = "w", std::optional<std::string> type = "Grasmere") {
    world->init_build(name, false, type);
    frames(60 * 6);
    ASSERT_TRUE(core().started());
  }
  // Enters a new world with an empty hot bar and backpack.
  void start_empty() {
    start();
    bar().clear_bar();
    pack().clear_player();
  }
  void leave() {
    core().save_world(true);
    frames(60);
    ASSERT_FALSE(core().started());
  }
  void tap(double x, double y) {
    engine.touch("began", static_cast<float>(x), static_cast<float>(y));
    engine.step();
    engine.touch("ended", static_cast<float>(x), static_cast<float>(y));
    engine.step();
  }
  // A file of the player's stores of world `name`.
  std::filesystem::path store_file(const std::string& name, const std::string& world_name = "w") const {
    return dir.path / "worlds" / world_name / "player_data" / name;
  }

  // The items lying loose in the world.
  const std::vector<zandri::drop_ref>& loose() {
    auto* rules = core().world().rules;
    EXPECT_NE(rules, nullptr);
    return rules->drop_list().drps();
  }
  // How many of `item` lie loose in the world.
  int loose_count(const std::string& item) {
    int n = 0;
    for (const auto& d : loose())
      if (d->name == item) n += d->numberOf;
    return n;
  }
  // Whether a side view of the player ("left" or "right") shows `item` in its hand.
  bool holds(const std::string& item, const std::string& side = "right") {
    zandri::PlayerEntry* pe = player().core.get_player();
    if (!pe || !pe->base(side)) return false;
    const zandri::DisplaySkeleton& view = *pe->base(side);
    for (int si : view.skeleton.drawOrder) {
      const auto& slot = view.skeleton.slots[static_cast<size_t>(si)];
      if (!slot.attachment || slot.attachment->name != item) continue;
      auto it = view.images.find(si);
      if (it != view.images.end() && it->second.obj && it->second.obj->isVisible) return true;
    }
    return false;
  }
  // The text on the info line.
  std::string info_line() { return hub().gui.info_text(); }
  int plays_of(const std::string& file, std::optional<int> channel = std::nullopt) {
    int n = 0;
    for (const auto& p : engine.audio.null_backend()->plays())
      if (p.file.find(file) != std::string::npos && (!channel || p.channel == *channel)) ++n;
    return n;
  }
};

}  // namespace ifacetest
