// Loading stories: the list and embedded bodies, reloads that complete late, and per-language texts.
#include <gtest/gtest.h>

#include "Data/Global.h"
#include "Storys/Story.h"
#include "rt/storage/Paths.h"
#include "rt/system/Log.h"
#include "rt/system/Scheduler.h"
#include "support/TempDir.h"

namespace {

using Data::Global;

class StoryLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Scheduler::clear();
        rt::Paths::setContentDir(content.str());
        rt::Log::clearRecent();
        Global::story.clear();
        Global::storyHash.clear();
        Global::StoryLangExist.clear();
        Global::storyChosen.reset();
        Global::loadingLang_storyid.reset();
        Global::loadingLang_lang.reset();
        Global::loadingLang_justdone = false;
        Global::storylist_xml = Data::EmbeddedFile("storylist_xml", "story/storylist.xml");
        Global::story01_xml = Data::EmbeddedFile("story01_xml", "story/story01.xml");
        Global::story02_xml = Data::EmbeddedFile("story02_xml", "story/story02.xml");
        Write("story/storylist.xml",
              "<list><story><storyid>story01</storyid><bgid>field</bgid><storyname><en>Lanterns</en></"
              "storyname>"
              "</story><other/><story><storyid>story02</storyid><storyname><en>Tides</en></storyname></"
              "story></list>");
        Write("story/story01.xml", "<b><storylevel>2</storylevel><bar/><bar/></b>");
        Write("story/story02.xml", "<b><bar/></b>");
    }
    void TearDown() override {
        rt::Scheduler::clear();
        rt::Paths::setContentDir("");
        Global::story.clear();
        Global::storyHash.clear();
        Global::StoryLangExist.clear();
        Global::storyChosen.reset();
        Global::loadingLang_storyid.reset();
        Global::loadingLang_lang.reset();
    }
    void Write(const std::string& path, const std::string& text) { TempDir::write(content / path, text); }

    TempDir content{"story_loading"};
    rt::Log::Capture log;
};

TEST_F(StoryLoading, ListAndBodies) {
    Global::LoadStoryList();
    ASSERT_EQ(Global::story.size(), 2u);
    EXPECT_EQ(Global::storyHash.at("story01")->bgid, "field");
    EXPECT_EQ(Global::storyHash.at("story02")->storyname->at("en"), "Tides");

    Global::LoadStoryWithID("story01");
    EXPECT_EQ(Global::storyHash.at("story01")->bar.size(), 2u);
    EXPECT_EQ(Global::storyHash.at("story01")->level, 2);
    for (const char* id : {"", "story08", "story1", "tale01"}) Global::LoadStoryWithID(id);
    EXPECT_FALSE(Global::storyHash.at("story02")->bodyLoaded);

    // A second list reading appends every story again and re-points the table.
    auto first = Global::storyHash.at("story01");
    Global::LoadStoryList();
    EXPECT_EQ(Global::story.size(), 4u);
    EXPECT_NE(Global::storyHash.at("story01"), first);
}

TEST_F(StoryLoading, DamagedFilesAreTracedAndKeepWhatWasRead) {
    Write("story/storylist.xml",
          "<list><story><storyid>story01</storyid><storyname><en>A</en></storyname></story>"
          "<story><storyid>story02</storyid></story><story><storyid>story03</storyid><storyname/></story></"
          "list>");
    Global::LoadStoryList();
    EXPECT_EQ(Global::story.size(), 1u);
    EXPECT_TRUE(rt::Log::recentContains("Error! t212 "));

    Global::LoadStory(Global::story02_xml, "story02");
    EXPECT_TRUE(rt::Log::recentContains("Error! t928.  story header not loaded"));

    Write("story/story01.xml", "<b><bar/><bar><bg/><bg/></bar>");  // not even well-formed
    Global::LoadStoryWithID("story01");
    EXPECT_TRUE(rt::Log::recentContains("Error! t212943. Not XML"));
    EXPECT_TRUE(Global::storyHash.at("story01")->bar.empty());

    Global::storylist_xml = Data::EmbeddedFile("storylist_xml", "story/missing.xml");
    Global::LoadStoryList();  // a missing file is traced too
    EXPECT_EQ(Global::story.size(), 1u);
}

