// Riding on the real mobs and player: the reach of a mount, getting on and off a tame horse, the
// taming ride on a wild one with its seat or its kick, a ride whose horse goes meanwhile, and the
// saddle. The world is paused, so the horse and the player stay where a test puts them.
#include "game/routines/block_rules.h"
#include "mob_world.h"

using namespace mobtest;

namespace {

struct Paddock : MobArea {
  Paddock() : MobArea() {
    fill_row(2, 10, "stone");
    resume();
    spawn_at(8, 9);
    pause();
  }
  MapPoint me() { return *player().player_position(); }
  // An adult horse standing `dx` px right of the player.
  Mob& horse(double dx, const std::string& tame, bool saddled = false) {
    MobSpec s;
    s.tame = tame;
    s.saddle = saddled;
    Mob& h = spawn("horse", 12, 9, s);
    land(h);
    h.x = me().x + dx;
    h.dir = "none";
    return h;
  }
  // The info line shows its messages one after another: true once it shows the text.
  bool shows(const std::string& text) {
    for (int i = 0; i < 600; ++i, frames(1))
      if (w.hub().gui.info_text() == text) return true;
    return false;
  }
  size_t saddles_dropped() {
    size_t n = 0;
    for (const auto& d : w.core().world().rules->drop_list().drps()) n += d->name == "saddle";
    return n;
  }
  bool saddle_shown(Mob& h) {
    bool any = false;
    for (auto& [slot, img] : h.sp->images) {
      if (!img.obj || !img.attachment) continue;
      const std::string& n = img.attachment->name;
      if (n == "bridle" || n == "pommel" || n == "reigns" || n.rfind("cantle", 0) == 0 ||
          n.rfind("stirups", 0) == 0 || n == "bridle_clamp") {
        if (img.obj->alpha != 1) return false;
        any = true;
      }
    }
    return any;
  }
};

}  // namespace

TEST(MobRiding, ATameHorseIsMountedWithinTwoTilesRoundedAndATapOnItAgainDismounts) {
  Paddock a;
  struct Case {
    double dx;
    bool mounts;
  };
  for (const Case& c : {Case{79, true}, Case{80, false}, Case{-79, true}, Case{-80, false}, Case{0, true}}) {
    SCOPED_TRACE(c.dx);
    a.mobs().clean_mobs();
    Mob& h = a.horse(c.dx, "tame");
    const double friction = h.fric.value_or(0.15);
    a.mobs().mount_attempt(h.id);
    EXPECT_EQ(a.p().on_horse, c.mounts);
    EXPECT_EQ(h.mounted, c.mounts);
    if (!c.mounts) {
      EXPECT_FALSE(a.p().horse.has_value());
      EXPECT_DOUBLE_EQ(h.fric.value_or(0.15), friction);
      EXPECT_TRUE(a.shows("Your horse is to far away."));
      continue;
    }
    EXPECT_EQ(a.p().horse, h.id);
    EXPECT_DOUBLE_EQ(a.p().body.x, h.x - 5);
    EXPECT_DOUBLE_EQ(a.p().body.y, h.y - 30);
    EXPECT_EQ(a.p().animation, "ride");
    EXPECT_EQ(h.fric, 1.0);
    a.mobs().mount_attempt(h.id);  // the same horse again: off
    EXPECT_FALSE(a.p().on_horse);
    EXPECT_FALSE(a.p().horse.has_value());
    EXPECT_FALSE(h.mounted);
    EXPECT_EQ(h.animation, "stand");
    EXPECT_EQ(h.fric, 1.0);  // kept after the ride
  }
}

