// The test player with a person's limits: it raises its guard no sooner than its reaction time after
// it could see why (a foe's swing going on, or a foe facing it within reach, ready to swing), presses
// buttons at most 8 times and changes the direction keys it holds at most 10 times in any second, and
// within those limits it still wins act 2's first duel from the save a campaign kept after act 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "PersonLimits.h"
#include "PlayedStage.h"
#include "TestPlayer.h"

namespace {

namespace fs = std::filesystem;

const std::string kAfterAct1 = (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_act_1").string();
const std::string kAfterDuels =
    (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels").string();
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

// A slower person, as the commands' --reaction, --presses and --changes give one: the reaction drawn
// over the whole range asked for, the rates as asked, the name saying so; a range that is none refused.
TEST(PersonPlayer, ASlowerPersonIsDrawnFromTheRangeAskedFor) {
    auto kind = testplay::PersonKind::withReaction({}, "8-11");
    ASSERT_TRUE(kind);
    kind->presses = 6;
    kind->changes = 8;
    std::map<int, int> seen;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const auto limits = testplay::PersonLimits::person(seed, *kind);
        EXPECT_EQ(limits.presses, 6);
        EXPECT_EQ(limits.changes, 8);
        ++seen[limits.reaction];
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.begin()->first, 8);
    EXPECT_EQ(seen.rbegin()->first, 11);
    EXPECT_EQ(
        kind->describe(),
        "person (acts on what happens 8 to 11 frames late, at most 6 presses and 8 changes of held keys a "
        "second)");
    // The options that replay a battle of this person name it again; the default person needs none.
    EXPECT_EQ(kind->arguments(), "--reaction 8-11 --presses 6 --changes 8");
    EXPECT_EQ(testplay::PersonKind{}.arguments(), "");
    EXPECT_EQ(testplay::PersonKind::withReaction({}, "7")->arguments(), "--reaction 7-7");
    EXPECT_EQ(testplay::PersonKind::withReaction({}, "7")->slowest, 7);
    for (const char* bad : {"", "9-8", "a-b", "5-", "-5", "5-99", "1-2-3"})
        EXPECT_FALSE(testplay::PersonKind::withReaction({}, bad)) << bad;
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
// it raises answers what the screen showed a reaction before (a swing going on, or a foe ready to
// strike); and its presses and key changes keep to their rates over the whole duel. Over seeds 1 to 6,
// fixed up front, it wins at least half: within those limits it won act 2's first duel on 15 of
// seeds 1 to 20 when this was written, and a player that wins it half the time or less has lost
// ground.
// One duel watched from outside: the guards and rates checked, and whether it was won.
bool playTheDuelWatched(std::uint32_t kSeed, int& guards, int& guardsAhead, int& heldBack) {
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
    EXPECT_TRUE(r.setUp) << r.error;
    EXPECT_EQ(r.reaction, testplay::PersonLimits::person(kSeed).reaction);
    EXPECT_GE(r.reaction, 5);

    std::vector<int> presses, changes;
    for (const auto& s : r.sent) {
        const bool button = s.key < 0 || s.key == testplay::TestPlayer::kAttackKey ||
                            s.key == testplay::TestPlayer::kJumpKey ||
                            s.key == testplay::TestPlayer::kGuardKey;
        if (button && s.down) presses.push_back(s.frame);
        if (!button) changes.push_back(s.frame);
        if (s.key == testplay::TestPlayer::kGuardKey && s.down && !drama.at(s.frame)) {
            ++guards;
            // The screen of a reaction ago is what it answers: a swing going on then, or a foe ready.
            const int then = s.frame - r.reaction;
            const bool swingSeen = then >= 1 && oldestSwing.at(then) >= 0;
            const bool readySeen = then >= 1 && ready.at(then);
            EXPECT_TRUE(swingSeen || readySeen)
                << "a guard on frame " << s.frame << " answered what the screen did not show " << r.reaction
                << " frames before";
            if (!swingSeen) ++guardsAhead;
        }
    }
    EXPECT_LE(mostInASecond(presses), 8) << "seed " << kSeed;
    EXPECT_LE(mostInASecond(changes), 10) << "seed " << kSeed;
    heldBack += r.heldBack;
    return r.won();
}

TEST(PersonPlayer, WinsTheSecondActsFirstDuelWithinAPersonsLimits) {
    int wins = 0, guards = 0, guardsAhead = 0, heldBack = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed)
        wins += playTheDuelWatched(seed, guards, guardsAhead, heldBack);
    EXPECT_GT(guards, 0) << "it never guarded: the check above saw nothing";
    EXPECT_GT(guardsAhead, 0) << "it never guarded ahead of a blow, only answered swings it saw start";
    EXPECT_GT(heldBack, 0) << "the gate never held a key back: the player did not press as fast as it may";
    EXPECT_GE(wins, 3) << "won " << wins << " of seeds 1 to 6";
    RecordProperty("wins", wins);
    RecordProperty("guards", guards);
    RecordProperty("guardsAhead", guardsAhead);
}

// An outside watch of the player's answers, path by path: before the player looks at each frame, the
// screen as it shows then (the steered hero, the foes about it), and after the battle every key the
// player sent. For each thing that happens on the screen (a catch that holds, a swinging foe who turns
// to the hero or comes within reach, a swing that ends with the guard up, a rider above within reach,
// a foe too close), the first key that answers it: early when it came within the player's reaction.
// A key meant for something else can still fall in that window by chance: the chance is the share of
// all frames of the same kind (a catch held, a foe swinging near, the guard up, a rider in reach, a foe
// within reach), thing or not, whose first such key came that soon.
struct PathWatch {
    int events = 0, early = 0;   // things that happened, and those answered within the reaction
    int frames = 0, chance = 0;  // frames of the kind, and those with such a key that soon
    double share() const { return events > 0 ? double(early) / events : 0; }
    double chanceShare() const { return frames > 0 ? double(chance) / frames : 0; }
    // Early answers no more often than chance allows, with three standard deviations of room.
    bool withinChance() const {
        const double p = chanceShare(), n = events;
        return early <= p * n + 3 * std::sqrt(n * p * (1 - p)) + 1;
    }
};

enum Path { kThrow, kGuardUp, kGuardDown, kJumpAtRider, kStepBack, kPaths };
const char* const kPathNames[kPaths] = {
    "a catch held -> attack", "a swinging foe faces the hero in reach -> guard",
    "a swing ends -> guard let go", "a rider above in reach -> jump", "a foe too close -> step back"};

struct Watched {
    testplay::PlayedStage played;
    std::array<PathWatch, kPaths> paths;
};

// What the screen shows on one frame, before the player looks.
struct Screen {
    bool catching = false;
    std::set<const Game::ObjH*> threats;  // swinging, facing the hero, within a blow's reach
    std::set<const Game::ObjH*> swinging;
    bool swingNear = false;               // a foe swinging within 300 across of the hero
    const Game::ObjH* nearest = nullptr;  // the nearest foe, and whether he is in reach, above
    bool inReach = false, above = false, heroOnGround = false;
    int tooCloseAway = -1;  // the key away from a foe too close, or -1
};

Watched watchReactions(const testplay::StageToPlay& stage, const std::string& save, std::uint32_t seed,
                       bool person, int window = 0) {
    std::vector<Screen> screens(1);
    testplay::PlayOptions play;
    play.maxTicks = 20'000;
    play.person = person;
    play.record = true;
    play.beforeEachFrame = [&]() {
        Screen s;
        const Game::World* world = Data::GamePlay::world.get();
        const Game::ObjH* hero = nullptr;
        if (!Data::Global::manlist.empty() && Data::Global::manlist[0]) hero = Data::Global::manlist[0]->mlo;
        if (world && hero && hero->inObj && hero->hp > 0 && !world->playingDrama) {
            s.catching = hero->cat != nullptr;
            s.heroOnGround = hero->y > -5;
            double nearest = 1e300;
            for (const Game::Obj* o : world->obj) {
                const auto* h = dynamic_cast<const Game::ObjH*>(o);
                if (!h || h == hero || h->team == hero->team || h->team < 0 || !h->inObj || h->hp <= 0 ||
                    h->type != Data::Spt::HUMAN)
                    continue;
                const double dx = h->x - hero->x, ax = std::abs(dx), az = std::abs(h->z - hero->z);
                const bool facesHero = dx >= 0 ? h->facing == 1 : h->facing == 0;
                if (h->ati == Game::C::_attack) {
                    s.swinging.insert(h);
                    if (ax < 300 && az < 90) s.swingNear = true;
                    if (facesHero && ax < 140 && az < 60) s.threats.insert(h);
                }
                const double score = ax + 3 * az;
                if (score < nearest) {
                    nearest = score;
                    s.nearest = h;
                    s.inReach = ax < 140 && az < 40;
                    s.above = h->y < -20;
                    s.tooCloseAway = ax < 35 && az < 40 ? (dx >= 0 ? testplay::TestPlayer::kLeftKey
                                                                   : testplay::TestPlayer::kRightKey)
                                                        : -1;
                }
            }
        }
        screens.push_back(s);
    };
    Watched w;
    w.played = testplay::playStage(stage, save, seed, kContent, play);
    const int frames = static_cast<int>(screens.size());
    const int reaction = window > 0 ? window : w.played.reaction;
    // Per frame the presses and releases sent, and what was held as the frame began.
    std::vector<std::array<bool, 7>> pressed(frames + 1), released(frames + 1), held(frames + 1);
    for (const auto& s : w.played.sent) {
        if (s.key < 0 || s.frame >= frames) continue;
        (s.down ? pressed : released)[s.frame][s.key] = true;
    }
    std::array<bool, 7> now{};
    for (int f = 1; f < frames; ++f) {
        held[f] = now;
        for (int k = 0; k < 7; ++k) {
            if (pressed[f][k]) now[k] = true;
            if (released[f][k]) now[k] = false;
        }
    }
    // Whether the first press (or release) of key from frame f on comes before f + reaction.
    auto soon = [&](int f, int key, bool down) {
        for (int g = f; g < std::min(frames, f + reaction); ++g)
            if ((down ? pressed : released)[g][key]) return true;
        return false;
    };
    for (int f = 2; f + reaction < frames; ++f) {
        const Screen& s = screens[f];
        const Screen& before = screens[f - 1];
        auto tally = [&](Path p, bool kind, bool event, int key, bool down) {
            if (!kind) return;
            PathWatch& pw = w.paths[p];
            const bool early = soon(f, key, down);
            ++pw.frames;
            pw.chance += early;
            if (event) {
                ++pw.events;
                pw.early += early;
            }
        };
        const int attack = testplay::TestPlayer::kAttackKey, guard = testplay::TestPlayer::kGuardKey,
                  jump = testplay::TestPlayer::kJumpKey;
        // A throw's chance: an attack pressed that soon anyway, on any frame with a foe in reach.
        tally(kThrow, (s.catching || s.inReach) && !held[f][attack], s.catching && !before.catching, attack,
              true);
        bool newThreat = false, swingEnded = false;
        // A threat is new when the foe was none for a reaction before: a foe who stops for a frame
        // between two blows of his combo is the same threat.
        for (const auto* h : s.threats) {
            bool fresh = true;
            for (int g = std::max(1, f - reaction); g < f && fresh; ++g) fresh = !screens[g].threats.count(h);
            newThreat = newThreat || fresh;
        }
        for (const auto* h : before.threats) swingEnded = swingEnded || !s.swinging.count(h);
        tally(kGuardUp, s.swingNear && !held[f][guard], newThreat, guard, true);
        tally(kGuardDown, held[f][guard], swingEnded && s.threats.empty(), guard, false);
        // The same foe, in reach on both frames: what changed is that he rose above the hero, or
        // came too close.
        const bool sameFoeInReach = s.nearest && s.nearest == before.nearest && s.inReach && before.inReach;
        tally(kJumpAtRider, s.inReach && s.heroOnGround && !held[f][jump],
              sameFoeInReach && s.heroOnGround && s.above && !before.above, jump, true);
        tally(kStepBack, s.inReach && s.tooCloseAway >= 0 && !held[f][s.tooCloseAway],
              sameFoeInReach && s.tooCloseAway >= 0 && before.tooCloseAway < 0, s.tooCloseAway, true);
    }
    return w;
}

std::string describe(const Watched& w) {
    std::string out;
    for (int p = 0; p < kPaths; ++p) {
        const auto& pw = w.paths[p];
        char line[200];
        std::snprintf(line, sizeof line,
                      "\n  %-50s %4d of %4d within the reaction; chance %.1f %% of %d frames", kPathNames[p],
                      pw.early, pw.events, 100 * pw.chanceShare(), pw.frames);
        out += line;
    }
    return out;
}

// Watches battles and adds up what each path saw over them.
std::array<PathWatch, kPaths> watchAll(
    const std::vector<std::pair<testplay::StageToPlay, std::string>>& battles,
    const std::vector<std::uint32_t>& seeds, bool person, int window = 0) {
    std::array<PathWatch, kPaths> all{};
    for (std::uint32_t seed : seeds)
        for (const auto& [stage, save] : battles) {
            const auto w = watchReactions(stage, save, seed, person, window);
            EXPECT_TRUE(w.played.setUp) << w.played.error;
            for (int p = 0; p < kPaths; ++p) {
                all[p].events += w.paths[p].events;
                all[p].early += w.paths[p].early;
                all[p].frames += w.paths[p].frames;
                all[p].chance += w.paths[p].chance;
            }
        }
    return all;
}

std::string describe(const std::array<PathWatch, kPaths>& paths) {
    Watched w;
    w.paths = paths;
    return describe(w);
}

const std::vector<std::pair<testplay::StageToPlay, std::string>> kWatchedBattles = {
    {{"duel", 1, 0}, kAfterAct1}, {{"story", 0, 0}, kAfterDuels}};
const std::vector<std::uint32_t> kWatchedSeeds = {1, 2, 3, 4, 5, 6};

// The person player answers nothing on any path sooner than its reaction more often than chance:
// watched over act 2's first duel (guards, steps back, jumps) and act 1's story, whose boss falls
// only when caught at his last HP and thrown, on six seeds each fixed up front (whatever the
// battles' outcome: the watch asserts how it answers, not that it wins).
TEST(PersonPlayer, AnswersWhatTheScreenShowsNoSoonerThanItsReactionOnEveryPath) {
    const auto paths = watchAll(kWatchedBattles, kWatchedSeeds, true);
    std::printf("person:%s\n", describe(paths).c_str());
    for (int p = 0; p < kPaths; ++p) EXPECT_TRUE(paths[p].withinChance()) << kPathNames[p] << describe(paths);
    // The watch saw the things it watches for.
    for (const Path p : {kThrow, kGuardUp, kGuardDown, kStepBack, kJumpAtRider})
        EXPECT_GT(paths[p].events, 0) << kPathNames[p];
}

// The same watch sees the machine's answers on the very frame: without a reaction it guards the
// swings it sees start, lets the guard go as they end and jumps at a foe who rises above it, far more
// often within 5 frames than chance. (Its throws come at once too, but three seeds give it too few
// catches to tell from chance.)
TEST(PersonPlayer, TheWatchOfTheReactionsSeesTheMachineAnswerAtOnce) {
    const auto paths = watchAll(kWatchedBattles, {1, 2, 3}, false, 5);
    std::printf("machine, window 5:%s\n", describe(paths).c_str());
    for (const Path p : {kGuardUp, kGuardDown, kJumpAtRider})
        EXPECT_FALSE(paths[p].withinChance()) << kPathNames[p] << describe(paths);
}
}  // namespace
