// The language screen: five text buttons, one per language, and the highlight on the one in use.
#pragma once

#include "menus/menu_board.h"

namespace zandri {

class LangMenu : public BoardScreen {
 public:
  explicit LangMenu(FrontContext& front) : BoardScreen(front) {}
  void init_lang();
  void tran_outLG();
  eng::RectRef highlight() const { return highlight_; }

 protected:
  void on_close() override;

 private:
  void choose(const std::string& language);
  eng::RectRef highlight_;
};

}  // namespace zandri
