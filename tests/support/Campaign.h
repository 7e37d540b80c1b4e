#pragma once
// The campaign played as a player plays it: from a save, the world map offers a stage (the one it
// chooses by itself, which the end of the last battle suggested, else the first open one), the test
// player plays it through the game's own end of battle, and the save it reaches is kept whether the
// battle was won or lost; a lost stage is played again. The campaign goes on until its last act's
// story is won, a stage is lost too many times in a row, or the map has nothing open.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PlayedStage.h"

namespace testplay {

// "mission 1-2": a stage as the map shows it (acts and stages counted from 1).
std::string stageName(const StageToPlay& stage);

// What the world map offers from the save in a data folder, read as the game reads it at start-up,
// after the map's first look at every act reached (modes without a condition open; the save keeps
// what opened).
struct MapOffer {
    std::optional<StageToPlay> stage;  // the stage to play, none when nothing is open
    int actReached = 0;                // counted from 0
    bool campaignWon = false;          // the last act's story is won: there is no act beyond
    // With nothing open: the stages that are open but wait for another mode ("duel 2-2 waits for 1
    // stage of versus"), or that nothing is open at all.
    std::string waiting;
    std::vector<int> cards;  // the copies of each card the collection holds, by card id
    // The stages of the act reached that are cleared and may be fought again, as the map shows them,
    // and the last act's when the act reached has fewer than six.
    std::vector<StageToPlay> cleared;
};
MapOffer openTheMap(const std::string& saveDir, const std::string& contentDir);

struct CampaignOptions {
    std::string contentDir;
    std::string outDir;      // the campaign's folder: its save, the saves at each act's end, its records
    std::uint32_t seed = 1;  // the first battle's seed; battle k (from 0) plays seed + 1000 k
    int maxTicks = kCommandTickLimit;  // the tick limit of a battle
    int lossesInARow = 12;             // a stage lost this many times in a row stops the campaign
    int maxBattles = 2000;             // and so does this many battles in all
    int card = -1;                     // a card of the save the player brings to every battle, -1 none
    bool person = false;               // the test player has a person's limits (else the machine's)
    PersonKind personKind;             // of this kind of person
    // A stage lost this many times in a row (and again after as many more) sends the player back to
    // stages it has cleared, replays of them, for the experience its heroes earn there; 0 never.
    int replayAfter = 0;
    int replays = 3;  // the battles played again each time
    // A stage lost this many times in a row: the player brings the card of its collection that does
    // most for a battle of that mode, as long as it holds one; 0 never.
    int cardAfter = 0;
};

struct CampaignBattle {
    StageToPlay stage;
    int attempt = 1;  // the attempts at the stage so far, this one included (replays not counted)
    // A cleared stage played again for experience, while another stage held the campaign up.
    bool replay = false;
    std::uint32_t seed = 0;
    PlayedStage played;
    // A battle that stalled keeps the save it started from here, so that it can be played again
    // alone with the same seed; empty when it did not stall.
    std::string stalledSave;
};

struct CampaignResult {
    std::vector<CampaignBattle> battles;
    int actReached = 0;  // at the end, counted from 0
    bool won = false;    // the last act's story was won
    int stopAct = 0;     // the act in which it stopped (counted from 0)
    std::string stop;    // why it stopped
};

// Plays a campaign from the save in startSave (a data folder) into options.outDir: the save goes on in
// outDir/save, and the save it has when an act's story opens the next act is kept in
// outDir/after-act-<n> (n counted from 1); the save a stalled battle started from is kept in
// outDir/stalled-<battle>-<mode>-<act>-<stage>, and the save a stage lost at its first try was first
// played from in outDir/first-try-<mode>-<act>-<stage>. onBattle is told of each battle as it ends.
// With options.replayAfter, a stage lost that many times in a row sends the player back, as a person
// goes back, to options.replays cleared stages of the act, the ones it won most easily first, before
// it tries the stage again.
// The cleared stages a person stuck on a stage goes back to for experience, at most count of them in
// the order they are played, given the campaign's battles so far.
std::vector<StageToPlay> stagesToReplay(const std::vector<StageToPlay>& cleared,
                                        const std::vector<CampaignBattle>& battles, const StageToPlay& stuck,
                                        int count);

// The card a player stuck on a stage of this mode brings from its collection (copies held per card
// id): the one that does most for such a battle, -1 when it holds none the mode allows.
int cardToBring(const std::string& mode, const std::vector<int>& held);

CampaignResult playCampaign(const std::string& startSave, const CampaignOptions& options,
                            const std::function<void(const CampaignBattle&)>& onBattle = {});

}  // namespace testplay
