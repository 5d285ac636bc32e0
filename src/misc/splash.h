// The splash: the intro picture fades in while the logo zooms up and the maker line fades in under
// it; after two and a half seconds the front end's shell takes over.
#pragma once

#include <string>

#include "engine/objects.h"
#include "engine/timers.h"
#include "engine/transitions.h"

namespace zandri {

struct FrontContext;

class Splash {
 public:
  static constexpr const char* maker_line = "A Zandri Workshop game, 2026";
  explicit Splash(FrontContext& front) : front_(front) {}
  void init_program(const std::string& platform);
  bool showing() const { return intro_ && !intro_->removed(); }
  eng::ImageRef intro() const { return intro_; }
  eng::ImageRef logo() const { return logo_; }
  eng::TextRef maker() const { return maker_; }

 private:
  void clean();
  FrontContext& front_;
  eng::ImageRef intro_, logo_;
  eng::TextRef maker_;
  eng::Tween intro_fade_, logo_zoom_, maker_fade_;
  eng::Timer hold_;
};

}  // namespace zandri
