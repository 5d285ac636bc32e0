// The new-world form: a world name, one of the four built-in world types and the challenge switch;
// a name that passes the checks goes with the type's template name to the world loading screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "menus/menu_board.h"

namespace zandri {

class NewWorld : public BoardScreen {
 public:
  explicit NewWorld(FrontContext& front) : BoardScreen(front) {}
  void init_new();
  void tran_outNW();

  // The form's state, as the checks and the hand-over see it.
  const std::optional<std::string>& name() const { return name_; }
  const std::string& world_type() const { return type_; }
  bool challenge() const { return challenge_; }
  eng::TextFieldRef name_field() const { return field_; }
  // The label of a world type key, for taps in tests and scripts.
  eng::TextRef type_label(const std::string& key) const;
  eng::ImageRef challenge_box() const { return box_; }

  // The first failing check of a name as (title key, message key), or nothing when it passes.
  std::optional<std::pair<std::string, std::string>> check_name() const;
  void create();

 protected:
  void on_close() override;

 private:
  void choose_type(size_t index);
  void toggle_challenge();
  void remove_form();

  std::optional<std::string> name_;
  std::string type_ = "Grasmere";
  bool challenge_ = false;
  eng::TextFieldRef field_;
  std::vector<eng::TextRef> type_labels_;
  eng::RectRef highlight_;
  eng::ImageRef box_, tick_;
};

}  // namespace zandri
