// The test player with a person's limits: it raises its guard no sooner than its reaction time after
// it could see why (a foe's swing going on, or a foe facing it within reach, ready to swing), presses
// buttons at most 8 times and changes the direction keys it holds at most 10 times in any second, and
// within those limits it still wins act 2's first duel from the save a campaign kept after act 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "Data/GamePlay.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "PersonLimits.h"
#include "PlayedStage.h"
#include "TestPlayer.h"

namespace {

namespace fs = std::filesystem;

const std::string kAfterAct1 = (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_act_1").string();
const std::string kContent = (fs::path(TOLLVANE_BINARY_DIR) / "content").string();

// The most events of frames (counted up) that fall in any kFramesInASecond frames in a row.
int mostInASecond(const std::vector<int>& frames) {
    int most = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::size_t j = i;
        while (j < frames.size() && frames[j] < frames[i] + testplay::kFramesInASecond) ++j;
        most = std::max(most, static_cast<int>(j - i));
    }
    return most;
}

TEST(PersonPlayer, TheGateLetsThroughAtMostItsRateInAnySecondAndNoFewer) {
    struct Case {
        int perSecond;
        int every;  // an event asked for every this many frames
    };
    for (const Case c : {Case{8, 1}, Case{8, 2}, Case{10, 1}, Case{10, 3}, Case{8, 5}}) {
        testplay::KeyGate gate(c.perSecond);
        std::vector<int> passed;
        for (int frame = 1; frame <= 300; frame += c.every)
            if (gate.pass(frame)) passed.push_back(frame);
        EXPECT_LE(mostInASecond(passed), c.perSecond) << c.perSecond << " a second, asked every " << c.every;
        // Asked for often enough, it lets its whole rate through, second after second.
        const int asked = (testplay::kFramesInASecond + c.every - 1) / c.every;
        EXPECT_EQ(mostInASecond(passed), std::min(asked, c.perSecond)) << c.perSecond << " every " << c.every;
        const int askedInAll = (300 + c.every - 1) / c.every;
        EXPECT_GE(static_cast<int>(passed.size()), std::min(askedInAll, c.perSecond * (300 / 31)));
    }
    // No limit lets everything through.
    testplay::KeyGate open;
    for (int frame = 1; frame <= 100; ++frame) EXPECT_TRUE(open.pass(frame));
}

TEST(PersonPlayer, ANoticedThingIsActedOnOnlyAReactionAfterItBegan) {
    testplay::Noticed noticed;
    const int a = 0, b = 0;
    // False, then true from frame 10: noticed from frame 16 with a reaction of 6.
    for (int frame = 1; frame < 10; ++frame) EXPECT_FALSE(noticed.look(false, frame, 6, &a));
    for (int frame = 10; frame < 16; ++frame) EXPECT_FALSE(noticed.look(true, frame, 6, &a)) << frame;
    EXPECT_TRUE(noticed.look(true, 16, 6, &a));
    // Another foe in reach is a new thing to see.
    EXPECT_FALSE(noticed.look(true, 17, 6, &b));
    EXPECT_TRUE(noticed.look(true, 23, 6, &b));
    // The machine's reaction of 0 sees it on its first frame.
    testplay::Noticed machine;
    EXPECT_TRUE(machine.look(true, 5, 0, &a));
}

TEST(PersonPlayer, ReactionsAreDrawnFromTheSeedBetweenFiveAndEightFrames) {
    std::map<int, int> seen;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const auto limits = testplay::PersonLimits::person(seed);
        EXPECT_EQ(limits.reaction, testplay::PersonLimits::person(seed).reaction);
        EXPECT_EQ(limits.presses, 8);
        EXPECT_EQ(limits.changes, 10);
        ++seen[limits.reaction];
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.begin()->first, 5);
    EXPECT_EQ(seen.rbegin()->first, 8);
    EXPECT_TRUE(testplay::PersonLimits::machine().none());
}

// Whether a foe who faces the hero stands close enough to strike it soon, free to swing or swinging:
// what a person watching the screen guards against before any blow starts. Wider than any reach a
// blow has, across and in depth.
bool readyToStrike(const Game::ObjH& foe, const Game::ObjH& hero) {
    const double dx = foe.x - hero.x;
    const bool facesHero = dx >= 0 ? foe.facing == 1 : foe.facing == 0;
    return facesHero && (foe.ati == Game::C::_basic || foe.ati == Game::C::_attack) && std::abs(dx) < 300 &&
           std::abs(foe.z - hero.z) < 90;
}

