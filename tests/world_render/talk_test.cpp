// The drama talk box: the panel, the portrait, the line and the speaker's name, the pictures cached
// between pictures and made again when the line or the speaker changes.
#include <memory>
#include <string>

#include "Data/WordEntry.h"
#include "Storys/DramaAction.h"
#include "Storys/DramaTalk.h"
#include "world_render/RenderFixture.h"

namespace world_render {
namespace {

// Slot i of the world's cached overlay pictures.
std::shared_ptr<rt::BitmapData>& slot(int i) {
    if (static_cast<int>(World::bmp.size()) <= i) World::bmp.resize(static_cast<std::size_t>(i) + 1);
    return World::bmp[static_cast<std::size_t>(i)];
}

class TalkTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        World::stageW = 960;
        World::stageH = 540;
        World::bmp.clear();
        slot(2) = std::make_shared<rt::BitmapData>(96, 54, true, 0x77000000);
        World::talktext.reset();
        World::talkName.reset();
        World::talktextsize = -1;
        savedLang = Data::Global::lang;
        Data::Global::lang = "en";
        Data::Global::langWords.set(
            "ava", std::make_shared<const Data::WordEntry>(Data::WordEntry{"Ava", "b5 Ava"}));
        Data::Global::langWords.set("bo",
                                    std::make_shared<const Data::WordEntry>(Data::WordEntry{"Bo", "b5 Bo"}));
        Data::Global::sptHash["hero"] = battle_objects::standardSprite();
        Data::Global::sptHash["other"] = battle_objects::standardSprite();
        world.actionPerforming = true;
        world.dramaAction = std::make_shared<Storys::DramaAction>();
    }
    void TearDown() override {
        Data::Global::sptHash.erase("hero");
        Data::Global::sptHash.erase("other");
        Data::Global::langWords.erase("ava");
        Data::Global::langWords.erase("bo");
        Data::Global::lang = savedLang;
        World::dummyObj.reset();
        World::tempTalk.reset();
        World::tempSpt.reset();
        World::talkSpt.reset();
        RenderTest::TearDown();
    }

    // A line said by the speaker (sprite id, name key; an empty sprite id for a narrator).
    void say(const std::string& sprite, const std::string& name, const std::string& line, int team = 1) {
        auto t = std::make_shared<Storys::DramaTalk>();
        if (!sprite.empty()) t->s = sprite;
        if (!name.empty()) t->n = name;
        t->txt["en"] = line;
        t->txt["b5"] = "b5 " + line;
        t->team = team;
        t->a = "2";
        world.dramaAction->t = t;
    }
    void draw() {
        newPicture();
        world.DrawOnStage();
    }
    static std::shared_ptr<rt::BitmapData> line() { return slot(3); }
    static std::shared_ptr<rt::BitmapData> name() { return slot(13); }

    std::optional<std::string> savedLang;
};

TEST_F(TalkTest, ASpeakerGetsPanelPortraitLineAndName) {
    say("hero", "ava", "We hold the bridge until dawn.");
    world.ff = true;
    draw();
    // The panel across the bottom, from the main pool.
    ASSERT_EQ(G::bm_i, 1);
    const rt::Bitmap& panel = *G::bm[0];
    EXPECT_DOUBLE_EQ(panel.y(), 540 * 0.78);
    EXPECT_DOUBLE_EQ(panel.x(), 0);
    EXPECT_DOUBLE_EQ(panel.scaleX(), 960 * 1.01 / 96);
    EXPECT_DOUBLE_EQ(panel.scaleY(), 540 * 0.23 / 54);
    // The portrait: the speaker's sprite standing in the spare world, at the panel's left.
    ASSERT_TRUE(World::dummyObj);
    const ObjH& d = *World::dummyObj;
    EXPECT_EQ(d.spt, Data::Global::sptHash["hero"]);
    EXPECT_EQ(d.world, World::dummyWorld.get());
    EXPECT_DOUBLE_EQ(World::dummyWorld->scale, 1);
    EXPECT_DOUBLE_EQ(d.x, 90);
    EXPECT_DOUBLE_EQ(d.z, 540 * 1.07);
    EXPECT_EQ(d.team, 1);
    EXPECT_EQ(d.con, -2);
    EXPECT_EQ(d.facing, 0);
    EXPECT_EQ(d.LabelBig, -1);
    EXPECT_EQ(d.app, "2");
    EXPECT_EQ(d.agi, C::_nor);
    EXPECT_EQ(d.ai, C::_stand);
    // The line and the name, as overlays.
    ASSERT_EQ(G::obm_i, 2);
    ASSERT_TRUE(line());
    ASSERT_TRUE(name());
    EXPECT_EQ(G::obm[0]->bitmapData(), line());
    EXPECT_NEAR(G::obm[0]->x(), 960 * 0.535 - line()->width() * 0.5, 1e-9);
    EXPECT_NEAR(G::obm[0]->y(), 540 * 0.89 - line()->height() * 0.5, 1e-9);
    EXPECT_EQ(G::obm[1]->bitmapData(), name());
    EXPECT_NEAR(G::obm[1]->x(), 960 * 0.09 - name()->width() * 0.5, 1e-9);
    EXPECT_NEAR(G::obm[1]->y(), 535 - name()->height(), 1e-9);
    EXPECT_GT(World::talktextsize, 5);
    EXPECT_FALSE(world.ff);  // a new line ends fast-forward
    EXPECT_EQ(World::talkString, "We hold the bridge until dawn.");
    EXPECT_EQ(World::talkTeam, 1);
    EXPECT_EQ(World::talkLang, "en");
}

