// The campaign's opening rules played to the end through the game's own code: a new player's
// progress, the world map's first-visit rule, and then, again and again, a win of one stage that the
// map shows open, booked by the end of battle as the battle loop books it (its announcements, the
// rule that opens an act's story and, after it, the next act), until nothing new opens. Every stage of
// the campaign must be cleared that way; a table whose entries wait on each other in a loop leaves
// stages that never open.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/map/MapLocks.h"
#include "end_of_battle/EndFixture.h"

namespace campaign_openings {

using Data::Global;
using Game::C;
using Tollvane_fla::MapLocks;

constexpr int kCampaignActs = 7;  // act indices 0 to 6 hold the campaign
// The modes that count as the act's stages (tutorial and training are not among them).
const int kModes[] = {C::mode_duel,   C::mode_mission,    C::mode_story,
                      C::mode_battle, C::mode_tournament, C::mode_vs};

struct Stage {
    int act, mode, stage;
    auto operator<=>(const Stage&) const = default;
};

std::string describe(const Stage& s) {
    return "act " + std::to_string(s.act) + " mode " + std::to_string(s.mode) + " stage " +
           std::to_string(s.stage);
}

class CampaignOpeningsTest : public end_of_battle::EndOfBattleTest {
  protected:
    // The map as a player meets it after the summary: every act reached opens its starting stages the
    // first time it is handled in the run.
    void showMap() {
        for (int a = 0; a <= Global::act_reached && a < MapLocks::kActs; ++a)
            MapLocks::OpenStartingStages(a, MapLocks::kSlots, store);
    }

    // Open on the map: the stage's button is open and the fight button lets it start.
    static bool open(const Stage& s) {
        if (s.act > Global::act_reached || MapLocks::IconLocked(s.act, s.mode)) return false;
        return MapLocks::StageOpen(s.act, s.mode, s.stage) && MapLocks::FightOpen(s.act, s.mode, s.stage, 0);
    }
    static bool cleared(const Stage& s) { return MapLocks::StageCleared(s.act, s.mode, s.stage); }

    static std::vector<Stage> campaignStages() {
        std::vector<Stage> all;
        for (int a = 0; a < kCampaignActs; ++a)
            for (int m : kModes)
                for (int s = 0; s < MapLocks::StageCount(a, m); ++s) all.push_back({a, m, s});
        return all;
    }

    // The stages a won battle announced in its alerts ("Stage 2 of Mission is unlocked!", "Mission is
    // unlocked!" for a mode's first or only stage), read back as the player reads them.
    std::vector<Stage> announced(int act) const {
        static const std::regex pattern("^(?:Stage ([0-9]+) of )?(.+) is unlocked!$");
        std::vector<Stage> found;
        for (const std::string& msg : mt.alertmsg) {
            std::smatch m;
            if (!std::regex_match(msg, m, pattern)) continue;
            for (int mode = 0; mode <= C::mode_training; ++mode)
                if (mt.langtext["playingmode" + std::to_string(mode)] == m[2].str())
                    found.push_back({act, mode, m[1].matched ? std::stoi(m[1].str()) - 1 : 0});
        }
        return found;
    }

    // The stage the map offers next: the one it chooses by itself (the stage the last battle
    // suggested) when that is open and not yet cleared, else the first open stage not yet cleared,
    // furthest act first.
    std::optional<Stage> nextChoice() const {
        const std::vector<Stage> all = campaignStages();
        if (const auto c = MapLocks::SuggestedStage()) {
            const Stage s{c->act, c->mode, c->stage};
            if (s.act < kCampaignActs && open(s) && !cleared(s)) return s;
        }
        for (int a = std::min(Global::act_reached, kCampaignActs - 1); a >= 0; --a)
            for (const Stage& s : all)
                if (s.act == a && open(s) && !cleared(s)) return s;
        return std::nullopt;
    }

    // What the play-through met.
    struct Run {
        std::vector<Stage> order;  // the stages won, in order
        std::vector<std::string> faults;
        std::set<Stage> everOpen;
        // Team fights and tournaments that opened while the roster held fewer heroes than they field.
        std::vector<std::string> rosterShort;
    };

