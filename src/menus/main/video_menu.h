// The video screen: the texture magnification filter, applied at the next start.
#pragma once

#include "menus/menu_board.h"

namespace zandri {

class VideoMenu : public BoardScreen {
 public:
  explicit VideoMenu(FrontContext& front) : BoardScreen(front) {}
  void init_vid();
  void tran_outOM();
  eng::TextRef mode_text() const { return mode_; }

 protected:
  void on_close() override;

 private:
  void choose(const std::string& mode);
  eng::TextRef mode_;
};

}  // namespace zandri
