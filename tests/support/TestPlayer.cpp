#include "TestPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "Data/Bt_troop.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "Storys/Story.h"
#include "Storys/StoryObj.h"
#include "app/shell/MainTimeline.h"
#include "rt/backend/InputRouter.h"

namespace testplay {

namespace {

using Data::Global;
using Game::C;
using Game::ObjH;
using Game::World;
using Tollvane_fla::MainTimeline;

// Distances on the stage a person judges by eye: the reach of a punch across and in depth (blows
// land up to about 160 across and 60 in depth between the two bodies' middles), the spacing kept
// while walking in, and how far a special move is worth starting.
constexpr double kReachX = 140;
constexpr double kReachZ = 40;
constexpr double kBlowZ = 60;  // the farthest in depth a blow lands
constexpr double kLineUpZ = 16;
constexpr double kTooClose = 35;
constexpr double kSpecialRangeX = 260;
constexpr double kSpecialRangeZ = 40;
// Closer than this across, two bodies off each other's line touch and push each other apart in depth:
// the hero walking in on a foe steps to the side first (kBodiesMeetX); closing on a boss at his last
// HP, whom it keeps near, it does so only when straight above or below him (kStackedX).
constexpr double kBodiesMeetX = 110;
constexpr double kStackedX = 70;
// Closer than this to an edge of the stage, a step to the side goes away from the edge.
constexpr double kEdgeRoom = 100;
constexpr double kEdgeClear = 30;
// A hero that keeps to a patch this wide for this many frames while its foe stays out of reach is
// held up too, though it shuffles on the spot: pressed against a crate, it bounces off by a few
// pixels each frame, and with the foe standing his ground behind the crate neither ever moves on.
// Not in an army battle, where the crowd round the hero and the castles' walls hold it up often and
// briefly, and not by a boss at his last HP, whom it keeps close to catch: walking off in depth
// from each would lose it the fight's thread.
constexpr double kHeldSpread = 30;  // across or in depth from where it stood
constexpr int kHeldFrames = 90;
// Frames inside a wall of the stage after which the hero is held there and walks out across.
constexpr int kInWallFrames = 10;
// Frames of pushing against the same spot before the hero walks round it.
constexpr int kHeldUp = 21;
// After this many frames of guarding with no blow landing since the last one, the guard is let go
// for kGuardRest frames: the foe's swings cannot reach the hero where it stands, and standing behind
// the guard gets nowhere.
constexpr int kGuardIdle = 60;
constexpr int kGuardRest = 45;
// A guard held this long in a row, blows landing on it or not, is let go for kGuardRest frames too:
// pinned against the edge of the stage by a foe whose combo never ends, the hero lost a little HP to
// each guarded blow and got it back between them, and neither fighter's HP went anywhere for three
// quarters of an hour. A person behind a guard that long strikes back between the blows.
constexpr int kGuardLongest = 150;
constexpr int kGuardGap = 15;
// Closer than this across, a walk in on a boss's line ends in a lunge.
constexpr double kLungeFrom = 220;
// A blow lands three or four ticks after its swing starts, sooner than a person sees the swing:
// a player slower than kQuickestBlow guards ahead of the blows while a foe who faces the hero stands
// within his combos' reach (kComboReachX across: each blow pushes the hero back, guarded or not).
// In the pause after a combo, before the foe's next one (some 20 ticks), the player strikes back for
// kStrikeBack frames once it sees the combo end: from where the blows left it, a lunge reaches
// kLungeReach.
constexpr int kQuickestBlow = 3;
constexpr double kComboReachX = 240;
constexpr int kStrikeBack = 12;
constexpr double kLungeReach = 260;
// A foe ready to strike is guarded ahead of only while he has swung at anybody in the last
// kGuardAheadFor frames (four seconds).
constexpr int kGuardAheadFor = 121;
// Ticks for which a foe's guard, seen taking a blow, counts as raised.
constexpr int kGuardSeen = 15;
// Farther than this across, the hero runs to its foe.
constexpr double kRunFrom = 260;
// No limit on how far off a foe may be.
constexpr double kAnyDistance = 1e300;
// How much nearer than he is a boss at his last HP counts when the hero picks its foe.
constexpr double kLastHpPull = 500;
// A boss left at his last HP this long (three minutes) is gone after wherever he is: beaten down, he
// ran off across the stage while his soldiers kept coming back, and a hero who turned to the nearest
// soldier fought them for three quarters of an hour with the boss at 1 HP a screen away.
constexpr int kLastHpChase = 5940;
constexpr double kLastHpChasePull = 1e6;
// And a mission's boss at any HP: the soldiers of his stretch keep coming while he stands.
constexpr double kBossPull = 300;
// The castle's wall stops a hero this close to the castle's middle, across and in depth.
constexpr double kAtWallX = 320;
constexpr double kAtWallZ = 90;
// Closer than this across to the enemy castle's middle, the hero steps out to its side of it before
// it strikes.
constexpr double kCastleMiddle = 40;
// An army battle's hero leaves the enemy castle for a foe closer than this.
constexpr double kSiegeLeave = 500;
// Below this share of its HP the hero goes for a potion lying on the stage.
constexpr double kThirsty = 0.6;
// Frames before a potion that no way reached is looked for again.
constexpr int kPotionAgain = 600;
// Frames between two free-move orders to an army.
constexpr int kCommandAgain = 1800;
// The finger that taps the battle page's buttons.
constexpr int kTapFinger = 7;

// The first player's key code of a key index (the keys of the keyboard the game listens to).
std::optional<int> keyCode(int index) {
    if (!Global::keys || Global::keys->empty()) return std::nullopt;
    const auto& row = Global::keys->front();
    if (index < 0 || static_cast<std::size_t>(index) >= row.size()) return std::nullopt;
    return row[static_cast<std::size_t>(index)];
}

// A fighter on its feet in the world, as the screen shows it. The kind is the object's, not its
// sprite's: a monster mount whose rider has fallen fights on its own, and the stretch it belongs to
// waits for it like for any other foe.
bool standing(const ObjH& h) {
    return h.inObj && h.hp > 0 && h.type == Data::Spt::HUMAN;
}

// The hero on the screen that the keys steer: the first player's character (marked P1), which after a
// fall is the backup or the ally that took over, found by its place in the world.
const ObjH* steeredHero(const World& world) {
    auto steered = [](const ObjH* h) {
        return h && h->con == 0 && h->inObj && h->hp > 0 && h->spt && h->spt->type == Data::Spt::HUMAN;
    };
    if (!Global::manlist.empty() && Global::manlist[0] && steered(Global::manlist[0]->mlo))
        return Global::manlist[0]->mlo;
    for (const Game::Obj* o : world.obj) {
        const auto* h = dynamic_cast<const ObjH*>(o);
        if (steered(h)) return h;
    }
    return nullptr;
}

// The object of the world a person would pick by eye: the nearest of those that pick() takes, distance
// across plus three times the distance in depth (depth looks shorter on the screen), plus the extra
// cost pick() gives; nothing when pick() takes none or all are farther than limit.
template <class T, class Pick>
const T* nearestOf(const World& world, const ObjH& hero, double limit, Pick pick) {
    const T* best = nullptr;
    double bestScore = 0;
    for (const Game::Obj* o : world.obj) {
        const T* t = dynamic_cast<const T*>(o);
        if (!t || t == &hero) continue;
        const std::optional<double> extra = pick(*t);
        if (!extra) continue;
        const double score = std::abs(t->x - hero.x) + 3 * std::abs(t->z - hero.z) + *extra;
        if (score > limit) continue;
        if (!best || score < bestScore) {
            best = t;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

std::uint32_t TestPlayer::next() {
    rng_ = rng_ * 1664525u + 1013904223u;
    return rng_ >> 8;
}

bool TestPlayer::tap(rt::InputRouter& input, double x, double y) {
    if (tapLift_ >= 0) return true;  // one finger at a time: the tap is lost
    if (!pressGate_.pass(frame_)) {
        ++counts_.held;
        return false;
    }
    input.touchBegin(kTapFinger, x, y);
    tapX_ = x;
    tapY_ = y;
    tapLift_ = frame_ + 2;
    if (recording_) sent_.push_back({frame_, -1, true});
    return true;
}

void TestPlayer::send(rt::InputRouter& input, Held want) {
    static constexpr int kIndex[kKeys] = {C::_keyU, C::_keyD, C::_keyL, C::_keyR,
                                          C::_keyA, C::_keyJ, C::_keyG};
    // A run is the direction typed twice: the held key is let go for one frame and pressed again.
    if (runTap_) {
        for (int k : {kLeft, kRight})
            if (want[k] && held_[k]) want[k] = false;
        runTap_ = false;
    }
    for (int k = 0; k < kKeys; ++k) {
        if (want[k] == held_[k]) continue;
        const auto code = keyCode(kIndex[k]);
        if (!code) continue;
        // A person's fingers: a button's press passes the gate of presses (its release is free), a
        // direction key pressed or let go the gate of changes; held back, the key stays as it is for
        // this frame and is asked for again on the next.
        const bool direction = k == kUp || k == kDown || k == kLeft || k == kRight;
        if (direction ? !changeGate_.pass(frame_) : want[k] && !pressGate_.pass(frame_)) {
            ++counts_.held;
            continue;
        }
        input.key(*code, want[k]);
        held_[k] = want[k];
        if (recording_) sent_.push_back({frame_, k, want[k]});
        if (want[k] && k == kAttack) ++counts_.attacks;
        if (want[k] && k == kGuard) ++counts_.guards;
    }
}

void TestPlayer::play(rt::InputRouter& input, const MainTimeline& game) {
    ++frame_;
    if (tapLift_ >= 0 && frame_ >= tapLift_) {
        input.touchEnd(kTapFinger, tapX_, tapY_);
        tapLift_ = -1;
    }
    Held want{};
    const World* world = Data::GamePlay::world.get();
    if (world) {
        counts_.bars = std::max(counts_.bars, world->passed_num_bar_with_enemy);
        if (counts_.barsTotal == 0 && Global::storyChosen) {
            for (const auto& bar : Global::storyChosen->bar)
                if (bar && bar->obj) ++counts_.barsTotal;
        }
    }
    if (world) lookAtScreen(*world);
    if (world && game.page == MainTimeline::c_play && game.loading_state <= 0 && !game.gamepaused) {
        if (world->playingDrama) {
            // A scene of the story plays: the guard key skips it, pressed now and then.
            want[kGuard] = frame_ % 8 < 2;
        } else {
            if (Global::battleMode) armyTaps(*world, game, input);
            if (const ObjH* hero = steeredHero(*world)) {
                // The command mode is open: up, pressed afresh, orders the soldiers to move freely.
                if (Global::battleMode && hero->commanding == 1) {
                    want[kUp] = !held_[kUp];
                } else {
                    fight(*world, *hero, game, want, input);
                }
            }
        }
    }
    send(input, want);
}

void TestPlayer::fight(const World& world, const ObjH& hero, const MainTimeline& game, Held& want,
                       rt::InputRouter& input) {
    // Being hit: the HP bar went down since the last frame. The player acts on it a reaction later.
    const bool hitNow = lastHp_ >= 0 && hero.hp < lastHp_ - 0.5;
    lastHp_ = hero.hp;
    if (hitNow) hitsAt_.push_back(frame_);
    bool hit = false;
    while (!hitsAt_.empty() && frame_ - hitsAt_.front() >= limits_.reaction) {
        hit = true;
        hitsAt_.pop_front();
    }
    watchSwings(world, hero);
    for (const Game::Obj* o : world.obj) {
        const auto* h = dynamic_cast<const ObjH*>(o);
        if (!h || !h->storyO || h->team == hero.team) continue;
        if (standing(*h) && h->hp <= 1)
            lastHpSince_.try_emplace(h, frame_);
        else
            lastHpSince_.erase(h);
    }
    const ObjH* foe = nearestFoe(world, hero);
    lookAtFoe(hero, foe);
    const bool inWall = world.bg && WayRound::wayOut(*world.bg, {hero.x, hero.z}).has_value();
    inWallFrames_ = inWall ? inWallFrames_ + 1 : 0;

    // A hurt hero picks up a potion lying near: walks onto it and presses attack there.
    // One that no way reaches (across a stream from where the hero was thrown) is left lying for a
    // while: the hero fights on where it stands.
    if (hero.hp < kThirsty * hero.mHp && frame_ >= potionsFrom_) {
        if (const Game::Obj* potion = nearestPotion(world, hero)) {
            const double px = potion->x - hero.x, pz = potion->z - hero.z;
            Held toPotion{};
            bool cutOff = false;
            if (std::abs(px) < 25 && std::abs(pz) < 12) {
                toPotion[kAttack] = !held_[kAttack];
            } else {
                if (std::abs(pz) > 8) toPotion[pz < 0 ? kUp : kDown] = true;
                if (std::abs(px) > 15) toPotion[px > 0 ? kRight : kLeft] = true;
                roundWalls(world, hero, potion->x, potion->z, toPotion);
                cutOff = way_.cutOff();
            }
            if (!cutOff) {
                want = toPotion;
                return;
            }
            potionsFrom_ = frame_ + kPotionAgain;
        }
    }

    // A fighter kneeling for help on the hero's side joins when the hero walks up to him: worth the
    // walk unless a foe is at the hero's back.
    if (const ObjH* help = nearestHireable(world, hero);
        help && (!foe || std::abs(foe->x - hero.x) + std::abs(foe->z - hero.z) > 300)) {
        const double hx = help->x - hero.x, hz = help->z - hero.z;
        if (std::abs(hz) > 10) want[hz < 0 ? kUp : kDown] = true;
        if (std::abs(hx) > 20) want[hx > 0 ? kRight : kLeft] = true;
        roundWalls(world, hero, help->x, help->z, want);
        if (hiring_ != help->id) {
            hiring_ = help->id;
            ++counts_.hires;
        }
        return;
    }
    // The fighter walked up to has joined: he fights on the hero's side now.
    if (!hiring_.empty()) {
        for (const Game::Obj* o : world.obj)
            if (o && o->id == hiring_ && o->team == hero.team && o->aTeam == hero.team) ++counts_.hired;
        hiring_.clear();
    }
    // In an army battle with no foe close by, the hero goes for the enemy castle, whose fall wins the
    // battle: it walks up to the wall and strikes it.
    if (Global::battleMode) {
        const Game::ObjI* castle = enemyCastle(hero);
        const bool foeNear = foe && std::abs(foe->x - hero.x) + std::abs(foe->z - hero.z) < kSiegeLeave;
        if (castle && !foeNear) {
            siege(*castle, hero, want);
            return;
        }
    }
    sieging_ = 0;
    if (!foe) return;
    ++counts_.steered;
    if (hitNow) ++counts_.hurt;
    const double dx = foe->x - hero.x;
    const double dz = foe->z - hero.z;
    const double ax = std::abs(dx), az = std::abs(dz);
    const bool foeOnRight = dx >= 0;
    const bool facingFoe = foeOnRight ? hero.facing == 0 : hero.facing == 1;
    // The step to the side off a foe straight above or below: away from him, unless the edge of the
    // stage is at the hero's back there. Once an edge turned it, it keeps going that way until it is
    // kEdgeClear past the edge's room: turning back at the very limit, the hero would rock between the
    // two ways on the spot, for good while the foe stays where he is.
    const double fromLeft = hero.x - world.left, fromRight = world.right - hero.x;
    const int away = foeOnRight ? kLeft : kRight;
    int aside = away;
    if (fromLeft < kEdgeRoom || (edgeAside_ == kRight && fromLeft < kEdgeRoom + kEdgeClear))
        aside = kRight;
    else if (fromRight < kEdgeRoom || (edgeAside_ == kLeft && fromRight < kEdgeRoom + kEdgeClear))
        aside = kLeft;
    edgeAside_ = aside == away ? -1 : aside;

    // A hero pushing against the same spot for long (an edge, a crate) steps aside in depth.
    if (std::abs(hero.x - lastX_) < 1 && std::abs(hero.z - lastZ_) < 1 &&
        (ax > kReachX || (hero.ati == C::_basic && hero.ai == C::_walk)))
        ++stuckFrames_;
    else
        stuckFrames_ = 0;
    lastX_ = hero.x;
    lastZ_ = hero.z;
    if (std::abs(hero.x - heldX_) > kHeldSpread || std::abs(hero.z - heldZ_) > kHeldSpread) {
        heldX_ = hero.x;
        heldZ_ = hero.z;
        heldFrames_ = 0;
    } else if (!Global::battleMode && !(foe->storyO && foe->hp <= 1) && (ax >= kReachX || az >= kReachZ)) {
        if (++heldFrames_ > kHeldFrames) {
            stuckFrames_ = std::max(stuckFrames_, kHeldUp);
            heldFrames_ = 0;
        }
    } else {
        heldFrames_ = 0;
    }

    // Holding a caught foe: throw him forward (the landing is a blow of its own), once the catch is
    // seen, a reaction after the hands closed on him; till then the hero holds him.
    if (hero.cat) {
        const Shown* me = then(hero);
        if (!me || !me->catching) return;
        want[hero.facing == 0 ? kRight : kLeft] = true;
        want[kAttack] = !held_[kAttack];
        return;
    }
    // A boss of the story beaten down to his last HP takes no more harm from blows: he falls only to
    // a throw. Single blows from up close keep him reeling near the hero (a combo's last kick would
    // send him out of reach), and walking into him while he reels catches him.
    // On his mount he reels from nothing and so is caught by nobody: he is fought as any rider is,
    // until a blow that throws him off his feet throws him off his mount too.
    // All of it answers him as the screen showed him a reaction ago: brought down to his last HP,
    // reeling, flinching or behind his guard; only the walk to him aims at where he is now.
    const Shown* bossThen = foe->storyO ? then(*foe) : nullptr;
    if (bossThen && bossThen->lastHpBoss && !bossThen->riding && ax < 3 * kReachX && az < 2 * kReachZ) {
        // A rider catches nobody: off the mount first, with the jump key alone.
        if (hero.rid) {
            want[kJump] = !held_[kJump];
            return;
        }
        const int bossAti = bossThen->ati, bossAi = bossThen->ai;
        const bool reeling = bossAti == C::_hurt && (bossAi == C::_dizzy || bossAi == C::_breakguard ||
                                                     bossAi == C::_hit3 || bossAi == C::_hit3_back);
        // A lone blow only makes him flinch, and the flinch wears off as fast as lone blows come:
        // while he only flinches, the combo goes on to its heavier blows, which leave him staggering,
        // and from there one more blow sets him reeling.
        // Behind his guard he takes the blows on it, and each wears it down: the combo goes on until
        // the guard breaks, which leaves him reeling too.
        if (hero.ati == C::_attack) {
            const bool flinching = bossAti == C::_hurt && (bossAi == C::_hit1 || bossAi == C::_hit1_back);
            const bool guarding = bossThen->lastGuard > 0 && clockThen() - bossThen->lastGuard < kGuardSeen;
            if (flinching || guarding) want[kAttack] = !held_[kAttack];
            return;
        }
        if (hero.ati == C::_custom) return;
        // A swing at the hero from close by (his own or another foe's) is guarded first: a hero who
        // walks into blows on his way to the catch falls before he gets there. Not while he reels:
        // that is the moment to catch him.
        if (!reeling && guardAgainstSwings(world, hero, want)) return;
        if (az > 8) want[dz < 0 ? kUp : kDown] = true;
        if (reeling || ax > 80) {
            want[foeOnRight ? kRight : kLeft] = true;
            roundWalls(world, hero, foe->x, foe->z, want);
            detour(want);
            // A boss who lunges at the hero as it walks in strikes first from farther off than the
            // hero's standing blows reach: on his line and facing him, the hero lunges too (the
            // attack key pressed while walking in).
            if (!reeling && ax < kLungeFrom && az <= kLineUpZ && facingFoe && hero.ati == C::_basic &&
                hero.ai == C::_walk)
                want[kAttack] = !held_[kAttack];
            // He reels for a moment only, and the blow pushed him away: run to him.
            if (reeling && ax > 60 && az <= kLineUpZ && hero.ati == C::_basic && hero.ai == C::_walk &&
                facingFoe)
                runTap_ = true;
            return;
        }
        // On his line first: a blow struck with up or down held is an uppercut or a sweep, which
        // throws him off his feet and away instead of leaving him reeling. Straight above or below
        // him, the bodies push each other apart in depth: a step to the side first.
        if (az > 8) {
            if (ax < kStackedX) want[aside] = true;
            roundWalls(world, hero, foe->x, foe->z, want);
            return;
        }
        if (!facingFoe) {
            want[foeOnRight ? kRight : kLeft] = true;
            return;
        }
        want[kAttack] = !held_[kAttack];
        return;
    }

    // Noticed a reaction later (looked at on every frame, see lookAtFoe).
    const bool inReach = seen_.inReach;
    const bool nearby = seen_.nearby;
    if (ax < kReachX && az < kReachZ) ++counts_.inReach;

    // A special move when its button is lit and a foe is close enough to be caught by it.
    if (specialWait_ > 0) --specialWait_;
    if (nearby && facingFoe && specialWait_ == 0 && tapSpecial(hero, game, input)) {
        specialWait_ = 45;
        return;
    }

    // Guard as soon as it sees a foe close by swing at the hero and the hero is free to guard: a
    // guarded blow costs a tenth of its HP. Then, the pause after a foe's combo is the moment to
    // strike; and a player too slow to guard on sight guards ahead of a foe ready to strike.
    if (hit) guardIdle_ = 0;
    if (guardAgainstSwings(world, hero, want)) return;
    if (strikeBack(hero, *foe, dx, dz, want)) return;
    if (guardAhead(hero, *foe, want)) return;

    if (inReach) {
        if (!facingFoe) {
            want[foeOnRight ? kRight : kLeft] = true;
            return;
        }
        const Shown* foeThen = then(*foe);
        const Shown* heroThen = then(hero);
        const bool seenBoth = foeThen && heroThen;
        if (seenBoth && std::abs(foeThen->x - heroThen->x) < kTooClose && next() % 4 == 0) {
            // Too close for the reach of the combo's later blows: a step back.
            want[foeOnRight ? kLeft : kRight] = true;
            return;
        }
        // A rider sits above a punch: jump and strike him from the air. Not a boss at his last HP on
        // his mount: the blows from the air only made him flinch on it, and he rode about at 1 HP for
        // a quarter of an hour; the combos from the ground throw him off.
        if (seenBoth && foeThen->y < -20 && heroThen->y > -5 && hero.y > -5 && !held_[kJump] &&
            !foeThen->lastHpBoss && next() % 3 == 0) {
            want[kJump] = true;
            return;
        }
        // Combos: the attack key pressed and let go in a steady rhythm.
        if (attackPause_ > 0) {
            --attackPause_;
            return;
        }
        want[kAttack] = !held_[kAttack];
        if (want[kAttack]) attackPause_ = static_cast<int>(next() % 2);
        return;
    }

    // Walk in: depth first when far off the foe's line, across otherwise; far off on its line, run.
    // Close across and off his line, the bodies push each other apart in depth: pressing on would
    // only shove him along (against the edge of the stage he stays out of reach for good), so the
    // hero steps to the side first and comes onto his line from there.
    const bool bodiesMeet = ax < kBodiesMeetX && az > kLineUpZ;
    if (az > kLineUpZ && !bodiesMeet) want[dz < 0 ? kUp : kDown] = true;
    if (bodiesMeet)
        want[aside] = true;
    else if (ax > kReachX * 0.6)
        want[foeOnRight ? kRight : kLeft] = true;
    if (ax > kRunFrom && az <= kLineUpZ && hero.ati == C::_basic && hero.ai == C::_walk && facingFoe &&
        frame_ >= runWait_) {
        runTap_ = true;
        runWait_ = frame_ + 20;
    }
    roundWalls(world, hero, foe->x, foe->z, want);
    // A foe no way reaches (in the water where the stretch's bound crosses a stream) but within a
    // blow's full reach in depth of where the hero stands as near as it gets: struck from there.
    if (way_.asNearAsItGets() && ax < kReachX && az < kBlowZ && hero.ati == C::_basic) {
        want = Held{};
        if (!facingFoe)
            want[foeOnRight ? kRight : kLeft] = true;
        else
            want[kAttack] = !held_[kAttack];
        return;
    }
    detour(want);
}

const ObjH* TestPlayer::nearestFoe(const World& world, const ObjH& hero) const {
    return nearestOf<ObjH>(world, hero, kAnyDistance, [this, &hero](const ObjH& h) -> std::optional<double> {
        if (!standing(h) || h.team == hero.team || h.team < 0) return std::nullopt;
        // A foe on foot first: a rider rides off before the walk to him ends.
        // A boss at his last HP before the soldiers about him, on his mount or not: while he stands
        // there the soldiers of his stretch keep coming, and a hero who fights the nearest of them
        // wears down for good.
        if (h.storyO && h.hp <= 1) {
            const auto since = lastHpSince_.find(&h);
            const bool leftLong = since != lastHpSince_.end() && frame_ - since->second >= kLastHpChase;
            return leftLong ? -kLastHpChasePull : -kLastHpPull;
        }
        // A mission's heroes (their story group is 2) are the stretch's bosses: every soldier of
        // the stretch comes back, up to sixteen times, until they fall, so a hero who fights the
        // nearest soldiers first only wears himself down.
        const double boss =
            Global::playing_mode == C::mode_mission && h.storyO && h.storyO->grp == 2 ? -kBossPull : 0;
        return boss + (h.rid ? 150 : 0);
    });
}

const ObjH* TestPlayer::nearestHireable(const World& world, const ObjH& hero) const {
    return nearestOf<ObjH>(world, hero, 1200, [&hero](const ObjH& h) -> std::optional<double> {
        const bool waiting = standing(h) && h.team == hero.team && h.aTeam != hero.team &&
                             h.ati == C::_basic && h.ai == C::_kneel;
        return waiting ? std::optional<double>(0) : std::nullopt;
    });
}

const Game::ObjI* TestPlayer::enemyCastle(const ObjH& hero) const {
    const Game::ObjI* best = nullptr;
    for (const Game::ObjI* c : World::bt_castle_obj) {
        if (!c || c->dura0 <= 0 || c->bt_team == hero.bt_team || c->team == hero.team) continue;
        if (!best || std::abs(c->x - hero.x) < std::abs(best->x - hero.x)) best = c;
    }
    return best;
}

void TestPlayer::siege(const Game::ObjI& castle, const ObjH& hero, Held& want) {
    const double dx = castle.x - hero.x, dz = castle.z - hero.z;
    // The side of the castle's middle the hero strikes from, kept while it stands near the middle:
    // got in that far (pushed in by the crowd), a side taken afresh each frame from where it stands
    // turned it left and right on the spot for good, and no blow landed while the castle mended.
    if (std::abs(dx) <= kCastleMiddle) leavingMiddle_ = true;
    if (std::abs(dx) > 2 * kCastleMiddle) leavingMiddle_ = false;
    if (!leavingMiddle_ || castleSide_ == 0) castleSide_ = dx >= 0 ? -1 : 1;
    if (leavingMiddle_) {
        // Out to its side of the middle first, twice as far as the middle's width so that the turn
        // to the castle does not bring it back in, then round to strike.
        want[castleSide_ < 0 ? kLeft : kRight] = true;
        if (std::abs(dz) > kLineUpZ) want[dz < 0 ? kUp : kDown] = true;
        lastX_ = hero.x;
        lastZ_ = hero.z;
        return;
    }
    const bool onRight = dx >= 0;
    const bool facing = onRight ? hero.facing == 0 : hero.facing == 1;
    // The wall stops the hero before the castle's middle: once it walks on the spot, it is there.
    const bool stopped = std::abs(hero.x - lastX_) < 1 && std::abs(hero.z - lastZ_) < 1;
    lastX_ = hero.x;
    lastZ_ = hero.z;
    // Only at the wall: stopped anywhere else, the hero was held up by something on the way.
    const bool atWall = std::abs(dx) < kAtWallX && std::abs(dz) < kAtWallZ;
    if (!atWall) sieging_ = 0;
    if (sieging_ > 0 || (std::abs(dx) < kReachX && std::abs(dz) < kReachZ)) {
        ++sieging_;
        stuckFrames_ = 0;
        if (sieging_ > 300 && !stopped) sieging_ = 0;  // pushed away from the wall: walk back
        if (!facing) {
            want[onRight ? kRight : kLeft] = true;
            return;
        }
        want[kAttack] = !held_[kAttack];
        return;
    }
    if (std::abs(dz) > kLineUpZ) want[dz < 0 ? kUp : kDown] = true;
    want[onRight ? kRight : kLeft] = true;
    const bool walkingOnTheSpot = stopped && hero.ati == C::_basic && hero.ai == C::_walk;
    if (walkingOnTheSpot && atWall && std::abs(dz) <= kLineUpZ) sieging_ = 1;
    // Held up on the way (another building, a crate): around it in depth.
    stuckFrames_ = walkingOnTheSpot && !atWall ? stuckFrames_ + 1 : 0;
    detour(want);
}

void TestPlayer::roundWalls(const World& world, const ObjH& hero, double x, double z, Held& want) {
    // Held inside a wall (in a stream, pushed against the edge of the ground): out across first,
    // the way a person gets out of the water, before any way round is looked for.
    if (inWallFrames_ >= kInWallFrames && world.bg) {
        if (const auto out = WayRound::wayOut(*world.bg, {hero.x, hero.z})) {
            want[kLeft] = out->first < hero.x;
            want[kRight] = out->first > hero.x;
            want[kUp] = want[kDown] = false;
            return;
        }
    }
    auto to = way_.next(world.bg, world.left, world.right, {hero.x, hero.z}, {x, z}, frame_);
    // No way reaches it: as near as the walls let, rather than on into the wall for good.
    if (!to) to = way_.nearer();
    if (!to) return;
    const double wx = to->first - hero.x, wz = to->second - hero.z;
    want[kLeft] = wx < -6;
    want[kRight] = wx > 6;
    want[kUp] = wz < -3;
    want[kDown] = wz > 3;
}

void TestPlayer::detour(Held& want) {
    // Pushing against the same spot for a while: a walk in depth, the other way round from the last
    // detour and farther, up to four times as far, so that what is deep (a rock, a crate) is got round
    // too; walking on, the hero leaves the spot and no longer counts as held up.
    if (stuckFrames_ >= kHeldUp && frame_ >= detourUntil_) {
        detourDir_ = detours_ % 2 == 0 ? kUp : kDown;
        detourUntil_ = frame_ + 60 * (1 + detours_ % 4);
        ++detours_;
        stuckFrames_ = 0;
        detourBack_ = false;
    }
    // Held up on the detour as well (among rocks, in depth and across alike): the rest of it walks
    // back from the foe, so that the next way round starts from elsewhere. Without it the hero
    // walked on the spot among rocks for three quarters of an hour.
    if (stuckFrames_ >= kHeldUp && frame_ < detourUntil_) {
        detourBack_ = true;
        stuckFrames_ = 0;
    }
    if (frame_ < detourUntil_) {
        want[kUp] = detourDir_ == kUp;
        want[kDown] = detourDir_ == kDown;
        if (detourBack_) std::swap(want[kLeft], want[kRight]);
    }
}

const Game::Obj* TestPlayer::nearestPotion(const World& world, const ObjH& hero) const {
    return nearestOf<Game::Obj>(world, hero, 900, [](const Game::Obj& o) -> std::optional<double> {
        const bool lying = !o.deleted && o.inObj && o.ite_type == C::_itemType_potion && !o.hdr;
        return lying ? std::optional<double>(0) : std::nullopt;
    });
}

bool TestPlayer::guardAgainstSwings(const World& world, const ObjH& hero, Held& want) {
    if (hero.ati != C::_basic || frame_ < guardRestUntil_ || !threatened(world, hero)) return false;
    return holdGuard(want);
}

bool TestPlayer::strikeBack(const ObjH& hero, const ObjH& foe, double dx, double dz, Held& want) {
    const auto ended = comboEnded_.find(&foe);
    if (ended == comboEnded_.end() || hero.ati != C::_basic) return false;
    const int since = frame_ - ended->second;
    if (since < limits_.reaction || since >= limits_.reaction + kStrikeBack) return false;
    const double ax = std::abs(dx), az = std::abs(dz);
    const bool foeOnRight = dx >= 0;
    if (!(foeOnRight ? hero.facing == 0 : hero.facing == 1)) {
        want[foeOnRight ? kRight : kLeft] = true;
        return true;
    }
    if (ax < kReachX && az < kReachZ) {
        want[kAttack] = !held_[kAttack];
        return true;
    }
    // Pushed out of a punch's reach by the combo's blows: a lunge, the attack pressed walking in.
    if (az > 8) want[dz < 0 ? kUp : kDown] = true;
    want[foeOnRight ? kRight : kLeft] = true;
    if (az < kReachZ && ax < kLungeReach) want[kAttack] = !held_[kAttack];
    return true;
}

bool TestPlayer::guardAhead(const ObjH& hero, const ObjH& foe, Held& want) {
    if (limits_.reaction < kQuickestBlow || !seen_.ready || hero.ati != C::_basic || frame_ < guardRestUntil_)
        return false;
    // A foe who has not swung for a while, though he stands ready, is no longer guarded ahead of:
    // guarding a foe who guards too, each waiting for the other, went on for three quarters of an
    // hour in a duel with both at an eighth of their HP. A person sees him wait and goes in.
    const auto swung = lastSwing_.find(&foe);
    if (swung == lastSwing_.end() || frame_ - swung->second > kGuardAheadFor) return false;
    return holdGuard(want);
}

void TestPlayer::lookAtFoe(const ObjH& hero, const ObjH* foe) {
    // What the player sees of the nearest foe is looked at on every frame, whatever it does on it: a
    // condition that lapsed while it drank a potion or went for a catch starts its count afresh.
    if (!foe) {
        seen_ = {};
        reachNoticed_.look(false, frame_, limits_.reaction);
        nearbyNoticed_.look(false, frame_, limits_.reaction);
        return;
    }
    const double dx = foe->x - hero.x, dz = foe->z - hero.z;
    const double ax = std::abs(dx), az = std::abs(dz);
    // Walking in, a person sees the foe coming and strikes as he comes into reach: what the
    // distance did up to a reaction ago, carried on for a reaction, tells the same.
    if (foe != seenFoe_) {
        seenFoe_ = foe;
        seenApart_.clear();
    }
    seenApart_.push_back({dx, dz});
    const auto r = static_cast<std::size_t>(limits_.reaction);
    if (seenApart_.size() > 2 * r + 1) seenApart_.pop_front();
    bool comingIntoReach = false;
    if (r > 0 && seenApart_.size() == 2 * r + 1) {
        const auto& then = seenApart_[r];  // a reaction ago
        const auto& before = seenApart_[0];
        const double ex = 2 * then.first - before.first, ez = 2 * then.second - before.second;
        comingIntoReach = std::abs(ex) < kReachX && std::abs(ez) < kReachZ;
    }
    const bool inReachNow = ax < kReachX && az < kReachZ;
    seen_.inReach =
        reachNoticed_.look(inReachNow, frame_, limits_.reaction, foe) || (inReachNow && comingIntoReach);
    seen_.nearby =
        nearbyNoticed_.look(ax < kSpecialRangeX && az < kSpecialRangeZ, frame_, limits_.reaction, foe);
    // Ready to strike as the screen showed him a reaction ago: the guard ahead goes up a reaction
    // after he stood so, and comes down a reaction after he no longer did.
    const Shown* f = then(*foe);
    const Shown* me = then(hero);
    seen_.ready = false;
    if (f && me) {
        const double tx = f->x - me->x;
        const bool facesHero = tx >= 0 ? f->facing == 1 : f->facing == 0;
        seen_.ready = f->standing && facesHero && (f->ati == C::_basic || f->ati == C::_attack) &&
                      std::abs(tx) < kComboReachX && std::abs(f->z - me->z) < kBlowZ;
    }
}

bool TestPlayer::holdGuard(Held& want) {
    // A guard held for long is let go for a moment: a hero who only guards never strikes.
    // A frame or two off the guard between his combos (a strike back that never came out) is no
    // end of the stretch behind it.
    guardRun_ = frame_ - guardLast_ <= kGuardGap ? guardRun_ + (frame_ - guardLast_) : 1;
    guardLast_ = frame_;
    if (++guardIdle_ > kGuardIdle || guardRun_ > kGuardLongest) {
        guardIdle_ = 0;
        guardRun_ = 0;
        guardRestUntil_ = frame_ + kGuardRest;
    }
    want[kGuard] = true;
    return true;
}

bool TestPlayer::threatened(const World& world, const ObjH& hero) const {
    // The swing, his facing and how far off he is all as the screen showed them a reaction ago: the
    // guard goes up a reaction after a swinging foe turned to the hero or came within reach, and
    // comes down a reaction after his swing ended.
    const Shown* me = then(hero);
    if (!me) return false;
    for (const Game::Obj* o : world.obj) {
        const auto* h = dynamic_cast<const ObjH*>(o);
        if (!h || h == &hero || h->team == hero.team || h->team < 0) continue;
        const Shown* s = then(*h);
        if (!s || !s->standing || s->team == me->team) continue;
        const double dx = s->x - me->x;
        const bool facesHero = dx >= 0 ? s->facing == 1 : s->facing == 0;
        // A blow reaches about 60 in depth: a swing from farther off the hero's line misses. Across,
        // only a swing from within a blow's reach is guarded: in a crowd somebody is always swinging,
        // and a hero who guards against every swing in sight never strikes at all.
        if (s->ati == C::_attack && facesHero && std::abs(dx) < kReachX &&
            std::abs(s->z - me->z) < 1.5 * kReachZ)
            return true;
    }
    return false;
}

void TestPlayer::lookAtScreen(const World& world) {
    Screen now;
    now.clock = world.clock;
    for (const Game::Obj* o : world.obj) {
        const auto* h = dynamic_cast<const ObjH*>(o);
        if (!h || !h->inObj) continue;
        Shown s;
        s.x = h->x;
        s.y = h->y;
        s.z = h->z;
        s.hp = h->hp;
        s.facing = h->facing;
        s.ati = h->ati;
        s.ai = h->ai;
        s.lastGuard = h->lastGuard;
        s.team = h->team;
        s.standing = standing(*h);
        s.catching = h->cat != nullptr;
        s.riding = h->rid != nullptr;
        s.lastHpBoss = h->storyO && h->hp <= 1;
        now.fighters.emplace(h, s);
    }
    shown_.push_back(std::move(now));
    while (shown_.size() > static_cast<std::size_t>(limits_.reaction) + 1) shown_.pop_front();
}

const TestPlayer::Shown* TestPlayer::then(const ObjH& h) const {
    if (shown_.size() < static_cast<std::size_t>(limits_.reaction) + 1) return nullptr;
    const auto& fighters = shown_.front().fighters;
    const auto it = fighters.find(&h);
    return it == fighters.end() ? nullptr : &it->second;
}

void TestPlayer::watchSwings(const World& world, const ObjH& hero) {
    std::map<const ObjH*, int> swinging;
    for (const Game::Obj* o : world.obj) {
        const auto* h = dynamic_cast<const ObjH*>(o);
        if (!h || h == &hero || h->ati != C::_attack || h->team == hero.team || h->team < 0) continue;
        const auto it = swingFrom_.find(h);
        swinging[h] = it != swingFrom_.end() ? it->second : frame_;
    }
    // A foe swinging no more has ended his combo (its blows follow one another with no pause).
    for (const auto& was : swingFrom_)
        if (!swinging.count(was.first)) comboEnded_[was.first] = frame_;
    for (const auto& s : swinging) lastSwing_[s.first] = frame_;
    std::erase_if(lastSwing_, [this](const auto& e) { return frame_ - e.second > kGuardAheadFor; });
    std::erase_if(comboEnded_, [this](const auto& e) { return frame_ - e.second > 2 * kStrikeBack + 30; });
    swingFrom_ = std::move(swinging);
}

bool TestPlayer::tapSpecial(const ObjH& hero, const MainTimeline& game, rt::InputRouter& input) {
    // The buttons the pad shows lit: enough MP and HP for the move, and the hero free to start it.
    for (int k = game.gamepad_super_n - 1; k >= 0; --k) {
        const auto i = static_cast<std::size_t>(k);
        if (i >= game.gamepad_super_mp.size() || i >= game.gamepad_super_x.size() ||
            i >= game.gamepad_super_x2.size() || i >= game.gamepad_super_y.size() ||
            i >= game.gamepad_super_y2.size())
            continue;
        const auto& mp = game.gamepad_super_mp[i];
        const auto& hp = i < game.gamepad_super_hp.size() ? game.gamepad_super_hp[i] : std::optional<int>();
        if (!mp || !hp || hero.mp < *mp || hero.hp < *hp / 1000.0 * hero.mHp) continue;
        if (*hp == -10 && !hero.cat) continue;
        if (*hp == -20 && hero.cat) continue;
        const auto& groups = i < game.gamepad_super_a.size() ? game.gamepad_super_a[i] : std::nullopt;
        if (!groups || hero.agi < 0 || static_cast<std::size_t>(hero.agi) >= groups->size() ||
            (*groups)[static_cast<std::size_t>(hero.agi)] != 1)
            continue;
        if (!tap(input, (game.gamepad_super_x[i] + game.gamepad_super_x2[i]) / 2,
                 (game.gamepad_super_y[i] + game.gamepad_super_y2[i]) / 2))
            return false;
        ++counts_.specials;
        return true;
    }
    return false;
}

void TestPlayer::armyTaps(const World& world, const MainTimeline& game, rt::InputRouter& input) {
    if (armyWait_ > 0) {
        --armyWait_;
        return;
    }
    armyWait_ = 20;
    // The hire bar: a kind whose count is gone and whose price the money covers. The bar holds the
    // kinds the side can hire, then the auto-hire toggle; the hero troops that follow them in the
    // troop list have no button, and a tap for one would land on the toggle and switch auto-hire
    // off, for this battle and the ones after it.
    if (!World::bt_troop.empty() && !World::bt_money.empty() && !World::bt_hire_id.empty()) {
        const double money = World::bt_money[0];
        const double step = game.hire_but_w + game.hire_but_mx;
        double x = game.hire_but_lx;
        const int s = World::bt_ally_green;
        if ((s == 1 || s == 11 || s == 14 || s == 21) && !(World::bt_lose.size() > 2 && World::bt_lose[2]))
            x += step;
        const std::size_t kinds = std::min(World::bt_troop[0].size(), World::bt_hire_id[0].size());
        for (std::size_t i = 0; i < kinds; ++i) {
            const auto& t = World::bt_troop[0][i];
            if (t && t->num + t->reserved == 0 && money >= t->refill_price) {
                if (!tap(input, x + game.hire_but_w / 2.0, game.hire_but_my + game.hire_but_h / 2.0)) return;
                ++counts_.hires;
                return;
            }
            x += step;
        }
    }
    // The command button, then up: the soldiers move freely, each to the foes and buildings nearest
    // to it, and the ones hired later do the same. The order shows as the hero's label; it is given
    // again now and then, in case it was missed.
    if (world.clock > 60 && frame_ >= commandAgain_ && game.c_x2 > game.c_x) {
        if (!tap(input, (game.c_x + game.c_x2) / 2.0, (game.c_y + game.c_y2) / 2.0)) return;
        ++counts_.commands;
        commandAgain_ = frame_ + kCommandAgain;
    }
}

}  // namespace testplay