TEST(MobRiding, MountingASecondHorseReleasesTheFirstAndAGoneHorseTakesItsRiderOff) {
  Paddock a;
  Mob& first = a.horse(20, "tame");
  Mob& second = a.horse(-20, "tame");
  a.mobs().mount_attempt(first.id);
  ASSERT_TRUE(first.mounted);
  a.mobs().mount(second.id);
  EXPECT_FALSE(first.mounted);
  EXPECT_EQ(first.animation, "stand");
  EXPECT_TRUE(second.mounted);
  EXPECT_EQ(a.p().horse, second.id);
  // The ridden horse dies: its rider is on foot; the other horse's death changes nothing.
  a.mobs().mount(first.id);
  second.life = 0.001;
  a.mobs().hit_mob(second.id, "diamond_sword");
  EXPECT_TRUE(a.p().on_horse);
  EXPECT_EQ(a.p().horse, first.id);
  first.age = "dead";
  a.mobs().kill_mob();
  EXPECT_FALSE(a.p().on_horse);
  EXPECT_FALSE(a.p().horse.has_value());
}

TEST(MobRiding, AWildHorseAt64pxIsReachedIn500msAndTamedOneTimeInFourElseItKicks) {
  Paddock a;
  int tamed = 0, kicked = 0;
  for (int attempt = 0; attempt < 24 && (tamed < 2 || kicked < 2); ++attempt) {
    a.mobs().clean_mobs();
    a.resume();
    a.spawn_at(8, 9);
    a.pause();
    Mob& h = a.horse(64, "wild");
    h.sp->skeleton.flipX = attempt % 2 == 1;
    const double start = a.p().body.x;
    a.mobs().mount_attempt(h.id);
    EXPECT_TRUE(a.p().on_horse);
    EXPECT_TRUE(h.mounted);
    EXPECT_EQ(a.p().animation, "walk");
    a.frames(15);  // half way, 250 ms
    EXPECT_NEAR(a.p().body.x, start + 32, 4);
    EXPECT_EQ(h.tame, "wild");
    a.frames(17);  // past 500 ms
    if (h.tame == "tame") {
      ++tamed;
      EXPECT_TRUE(a.p().on_horse);
      EXPECT_EQ(a.p().horse, h.id);
      EXPECT_DOUBLE_EQ(a.p().body.x, h.x);
      EXPECT_DOUBLE_EQ(a.p().body.y, h.y - 30);
      EXPECT_EQ(a.p().animation, "ride");
      EXPECT_EQ(h.fric.value_or(0.15), 0.15);  // tamed by riding: friction unchanged
      a.mobs().dismount();
      continue;
    }
    ++kicked;
    EXPECT_FALSE(a.p().on_horse);
    EXPECT_FALSE(a.p().horse.has_value());
    EXPECT_EQ(h.state, "kick");
    EXPECT_EQ(h.animation, "kick");
    EXPECT_EQ(a.p().side, h.flipped() ? "left" : "right");
    // Still mounted for 800 ms: it does not wander off, and a new try finds it wild and mounted.
    a.frames(40);
    EXPECT_TRUE(h.mounted);
    a.frames(10);
    EXPECT_FALSE(h.mounted);
  }
  EXPECT_GE(tamed, 1);
  EXPECT_GE(kicked, 1);
}

TEST(MobRiding, ATamingRideWhoseHorseGoesEndsWithThePlayerStandingApart) {
  Paddock a;
  Mob& h = a.horse(64, "wild");
  a.mobs().mount_attempt(h.id);
  ASSERT_TRUE(a.p().on_horse);
  a.frames(10);
  h.age = "dead";
  a.mobs().kill_mob();
  a.frames(30);
  EXPECT_FALSE(a.p().on_horse);
  EXPECT_FALSE(a.p().horse.has_value());
  EXPECT_EQ(a.p().animation, "stand");
}

