// World: the construction of a battle's world, the class-wide set-up it does and the spare world.
#include <cmath>

#include "Data/Action.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/MapGadget.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/effects/ObjE.h"
#include "Game/items/ObjI.h"
#include "Game/objects/ObjBg.h"
#include "Game/world/World.h"
#include "Storys/Story.h"
#include "Storys/StoryBar.h"
#include "rt/display/BitmapData.h"

namespace Game {

// Builds the world of a battle and, on demand, one spare world for drawing. Two constructors pass
// on to a third with a flag: a battle world also resets class-wide state such as the damage
// scales, card timers and effect pictures, which a spare one leaves alone. DummyWorld makes the
// spare on its first call and hands out the same one afterwards. Order matters in the shared
// constructor, since some sizes are taken from stageW before it changes and others after.
std::unique_ptr<World> World::dummyWorld;

namespace {

constexpr int kDummySize = 1000;

// Grows the list as needed and fills a slot only when it is empty. Filling slot 5 after 0, 1 and 2
// leaves 3 and 4 null, so a reader of bmp must expect empty slots.
void setBmp(std::size_t slot, int w, int h, bool transparent, std::uint32_t fill) {
    if (World::bmp.size() <= slot) World::bmp.resize(slot + 1);
    if (!World::bmp[slot]) World::bmp[slot] = std::make_shared<rt::BitmapData>(w, h, transparent, fill);
}

}  // namespace

// Must run before the setBmp calls of a new battle: setBmp keeps a filled slot, so pictures of the
// old size would otherwise remain.
void World::ClearBmAndText() {
    bmp.clear();
    text.clear();
    talktextsize = -1;
}

// Without the \"global\" sprite it returns before setting effectFrameIsInit, so the next world
// built tries again. A name that no action bears leaves its field unchanged.
void World::InitEffectFrame() {
    const auto found = Data::Global::sptHash.find("global");
    if (found == Data::Global::sptHash.end() || !found->second) return;
    const std::pair<const char*, int*> names[] = {
        {"HIT", &hitF},
        {"GUARD", &guardF},
        {"DUST", &dustF},
        {"MAGICS", &magicF},
        {"GOPOINT", &gopointF},
        {"ICE_PIECE1", &icePieceF},
        {"PLUSONE", &plusoneF},
        {"PLUSFIVE", &plusfiveF},
        {"PLUSTHREE", &plusthreeF},
        {"BURNSMOKE", &burnSmokeF},
    };
    for (const auto& action : found->second->action) {
        if (!action) continue;
        // The scan does not stop at a match, so when two actions share a name the later one's
        // frame index stays.
        for (const auto& [name, field] : names)
            if (action->name == name) *field = action->frameIndex;
    }
    effectFrameIsInit = true;
}

World& World::DummyWorld() {
    if (!dummyWorld) {
        dummyWorld = std::make_unique<World>(kDummySize, kDummySize, Spare{});
        // The constructor leaves a scale of 0.5 and x limits meant for a battle view; the spare
        // world draws at full size within 0 to 99999 instead.
        dummyWorld->scale = 1;
        dummyWorld->sclX = dummyWorld->sclY = 0;
        dummyWorld->sclX2 = dummyWorld->sclY2 = 99999;
    }
    return *dummyWorld;
}

World::World(int width, int height) : World(width, height, false) {}

World::World(int width, int height, Spare) : World(width, height, true) {}

World::World(int width, int height, bool spare) {
    using Data::Global;
    // The spare drawing world may be made while a battle runs: it must leave the battle's
    // class-wide values (cards, damage scales, phase counters, cached pictures ...) alone.
    const int mode = Global::playing_mode;

    // A battle world starts with the view and the playable area open.
    sclX = sclCX = NotDefined;
    sclX2 = -NotDefined;
    sclY = sclY2 = sclCY = 0;
    scale = 0.5;
    left = 0;
    right = 999999;
    teamHasHero.fill(false);
    rebornQueueTime.fill(0);
    grpReserved.assign(6, 0);
    grpForBoss.assign(6, false);
    grpAlive.assign(6, false);

    if (!spare) {
        ClearBmAndText();
        // Screen-effect pictures at a tenth of the display size as it was before this battle.
        const int w = static_cast<int>(stageW * 0.1), h = static_cast<int>(stageH * 0.1);
        // The sizes are cut to whole pixels: an earlier stageW of 965 gives a width of 96.
        setBmp(0, w, h, false, 0x000000);
        setBmp(1, w, h, false, 0xFFFFFF);
        setBmp(2, w, h, true, 0x77000000);
        setBmp(5, w, h, true, 0x25C9A100);

        stageW = width;
        stageH = height;

        hac = hac0;
        tac = cat = cac0;
        cah = cah0;
        if (mode == C::mode_story || mode == C::mode_mission || mode == C::mode_training) {
            // This moves the scale halfway towards 1: a value of 3 becomes 2, and 1 stays 1.
            tac = (tac + 1) / 2;
            cat = (cat + 1) / 2;
            // Taken before hac is multiplied, so hp_mult enters cah once: with hac at 2 and
            // hp_mult at 3 both end at 6, whereas copying afterwards would make cah 18.
            cah = hac;
            tac *= Global::hp_mult;
            cat *= Global::hp_mult;
            cah *= Global::hp_mult;
            hac *= Global::hp_mult;
        }
        cat *= Global::enemy_attack_x;
        cah *= Global::enemy_attack_x;
        // Comes last because an army battle overrides every factor applied above, enemy_attack_x
        // included.
        if (mode == C::mode_battle) hac = tac = cat = cah = 1;
    }

    enemyKilledCount = 0;
    if (!bm2) bm2 = std::make_shared<rt::BitmapData>(480, 270, false, 0x000000);
    if (!matrix2) {
        matrix2 = rt::Matrix();
        // Doubling takes the 480 by 270 picture to 960 by 540.
        matrix2->scale(2, 2);
    }
    if (!spare) {
        last_command_ai = ObjH::cmd_KeepClose;
        last_command_ai_half = ObjH::cmd_FreeMove;
    }
    latency = Global::latency;

    mapRect = rt::Rectangle(0, 0, 4, 4);
    mapRect2 = rt::Rectangle(0, 0, 8, 8);
    mapRect2f = rt::Rectangle(0, 0, 8, 6);
    mapRect2v = rt::Rectangle(0, 0, 8, 2);
    mapRect2h = rt::Rectangle(0, 0, 2, 8);
    mapRect3 = rt::Rectangle(0, 0, 12, 12);
    mapRect3f = rt::Rectangle(0, 0, 12, 9);
    mapRect4 = rt::Rectangle(0, 0, 16, 16);
    mapRect4f = rt::Rectangle(0, 0, 20, 16);
    mapBm = Data::MapGadget::bmNew;
    if (!spare) {
        // Needs the new stageW and stageH set above. The two ratios are averaged and scaled by
        // 0.7, so 960 by 540 gives 0.7 and 1920 by 1080 gives 1.4.
        mapScale = (stageW / 960.0 + stageH / 540.0) * 0.7 * 0.5;
        mapX = 0;
        // The match set-up marks an army battle only after the world is built, so the mode being set
        // up decides: with the flag, the first army battle put its status lines over the mini-map and
        // a battle after an army battle kept them below a mini-map it does not show.
        mapBottom =
            mode == C::mode_battle ? static_cast<int>(std::ceil(mapScale * Data::MapGadget::this_height)) : 0;
    }

    // A spare world did not store its own width and height in stageW and stageH, so it takes the
    // battle's display size here.
    sw = static_cast<unsigned>(stageW);
    sh = static_cast<unsigned>(stageH);
    if (!effectFrameIsInit) InitEffectFrame();

    if (!spare) {
        ObjH::diff = Global::diff;
        // Derived from diff once per battle, so a change to diff must renew all three: a diff of 2
        // gives 0.4, 0.2 and 61.
        ObjH::diff02 = ObjH::diff * 0.2;
        ObjH::diff01 = ObjH::diff * 0.1;
        ObjH::diff30_add1 = 1 + ObjH::diff * 30;
        dig24 = dig12 = dig6 = dig = drawdig2 = drawdig4 = 0;
        skipEff = 0;
        skipEff0 = 150;
        Data::G::fs = Data::G::fs2 = 0;
    }

    alertT.clear();
    alertB.clear();
    alertC.clear();
    alertH.clear();
    leftFrom = leftTarget = leftTarget2 = 0;
    // These agree with the open right limit set earlier, and hold until SetBg puts in the limits
    // of the stage.
    rightFrom = rightTarget = rightTarget2 = 999999;
    bar_i = 0;
    need_check_enemy = need_check_human = enemy_exist = false;

    if (Global::storyMode && Global::storyChosen) {
        total_num_bar_with_enemy = 0;
        for (const auto& bar : Global::storyChosen->bar) {
            if (bar && bar->obj) ++total_num_bar_with_enemy;
        }
        passed_num_bar_with_enemy = 0;
    }
    boss_num = 0;
    // Means not yet counted, which differs from the 0 that CountHumanNum stores when nobody is
    // left.
    human_num = -1;
    curBar = prevBar = nullptr;

    if (!spare) {
        const int card = Global::gamesetup_card;
        Global::card_counter = 0;
        Global::card_timer = -1;
        Global::card_show_inuse = false;
        if (card == C::card_6 || card == C::card_16) {
            Global::has_drain_effect = true;
            Global::card_counter = 1;
        }
        // Cards 7 to 10 start a timer at 0 without being shown as in use; other cards from 0 up
        // are shown too, and a negative card keeps the timer at -1.
        if (card >= 7 && card <= 10) {
            Global::card_timer = 0;
        } else if (card >= 0) {
            Global::card_timer = 0;
            Global::card_show_inuse = true;
        }
        // Set after the branches above, which would put the timer back to 0. RunClocks counts 1980
        // ticks to the minute, so 7920 is four minutes and the 5940 below is three.
        if (card == C::card_17) Global::card_timer = 7920;
        if (card == C::card_18) Global::card_timer = 5940;

        showAD = 0;
        if (Global::playing_act == 0 && ((mode == C::mode_mission && Global::playing_round == 0) ||
                                         (mode == C::mode_battle && Global::playing_round == 2)))
            Data::G::keyC_counter = 60;
    }
}

}  // namespace Game
