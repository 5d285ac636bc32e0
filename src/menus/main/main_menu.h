// The front end's shell (`main_menu`): the animated backdrop, the title picture and the version
// line behind every front-end screen; it starts the front-end back key and opens the play screen.
#pragma once

#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/objects.h"
#include "engine/transitions.h"

namespace zandri {

struct FrontContext;

// The backdrop (`bg_layers`): sky, sun, eight drifting clouds and four ground layers.
class BgLayers {
 public:
  explicit BgLayers(FrontContext& front) : front_(front) {}
  ~BgLayers();
  void load_bg(eng::Group& parent);
  void clean_introLayers();
  // One frame of cloud drift.
  void drift();
  eng::GroupRef group() const { return group_; }
  const std::vector<eng::ImageRef>& clouds() const { return clouds_; }

  static constexpr float cloud_speed = 0.02f;

 private:
  FrontContext& front_;
  eng::GroupRef group_;
  std::vector<eng::ImageRef> clouds_;
  int hook_ = 0;
};

class MainMenu {
 public:
  explicit MainMenu(FrontContext& front) : front_(front), bg_(front) {}
  void init_mainMenu();
  void clean_backgroup();
  bool is_up() const { return group_ && !group_->removed(); }

  eng::GroupRef group() const { return group_; }
  eng::ImageRef title() const { return title_; }
  eng::TextRef version_line() const { return version_; }
  BgLayers& backdrop() { return bg_; }

 private:
  FrontContext& front_;
  BgLayers bg_;
  eng::GroupRef group_;
  eng::ImageRef title_;
  eng::TextRef version_;
  eng::Tween title_tween_;
};

}  // namespace zandri
