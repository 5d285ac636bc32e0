/*
 * Holds the drawing helpers the inventory screens share: they make an object in the parent group
 * given, then scale and place it. They are for a drawn interface only, since gfx() and stage()
 * dereference the context's pointers.
 */
#include "game/interface/screens/screen_kit.h"

#include "engine/engine.h"
#include "game/game_content.h"
#include "game/interface/grids/slot_box.h"
#include "game/world.h"
#include "game/world_settings.h"
#include "libs/sound_lib.h"
#include "save/save_settings.h"

namespace zandri {

// The widget generator takes lang, so lang is declared, and therefore built, before it. The last
// argument plays the button sound.
ScreenKit::ScreenKit(UiContext& u, World& w, const InvCatalogue& c)
    : ui(u),
      world(w),
      cat(c),
      lang(w.engine.files, w.engine.console),
      widgets(w.engine.graphics, w.engine.stage(), w.engine.timers, lang, w.settings.store(), kFont,
              [this] { world.sound.play("buttonSound"); }) {}

std::string ScreenKit::text(const std::string& key) const {
  return world.settings.text(key).value_or(key);
}

eng::ImageRef ScreenKit::image(eng::Group& parent, const std::string& file, float scale, float x, float y) {
  auto img = gfx().newImage(parent, file);
  if (!img) return img;
  img->xScale = img->yScale = scale;
  img->x = x;
  img->y = y;
  return img;
}

eng::ObjectRef ScreenKit::item(eng::Group& parent, const std::string& id, float scale, float x, float y,
                               std::optional<Rgb3> tint) {
  ItemSprite s = world.content.sprites.get_frame(parent, id);
  if (!s.object) return nullptr;
  s.object->xScale = s.object->yScale = scale;
  s.object->x = x;
  s.object->y = y;
  // A tint passed in wins over the catalogue's; with neither, the picture keeps its own colours.
  if (!tint) tint = cat.tint(id);
  if (tint)
    s.object->setFillColor(static_cast<float>((*tint)[0]), static_cast<float>((*tint)[1]),
                           static_cast<float>((*tint)[2]));
  if (s.sprite) s.sprite->play();
  return s.object;
}

eng::TextRef ScreenKit::label(eng::Group& parent, const std::string& s, float size, float scale, float x,
                              float y) {
  eng::TextOptions o;
  o.text = s;
  o.x = x;
  o.y = y;
  o.font = kFont;
  o.fontSize = size;
  auto t = gfx().newText(parent, o);
  t->xScale = t->yScale = scale;
  return t;
}

void ScreenKit::title(eng::Group& parent, const std::string& s, float size, float scale, float x, float y,
                      float offset) {
  // The black copy is made first so that the white text lies over it: with x 100 and offset 2, the
  // copy sits at 102.
  label(parent, s, size, scale, x + offset, y + offset)->setFillColor(0, 0, 0);
  label(parent, s, size, scale, x, y);
}

}  // namespace zandri
