/*
 * Either opens the main menu at once or plays a chain of steps that ends there: the logo's zoom
 * starts the maker line's fade, the fade starts a one-second hold, and the hold calls clean, which
 * removes the objects and opens the menu. Each step starts from the completion of the one before,
 * so a step that never completes keeps the menu from opening.
 */
#include "misc/splash.h"

#include "menus/main/front_end.h"

namespace zandri {

void Splash::init_program(const std::string& platform) {
  if (front_.config.data().test_mode || platform == "iPhone OS" || platform == "Mac OS X") {
    front_.main_menu.init_mainMenu();
    return;
  }
  auto& gfx = front_.engine.graphics;
  auto& stage = front_.engine.stage();
  const float cx = AppSettings::content_width / 2.f, cy = AppSettings::content_height / 2.f;
  intro_ = gfx.newImageRect(stage, "textures/logo/intro.png", 256, 256);
  logo_ = gfx.newImage(stage, "textures/logo/logo.png");
  eng::TextOptions o;
  o.text = maker_line;
  o.font = "fonts/font_bold.ttf";  // the maker's own face
  o.fontSize = 24;
  o.x = cx;
  maker_ = gfx.newText(stage, o);
  if (intro_) {
    intro_->x = cx;
    intro_->y = cy;
    intro_->xScale = intro_->yScale = 3;
    intro_->alpha = 0;
    eng::TweenParams p;
    p.props.alpha = 1;
    p.time = 750;
    intro_fade_ = front_.transitions.to(intro_, p);
  }
  const float logo_half = logo_ ? logo_->height() * 0.01f / 2 : 0;
  maker_->y = cy + logo_half + 114;
  maker_->xScale = maker_->yScale = 0.8f;
  maker_->setFillColor(0, 0, 0);
  maker_->alpha = 0;
  // The callbacks hold this, so the Splash must outlive the whole chain.
  auto fade_maker = [this] {
    eng::TweenParams m;
    m.props.alpha = 1;
    m.time = 500;
    m.easing = eng::Easing::inOutCirc;
    m.onComplete = [this] { hold_ = front_.timers.start(1000, [this](const eng::TimerEvent&) { clean(); }); };
    maker_fade_ = front_.transitions.to(maker_, m);
  };
  if (logo_) {
    logo_->x = cx;
    logo_->y = cy;
    logo_->alpha = 0;
    logo_->xScale = logo_->yScale = 0.01f;
    eng::TweenParams p;
    p.props.alpha = 1;
    p.props.xScale = 0.2f;
    p.props.yScale = 0.2f;
    p.time = 1000;
    p.easing = eng::Easing::inOutBack;
    p.onComplete = fade_maker;
    logo_zoom_ = front_.transitions.to(logo_, p);
  } else {
    // With no logo there is no zoom to complete, so a timer of the same length starts the fade and
    // the total stays 1000 + 500 + 1000 = 2500 ms.
    front_.timers.start(1000, [fade_maker](const eng::TimerEvent&) { fade_maker(); });
  }
}

void Splash::clean() {
  // The maker line's fade needs no cancelling, since its completion started the hold that leads
  // here.
  front_.transitions.cancel(intro_fade_);
  front_.transitions.cancel(logo_zoom_);
  for (const eng::ObjectRef& o : {eng::ObjectRef(intro_), eng::ObjectRef(logo_), eng::ObjectRef(maker_)})
    if (o) o->removeSelf();
  front_.main_menu.init_mainMenu();
}

}  // namespace zandri