TEST_F(TalkTest, ANarratorsShortLineIsCentredWithoutPortraitOrName) {
    say("", "", "Night falls.");
    draw();
    EXPECT_FALSE(World::dummyObj);
    ASSERT_EQ(G::obm_i, 1);
    ASSERT_TRUE(line());
    EXPECT_NEAR(G::obm[0]->x(), 480 - line()->width() * 0.5, 1e-9);
    EXPECT_FALSE(name());
    // A speaker whose sprite is not loaded speaks as a narrator: yellow.
    say("nobody", "ava", "Who goes there?");
    draw();
    EXPECT_EQ(G::obm_i, 1);
    bool yellow = false;
    for (int y = 0; y < line()->height() && !yellow; ++y)
        for (int x = 0; x < line()->width() && !yellow; ++x) yellow = line()->getPixel32(x, y) == 0xFFFFFF44;
    EXPECT_TRUE(yellow);
}

// The cached pictures: the line is laid out again only when its text changes; the name follows the
// speaker, so the same words said by someone else show the new name.
TEST_F(TalkTest, PicturesAreMadeAgainOnlyWhenTheLineOrTheSpeakerChanges) {
    say("hero", "ava", "Forward!");
    draw();
    const auto line1 = line(), name1 = name();
    world.ff = true;
    draw();
    EXPECT_EQ(line(), line1);
    EXPECT_EQ(name(), name1);
    EXPECT_TRUE(world.ff);  // no new line, fast-forward stays on

    say("other", "bo", "Forward!");
    draw();
    EXPECT_EQ(line(), line1);
    EXPECT_NE(name(), name1);
    EXPECT_EQ(World::talkName, "Bo");
    EXPECT_TRUE(world.ff);
    const auto name2 = name();

    say("other", "bo", "Hold!");
    draw();
    EXPECT_NE(line(), line1);
    EXPECT_EQ(name(), name2);
    EXPECT_FALSE(world.ff);

    // The language counts: the line in the other language is a new line.
    Data::Global::lang = "b5";
    draw();
    EXPECT_EQ(World::talkString, "b5 Hold!");
    EXPECT_EQ(World::talkName, "b5 Bo");
}

TEST_F(TalkTest, ALongLineShrinksUntilItFitsTheBox) {
    std::string words;
    for (int i = 0; i < 60; ++i) words += "the long tale of the river goes on ";
    say("hero", "ava", words);
    draw();
    ASSERT_TRUE(line());
    const double k = 540 / 300.0;
    EXPECT_LE(line()->height() - 3 * k, 540 * 0.21 + 1);
    // A line with no room at all stops shrinking instead of looping.
    World::stageH = 30;
    say("hero", "ava", words + "!");
    EXPECT_NO_THROW(draw());
}

TEST_F(TalkTest, WithoutALineOnlyTheUpkeepRuns) {
    world.dramaAction->t = nullptr;
    World::talkBm.reset();
    World::talkString = "old";
    draw();
    EXPECT_EQ(G::bm_i, 0);
    EXPECT_EQ(G::obm_i, 0);
    ASSERT_TRUE(World::talkBm);
    EXPECT_EQ(World::talkBm->width(), 960);
    EXPECT_EQ(World::talkBm->height(), 270);
    EXPECT_EQ(World::talkString, "");
    EXPECT_TRUE(World::dummyWorld);
    // A language file that came in renews the spare picture once.
    const auto kept = World::talkBm;
    draw();
    EXPECT_EQ(World::talkBm, kept);
    Data::Global::loadingLang_justdone = true;
    draw();
    EXPECT_NE(World::talkBm, kept);
    EXPECT_FALSE(Data::Global::loadingLang_justdone);
    // Nothing at all while no drama action is performed.
    world.actionPerforming = false;
    say("hero", "ava", "Hello");
    draw();
    EXPECT_EQ(G::obm_i, 0);
}

}  // namespace
}  // namespace world_render
