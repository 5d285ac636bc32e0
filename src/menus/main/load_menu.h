// The world list: a row per saved world with its name and thumbnail in a window that scrolls by
// dragging, with momentum. A tapped row is selected; "load_world" loads it, "delete_world" deletes
// it after a question. The list part is `get_levels`, the screen around it `load_menu`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "menus/menu_board.h"

namespace zandri {

class GetLevels {
 public:
  struct Row {
    std::string name;
    eng::ImageRef box, thumb;
    eng::TextRef text, note;
  };

  explicit GetLevels(FrontContext& front) : front_(front) {}
  ~GetLevels();
  // Builds the list from the saved-worlds list; the layers go into `parent` by the caller.
  void load_levels(float base_line);
  void remove_level(const std::string& name);
  void clean_levels();
  // One frame: momentum, the window, bounds and the scroll bar.
  void step();

  eng::GroupRef list_layer() const { return list_; }
  eng::GroupRef scroll_layer() const { return scroll_; }
  const std::vector<Row>& rows() const { return rows_; }
  eng::ImageRef thumb_bar() const { return thumb_; }
  eng::ImageRef track() const { return track_; }
  float offset() const { return list_ ? list_->y : 0; }
  float velocity() const { return velocity_; }
  void set_velocity(float v) { velocity_ = v; }
  void select(const std::string& name);

  std::string world_selected = "none";

 private:
  void place_rows();
  bool on_touch(eng::Event& e);

  FrontContext& front_;
  float base_ = 0;
  eng::GroupRef list_, scroll_;
  eng::RectRef surface_;
  eng::ImageRef track_, thumb_;
  std::vector<Row> rows_;
  float velocity_ = 0;
  float touch_dist_ = 0, touch_offset_ = 0;
  double touch_time_ = 0;
  int hook_ = 0;
};

class LoadMenu : public BoardScreen {
 public:
  explicit LoadMenu(FrontContext& front) : BoardScreen(front), levels_(front) {}
  void init_load();
  // "load", "back" or nothing.
  void tran_outLM(const std::string& mode = "");
  GetLevels& levels() { return levels_; }
  bool open() const { return open_; }
  // The delete question's answer: 1 yes, 2 no.
  void ask_delete();

 protected:
  void on_close() override;

 private:
  void finish();
  GetLevels levels_;
  bool open_ = false;
  std::string mode_;
};

}  // namespace zandri
