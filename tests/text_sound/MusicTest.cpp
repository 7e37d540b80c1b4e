// Background music on a recording sound device: repeats, rank rises in battles, the character rank
// rule, pauses, and the two starts that used to go wrong (no channel, the same track picked again).
#include <algorithm>
#include <set>

#include "Game/C.h"
#include "TextSoundFixture.h"
#include "rt/system/Log.h"

using Data::G;
using Data::GamePlay;
using Data::Global;
using Game::C;

namespace {

// The tests call the music functions of G and read the outcome from two places: the static bgm
// fields of G and the list of plays recorded by the fake audio device. No time passes by itself: a
// test ends a track through End() or sets a channel's position by hand. Battle() supplies the mode
// and the backup counts that decide when a finished track repeats and when the rank rises. Because
// the state is static, tests that run several cases in a loop call G::init() before each one.
class MusicTest : public TextSoundTest {
  protected:
    // Call this only while a track is playing. It looks the channel up afresh each time, so after
    // a repeat or a rise it gives the new channel.
    FakeAudio::Channel& Channel() {
        auto c = std::dynamic_pointer_cast<FakeAudio::Channel>(G::bgm_soundChannel);
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // The current track plays to its end.
    void End() { Channel().complete(); }

    // Only the lengths of the two backup lists matter to the music, so they are filled with null
    // and zero entries.
    void Battle(int mode, std::size_t computerBackups, std::size_t ourBackups) {
        Global::playing_mode = mode;
        GamePlay::world = std::make_shared<Game::World>();
        GamePlay::world->objComputerBackup.assign(computerBackups, nullptr);
        GamePlay::world->mliOurBackup.assign(ourBackups, 0);
    }

    static bool InGroup(int rank, const std::string& id) {
        const auto& g = Global::bgms[rank];
        return std::find(g.begin(), g.end(), id) != g.end();
    }

    // A hero of the roster at a position, with a star grade.
    static std::string Hero(std::size_t position, int stars) {
        // The grade is written into the shared roster entry and stays there until the next call
        // for the same position.
        std::string id = Global::charListOrder.at(position);
        (*Global::pow.find(id))->stars = stars;
        return id;
    }
};

TEST_F(MusicTest, StartsTheNamedTrackOnceFromTheStart) {
    G::PlayBGM("05.mp3", 0);
    ASSERT_EQ(audio->plays.size(), 1u);
    EXPECT_EQ(audio->last().clip, "05.mp3");
    EXPECT_EQ(audio->last().startMs, 0);
    // The device is asked for a single play. Repeats come from the end listener, which lets G
    // count them and decide on a rise.
    EXPECT_EQ(audio->last().loops, 1);
    EXPECT_DOUBLE_EQ(audio->last().transform.volume, Global::musicVol);
    EXPECT_EQ(G::bgm_id, "05.mp3");
    EXPECT_EQ(G::last_bgm[0], "05.mp3");
    // A second listener would handle one end twice.
    EXPECT_EQ(Channel().listeners.size(), 1u);
}

// The rank is remembered even with music off, but no track is named and no volume is prepared.
TEST_F(MusicTest, MusicOffOnlyRecordsTheRank) {
    G::music_on = false;
    G::PlayBGM("05.mp3", 2);
    EXPECT_EQ(G::bgm_rank, 2);
    EXPECT_FALSE(G::bgm_id.has_value());
    EXPECT_FALSE(G::bgm_soundTransform.has_value());
    EXPECT_TRUE(audio->plays.empty());
}

// A request for the current track must not restart it: position 4000 and loop count 2 stay, while
// the volume and the rank are taken over.
TEST_F(MusicTest, TheCurrentTrackGoesOnAndTakesTheNewVolume) {
    G::PlayBGM("05.mp3", 0);
    Channel().pos = 4000;
    G::bgm_looped = 2;
    Global::musicVol = 0.5;
    G::PlayBGM("05.mp3", 1);
    EXPECT_EQ(audio->plays.size(), 1u);
    EXPECT_FALSE(Channel().stopped);
    EXPECT_EQ(Channel().pos, 4000);
    EXPECT_DOUBLE_EQ(Channel().transform.volume, 0.5);
    EXPECT_EQ(G::bgm_looped, 2);
    EXPECT_EQ(G::bgm_rank, 1);
}

// "off" also clears the track name. Without that, the next request for "05.mp3" would look like
// the current track and start nothing.
TEST_F(MusicTest, OffSilencesAndAnyTrackStartsAgain) {
    G::PlayBGM("05.mp3", 0);
    auto& first = Channel();
    G::PlayBGM("off", 0);
    EXPECT_TRUE(first.stopped);
    EXPECT_TRUE(first.listeners.empty());
    EXPECT_EQ(G::bgm_soundChannel, nullptr);
    EXPECT_FALSE(G::bgm_id.has_value());
    G::PlayBGM("05.mp3", 0);
    EXPECT_EQ(audio->playsOf("05.mp3").size(), 2u);
}

// The name asked for is kept, not the name of the clip that plays. The second request therefore
// matches the current track and leaves it running.
TEST_F(MusicTest, UnknownNamePlaysTheFirstTrackUnderItsOwnName) {
    G::PlayBGM("nothing.mp3", 0);
    EXPECT_EQ(audio->last().clip, "01.mp3");
    EXPECT_EQ(G::bgm_id, "nothing.mp3");
    G::PlayBGM("nothing.mp3", 0);
    EXPECT_EQ(audio->plays.size(), 1u);
}

TEST_F(MusicTest, OutsideABattleATrackRepeatsForEver) {
    G::PlayBGM("08.mp3", 0);
    for (int k = 1; k <= 5; ++k) {
        End();
        EXPECT_EQ(G::bgm_looped, k);
        EXPECT_EQ(audio->last().clip, "08.mp3");
        EXPECT_EQ(audio->last().startMs, 0);
    }
    // One start and five repeats.
    EXPECT_EQ(audio->playsOf("08.mp3").size(), 6u);
}

TEST_F(MusicTest, DuelRisesAfterTwoPlaysOrAfterOneWithFewBackups) {
    struct Row {
        std::size_t computer, ours;
        int playsBeforeRise;
    };
    // Five backups in all allow two plays before the rise, three allow only one.
    for (const Row& row : {Row{3, 2, 2}, Row{2, 1, 1}}) {
        SCOPED_TRACE(row.computer + row.ours);
        // The rank raised by the previous row must be cleared, and the recorded plays too, so that
        // the counts below belong to this row alone.
        G::init();
        audio->plays.clear();
        Battle(C::mode_duel, row.computer, row.ours);
        G::PlayBGM("02.mp3", 0);
        // The start is already the first play, so the loop runs one time fewer than the plays
        // wanted. With 2 it ends the track once, and the End() after the count check brings the
        // rise.
        for (int k = 1; k < row.playsBeforeRise; ++k) End();
        EXPECT_EQ(audio->playsOf("02.mp3").size(), static_cast<std::size_t>(row.playsBeforeRise));
        End();
        EXPECT_EQ(G::bgm_rank, 1);
        EXPECT_TRUE(InGroup(1, audio->last().clip)) << audio->last().clip;
        // A rise starts a new count, so the plays of the old track don't shorten the new one.
        EXPECT_EQ(G::bgm_looped, 0);
        EXPECT_EQ(G::last_bgm[1], audio->last().clip);
    }
}

TEST_F(MusicTest, ArmyBattlePlaysRankZeroFourTimesAndRankOneThreeTimes) {
    Battle(C::mode_battle, 0, 0);
    G::PlayBGM("03.mp3", 0);
    // The start and three ends make four plays; the fourth end raises the rank.
    for (int k = 0; k < 3; ++k) End();
    EXPECT_EQ(audio->playsOf("03.mp3").size(), 4u);
    End();
    ASSERT_EQ(G::bgm_rank, 1);
    const std::string fierce = audio->last().clip;
    ASSERT_TRUE(InGroup(1, fierce));
    // Two ends bring the fierce track to three plays. The third changes the track but not the
    // rank, so in an army battle rank 1 is the top reached by repeats.
    End();
    End();
    EXPECT_EQ(audio->playsOf(fierce).size(), 3u);
    End();
    EXPECT_EQ(G::bgm_rank, 1);
    EXPECT_TRUE(InGroup(1, audio->last().clip));
    EXPECT_NE(audio->last().clip, fierce);
}

TEST_F(MusicTest, StoryMissionAndTrainingNeverRise) {
    for (int mode : {C::mode_story, C::mode_mission, C::mode_training}) {
        G::init();
        // With no backups a duel would rise after the first play, so a rank of 0 after six ends is
        // due to the mode.
        Battle(mode, 0, 0);
        G::PlayBGM("06.mp3", 0);
        for (int k = 0; k < 6; ++k) End();
        EXPECT_EQ(G::bgm_rank, 0) << mode;
        EXPECT_EQ(G::bgm_id, "06.mp3");
        EXPECT_EQ(G::bgm_looped, 6);
    }
}

TEST_F(MusicTest, ARiseNeverRepeatsTheLastFierceTrack) {
    // Without backups a duel gives rank 1 two plays, hence two ends in each round of the loop.
    Battle(C::mode_duel, 0, 0);
    G::PlayBGM("01.mp3", 1);
    for (int k = 0; k < 30; ++k) {
        const std::string before = *G::bgm_id;
        End();  // the first end of a rank-1 track repeats it
        End();  // the second moves on
        EXPECT_NE(*G::bgm_id, before);
        EXPECT_TRUE(InGroup(1, *G::bgm_id));
    }
}

TEST_F(MusicTest, RandomPicksAvoidTheLastTwo) {
    std::set<std::string> three;
    // Rank 1 has three tracks and a pick avoids the last two, so three picks in a row must bring
    // out all of them, whatever the random order.
    for (int k = 0; k < 3; ++k) three.insert(G::GetRandomBGMid(1));
    EXPECT_EQ(three, (std::set<std::string>{"01.mp3", "04.mp3", "07.mp3"}));
    for (int k = 0; k < 20; ++k) {
        // Both names are read before the pick, because the pick itself moves them on.
        const std::string a = *G::lastid, b = *G::lastid2;
        const std::string next = G::GetRandomBGMid(0);
        EXPECT_NE(next, a);
        EXPECT_NE(next, b);
    }
    // Rank 2 answers with the same track twice, so avoiding recent picks must not leave it without
    // a result.
    EXPECT_EQ(G::GetRandomBGMid(2), "11.mp3");
    EXPECT_EQ(G::GetRandomBGMid(2), "11.mp3");
}

TEST_F(MusicTest, CharacterRankFollowsStarsAndTheNamedHeroes) {
    struct Row {
        std::size_t position;
        int stars;
        const char* appearance;
        int rank;
    };
    // Position 0 gets rank 2 at six stars, 1 at five and 0 below. Position 19 stops at rank 1 even
    // with six stars, and appearance "a" takes it down to 0. Positions 10, 11 and 18 stay at 0 in
    // spite of five or six stars.
    const Row rows[] = {
        {0, 6, "", 2},  {0, 5, "", 1},   {0, 4, "", 0},   {0, 3, "", 0},  {10, 6, "", 0},
        {11, 5, "", 0}, {18, 6, "", 0},  {19, 5, "", 1},  {19, 6, "", 1}, {19, 3, "", 0},
        {19, 4, "", 0}, {19, 6, "a", 0}, {19, 5, "b", 1},
    };
    for (const Row& r : rows) {
        std::string id = Hero(r.position, r.stars);
        EXPECT_EQ(G::GetCharBGMRank(id, r.appearance), r.rank)
            << "position " << r.position << " stars " << r.stars << " appearance " << r.appearance;
    }
    EXPECT_EQ(G::GetCharBGMRank("z_infantry01", ""), 0);
}

// A six-star hero at position 0 is of rank 2, yet the first call goes from 0 to 1 only and needs a
// second to reach 2. Once the ranks are equal, a further call starts nothing.
TEST_F(MusicTest, ACharacterRaisesTheRankOneStepAtATime) {
    const std::string star6 = Hero(0, 6);
    G::PlayBGM("02.mp3", 0);
    G::SeeIfChangeBGM(star6, "");
    EXPECT_EQ(G::bgm_rank, 1);
    EXPECT_TRUE(InGroup(1, *G::bgm_id));
    G::SeeIfChangeBGM(star6, "");
    EXPECT_EQ(G::bgm_rank, 2);
    EXPECT_EQ(G::bgm_id, "11.mp3");
    const auto plays = audio->plays.size();
    G::SeeIfChangeBGM(star6, "");
    EXPECT_EQ(audio->plays.size(), plays);
}

TEST_F(MusicTest, ATrackHeardLongEnoughGivesWay) {
    const std::string star3 = Hero(0, 3);
    // A rank-2 track after two and a half plays gives way to a rank-1 track.
    G::PlayBGM("11.mp3", 2);
    // Two finished plays are set by hand, so the position alone decides: 29000 ms is still too
    // early, 31000 ms is enough.
    G::bgm_looped = 2;
    Channel().pos = 29000;
    G::SeeIfChangeBGM(star3, "");
    EXPECT_EQ(G::bgm_id, "11.mp3");
    Channel().pos = 31000;
    G::SeeIfChangeBGM(star3, "");
    // The character is of rank 0, but the way down from rank 2 passes through rank 1.
    EXPECT_EQ(G::bgm_rank, 1);
    EXPECT_TRUE(InGroup(1, *G::bgm_id));
    // A rank-1 track after one and a half plays gives way to a track of the character's rank.
    G::bgm_looped = 1;
    // The position has to be set again because the change of track brought a new channel.
    Channel().pos = 30001;
    G::SeeIfChangeBGM(star3, "");
    EXPECT_EQ(G::bgm_rank, 0);
    EXPECT_TRUE(InGroup(0, *G::bgm_id));
}

// A pause stops the channel and drops its listener but keeps the track name and the position.
// Resuming opens a new channel at 12345 ms, and its end counts as a normal play, so the repeat
// starts from 0.
TEST_F(MusicTest, PauseAndResumeAtThePosition) {
    G::PlayBGM("09.mp3", 0);
    auto& playing = Channel();
    playing.pos = 12345;
    G::AllSoundOff();
    EXPECT_TRUE(playing.stopped);
    EXPECT_TRUE(playing.listeners.empty());
    EXPECT_TRUE(G::bgm_paused);
    EXPECT_EQ(G::bgm_soundChannel, nullptr);
    EXPECT_EQ(G::bgm_id, "09.mp3");
    G::StopBGM();  // nothing to stop while paused
    EXPECT_EQ(G::bgm_id, "09.mp3");

    G::AllSoundRecover();
    EXPECT_FALSE(G::bgm_paused);
    EXPECT_EQ(audio->last().clip, "09.mp3");
    EXPECT_EQ(audio->last().startMs, 12345);
    EXPECT_EQ(audio->last().loops, 1);
    End();
    EXPECT_EQ(G::bgm_looped, 1);
    EXPECT_EQ(audio->last().startMs, 0);
}

// Without a free channel a start makes one attempt and the music stays silent.
TEST_F(MusicTest, NoChannelGivesUpAtOnce) {
    rt::Log::Capture quiet;
    audio->refuseChannels = true;
    G::PlayBGM("10.mp3", 0);
    // The device records refused attempts too, so exactly one entry shows that the start was not
    // tried again.
    EXPECT_EQ(audio->plays.size(), 1u);
    EXPECT_EQ(G::bgm_soundChannel, nullptr);
    EXPECT_EQ(G::last_bgm[0], "");
    audio->refuseChannels = false;
    // The failed start must leave nothing behind that blocks a later one.
    G::PlayBGM("12.mp3", 0);
    EXPECT_NE(G::bgm_soundChannel, nullptr);
}

TEST_F(MusicTest, NoTrackAssetStaysSilentWithoutError) {
    rt::Log::Capture quiet;
    audio->unknown["01.mp3"] = true;
    G::PlayBGM("01.mp3", 0);
    // Unlike a refused channel, a missing asset never reaches the device, so not even an attempt
    // is recorded.
    EXPECT_TRUE(audio->plays.empty());
    EXPECT_EQ(G::bgm_soundChannel, nullptr);
}

// A rise that picks the track that has just ended plays it again instead of leaving silence.
TEST_F(MusicTest, ARiseToTheTrackJustEndedPlaysItAgain) {
    // With the ended track as the only one in the group, the rise has nothing else to pick.
    Global::bgms[1] = {"01.mp3"};
    Battle(C::mode_duel, 0, 0);
    G::PlayBGM("01.mp3", 0);
    End();
    EXPECT_EQ(G::bgm_rank, 1);
    EXPECT_EQ(audio->playsOf("01.mp3").size(), 2u);
    ASSERT_NE(G::bgm_soundChannel, nullptr);
    EXPECT_EQ(Channel().listeners.size(), 1u);
    EXPECT_EQ(G::bgm_id, "01.mp3");
}

TEST_F(MusicTest, AnEndedChannelThatWasReplacedIsIgnored) {
    G::PlayBGM("02.mp3", 0);
    auto old = std::dynamic_pointer_cast<FakeAudio::Channel>(G::bgm_soundChannel);
    // This is a copy, because replacing the track takes the listeners off the old channel.
    auto listeners = old->listeners;  // as a late event from the old play would find them
    G::PlayBGM("03.mp3", 0);
    // Calling them late must neither raise the loop count nor start a track: the two plays are the
    // two requests above.
    for (auto& l : listeners) l.second();
    EXPECT_EQ(G::bgm_looped, 0);
    EXPECT_EQ(audio->plays.size(), 2u);
}

}  // namespace
