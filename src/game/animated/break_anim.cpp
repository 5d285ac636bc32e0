/*
 * Times the digging of one block and shows its progress as a crack over the cell. init_break must
 * load the ten pictures first, or a dig runs without a visible crack. animate_break then plans the
 * dig, stores its target in dig_ and starts a timer whose ticks advance cnt_ and swap the
 * pictures. The last tick wears the tool, counts the block and hands the cell to the destroy
 * routine, while cancel_dig stops the timer before that happens.
 */
#include "game/animated/break_anim.h"

#include <cmath>

#include "engine/engine.h"
#include "game/game_core.h"
#include "game/player/player.h"
#include "game/routines/destroy.h"
#include "game/routines/masks.h"
#include "game/world_settings.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

break_anim::break_anim(World& w, const block_catalogue& cat, TileEngine& tiles)
    : w_(w), cat_(cat), tiles_(tiles), timers_(w.timers) {}

std::string tier_word(const std::string& item) {
  auto under = item.find('_');
  if (under != std::string::npos) return item.substr(0, under);
  if (item == "shears") return "shears";
  return "hand";
}

double tier_speed(const std::string& word) {
  if (word == "hand" || word == "wood") return 1;
  if (word == "stone") return 3;
  if (word == "iron") return 5;
  if (word == "diamond") return 7;
  if (word == "gold") return 11;
  if (word == "shears") return 0.5;
  // Any other word ("planks", "dye"...) is no tool: it digs like the hand, so every dig ends.
  return 1;
}

double rnd_secondDec(double x) {
  return std::round(x * 100.0) * 0.01;
}

// With hardness 2, a stone tool of the block's best class takes 2 * 1500 / 3 = 1000 ms, so 100 ms
// a stage; with a tool of another class the tier speed is ignored and it takes 10000 ms. The
// sandbox and creative modes override both time and drop, whatever the tool.
dig_plan plan_dig(const block_catalogue& cat, const std::string& block, const std::string& item,
                  const std::string& mode, const std::string& creative_flag) {
  dig_plan p;
  double h = cat.hardness(block).value_or(0);
  p.time_ms = h * 5000;
  p.tier_word = tier_word(item);
  p.tier = cat.toolTbl(p.tier_word).value_or(1);
  // Tiers count from 1 and list entries from 0; a tier beyond the list, or a block without one,
  // leaves drop false.
  if (auto d = cat.drops(block); d && p.tier >= 1 && p.tier <= static_cast<int>(d->size())) {
    p.drop = (*d)[static_cast<size_t>(p.tier - 1)] == 1;
  }
  auto best = cat.best(block);
  std::string cls = cat.tool_class(item).value_or("hand");
  if (best && *best == cls) p.time_ms = h * 1500 / tier_speed(p.tier_word);
  if (mode == "sandbox" || mode == "creative") {
    p.time_ms = 1;
    p.drop = true;
  }
  p.stage_ms = rnd_secondDec(p.time_ms / break_anim::kStages);
  if (creative_flag == "on") p.stage_ms = 0.5;
  return p;
}

break_anim::~break_anim() {
  // The timer's callback holds a pointer to this object, so the timer must not outlive it.
  if (dg_timer_) timers_.cancel(dg_timer_);
}

void break_anim::init_break() {
  clean_break();
  group_ = std::make_shared<eng::Group>();
  group_->alpha = 0;
  std::string base =
      "textures/packs/" + w_.settings.texture_pack() + "/assets/varnstead/textures/blocks/destroy_stage_";
  for (int k = 0; k < kStages; ++k) {
    eng::ObjectRef img = w_.engine.graphics.newImageRect(*group_, base + std::to_string(k) + ".png", 32, 32);
    if (img) {
      img->blendMode = eng::BlendMode::Screen;
      img->alpha = 0;
    }
    tbl_[static_cast<size_t>(k)] = img;
  }
  tiles_.addSprite(group_, tiles_.get_layers() >= 6 ? 5 : 3);
}

void break_anim::clean_break() {
  if (dg_timer_) timers_.cancel(dg_timer_);
  dg_timer_ = {};
  for (auto& img : tbl_) {
    if (img) img->removeSelf();
    img.reset();
  }
  if (group_) group_->removeSelf();
  group_.reset();
}