// A duel played with a person's limits, watched frame by frame from outside the player: every guard
// it raises answers what it could see for at least its reaction before (a swing going on, or a foe
// ready to strike), never a swing that began only just now; and its presses and key changes keep to
// their rates over the whole duel. And it wins.
TEST(PersonPlayer, WinsTheSecondActsFirstDuelWithinAPersonsLimits) {
    constexpr std::uint32_t kSeed = 7;
    // The frame each foe's swing began, as seen before the player looks; per frame, the earliest
    // beginning of a swing still going on, whether a foe stood ready to strike, and whether a scene
    // of the story played.
    std::map<const Game::ObjH*, int> swingFrom;
    std::vector<int> oldestSwing{-1};
    std::vector<bool> ready{false};
    std::vector<bool> drama{false};
    int frame = 0;
    testplay::PlayOptions play;
    play.maxTicks = 20'000;
    play.person = true;
    play.record = true;
    play.beforeEachFrame = [&]() {
        ++frame;
        int oldest = -1;
        bool scene = false, anyReady = false;
        if (const Game::World* world = Data::GamePlay::world.get()) {
            scene = world->playingDrama;
            const Game::ObjH* hero = nullptr;
            for (const Game::Obj* o : world->obj)
                if (const auto* h = dynamic_cast<const Game::ObjH*>(o); h && h->team == 0 && h->con == 0)
                    hero = h;
            std::map<const Game::ObjH*, int> swinging;
            for (const Game::Obj* o : world->obj) {
                const auto* h = dynamic_cast<const Game::ObjH*>(o);
                if (!h || h->team == 0 || h->team < 0) continue;
                if (hero && h->hp > 0 && readyToStrike(*h, *hero)) anyReady = true;
                if (h->ati != Game::C::_attack) continue;
                const auto it = swingFrom.find(h);
                swinging[h] = it != swingFrom.end() ? it->second : frame;
                if (oldest < 0 || swinging[h] < oldest) oldest = swinging[h];
            }
            swingFrom = std::move(swinging);
        }
        oldestSwing.push_back(oldest);
        ready.push_back(anyReady);
        drama.push_back(scene);
    };
    const auto r = testplay::playStage({"duel", 1, 0}, kAfterAct1, kSeed, kContent, play);
    ASSERT_TRUE(r.setUp) << r.error;
    EXPECT_EQ(r.reaction, testplay::PersonLimits::person(kSeed).reaction);
    ASSERT_GE(r.reaction, 5);

    std::vector<int> presses, changes;
    int guards = 0, guardsAhead = 0;
    for (const auto& s : r.sent) {
        const bool button = s.key < 0 || s.key == testplay::TestPlayer::kAttackKey ||
                            s.key == testplay::TestPlayer::kJumpKey ||
                            s.key == testplay::TestPlayer::kGuardKey;
        if (button && s.down) presses.push_back(s.frame);
        if (!button) changes.push_back(s.frame);
        if (s.key == testplay::TestPlayer::kGuardKey && s.down && !drama.at(s.frame)) {
            ++guards;
            const int began = oldestSwing.at(s.frame);
            const bool swingSeen = began >= 0 && s.frame - began >= r.reaction;
            bool readySeen = s.frame > r.reaction;
            for (int f = s.frame - r.reaction; readySeen && f <= s.frame; ++f) readySeen = ready.at(f);
            EXPECT_TRUE(swingSeen || readySeen)
                << "a guard on frame " << s.frame << " answered what it could not have seen for "
                << r.reaction << " frames (the oldest swing going on began on frame " << began << ")";
            if (!swingSeen) ++guardsAhead;
        }
    }
    EXPECT_GT(guards, 0) << "it never guarded: the check above saw nothing";
    EXPECT_GT(guardsAhead, 0) << "it never guarded ahead of a blow, only answered swings it saw start";
    EXPECT_LE(mostInASecond(presses), 8);
    EXPECT_LE(mostInASecond(changes), 10);
    EXPECT_GT(r.heldBack, 0) << "the gate never held a key back: the player did not press as fast as it may";

    EXPECT_TRUE(r.won()) << "winner=" << r.winner << " after " << r.ticks << " ticks";
    RecordProperty("ticks", r.ticks);
    RecordProperty("guards", guards);
    RecordProperty("guardsAhead", guardsAhead);
    RecordProperty("presses", static_cast<int>(presses.size()));
    RecordProperty("heldBack", r.heldBack);
}

}  // namespace
