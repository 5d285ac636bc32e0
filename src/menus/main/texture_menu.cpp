/*
 * Draws one row per texture pack on the shared board and saves the pack whose row is touched. Rows
 * are addressed by their index in rows_, which the touch listeners hand to choose. The highlight
 * is a single rectangle that moves to the chosen row's height.
 */
#include "menus/main/texture_menu.h"

#include "menus/main/front_end.h"

namespace zandri {

void TextureMenu::init_texture() {
  front_.nav.open("texture_menu");
  open_frame(0.25f, front_.widgets.text(lang_key("textures")));
  auto& gfx = front_.engine.graphics;
  const auto& s = front_.scrn;
  const std::string current = front_.settings.string_setting("texture").value_or("dirozoz_uduzu");
  // Created before the rows so that it lies beneath their names and icons. It stays hidden when
  // the stored pack matches neither row.
  highlight_ = gfx.newRect(*group_, s.mid_x, 0, 150, 35);
  highlight_->setFillColor(0.75f, 0.75f, 0.75f, 0.5f);
  highlight_->isVisible = false;
  rows_.clear();
  struct Pack {
    const char* shown;
    const char* key;
    float y;
  };
  for (const Pack& p :
       {Pack{"Pumpkin Patch", "dirozoz_uduzu", top_ + 70}, Pack{"RarudU", "rarud_u", top_ + 125}}) {
    PackRow row;
    row.key = p.key;
    row.name = add_text(p.shown, 20, 0.5f, s.mid_x, p.y);
    const std::string icon = std::string("textures/packs/") + p.key + "/pack.png";
    row.right_icon = gfx.newImageRect(*group_, icon, 128, 128);
    row.left_icon = gfx.newImageRect(*group_, icon, 128, 128);
    for (auto& [img, dx] : {std::pair{row.right_icon, 50.f}, std::pair{row.left_icon, -50.f}}) {
      // An icon that could not be created is skipped, and the row still works through its name.
      if (!img) continue;
      img->xScale = img->yScale = 0.2f;
      img->x = s.mid_x + dx;
      img->y = p.y;
    }
    // Taken before the push_back below, so it equals the row's final position. The listener keeps
    // this number because growing the vector can move its elements.
    const size_t index = rows_.size();
    for (const eng::ObjectRef& o : {eng::ObjectRef(row.name), eng::ObjectRef(row.right_icon)}) {
      if (!o) continue;
      o->addEventListener("touch", [this, index](eng::Event& e) {
        if (e.phase == "ended") choose(index);
        return true;
      });
    }
    if (current == p.key) {
      highlight_->y = p.y;
      highlight_->isVisible = true;
    }
    rows_.push_back(row);
  }
  slide_in();
}

void TextureMenu::choose(size_t row) {
  // The rows can still be touched while the board slides away, so a late touch must not change the
  // setting.
  if (leaving_ || row >= rows_.size()) return;
  front_.play_click();
  front_.settings.save_params("texture", rows_[row].key);
  highlight_->y = rows_[row].name->y;
  highlight_->isVisible = true;
}

void TextureMenu::tran_outTM() {
  leave(600);
}

void TextureMenu::on_close() {
  tran_outTM();
  front_.play_menu.init_play();
}

}  // namespace zandri