void break_anim::hide_all() {
  for (auto& img : tbl_)
    if (img) img->alpha = 0;
}

void break_anim::cancel_dig() {
  if (dg_timer_) timers_.cancel(dg_timer_);
  dg_timer_ = {};
  if (group_) group_->alpha = 0;
}

void break_anim::remove_masks() {
  for (auto& img : tbl_)
    if (img) remove_mask(img);
}

// The tile's own stair_msk outranks the class passed in. Old masks go first, so a cell that needs
// none shows the plain crack.
void break_anim::apply_mask(const std::string& cls_in, const TileRead& ref) {
  remove_masks();
  const TileObj* obj = tiles_.getTileObj(ref.col, ref.row, ref.layer);
  if (!obj) return;
  const float rotation = obj->obj ? obj->obj->rotation : 0.0f;
  const float xScale = obj->obj ? obj->obj->xScale : 1.0f;
  std::string cls = obj->stair_msk ? "stair" : cls_in;
  std::string mask;
  if (obj->isMask && cls == "door") mask = "textures/masks/door_mask.png";
  if (obj->stair_msk && cls == "stair") mask = "textures/masks/stair_mask.png";
  if (mask.empty()) return;
  for (auto& img : tbl_)
    if (img) set_mask(w_.engine.graphics, img, mask, rotation, xScale);
}

void break_anim::animate_break(const TileRead& ref, int col, int row) {
  auto name = cat_.name_of(ref.tile);
  std::string held = w_.state.equipped;
  if (!name) {
    eng::Json params = eng::Json::object();
    params["tile"] = std::to_string(ref.tile);
    params["tool"] = held;
    w_.core.log_evnt("no break id", params);
    return;
  }
  if (held == "none") held = "hand";
  if (dg_timer_) timers_.cancel(dg_timer_);
  dg_timer_ = {};

  dig_plan plan = plan_dig(cat_, *name, held, w_.core.mode(), "off");
  apply_mask(cat_.block_class(*name).value_or(""), ref);
  if (w_.core.world_d().creative.value_or("off") == "on") plan.stage_ms = 0.5;

  cnt_ = 0;
  hide_all();
  auto [x, y] = cell_centre(col, row);
  if (group_) {
    group_->x = x;
    group_->y = y;
    group_->alpha = 1;
  }
  // The target is stored here because the ticks come later, when ref and the plan are gone.
  dig_ = {static_cast<float>(x), static_cast<float>(y), col, row, ref.layer, *name, plan.drop, plan.stage_ms};

  w_.core.dig_effects(cat_.snd(*name), x, y, *name);
  // Ten firings, stage_ms apart: at 100 ms the first picture appears after 100 ms and the block
  // goes after 1000.
  dg_timer_ = timers_.start(
      plan.stage_ms, [this](const eng::TimerEvent&) { tick(); }, kStages);
  if (w_.core.mode() != "sandbox" && w_.player) w_.player->player_dig();
}

void break_anim::tick() {
  ++cnt_;
  hide_all();
  if (cnt_ >= 1 && cnt_ <= kStages) {
    auto& img = tbl_[static_cast<size_t>(cnt_ - 1)];
    if (img) img->alpha = 1;
  }
  if (cnt_ < kStages) return;

  hide_all();
  if (group_) group_->alpha = 0;
  cnt_ = 0;
  // This was the last firing, so the handle is dropped without a cancel, and digging() is false
  // from here on.
  dg_timer_ = {};
  // Copied so that the calls below keep to this dig even if one of them were to start another and
  // overwrite dig_.
  dig_fields d = dig_;
  w_.core.stop_digSnd();
  if (w_.core.mode() != "sandbox" && w_.player) w_.player->player_stand();
  w_.core.damage_tool();
  w_.core.count_block(d.tgt_name, d.lX, d.lY, d.tgt_lyr, cat_.id(d.tgt_name).value_or(0));
  if (destroy_) {
    TileWriteSpec r;
    r.tile = 0;
    r.locX = d.lX;
    r.locY = d.lY;
    r.layer = d.tgt_lyr;
    destroy_->destroy_final(r, d.tgt_name, d.drop, false);
  }
}

}  // namespace zandri
