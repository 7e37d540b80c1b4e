#pragma once
// What the headless play-throughs share: the places they tap on the 960 x 640 screen, as the screens
// lay them out, and the save of a player whose first act is cleared but for its story.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <vector>

#include "PlayScript.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/value/Value.h"

namespace e2e_places {

constexpr Spot kAnywhere{480, 320};
constexpr Spot kTutorialButton{480, 587};  // "Next" and "Done" of the tutorial pages
constexpr Spot kRosterFirst{93, 145};      // the first hero of the roster
constexpr Spot kRosterSecond{183, 145};
constexpr Spot kChooseThisHero{810, 410};
constexpr Spot kIntroNext{787, 436};
constexpr Spot kMapFight{784, 460};
constexpr Spot kMapStory{522, 157};
constexpr Spot kPlayerSlot{192, 400};
constexpr Spot kFight{485, 587};
constexpr Spot kPauseQuit{484, 584};
constexpr Spot kQuitConfirm{376, 374};
constexpr int kEscape = 27;

// The first act's progress of the save in dataDir set by `set` (its modes' progress, indexed by mode),
// with the map's intro done and whatever else `more` writes into the store.
template <class SetModes, class More>
void EditTheFirstActsProgress(const std::filesystem::path& dataDir, SetModes set, More more) {
    rt::Paths::setDataDir(dataDir.string());
    rt::SharedObject::resetCache();
    auto store = rt::SharedObject::getLocal("tollvane");
    rt::Value stages = store->data.get("stages");
    ASSERT_TRUE(stages.isArray() && stages.length() > 0);
    rt::Value firstAct = stages.array()->dense[0];
    ASSERT_TRUE(firstAct.isArray() && firstAct.length() > 7);
    set(firstAct.array()->dense);
    store->data.set("stages", stages);
    store->data.set("intro_done", true);
    more(*store);
    ASSERT_TRUE(store->flush());
    rt::SharedObject::resetCache();
}

constexpr std::size_t kDuelMode = 1, kMissionMode = 2, kStoryMode = 3, kBattleMode = 4, kTrainingMode = 7;

// Turns the save in dataDir into that of a player who has cleared every duel, mission and army battle
// of the first act, so that its story is open: the act's progress is one past the last stage of each
// mode (three stages each), the story's is its first stage, and the training ground, which the last
// mission opens, is open; the map's intro came with the first mission.
inline void ClearTheFirstActButItsStory(const std::filesystem::path& dataDir) {
    EditTheFirstActsProgress(
        dataDir,
        [](std::vector<rt::Value>& modes) {
            modes[kDuelMode] = modes[kMissionMode] = modes[kBattleMode] = rt::Value(4);
            modes[kStoryMode] = modes[kTrainingMode] = rt::Value(1);
        },
        [](rt::SharedObject&) {});
}

// Turns the save in dataDir into that of a Chinese-speaking player who has cleared the first act's
// duels and missions and its first army battle: the map's Battle place opens on the second army
// battle, whose tutorial pages (the dividing pages, 9 and 10) have not been read.
inline void OpenTheSecondArmyBattleInChinese(const std::filesystem::path& dataDir) {
    EditTheFirstActsProgress(
        dataDir,
        [](std::vector<rt::Value>& modes) {
            modes[kDuelMode] = modes[kMissionMode] = rt::Value(4);
            modes[kBattleMode] = rt::Value(2);
            modes[kTrainingMode] = rt::Value(1);
        },
        [](rt::SharedObject& store) {
            store.data.set("tutorial_done", rt::Value(8));
            store.data.set("current_lang", rt::Value(std::string("b5")));
        });
}

}  // namespace e2e_places
