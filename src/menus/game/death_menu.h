// The death overlay: a red tint over the screen with a pulsing "youDied" text; a tap or the back
// key closes it and respawns the player. The world keeps running behind it.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"

namespace zandri {

class DeathMenuPorts {
 public:
  virtual ~DeathMenuPorts() = default;
  virtual std::string current_screen() const = 0;
  virtual void set_current_screen(const std::string& screen) = 0;
  virtual void cancel_digOp() = 0;
  // Closes an open furnace screen (its close writes the furnace back to its store).
  virtual void close_furnace() = 0;
  virtual std::string text(const std::string& key) const = 0;  // language text
  virtual std::string main_font() const = 0;
  virtual void button_sound() = 0;
  virtual void respawn() = 0;
  virtual eng::Group& stage() = 0;
};

class DeathMenu {
 public:
  static constexpr const char* kScreen = "death_menu";
  DeathMenu(eng::Engine& engine, DeathMenuPorts& ports) : eng_(engine), ports_(ports) {}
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
  eng::Engine& eng_;
  DeathMenuPorts& ports_;
  eng::GroupRef group_;
  eng::ImageRef tint_;
  eng::TextRef text_;
  eng::Tween pulse_;
};

}  // namespace zandri
