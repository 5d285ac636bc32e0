// The death overlay: a red tint over the screen with a pulsing "youDied" text; a tap or the back
// key closes it and respawns the player. The world keeps running behind it.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/engine.h"

namespace zandri {

struct World;

class DeathMenu {
 public:
  static constexpr const char* kScreen = "death_menu";
  // `respawn` brings the player back when the overlay closes.
  DeathMenu(World& world, eng::Engine& engine, std::function<void()> respawn)
      : world_(world), eng_(engine), respawn_(std::move(respawn)) {}
  ~DeathMenu();
  DeathMenu(const DeathMenu&) = delete;
  DeathMenu& operator=(const DeathMenu&) = delete;

  // The cause is not shown.
  void create_deathMenu(const std::string& cause);
  void kill_group();
  bool open() const { return group_ && !group_->removed(); }
  const eng::GroupRef& group() const { return group_; }
  const eng::TextRef& text() const { return text_; }

 private:
  void pulse(bool grow);
  World& world_;
  eng::Engine& eng_;
  std::function<void()> respawn_;
  eng::GroupRef group_;
  eng::ImageRef tint_;
  eng::TextRef text_;
  eng::Tween pulse_;
};

}  // namespace zandri
