/*
 * Converts a frame table to the engine's float rectangles, keeping the frame order so that a
 * number from the table picks the same frame in the sheet.
 */
#include "data/sheet_options.h"

#include <algorithm>

namespace zandri {

eng::SheetOptions sheet_options(const SheetTable& t) {
  eng::SheetOptions o;
  const int cw = t.contentWidth(), ch = t.contentHeight();
  for (const auto& f : t.frames()) {
    const int x0 = std::clamp(f.x, 0, cw), y0 = std::clamp(f.y, 0, ch);
    // Moon phase 5 spans y 64 to 128; the bottom becomes 126 and the height 62. A frame wholly
    // outside keeps its slot with no size, so later numbers do not shift.
    const int x1 = std::clamp(f.x + f.width, 0, cw), y1 = std::clamp(f.y + f.height, 0, ch);
    o.frames.push_back({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                        static_cast<float>(y1 - y0)});
  }
  o.sheetContentWidth = static_cast<float>(cw);
  o.sheetContentHeight = static_cast<float>(ch);
  return o;
}

}  // namespace zandri
