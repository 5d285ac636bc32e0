// The texture-pack screen: two pack rows and the highlight on the pack in use.
#pragma once

#include "menus/menu_board.h"

namespace zandri {

class TextureMenu : public BoardScreen {
 public:
  explicit TextureMenu(FrontContext& front) : BoardScreen(front) {}
  void init_texture();
  void tran_outTM();
  eng::RectRef highlight() const { return highlight_; }
  // The touchable name and right-hand icon, and the left-hand icon, of a pack row.
  struct PackRow {
    std::string key;
    eng::TextRef name;
    eng::ImageRef right_icon, left_icon;
  };
  const std::vector<PackRow>& rows() const { return rows_; }

 protected:
  void on_close() override;

 private:
  void choose(size_t row);
  eng::RectRef highlight_;
  std::vector<PackRow> rows_;
};

}  // namespace zandri