TEST(MobRiding, TheBarOfTheHorseUnderTheRiderIsHiddenUntilTheRiderIsOff) {
  Paddock a;
  Mob& ridden = a.horse(20, "tame");
  Mob& other = a.horse(-20, "tame");
  ASSERT_TRUE(ridden.bar && other.bar);
  auto shown = [&](Mob& h) {
    a.mobs().run_mobs(1.0 / 60);
    return h.bar->group->isVisible;
  };
  a.mobs().mount_attempt(ridden.id);
  ASSERT_EQ(a.p().horse, ridden.id);
  EXPECT_FALSE(shown(ridden));
  EXPECT_TRUE(other.bar->group->isVisible);
  a.mobs().mount_attempt(ridden.id);  // off again
  EXPECT_TRUE(shown(ridden));

  // A taming ride hides the bar while the player walks onto the horse; a kick shows it at once,
  // although the horse still counts as mounted for a while.
  bool kicked = false;
  for (int attempt = 0; attempt < 24 && !kicked; ++attempt) {
    a.mobs().clean_mobs();
    Mob& wild = a.horse(64, "wild");
    a.mobs().mount_attempt(wild.id);
    EXPECT_FALSE(shown(wild));
    a.frames(32);
    EXPECT_EQ(shown(wild), !a.p().on_horse);
    if (a.p().on_horse) {
      a.mobs().dismount();
      continue;
    }
    kicked = true;
    EXPECT_TRUE(wild.mounted);
  }
  EXPECT_TRUE(kicked);
}

TEST(MobRiding, ASaddleGoesOnlyOnATameHorseIsUsedUpAndKnockingItOffDropsJustOne) {
  Paddock a;
  worldtest::hold(a.w, "saddle", 1);
  ASSERT_EQ(worldtest::in_bar(a.w, "saddle"), 1);
  Mob& wild = a.horse(40, "wild");
  EXPECT_FALSE(a.mobs().saddle_opt(wild.id, "saddle"));
  EXPECT_FALSE(wild.saddle.value_or(false));
  Mob& tame = a.horse(-40, "tame");
  EXPECT_FALSE(a.mobs().saddle_opt(tame.id, "hit"));  // nothing to knock off
  EXPECT_EQ(a.saddles_dropped(), 0u);

  EXPECT_TRUE(a.mobs().saddle_opt(tame.id, "saddle"));
  EXPECT_TRUE(tame.saddle.value_or(false));
  EXPECT_TRUE(a.saddle_shown(tame));
  EXPECT_EQ(worldtest::in_bar(a.w, "saddle"), 0);  // it is on the horse now
  EXPECT_FALSE(a.mobs().saddle_opt(tame.id, "saddle"));

  EXPECT_TRUE(a.mobs().saddle_opt(tame.id, "hit"));
  EXPECT_FALSE(tame.saddle.has_value());
  EXPECT_FALSE(a.saddle_shown(tame));
  EXPECT_EQ(a.saddles_dropped(), 1u);
  EXPECT_FALSE(a.mobs().saddle_opt(tame.id, "hit"));
  EXPECT_EQ(a.saddles_dropped(), 1u);
}

TEST(MobRiding, ASaddledHorseCarriesItsRiderAndJumpsWithIt) {
  Paddock a;
  Mob& h = a.horse(10, "tame", true);
  a.mobs().mount_attempt(h.id);
  ASSERT_EQ(a.p().horse, h.id);
  a.resume();
  a.core().set_dir("right");
  const double x0 = h.x;
  a.frames(40);
  EXPECT_GT(h.x, x0 + 40);
  EXPECT_NEAR(a.p().body.x, h.x - 5, std::abs(h.vx) + 0.5);  // seated before the horse's own step
  EXPECT_EQ(h.dir, "right");
  a.core().set_dir("none");
  a.frames(8);
  EXPECT_EQ(h.vx, 0);  // a ridden horse stops at once
  EXPECT_EQ(a.core().player_jump(), std::optional<bool>(true));
  EXPECT_FALSE(h.onGround);
  EXPECT_LT(h.vy, 0);
  a.core().set_dir("down");
  a.frames(1);
  EXPECT_FALSE(a.p().on_horse);
  EXPECT_FALSE(h.mounted);
}