    // Wins stages the map shows open until nothing new opens; checks the announcements of each win.
    // Starts from a new player's progress unless a save's progress is set already.
    Run playOpenings(bool newPlayer = true) {
        Run run;
        if (newPlayer) {
            Global::stages.assign(40, std::vector<int>(16, 0));
            Global::act_reached = 0;
        }
        Global::stage_start_check.clear();
        showMap();
        const std::vector<Stage> all = campaignStages();
        for (int guard = 0; guard < 1000; ++guard) {
            const std::optional<Stage> choice = nextChoice();
            if (!choice) break;
            std::set<Stage> openBefore;
            for (const Stage& s : all)
                if (open(s)) openBefore.insert(s), run.everOpen.insert(s);

            mt.alertmsg.clear();
            Global::playing_act = choice->act;
            Global::playing_mode = choice->mode;
            Global::playing_round = choice->stage;
            Global::ClearRuleParameters();
            Global::SetRuleParameters(choice->act, choice->mode, choice->stage);
            endBattle(choice->act, choice->mode, choice->stage, true);
            run.order.push_back(*choice);
            const std::vector<Stage> told = announced(choice->act);
            const bool nextOffered = mt.SummaryNextStageOffered();
            showMap();

            // Every stage that this win opened is announced once: the mode's next stage by the
            // summary's next-stage button (unless the win opened a stage elsewhere, when the alerts
            // speak), any other by an alert. Nothing is announced that did not open.
            const Stage next{choice->act, choice->mode, choice->stage + 1};
            for (const Stage& s : all) {
                if (!open(s)) continue;
                run.everOpen.insert(s);
                if (openBefore.count(s) || s.act != choice->act) continue;
                const Data::StageEntry* e = MapLocks::Entry(s.act, s.mode, s.stage);
                if ((s.mode == C::mode_vs || s.mode == C::mode_tournament) && e &&
                    Global::hero_no < e->hero_no)
                    run.rosterShort.push_back(describe(s) + " fields " + std::to_string(e->hero_no) +
                                              ", the roster holds " + std::to_string(Global::hero_no));
                const auto times = std::count(told.begin(), told.end(), s);
                if (s == next) {
                    if (nextOffered == mt.stage_unlocked || times != 0)
                        run.faults.push_back("after " + describe(*choice) + " its next stage opened with " +
                                             (nextOffered ? "" : "no ") + "next-stage button and " +
                                             std::to_string(times) + " alerts");
                } else if (times != 1) {
                    run.faults.push_back("after " + describe(*choice) + ", " + describe(s) + " opened with " +
                                         std::to_string(times) + " announcements");
                }
            }
            for (const Stage& s : told)
                if (!open(s))
                    run.faults.push_back("after " + describe(*choice) + ", " + describe(s) +
                                         " was announced but is not open");
            if (nextOffered && !(next.stage < MapLocks::StageCount(next.act, next.mode) && open(next)))
                run.faults.push_back("after " + describe(*choice) +
                                     " the next-stage button offers a locked stage");
        }
        return run;
    }

