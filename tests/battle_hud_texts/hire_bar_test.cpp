// The hire bar of an army battle: hiring by touch and automatically, the ally button, the auto-hire
// toggle and the mini-map strip (each switching once per displayed frame, also in a frame with two
// updates), and the count pictures.
#include <algorithm>

#include "Data/Bt_troop.h"
#include "Data/MapGadget.h"
#include "battle_hud_texts/HudTextsFixture.h"

namespace battle_hud_texts {
namespace {

class HireBar : public HudBattle {
  protected:
    void SetUp() override {
        HudBattle::SetUp();
        SetUpMatch(C::mode_battle, 0, 0);
        n = static_cast<int>(World::bt_hire_id[0].size());
        ASSERT_GT(n, 0);
        ASSERT_GT(mt->hire_but_w, 0);
        Global::battleMode = true;
        // Every kind starts with troops; a test runs out the ones it needs.
        for (int i = 0; i < n; ++i)
            if (troop(i).num + troop(i).reserved == 0) troop(i).reserved = 1;
    }

    // The centre of slot k of the bar (the ally button, when offered, takes slot 0).
    int slotCentre(int k) const {
        return static_cast<int>(mt->hire_but_lx + k * (mt->hire_but_w + mt->hire_but_mx) +
                                mt->hire_but_w / 2.0);
    }
    int barY() const { return static_cast<int>(mt->hire_but_my + 5); }

    Data::Bt_troop& troop(int i) { return *World::bt_troop[0][static_cast<std::size_t>(i)]; }
    void runOut(int i) {
        troop(i).num = 0;
        troop(i).reserved = 0;
    }
    double cost(int i) const {
        return World::bt_battle_scale * World::bt_hire_price[0][static_cast<std::size_t>(i)];
    }

    // One update of the bar; late is the catch-up update of a late frame.
    void update(bool late = false) {
        beginUpdate();
        G::sk_f = late;
        mt->GamePlayHireBar();
        G::sk_f = false;
    }
    // A displayed frame of one update, or of two when late.
    void frame(bool late) {
        if (late) update(true);
        update(false);
        endFrame();
    }

    int n = 0;
};

TEST_F(HireBar, ATouchOnARunOutKindHiresItOnceAndTakesItsPrice) {
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "late frame" : "one update");
        runOut(0);
        World::bt_money[0] = 1000;
        tap(slotCentre(0), barY());
        frame(late);
        EXPECT_DOUBLE_EQ(World::bt_money[0], 1000 - cost(0));
        EXPECT_GT(troop(0).reserved + troop(0).num, 0);
        EXPECT_GT(troop(0).reserved, 0);
    }
}

TEST_F(HireBar, ATouchWithoutEnoughMoneyOrOnAKindWithTroopsHiresNothing) {
    runOut(0);
    World::bt_money[0] = cost(0) - 1;
    tap(slotCentre(0), barY());
    frame(false);
    EXPECT_DOUBLE_EQ(World::bt_money[0], cost(0) - 1);
    EXPECT_EQ(troop(0).num + troop(0).reserved, 0);

    // Exactly the price hires.
    World::bt_money[0] = cost(0);
    tap(slotCentre(0), barY());
    frame(false);
    EXPECT_DOUBLE_EQ(World::bt_money[0], 0);
    EXPECT_GT(troop(0).reserved, 0);

    // A kind that still has troops is not hired again.
    World::bt_money[0] = 1000;
    tap(slotCentre(0), barY());
    frame(false);
    EXPECT_DOUBLE_EQ(World::bt_money[0], 1000);
}

TEST_F(HireBar, TouchesOnTheSlotEdgesOrBelowTheBarHitNothing) {
    runOut(0);
    World::bt_money[0] = 1000;
    const int left = static_cast<int>(mt->hire_but_lx);
    if (left == mt->hire_but_lx) tap(left, barY());
    tap(slotCentre(0), static_cast<int>(mt->hire_but_ay) + 1);
    frame(false);
    EXPECT_DOUBLE_EQ(World::bt_money[0], 1000);
    EXPECT_EQ(troop(0).num + troop(0).reserved, 0);

    // The bar's lowest row still counts.
    const int bottom = static_cast<int>(mt->hire_but_ay);
    if (bottom == mt->hire_but_ay) {
        tap(slotCentre(0), bottom);
        frame(false);
        EXPECT_DOUBLE_EQ(World::bt_money[0], 1000 - cost(0));
    }
}

