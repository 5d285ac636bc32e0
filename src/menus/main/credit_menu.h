// The credits screen: the two texture packs' authors and links to their pages.
#pragma once

#include "menus/menu_board.h"

namespace zandri {

class CreditMenu : public BoardScreen {
 public:
  static constexpr const char* rarudu_page = "https://packs.varnstead.example.com/rarudu";
  static constexpr const char* pumpkin_page = "https://packs.varnstead.example.com/pumpkin-patch";
  explicit CreditMenu(FrontContext& front) : BoardScreen(front) {}
  void init_credits();
  void tran_out();

 protected:
  void on_close() override;
};

}  // namespace zandri