    // The stages not cleared, grouped per act for a readable failure.
    static std::string unreached() {
        std::map<int, std::pair<int, int>> perAct;  // act -> (never cleared, stages)
        for (const Stage& s : campaignStages()) {
            auto& [missing, total] = perAct[s.act];
            ++total;
            if (!cleared(s)) ++missing;
        }
        std::ostringstream out;
        for (auto [act, counts] : perAct)
            if (counts.first) out << "act " << act << ": " << counts.first << " of " << counts.second << "; ";
        return out.str();
    }
};

TEST_F(CampaignOpeningsTest, EveryStageOfTheCampaignOpensAndTheLastStoryIsWon) {
    const Run run = playOpenings();
    EXPECT_EQ(unreached(), "") << "stages never cleared, per act index";
    for (int a = 0; a < kCampaignActs; ++a)
        EXPECT_GT(MapLocks::Progress(a, C::mode_story), 1) << "the story of act " << a << " is won";
    EXPECT_EQ(Global::act_reached, kCampaignActs) << "the last story opens the closing act";
    EXPECT_EQ(run.order.size(), campaignStages().size()) << "each stage is won once, on its first clear";
    for (const std::string& fault : run.faults) ADD_FAILURE() << fault;
    // The heroes given on a stage's first clear come before the team fights and tournaments that
    // field them.
    for (const std::string& shortOf : run.rosterShort) ADD_FAILURE() << shortOf;

    // Each act opens with its first duel; a mode comes in only after the act's duels began, and the
    // story comes last.
    for (int a = 1; a < kCampaignActs; ++a) {
        std::vector<Stage> act;
        for (const Stage& s : run.order)
            if (s.act == a) act.push_back(s);
        ASSERT_FALSE(act.empty());
        EXPECT_EQ(act.front(), (Stage{a, C::mode_duel, 0}));
        EXPECT_EQ(act.back(), (Stage{a, C::mode_story, 0}));
    }
}

TEST_F(CampaignOpeningsTest, ASaveMadeWhereTheOldTableLoopedOpensWhatItsWinsEarned) {
    // Act 0 complete and the first duel of act 1 won: under the table that looped, nothing else of
    // act 1 could open. The map opens the mission that duel earns, and the campaign plays on.
    Global::stages.assign(40, std::vector<int>(16, 0));
    for (int m = 0; m <= C::mode_training; ++m) Global::stages[0][m] = MapLocks::StageCount(0, m) + 1;
    Global::act_reached = 1;
    Global::stages[1][C::mode_duel] = 2;
    Global::stages[1][C::mode_training] = 1;
    Global::stage_start_check.clear();
    showMap();
    EXPECT_EQ(MapLocks::Progress(1, C::mode_mission), 1);
    EXPECT_EQ(onDisk("stages").at(1).at(C::mode_mission).toInt(), 1) << "saved at once";
    EXPECT_EQ(MapLocks::Progress(1, C::mode_vs), 0) << "team fights still wait on the mission";

    const Run run = playOpenings(false);
    EXPECT_EQ(unreached(), "");
    EXPECT_EQ(Global::act_reached, kCampaignActs);
    ASSERT_FALSE(run.order.empty());
    EXPECT_EQ(run.order.front(), (Stage{1, C::mode_mission, 0}));
}

// Saves of players who won act 1's story under an older table while its tournament stayed locked
// (progress 0): the story reads cleared and the next act is reached. The map's first pass opens the
// tournament when the army battle it waits on is already won, or its lock names a stage the player
// can open; from either save every stage of the act is still won in turn, and the story is not
// taken back.
TEST_F(CampaignOpeningsTest, ASaveWhoseActsStoryWasWonWithItsTournamentLockedStillReachesEveryStage) {
    struct OldSave {
        const char* name;
        int duel, mission, battle, vs;
        bool tournamentOpensAtOnce;
    };
    const OldSave saves[] = {
        {"every other mode complete", 7, 5, 5, 7, true},
        {"army battle 2 not yet won", 4, 3, 2, 3, false},
    };
    for (const OldSave& save : saves) {
        SCOPED_TRACE(save.name);
        Global::stages.assign(40, std::vector<int>(16, 0));
        for (int m = 0; m <= C::mode_training; ++m) Global::stages[0][m] = MapLocks::StageCount(0, m) + 1;
        auto& act1 = Global::stages[1];
        act1[C::mode_duel] = save.duel;
        act1[C::mode_mission] = save.mission;
        act1[C::mode_story] = 2;
        act1[C::mode_battle] = save.battle;
        act1[C::mode_tournament] = 0;
        act1[C::mode_vs] = save.vs;
        act1[C::mode_training] = 1;
        Global::act_reached = 2;
        Global::stage_start_check.clear();
        showMap();
        EXPECT_TRUE(cleared({1, C::mode_story, 0}));
        EXPECT_EQ(MapLocks::Progress(1, C::mode_tournament), save.tournamentOpensAtOnce ? 1 : 0);
        if (!save.tournamentOpensAtOnce) {
            const Data::StageEntry* e = MapLocks::Entry(1, C::mode_tournament, 0);
            ASSERT_TRUE(e);
            const Stage waitedOn{1, e->unlock_mode, e->unlock_stage - 1};
            EXPECT_TRUE(open(waitedOn))
                << "the tournament waits on " << describe(waitedOn) << ", which the map does not open: "
                << MapLocks::ModeLockMessage(mt.langtext, 1, C::mode_tournament);
        }

        const Run run = playOpenings(false);
        EXPECT_EQ(unreached(), "") << "stages never cleared, per act index";
        EXPECT_EQ(MapLocks::Progress(1, C::mode_story), 2) << "the story stays won";
        for (const std::string& fault : run.faults) ADD_FAILURE() << fault;
    }
}

TEST_F(CampaignOpeningsTest, LockMessagesNameStagesThatExistAndCanBeReached) {
    const Run run = playOpenings();
    const std::set<Stage> reached(run.order.begin(), run.order.end());

    // With nothing cleared every condition is unmet, so every stage and mode that waits on another
    // says which stage it waits on.
    Global::stages.assign(40, std::vector<int>(16, 0));
    static const std::regex phrase(
        "(?:until you clear )(?:stage ([0-9]+) of (.+)|all stages of (.+)|(.+))\\.$");
    int checked = 0;
    for (int a = 0; a < kCampaignActs; ++a) {
        for (int m = 0; m <= C::mode_training; ++m) {
            std::vector<std::string> messages{MapLocks::ModeLockMessage(mt.langtext, a, m)};
            for (int s = 0; s < MapLocks::StageCount(a, m); ++s)
                messages.push_back(MapLocks::StageLockMessage(mt.langtext, a, m, s));
            for (const std::string& msg : messages) {
                std::smatch match;
                if (msg.empty() || !std::regex_search(msg, match, phrase)) continue;
                const std::string name = match[2].matched   ? match[2].str()
                                         : match[3].matched ? match[3].str()
                                                            : match[4].str();
                int mode = -1;
                for (int k = 0; k <= C::mode_training; ++k)
                    if (mt.langtext["playingmode" + std::to_string(k)] == name) mode = k;
                ASSERT_GE(mode, 0) << "act " << a << ": \"" << msg << "\" names no mode";
                const int count = MapLocks::StageCount(a, mode);
                const int named = match[1].matched ? std::stoi(match[1].str()) : count;
                ASSERT_TRUE(named >= 1 && named <= count) << "act " << a << ": \"" << msg << "\"";
                EXPECT_TRUE(reached.count(Stage{a, mode, named - 1})) << "act " << a << ": \"" << msg << "\"";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 250) << "nearly every stage of the campaign waits on another";
}

}  // namespace campaign_openings