TEST_F(HireBar, RunOutKindsAreHiredAutomaticallyFromTick100) {
    runOut(0);
    World::bt_money[0] = 1000;
    world->clock = 99;
    frame(false);
    EXPECT_EQ(troop(0).num + troop(0).reserved, 0);
    world->clock = 100;
    frame(false);
    EXPECT_GT(troop(0).reserved, 0);
    EXPECT_DOUBLE_EQ(World::bt_money[0], 1000 - cost(0));
    EXPECT_NE(G::gameLog.find(word("auto")), std::string::npos) << G::gameLog;

    // With automatic hiring off a run-out kind waits.
    World::bt_autohire = false;
    runOut(0);
    frame(false);
    EXPECT_EQ(troop(0).num + troop(0).reserved, 0);
}

TEST_F(HireBar, TheToggleAndTheMiniMapStripSwitchOncePerDisplayedFrame) {
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "late frame" : "one update");
        World::bt_autohire = true;
        tap(slotCentre(n), barY());
        frame(late);
        EXPECT_FALSE(World::bt_autohire);
        tap(slotCentre(n), barY());
        frame(late);
        EXPECT_TRUE(World::bt_autohire);

        World::showAD = 0;
        tap(3, 3);
        frame(late);
        EXPECT_EQ(World::showAD, World::showAD0);
        mt->lastmoneyint = {5, 5, 5, 5};
        tap(3, 3);
        frame(late);
        EXPECT_EQ(World::showAD, 0);
        EXPECT_EQ(mt->lastmoneyint, (std::vector<int>{-1, -1, -1, -1}));
    }
}

TEST_F(HireBar, TheBarShowsTheMiniMapTheButtonsTheCountsAndTheToggle) {
    G::x_num_bmps.emplace();
    for (int k = 0; k < 30; ++k)
        G::x_num_bmps->push_back(std::make_shared<rt::BitmapData>(10 + k, 8, true, 0));
    World::bt_money[0] = 1000;
    for (int i = 0; i < n; ++i) {
        troop(i).num = 0;
        troop(i).reserved = i == 0 ? 40 : 3;  // more than the count pictures go
    }
    runOut(n - 1);
    World::bt_autohire = false;
    update();
    const auto shown = shownOverlays();
    const auto& pics = *mt->hire_but_bmps;
    const auto& back = *mt->hire_back_bmps;
    // Mini-map, then per kind its button and (with troops) its count, then the toggle.
    std::vector<std::shared_ptr<rt::BitmapData>> want{Data::MapGadget::bm};
    for (int i = 0; i < n; ++i) {
        const bool onHand = i != n - 1;
        want.push_back(pics[static_cast<std::size_t>(2 * i + (onHand ? 0 : 1))]);
        if (onHand) want.push_back((*G::x_num_bmps)[i == 0 ? 29 : 2]);
    }
    want.push_back(back[3]);
    const std::size_t fit = std::min<std::size_t>(want.size(), G::obm_len);
    want.resize(fit);
    EXPECT_EQ(shown, want);
    // The toggle shows dim while off.
    if (want.size() == static_cast<std::size_t>(2 * n + 1)) {
        EXPECT_DOUBLE_EQ(G::obm[static_cast<std::size_t>(G::obm_i - 1)]->alpha(), 0.3);
    }
}

TEST_F(HireBar, TheAllyButtonBuysTheAllianceWhenThePlayerCanPay) {
    World::bt_ally_green = 1;
    World::bt_ally_money = 100;
    mt->LoadGamePlayButtons();
    ASSERT_EQ(mt->hire_but_bmps->size(), static_cast<std::size_t>(2 * n + 2));
    if (World::bt_lose.size() > 2) World::bt_lose[2] = false;

    // Too poor: the button is dim and a touch does nothing.
    World::bt_money[0] = 99;
    tap(slotCentre(0), barY());
    update();
    endFrame();
    EXPECT_EQ(World::bt_ally_green, 1);
    EXPECT_DOUBLE_EQ(World::bt_money[0], 99);
    ASSERT_GE(G::obm_i, 2);
    EXPECT_EQ(G::obm[1]->bitmapData(), (*mt->hire_but_bmps)[static_cast<std::size_t>(2 * n)]);
    EXPECT_DOUBLE_EQ(G::obm[1]->alpha(), 0.4);

    World::bt_money[0] = 250;
    tap(slotCentre(0), barY());
    frame(true);
    EXPECT_EQ(World::bt_ally_green, 0);
    EXPECT_DOUBLE_EQ(World::bt_money[0], 150);

    // The offer is closed: slot 0 is the first kind again.
    runOut(0);
    World::bt_money[0] = 1000;
    tap(slotCentre(0), barY());
    frame(false);
    EXPECT_DOUBLE_EQ(World::bt_money[0], 1000 - cost(0));
}

}  // namespace
}  // namespace battle_hud_texts
