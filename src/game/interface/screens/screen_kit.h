// What the inventory screens draw and act with: the running world, the overlay's context, a widget
// generator of their own (the close and craft buttons), and the small drawing helpers they share:
// pictures, item pictures with their catalogue tint, and texts in the main font.
#pragma once

#include <optional>
#include <string>

#include "data/map_values.h"
#include "engine/objects.h"
#include "game/interface/gui/ui_context.h"
#include "libs/widget_generator.h"
#include "misc/localisation.h"

namespace zandri {

struct World;
class InvCatalogue;

class ScreenKit {
 public:
  static constexpr const char* kFont = "fonts/font_main.ttf";

  ScreenKit(UiContext& ui, World& world, const InvCatalogue& cat);

  UiContext& ui;
  World& world;
  const InvCatalogue& cat;
  BaseLang lang;
  WidgetGenerator widgets;

  eng::Graphics& gfx() { return *ui.gfx; }
  eng::Stage& stage() { return *ui.stage; }
  // The language text of a key, or the key itself.
  std::string text(const std::string& key) const;
  // A picture at a scale, centred on x, y; nothing when the file is missing.
  eng::ImageRef image(eng::Group& parent, const std::string& file, float scale, float x, float y);
  // An item's picture at a scale, centred on x, y, tinted with the item's catalogue tint (or `tint`);
  // animated pictures play.
  eng::ObjectRef item(eng::Group& parent, const std::string& id, float scale, float x, float y,
                      std::optional<Rgb3> tint = std::nullopt);
  // A white text in the main font, scaled, centred on x, y.
  eng::TextRef label(eng::Group& parent, const std::string& s, float size, float scale, float x, float y);
  // A white title over a black copy `offset` points right and down.
  void title(eng::Group& parent, const std::string& s, float size, float scale, float x, float y,
             float offset);
};

}  // namespace zandri