TEST_F(StoryLoading, LateReloadAppliesToTheStoryItWasAskedFor) {
    Global::LoadAllStories();
    auto one = Global::storyHash.at("story01");
    auto two = Global::storyHash.at("story02");
    Write("StoryScript/story01.xml", "<b><bar/><bar/><bar/></b>");
    // Characters may still point at the records of the bars being replaced: those stay alive.
    std::weak_ptr<Storys::StoryBar> oldBar = one->bar[0];
    Global::storyChosen = one;
    Global::ReloadStory();
    Global::storyChosen = two;  // the player moves on before the file arrives
    rt::Scheduler::runPending();
    EXPECT_EQ(one->bar.size(), 3u);
    EXPECT_FALSE(oldBar.expired());
    EXPECT_EQ(two->bar.size(), 1u);
    EXPECT_TRUE(two->bodyLoaded);

    // A failed fetch keeps the bars; a body that does not read keeps them but clears bodyLoaded.
    Global::storyChosen = two;
    Global::ReloadStory();
    rt::Scheduler::runPending();
    EXPECT_TRUE(rt::Log::recentContains("ioErrorHandler: "));
    EXPECT_EQ(two->bar.size(), 1u);
    Write("StoryScript/story02.xml", "<b><bar>");
    Global::ReloadStory();
    rt::Scheduler::runPending();
    EXPECT_TRUE(rt::Log::recentContains("Error! t212943918. "));
    EXPECT_EQ(two->bar.size(), 1u);
    EXPECT_FALSE(two->bodyLoaded);
}

TEST_F(StoryLoading, LanguageListAndTexts) {
    Global::LoadStoryList();
    Write("story/storylanglist.xml",
          "<l><story><storyid>story01</storyid><storylang><c>fr</c>de</storylang></story>"
          "<story><storylang><c>jp</c></storylang></story><story><storyid>x9</storyid><storylang>"
          "<c>fr</c></storylang></story></l>");
    Global::LoadStoryLangList();
    rt::Scheduler::runPending();
    EXPECT_EQ(Global::StoryLangExist.at("story01").size(), 3u);  // fr, de and jp (last id carries over)
    EXPECT_TRUE(Global::StoryLangExist.at("story01").contains("jp"));
    EXPECT_TRUE(Global::StoryLangExist.at("x9").contains("fr"));

    auto one = Global::storyHash.at("story01");
    Global::storyChosen = one;
    Write("story/fr/01.xml", "<l><e><i>3</i><t>trois</t></e></l>");
    Global::LoadStoryLangFromWeb("story01", "FR");  // listed in lower case; stored under "FR"
    EXPECT_EQ(Global::loadingLang_lang, "FR");
    Global::LoadStoryLangFromWeb("story01", "de");  // one at a time: dropped
    rt::Scheduler::runPending();
    EXPECT_EQ(one->lang.at("FR").at(3), "trois");
    EXPECT_FALSE(one->lang.contains("de"));
    EXPECT_TRUE(Global::loadingLang_justdone);
    EXPECT_FALSE(Global::loadingLang_storyid);
    EXPECT_TRUE(rt::Log::recentContains("done load story lang from story01 FR"));

    // Not listed, or already present: nothing starts.
    Global::LoadStoryLangFromWeb("story01", "es");
    Global::LoadStoryLangFromWeb("story01", "FR");
    EXPECT_FALSE(Global::loadingLang_storyid);

    // A missing file ends the download; the same request can be made again.
    Global::LoadStoryLangFromWeb("story01", "de");
    EXPECT_TRUE(Global::loadingLang_storyid);
    rt::Scheduler::runPending();
    EXPECT_FALSE(Global::loadingLang_storyid);

    // A file that does not read ends it too, so later downloads are not blocked for good.
    Write("story/de/01.xml", "<l><e>");
    Global::LoadStoryLangFromWeb("story01", "de");
    rt::Scheduler::runPending();
    EXPECT_TRUE(rt::Log::recentContains("Error! t845343534. "));
    EXPECT_FALSE(Global::loadingLang_storyid);
    EXPECT_FALSE(Global::loadingLang_lang);
    Write("story/de/01.xml", "<l><e><i>1</i><t>eins</t></e></l>");
    Global::LoadStoryLangFromWeb("story01", "de");
    rt::Scheduler::runPending();
    EXPECT_EQ(one->lang.at("de").at(1), "eins");

    // A story id without "story" is used whole in the path.
    Global::StoryLangExist["tale"]["fr"] = true;
    Write("story/fr/tale.xml", "<l/>");
    Global::LoadStoryLangFromWeb("tale", "fr");  // the chosen story has "fr"? no: it has "FR"
    rt::Scheduler::runPending();
    EXPECT_TRUE(rt::Log::recentContains("Error! t845343534. no story tale"));
    EXPECT_EQ(Global::GetDownloadPath("spt_data/x.spt"), "./");
}

}  // namespace
