/*
 * Puts up and takes down what stands behind the front-end screens. init_mainMenu() starts the back
 * key, builds the backdrop at the bottom of the stage, adds the title and version line, and opens
 * the play screen. A frame hook moves the clouds until clean_introLayers() removes it.
 * clean_backgroup() undoes the shell and must run before a world is entered, as it also silences
 * the back key and empties the screen stack.
 */
#include "menus/main/main_menu.h"

#include "menus/main/front_end.h"

namespace zandri {

BgLayers::~BgLayers() {
  if (hook_) front_.engine.removeFrameHook(hook_);
}

void BgLayers::load_bg(eng::Group& parent) {
  auto& gfx = front_.engine.graphics;
  auto& rnd = front_.engine.random;
  const auto& s = front_.scrn;
  clean_introLayers();
  group_ = gfx.newGroup(parent);
  if (auto sky = gfx.newImageRect(*group_, "textures/environment/day.png", 512, 512)) {
    sky->x = s.mid_x;
    sky->y = s.mid_y;
    sky->xScale = sky->yScale = 1.6f;
  }
  if (auto sun = gfx.newImageRect(*group_, "textures/environment/layers/sun.png", 512, 512)) {
    sun->x = s.mid_x;
    sun->y = s.top;
    sun->xScale = sun->yScale = 0.4f;
  }
  static constexpr float kScales[] = {0.5f, 0.4f, 0.3f, 0.2f};
  for (int i = 0; i < 8; ++i) {
    const int n = rnd.range(1, 5);
    auto c = gfx.newImage(*group_, "textures/environment/layers/clouds/cloud_" + std::to_string(n) + ".png");
    const float scale = kScales[rnd.range(1, 4) - 1];
    const bool flip = rnd.range(1, 2) == 1;
    // Pictures that fail to load are left out, so drift() can use each entry of clouds_ without a
    // null check.
    if (!c) continue;
    c->xScale = flip ? -scale : scale;
    c->yScale = scale;
    c->alpha = 0.7f;
    c->x = static_cast<float>(rnd.range(1, static_cast<int>(s.right)));
    c->y = static_cast<float>(rnd.range(10, 100));
    clouds_.push_back(c);
  }
  struct Layer {
    const char* name;
    float offset;  // of the bottom edge, downwards from the bottom of the screen
  };
  for (const Layer& l :
       {Layer{"mtns_1", -25}, Layer{"mtns_2", -25}, Layer{"tree_1", 75}, Layer{"tree_2", 75}}) {
    auto img = gfx.newImage(*group_, std::string("textures/environment/layers/mtns/") + l.name + ".png");
    if (!img) continue;
    img->xScale = img->yScale = 0.7f;
    img->anchorX = 0.5f;
    img->anchorY = 1;
    img->x = s.mid_x;
    // The anchor is the bottom edge: -25 lifts a layer above the screen's bottom, while 75 pushes
    // its lowest part out of view.
    img->y = s.bot + l.offset;
  }
  hook_ = front_.engine.addFrameHook([this](double) { drift(); });
}

void BgLayers::drift() {
  const auto& s = front_.scrn;
  for (auto& c : clouds_) {
    c->x -= cloud_speed;
    // Flipped clouds have a negative xScale, so the width needs the absolute value.
    const float w = c->width() * std::abs(c->xScale);
    // A cloud wraps only once it is well out of sight. With left 0, right 480 and a width of 100,
    // it leaves at x below -150 and returns at x = 580.
    if (c->x + w / 2 < s.left - 100) c->x = s.right + w;
  }
}

void BgLayers::clean_introLayers() {
  if (hook_) front_.engine.removeFrameHook(hook_);
  hook_ = 0;
  for (auto& c : clouds_) c->removeSelf();
  clouds_.clear();
  if (group_) group_->removeSelf();
  group_.reset();
}

void MainMenu::init_mainMenu() {
  auto& gfx = front_.engine.graphics;
  const auto& s = front_.scrn;
  // This has to come before listen_keys(), because the cleanup would switch the back key off
  // again.
  if (is_up()) clean_backgroup();
  front_.back_key.listen_keys();
  group_ = gfx.newGroup(front_.engine.stage());
  bg_.load_bg(front_.engine.stage());
  front_.engine.stage().insert(0, bg_.group());

  title_ = gfx.newImage(*group_, "textures/global_gui/title.png");
  if (title_) {
    title_->x = s.mid_x;
    title_->y = s.mid_y - 80;
    // The title starts large and invisible, waits 500, then shrinks to 0.3 while fading in over
    // another 500.
    title_->alpha = 0;
    title_->xScale = title_->yScale = 1.5f;
    eng::TweenParams p;
    p.props.xScale = 0.3f;
    p.props.yScale = 0.3f;
    p.props.alpha = 1;
    p.delay = 500;
    p.time = 500;
    title_tween_ = front_.transitions.to(title_, p);
  }
  eng::TextOptions o;
  const auto& d = front_.config.data();
  o.text = "Version: " + d.app_version(d.op_sys).value_or(AppSettings::version);
  o.fontSize = 24;
  o.x = s.right - 50;
  o.y = s.bot - 10;
  version_ = gfx.newText(*group_, o);
  version_->xScale = version_->yScale = 0.5f;

  front_.play_menu.init_play();
  group_->toFront();
}

void MainMenu::clean_backgroup() {
  if (!is_up()) return;
  front_.back_key.clean();
  front_.nav.clear();
  bg_.clean_introLayers();
  // The tween may still be waiting or running, so it is cancelled before its target goes.
  front_.transitions.cancel(title_tween_);
  group_->removeSelf();
  group_.reset();
  title_.reset();
  version_.reset();
}

}  // namespace zandri
