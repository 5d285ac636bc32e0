/*
 * Builds two volume rows and an effects switch. drag() updates a row's knob, fill and text, the
 * settings in memory and the playing sound together. The horizontal scale of the fill doubles as
 * the row's volume, which kill_group() reads back to save it. The touch listeners hold pointers to
 * the rows, so the rows must stay in place while the screen is open, as the fixed array ensures.
 */
#include "menus/game/sound_menu.h"

#include <algorithm>
#include <cmath>

#include "game/game_core.h"
#include "game/world.h"
#include "libs/sound_lib.h"
#include "menus/game/menu_kit.h"
#include "save/save_settings.h"

namespace zandri {

std::string SoundMenu::row_text(const std::string& label, double volume) {
  // Rounds instead of cutting off, since a product such as 0.57 * 100 can come out just below 57.
  // The lowest volume, 0.001, shows as "%0".
  return label + "%" + std::to_string(static_cast<int>(std::lround(volume * 100)));
}

void SoundMenu::init_sound() {
  open_frame(kit_.text(lang_key("sound_options")), "back");
  rows_[0] = Row{"masterVol", "Master Volume: ", {}, {}, {}, {}, 0, 0};
  rows_[1] = Row{"musicVol", "Music Volume: ", {}, {}, {}, {}, 0, 0};
  build_row(rows_[0], top_ + 70);
  // Placed from the first knob, which lies 20 below its text: the texts are at top_ + 70 and top_
  // + 120, the knobs at top_ + 90 and top_ + 140, and the effects button at top_ + 200.
  build_row(rows_[1], rows_[0].knob->y + 30);
  // A missing setting, or any value but "off", counts as on. The label names what a press will do,
  // not the present state.
  const bool on = kit_.world.settings.store().string_setting("effects").value_or("on") != "off";
  WidgetSpec fx = bar_button(std::string(on ? lang_key("setEfxOff") : lang_key("setEfxOn")), 10, 0.3f, 0.28f);
  fx.name = "effects";
  fx.listener = [this](eng::Event&) {
    auto& store = kit_.world.settings.store();
    WidgetRef w;
    // The button is looked up by name at the press, because it does not exist yet when this
    // listener is made.
    for (auto& r : widgets_)
      if (r->name == "effects") w = r;
    if (store.string_setting("effects").value_or("on") != "off") {
      if (w) kit_.widgets.setLabel(*w, std::string(lang_key("setEfxOn")));
      kit_.save_param("effects", "off");
      kit_.core().kill_efx();
    } else {
      if (w) kit_.widgets.setLabel(*w, std::string(lang_key("setEfxOff")));
      kit_.save_param("effects", "on");
    }
  };
  add(fx, GameKit::kMidX, rows_[1].knob->y + 60);
}

void SoundMenu::build_row(Row& row, float text_y) {
  auto& g = kit_.gfx();
  const auto& s = kit_.settings();
  double vol = 0.5;
  if (auto it = s.find(row.key); it != s.end() && it->is_number()) vol = it->get<double>();
  // A missing or non-numeric setting has left 0.5 here. The clamp brings stored values into 0.001
  // to 1, so the fill is never scaled to zero.
  vol = std::clamp(vol, static_cast<double>(kMin), 1.0);
  row.text = kit_.add_text(*group_, row_text(row.label, vol), 24, 0.6f, GameKit::kMidX, text_y);
  const float bar_y = text_y + 20;
  row.width = 400 * 0.8f;
  row.left = GameKit::kMidX - row.width / 2;
  row.bar = g.newImage(*group_, "textures/global_gui/other/volume_bar.png");
  if (row.bar) {
    row.bar->xScale = 0.8f;
    row.bar->yScale = 0.5f;
    row.bar->x = GameKit::kMidX;
    row.bar->y = bar_y;
  }
  row.fill = g.newImageRect(*group_, "textures/global_gui/other/volume_barFG.png", row.width - 5, 16);
  if (row.fill) {
    // Anchored at its left edge, the fill grows to the right as its scale rises.
    row.fill->anchorX = 0;
    row.fill->x = row.left + 5;
    row.fill->y = bar_y;
    row.fill->yScale = 0.35f;
    row.fill->xScale = static_cast<float>(vol);
    row.fill->setFillColor(0.72f, 0.7f, 0.15f);
  }
  row.knob = g.newImage(*group_, "textures/global_gui/other/volume_button.png");
  // A substitute picture is tried because the lines below and the layout in init_sound() need a
  // knob, while a missing bar or fill is just left out.
  if (!row.knob)
    row.knob = g.newImageRect(*group_, "textures/global_gui/buttons/square_btnPressed.png", 40, 40);
  row.knob->xScale = row.knob->yScale = 0.4f;
  row.knob->name = row.key == "masterVol" ? "master" : "music";
  // The row is 320 wide, so a volume of 0.5 puts the knob at left + 5 + 315 * 0.5 = left + 162.5.
  row.knob->x = row.left + 5 + (row.width - 5) * static_cast<float>(vol);
  row.knob->y = bar_y;
  row.knob->isHitTestable = true;
  Row* r = &row;
  row.knob->addEventListener("touch", [this, r](eng::Event& e) { return drag(*r, e); });
}

bool SoundMenu::drag(Row& row, eng::Event& e) {
  auto& stage = kit_.engine.stage();
  if (e.phase == "began") {
    stage.setFocus(row.knob, e.id);
  } else if (e.phase == "moved") {
    row.knob->x = std::clamp(e.x, row.left, row.left + row.width);
    // The knob's distance from the left end as a share of the width: 80 of 320 gives 0.25. At the
    // very left the result is kMin, not 0.
    const float vol = std::clamp((row.knob->x - row.left) / row.width, kMin, 1.0f);
    if (row.fill) row.fill->xScale = vol;
    kit_.settings()[row.key] = vol;
    row.text->setText(row_text(row.label, vol));
    if (row.key == "masterVol")
      kit_.world.sound.update_volume(vol);
    else
      kit_.world.sound.update_volume(vol, 30);
  } else if (e.phase == "ended" || e.phase == "cancelled") {
    // The focus is given back on "cancelled" as well, so an interrupted touch does not keep it on
    // the knob.
    stage.releaseFocus(e.id);
  }
  return true;
}

void SoundMenu::kill_group() {
  if (!is_open()) return;
  PauseScreen::kill_group();
  // The rows still hold their fills after the base class has closed the screen, so the volumes can
  // be read here; they are emptied last. A row whose fill could not be loaded saves nothing.
  for (const Row& r : rows_)
    if (r.fill) kit_.save_param(r.key, r.fill->xScale);
  kit_.world.state.current_screen = "game";
  for (Row& r : rows_) r = Row{};
}

}  // namespace zandri
