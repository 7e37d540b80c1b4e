// The match music: fixed tracks in act 0, a drawn track of the match's rank elsewhere (never the
// rank's last one while the rank has others), and none of its own in story-like modes.
#include <memory>
#include <string>

#include "Game/C.h"
#include "SetupFixture.h"
#include "text_sound/FakeAudio.h"

namespace battle_setup {
namespace {

// The base SetUp has to run first because it resets the game tables; the recording device goes
// into G::audio after that, and G::init runs again with it in place.
class MatchMusic : public SetupTest {
  protected:
    void SetUp() override {
        SetupTest::SetUp();
        audio = std::make_shared<FakeAudio>();
        G::audio = audio;
        G::init();
        G::music_on = true;
    }
    void TearDown() override {
        G::audio.reset();
        SetupTest::TearDown();
    }
    // Clears the recorder before StartBgm, so the returned clip comes from this call alone; an
    // empty string means it played nothing. Music already running is left alone here.
    std::string start(int act, int mode, int round, int rank) {
        Global::playing_act = act;
        Global::playing_mode = mode;
        Global::playing_round = round;
        Data::GamePlay::bgm_rank_to_play = rank;
        audio->plays.clear();
        Data::GamePlay::StartBgm();
        return audio->plays.empty() ? std::string() : audio->last().clip;
    }
    std::shared_ptr<FakeAudio> audio;
};

TEST_F(MatchMusic, ActZeroPlaysFixedTracks) {
    using C = Game::C;
    struct Case {
        int mode, round;
        std::string track;
    };
    for (const Case& c :
         {Case{C::mode_duel, 2, "01.mp3"}, Case{C::mode_duel, 1, "06.mp3"}, Case{C::mode_battle, 0, "15.mp3"},
          Case{C::mode_battle, 3, "12.mp3"}, Case{C::mode_story, 0, ""}, Case{C::mode_mission, 0, ""}}) {
        // A track left over from the previous case could go on instead of a new one starting, and
        // start would then return an empty string.
        G::StopBGM();
        EXPECT_EQ(start(0, c.mode, c.round, 1), c.track) << c.mode << "/" << c.round;
    }
}

TEST_F(MatchMusic, OtherActsDrawATrackOfTheRank) {
    EXPECT_EQ(start(2, Game::C::mode_duel, 0, 2), "11.mp3");
    for (int k = 0; k < 20; ++k) {
        G::StopBGM();
        // Slot 1 remembers 04.mp3 for rank 1, leaving 01.mp3 and 07.mp3. It is rewritten in each
        // round so that all twenty random draws start from the same memory.
        G::last_bgm.assign(3, std::nullopt);
        G::last_bgm[1] = "04.mp3";
        const std::string track = start(2, Game::C::mode_tournament, 0, 1);
        EXPECT_TRUE(track == "01.mp3" || track == "07.mp3") << track;
    }
}

TEST_F(MatchMusic, StoryLikeModesLeaveTheMusicToTheirBars) {
    G::PlayBGM("05.mp3", 0);
    EXPECT_EQ(start(3, Game::C::mode_story, 0, 0), "");
    EXPECT_FALSE(G::bgm_soundChannel) << "the music was stopped";
}

TEST_F(MatchMusic, ATrackOfTheSameRankInItsFirstHalfGoesOn) {
    G::PlayBGM("08.mp3", 0);
    EXPECT_EQ(start(2, Game::C::mode_duel, 0, 0), "") << "no new play";
    EXPECT_EQ(G::bgm_id, "08.mp3");
}

}  // namespace
}  // namespace battle_setup
