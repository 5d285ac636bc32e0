// The real module set of a running world, small: a fresh game in-process on a headless engine (its
// settings, texts, sound library and front end), a world of a given type started through the
// loading screen, and handles to the core, the player and the overlay that the game itself wired.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app.h"
#include "console_log.h"
#include "game/game_core.h"
#include "game/interface/interface_modules.h"
#include "game/player/player.h"
#include "game/visit/visit.h"
#include "libs/sound_lib.h"
#include "menus/frontend_fixture.h"

namespace worldtest {

struct World {
  testutil::Game game;
  zandri::App* app = nullptr;
  std::string platform = "Win";
  zandri::AppOptions options;
  // What the console printed from the world's start on.
  std::unique_ptr<testutil::ConsoleLog> log;  // the front end opens at its shell (test mode)

  // Starts the front end at its shell and enters a new world of `type` called `name`.
  void start(const std::string& name = "Small", const std::string& type = "Grasmere",
             const std::function<void(zandri::App&)>& before = {}) {
    options.test_mode = true;
    app = &game.start(platform, options);
    log = std::make_unique<testutil::ConsoleLog>(engine().console);
    if (before) before(*app);
    app->world().init_build(name, false, type);
    for (int i = 0; i < 60 * 20 && !(core().started() && !app->world().build().running()); ++i)
      game.engine->step();
    ASSERT_TRUE(core().started());
    frames(30);
  }
  void frames(int n) { game.frames(n); }
  eng::Engine& engine() { return *game.engine; }
  // Plays of a sound file (below "audio/", any extension), on a channel when one is given.
  int plays_of(const std::string& file, std::optional<int> channel = std::nullopt) {
    int n = 0;
    for (const auto& p : engine().audio.null_backend()->plays())
      if (p.file.find(file) != std::string::npos && (!channel || p.channel == *channel)) ++n;
    return n;
  }

  zandri::GameCore& core() { return app->world().core(); }
  zandri::Player& player() {
    zandri::Player* p = core().player();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // The interface modules of the running world.
  zandri::interface_modules& hub() {
    EXPECT_NE(core().interface(), nullptr);
    return *core().interface();
  }
  zandri::PlayerRecord& record() { return *core().saved_stats(); }
  int shown_health() { return hub().gui.health().health(); }
  int shown_hunger() { return hub().gui.health().hunger(); }

  // Lifts the standing player `rows` rows up and lets it fall back to the ground.
  void drop_player(int rows) {
    ASSERT_TRUE(player().has_player());
    player().move_body(0, -rows * 32.0);
    frames(2);
    for (int i = 0; i < 600 && !(player().has_player() && player().on_ground() && player().body_vy() == 0);
         ++i)
      frames(1);
    frames(30);
  }
};

}  // namespace worldtest

namespace worldtest {

// Puts `count` of an item into the hot bar and selects its slot, as a tap on the slot would.
inline void hold(World& w, const std::string& item, int count = 1,
                 const std::optional<zandri::Rgb3>& tint = std::nullopt) {
  w.core().add_toInv(item, count, 0, tint);
  for (const zandri::SlotRow& s : w.core().grid_core()->get_barPlayer())
    if (s.item == item) {
      w.hub().grids.bar().select(s.slot);
      break;
    }
  w.frames(2);
}

// How many of an item the hot bar holds.
inline int in_bar(World& w, const std::string& item) {
  int n = 0;
  for (const zandri::SlotRow& s : w.core().grid_core()->get_barPlayer())
    if (s.item == item) n += s.count;
  return n;
}

// The image and hand placement of the held item in a side view of the player.
struct Held {
  eng::ObjectRef image;
  const eng::skel::RegionAttachment* attachment = nullptr;
};
inline Held held_in(World& w, const std::string& side) {
  zandri::PlayerEntry* p = w.player().core.get_player();
  if (!p || !p->base(side)) return {};
  zandri::DisplaySkeleton& view = *p->base(side);
  for (int si : view.skeleton.drawOrder) {
    const auto& slot = view.skeleton.slots[static_cast<size_t>(si)];
    if (!slot.attachment || slot.attachment->name != w.core().equipped) continue;
    auto it = view.images.find(si);
    return {it != view.images.end() ? it->second.obj : nullptr, slot.attachment};
  }
  return {};
}

}  // namespace worldtest
