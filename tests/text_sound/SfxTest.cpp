// Sound effects: battle clips that rotate over their copies, interface sounds with one channel per id.
#include "Game/effects/Sfx.h"
#include "TextSoundFixture.h"

using Data::G;
using Data::Global;

namespace {

class SfxTest : public TextSoundTest {};

TEST_F(SfxTest, BattleClipsAreBuiltOnceWithTheirCopies) {
    G::LoadSfx();
    ASSERT_EQ(G::sfx.size(), 106u);
    EXPECT_TRUE(G::sfxInitialized);
    for (int id = 0; id < G::sfxCount; ++id) {
        // These five ids have a single copy, so a repeated play uses the same instance; every
        // other id has three.
        const bool single = id == 44 || id == 84 || id == 99 || id == 100 || id == 105;
        EXPECT_EQ(G::sfx[id]->total, single ? 1 : 3) << id;
    }
    EXPECT_EQ(audio->made.front(), "mp3_000");
    EXPECT_EQ(audio->made.back(), "mp3_105");

    // The second LoadSfx must neither replace the objects nor request clips again: a rebuild would
    // change this pointer and lengthen the made list.
    Game::Sfx* first = G::sfx[G::sfxJump].get();
    const auto made = audio->made.size();
    G::LoadSfx();
    EXPECT_EQ(G::sfx[G::sfxJump].get(), first);
    EXPECT_EQ(audio->made.size(), made);
    EXPECT_EQ(G::sfxName[0], "sfxFall");
    EXPECT_EQ(G::sfxName[105], "sfxReborn");
}

TEST_F(SfxTest, PlaysRotateOverTheCopies) {
    G::LoadSfx();
    struct Row {
        int id;
        std::vector<int> copies;
    };
    // The turn wraps at the number of copies: five plays over three copies use 0, 1, 2, 0, 1,
    // while a single copy is used each time.
    for (const Row& row : {Row{G::sfxJump, {0, 1, 2, 0, 1}}, Row{G::sfxGameEnd, {0, 0, 0}}}) {
        // The recorder keeps adding to one list, so it is emptied to let index k match the k-th
        // play of this row.
        audio->plays.clear();
        for (std::size_t k = 0; k < row.copies.size(); ++k) G::sfx[row.id]->Play(0.5, -0.25);
        // An assertion rather than an expectation, because the loop below indexes plays up to this
        // size.
        ASSERT_EQ(audio->plays.size(), row.copies.size());
        for (std::size_t k = 0; k < row.copies.size(); ++k) {
            EXPECT_EQ(audio->plays[k].instance, row.copies[k]) << "id " << row.id << " play " << k;
            EXPECT_EQ(audio->plays[k].startMs, 0);
            EXPECT_EQ(audio->plays[k].transform.volume, 0.5);
            EXPECT_EQ(audio->plays[k].transform.pan, -0.25);
        }
    }
}

TEST_F(SfxTest, SwitchedOffPlaysNothingAndKeepsTheTurn) {
    G::LoadSfx();
    auto& jump = *G::sfx[G::sfxJump];
    jump.Play();
    G::sfx_on = false;
    jump.Play();
    jump.Play();
    // The first play moved cur from 0 to 1. The two muted calls return without advancing it, so
    // the next audible play uses copy 1.
    EXPECT_EQ(jump.cur, 1);
    EXPECT_EQ(audio->plays.size(), 1u);
    G::sfx_on = true;
    jump.Play();
    EXPECT_EQ(audio->last().instance, 1);
}

TEST_F(SfxTest, RefusedChannelStillMovesTheTurn) {
    G::LoadSfx();
    audio->refuseChannels = true;
    G::sfx[G::sfxHit1]->Play();
    // The turn advances even though no channel was given, so cur goes from 0 to 1 and the next
    // play tries another copy.
    EXPECT_EQ(G::sfx[G::sfxHit1]->cur, 1);
}

TEST_F(SfxTest, InterfaceSoundCutsItsOwnPreviousPlayOnly) {
    G::_sfx[G::_sfx_click] = audio->clip("sfx_click");
    G::_sfx[G::_sfx_bubble] = audio->clip("sfx_bubble");
    G::PlaySfx(G::_sfx_click);
    // Holding the channel here keeps it available for checking after the next click replaces it in
    // G::sfxchannel.
    auto first = audio->last().channel;
    G::PlaySfx(G::_sfx_bubble);
    auto other = audio->last().channel;
    EXPECT_FALSE(first->stopped);
    G::PlaySfx(G::_sfx_click);
    EXPECT_TRUE(first->stopped);
    EXPECT_FALSE(other->stopped);
    // The table now holds the newest click's channel, which is the one a further click would cut.
    EXPECT_EQ(G::sfxchannel[G::_sfx_click], audio->last().channel);
    EXPECT_FALSE(G::temp_sf.has_value());

    // Overlapping plays stop nothing and leave the id's channel alone.
    auto kept = audio->last().channel;
    // This play's channel is not stored under the id, so a later PlaySfx has no hold on it and
    // stops the kept one instead.
    G::PlaySfxAllowOverlap(G::_sfx_click);
    EXPECT_FALSE(kept->stopped);
    EXPECT_EQ(G::sfxchannel[G::_sfx_click], kept);
}

TEST_F(SfxTest, InterfaceVolumeIsTheSettingTimesTheFactorUnlimited) {
    G::_sfx[G::_sfx_levelup] = audio->clip("sfx_levelup");
    // A setting above 1 shows that nothing is clamped: 1.5 times 1 stays 1.5, and 1.5 times 2
    // reaches 3.0.
    Global::soundVol = 1.5;
    G::PlaySfx(G::_sfx_levelup, 1);
    EXPECT_DOUBLE_EQ(audio->last().transform.volume, 1.5);
    G::PlaySfxAllowOverlap(G::_sfx_levelup, 2);
    EXPECT_DOUBLE_EQ(audio->last().transform.volume, 3.0);
}

TEST_F(SfxTest, InterfaceSoundSwitchedOffTouchesNothing) {
    G::_sfx[G::_sfx_click] = audio->clip("sfx_click");
    G::PlaySfx(G::_sfx_click);
    auto channel = audio->last().channel;
    G::sfx_on = false;
    // The switch has to be tested before the previous play is stopped, otherwise a muted click
    // would still cut the sounding one.
    G::PlaySfx(G::_sfx_click);
    G::PlaySfxAllowOverlap(G::_sfx_click);
    EXPECT_FALSE(channel->stopped);
    EXPECT_EQ(G::sfxchannel[G::_sfx_click], channel);
    EXPECT_EQ(audio->plays.size(), 1u);
}

TEST_F(SfxTest, RefusedInterfacePlayLeavesNothingToStop) {
    G::_sfx[G::_sfx_hire] = audio->clip("sfx_hire");
    audio->refuseChannels = true;
    G::PlaySfx(G::_sfx_hire);
    // A refused play leaves null under the id, so the next PlaySfx must cope with having no
    // channel to stop.
    EXPECT_EQ(G::sfxchannel[G::_sfx_hire], nullptr);
    audio->refuseChannels = false;
    G::PlaySfx(G::_sfx_hire);
    EXPECT_NE(G::sfxchannel[G::_sfx_hire], nullptr);
}

TEST_F(SfxTest, AnIdWithoutASoundPlaysNothing) {
    // Neither id has a clip entered here, and one is negative, so the lookup must treat both as
    // missing instead of indexing with them.
    G::PlaySfx(12);
    G::PlaySfxAllowOverlap(-3);
    EXPECT_TRUE(audio->plays.empty());
}

}  // namespace
