// ObjH: who drives the character this tick (story staging, drama, computer control, the player's
// go point), and the upkeep of HP, MP and stamina: potion healing, the hit-free stage rules, enemy
// regeneration, the trickle near death, the low-HP cards, MP potions, MP cost and regeneration,
// full-MP time and stamina.
#include <string>

#include "Data/Action.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

namespace {

using Data::Global;

// Ticks of the battle clock before computer control starts.
constexpr int kAiStartClock = 25;
// Full MP time, invincibility and healing of the low-HP cards; the rest after a card fires.
constexpr int kCardFullMpTicks = 1320;
constexpr int kCardInvincibleTicks = -990;
constexpr int kCardHealSteps = 50;
constexpr int kCardRestTicks = 3960;

std::string word(const std::string& key) {
    return Global::GetWord(key).value_or("");
}

}  // namespace

void ObjH::ControlHandOff() {
    if (world->inputIgnored) {
        ReleaseAllKeys();
        const int w = world->storyWalk;
        if (w != 0 && type == Data::Spt::HUMAN) {
            if (w > 1001)
                pD = true;
            else if (w < -1001)
                pU = true;
            else if (w >= 2 && w <= 999)
                pR = true;
            else if (w >= -999 && w <= -2)
                pL = true;
        }
        if (world->playingDrama) {
            // Lying and guarding poses hold on their last frame while the drama plays.
            const bool lying = ati == C::_hurt && ai == C::_lie;
            const bool guarding = agi == C::_gua && ati == C::_basic && ai == C::_stand;
            if (f && f->last && (lying || guarding)) {
                dur = 0;
                if (guarding) lastGuard = world->clock;
            }
            if (dizzy > 0) dizzy = 100;
            if (dramaA) DramaAI();
        }
        return;
    }
    // The draw is made only when the first three tests hold, so the table moves only then.
    if (con == -1 && type == Data::Spt::HUMAN && world->clock > kAiStartClock &&
        4 * Global::NextRandom() > diff)
        AI();
    if (con >= 0) {
        gox = ix;
        goz = iz;
        gor = bt_region;
    }
}

void ObjH::Regenerate() {
    if (mp_recover == 0) RegenerateHp();

    // An MP potion pays out 1 % of mMp per unit, at most 2.1 units a tick, while MP is not full.
    if (mp_add > 0 && mp < mMp) {
        if (mp_add >= 2.1) {
            mp += 10.5 * mMp / 500;
            mp_add -= 2.1;
        } else {
            mp += mp_add * 5 * mMp / 500;
            mp_add = 0;
        }
        if (mp > mMp) mp = mMp;
    }

    if (mp_recover == 0) {
        if (a && a->mpBurn > 0) {
            mp -= 1 + a->mpBurn;
            if (mp < 0) mp = 0;
        } else {
            const bool card11 = Global::gamesetup_card == C::card_11;
            const bool mpStopped = Global::player_mp_stop || Global::player_mp_stop_and_gain_by_attack;
            const bool hitFreeMpRule = Global::time_count == 1 && (Global::player_mp_stop_if_no_hit_for_7s ||
                                                                   Global::player_mp_lose_if_no_hit_for_7s);
            const bool playerMayRegen = (card11 || !mpStopped) && !hitFreeMpRule;
            if (mp < mMp && (!cloneParent || Global::storyMode) && (con < 0 || playerMayRegen)) {
                mp += MpRegenAmount();
                if (con >= 0 && card11) mp += MpRegenAmount();
                if (diff <= 1 && con == -1 && team != 0) mp += 3 * mMp / 500;
            }
        }
    }

    if (mpu > 0) {
        mpu -= 1;
        mp = mMp;
    }

    // Stamina comes back faster the longer none has been spent.
    st += 2.5 + st_s * st_s / 800;
    st_s += 1;
    if (st > mSt) st = mSt;
}

double ObjH::MpRegenAmount() const {
    if (hp > mHpRed / 2) return 3.5 * mMp / 500;
    return (1 + 5 * (mHpRed - hp) / mHpRed) * mMp / 500;
}

void ObjH::RegenerateHp() {
    if (hp_add > 0) {
        if (hp < mHp) hp += mHpRed / 500;
        hp_add -= 1;
        return;
    }
    const bool hitFree = con >= 0 && Global::time_count == 1;
    if (hitFree) {
        if (Global::player_hp_lose_if_no_hit_for_7s) {
            if (hp > 0) {
                hp -= mHpRed / 250;
                if (hp <= 0 && !(ati == C::_hurt && ai == C::_lie)) {
                    SetA(C::_nor, C::_hurt, C::_fall1);
                    if (vy > -30) vy = -30;
                }
            }
        } else if (Global::player_mp_stop_if_no_hit_for_7s) {
            // MP only stops (in the MP step); HP is left alone.
        } else if (Global::player_mp_lose_if_no_hit_for_7s) {
            mp -= mMp / 125;
            if (mp < 0) mp = 0;
        }
    }
    // Regeneration fills HP up to its maximum, never beyond.
    if (Global::enemy_regen_hp && team > 0 && hp < mHp) {
        hp += mHpRed / 1500;
        if (hp > mHp) hp = mHp;
    }
    const bool hpLossRule = hitFree && Global::player_hp_lose_if_no_hit_for_7s;
    if (!hpLossRule && hp < 0.3 * mHpRed) {
        if (hp < 0.15 * mHpRed && ati != C::_hurt && invC == 0 && invC2 == 0 && hp >= 1.5)
            hp += mHpRed / 2000;
        LowHpCard();
    }
}

void ObjH::LowHpCard() {
    if (Global::card_timer != 0 || con < 0) return;
    const int card = Global::gamesetup_card;
    switch (card) {
        case C::card_7:
            if (mpu < kCardFullMpTicks) mpu = kCardFullMpTicks;
            break;
        case C::card_8:
            if (invC > kCardInvincibleTicks) invC = kCardInvincibleTicks;
            break;
        case C::card_9:
        case C::card_10:
            hp += (card == C::card_9 ? 0.25 : 0.9) * mHpRed;
            if (hp > mHp) hp = mHp;
            if (hp_add < kCardHealSteps) hp_add = kCardHealSteps;
            break;
        default:
            return;
    }
    Global::card_timer = kCardRestTicks;
    const std::string n = std::to_string(card);
    const std::string name = spt ? Global::GetWordSN(spt->id).value_or("") : std::string();
    Data::G::AddGameLog(word("fontcard") + word("card_" + n) + "]</font> " +
                            word("font" + std::to_string(team)) + name + word("fontc") + " " +
                            word("card_desc_" + n + "_s"),
                        1);
    world->PlaySfx(Data::G::sfxCard_Magic, ix, iy, iz, true);
    MagicEffectAt(*this);
}

}  // namespace Game
