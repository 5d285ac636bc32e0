// Display masks on the images of the block rules: the stair and door masks lie in the image's own
// coordinates, turned and mirrored as the block under them is.
#pragma once

#include <string>

#include "engine/display.h"
#include "engine/graphics.h"

namespace zandri {

inline void set_mask(eng::Graphics& gfx, const eng::ObjectRef& obj, const std::string& mask, float rotation,
                     float xScale) {
  if (!obj) return;
  auto m = gfx.newMask(mask);
  if (!m) return;
  obj->setMask(std::move(m));
  obj->maskRotation = rotation;
  obj->maskScaleX = xScale < 0 ? -1.0f : 1.0f;
}

inline void remove_mask(const eng::ObjectRef& obj) {
  if (auto* img = dynamic_cast<eng::Image*>(obj.get())) img->setMask(nullptr);
}

}  // namespace zandri
