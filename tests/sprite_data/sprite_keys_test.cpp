// Frame keys, limb binding, the key-command case and the action searches of a sprite.
#include "SpriteDataFixture.h"

namespace sprite_data {
namespace {

class SpriteKeys : public SpriteDataTest {
  protected:
    static std::shared_ptr<Spt> withFrameNames(const std::vector<std::string>& names) {
        auto spt = std::make_shared<Spt>();
        for (const auto& n : names) {
            if (n == "<none>") {
                spt->frame.push_back(nullptr);
                continue;
            }
            auto f = std::make_shared<Frame>();
            f->name = n;
            spt->frame.push_back(f);
        }
        return spt;
    }
};

TEST_F(SpriteKeys, FrameKeys) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {{"walk", "", "", "hit", ""}, {"walk.0", "walk.1", "walk.2", "hit.0", "hit.1"}},
        {{"walk", "<none>", ""}, {"walk.0", "", "walk.2"}},  // an empty entry still counts
        {{"hit", "", "hit"}, {"hit.0", "hit.1", "//<Err>Exists@0-hit.0"}},
        {{"", ""}, {".0", "//<Err>Exists@0-.0"}},
        {{"", "", ""}, {".0", "//<Err>Exists@0-.0", "//<Err>Exists@0-.1"}},
    };
    for (const Case& c : cases) {
        auto spt = withFrameNames(c.names);
        spt->GenFH();
        EXPECT_EQ(spt->fn, c.keys);
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            if (c.keys[i].empty()) continue;
            ASSERT_TRUE(spt->fh.count(c.keys[i])) << c.keys[i];
            EXPECT_EQ(spt->fh[c.keys[i]], static_cast<int>(i));
        }
    }
    auto dup = withFrameNames({"hit", "", "hit"});
    dup->GenFH();
    EXPECT_EQ(dup->frame[2]->name, "//<Err>Exists@0-hit");
    EXPECT_EQ(dup->fh["hit.0"], 0);
}

TEST_F(SpriteKeys, LimbBindingByName) {
    auto head = std::make_shared<Limb>();
    auto helmet = std::make_shared<Limb>();
    Global::limb["head"] = head;
    Global::limb["helmet"] = helmet;

    Spt spt;
    spt.lmiFiles = {"lmi_data\\hero\\a.lmi", "lmi_data/b.lmi"};
    auto slot = std::make_shared<SpriteLimb>();
    slot->limbName = "head";
    slot->limbNames.set("a", rt::Value("helmet"));
    slot->limbNames.set("c", rt::Value("gone"));
    auto unbound = std::make_shared<SpriteLimb>();
    unbound->limbName = "nobody";
    spt.spriteLimb = {slot, nullptr, unbound};
    spt.MatchSpriteLimb();

    EXPECT_EQ(spt.lmiFiles[0], "lmi_data/hero/a.lmi");
    EXPECT_EQ(slot->limb, head);
    ASSERT_EQ(slot->limbs.size(), 2u);
    EXPECT_EQ(slot->limbs["a"], helmet);
    EXPECT_TRUE(slot->limbs.count("c"));
    EXPECT_EQ(slot->limbs["c"], nullptr);
    EXPECT_EQ(unbound->limb, nullptr);
}

TEST_F(SpriteKeys, LimbFileList) {
    Spt spt;
    spt.AddLmiFile("a.lmi");
    spt.AddLmiFile("b.lmi");
    spt.AddLmiFile("a.lmi");
    EXPECT_EQ(spt.lmiFiles, (std::vector<std::string>{"a.lmi", "b.lmi"}));
    spt.lmiFiles.push_back("a.lmi");
    spt.RemoveLmiFile("a.lmi");
    EXPECT_EQ(spt.lmiFiles, std::vector<std::string>{"b.lmi"});
}

TEST_F(SpriteKeys, ResetFrameIndexRefreshesStoredIndices) {
    auto spt = makeSprite("hero");
    std::swap(spt->frame[0], spt->frame[3]);
    spt->frame[1]->rendered.insert("a");
    spt->ResetFrameIndex();
    EXPECT_EQ(spt->frame[0]->index, 0);
    EXPECT_EQ(spt->frame[3]->index, 3);
    EXPECT_TRUE(spt->frame[1]->rendered.empty());
    EXPECT_EQ(spt->frame[0]->refIndex, 2);  // the old frame 3, still reusing frame 2
    EXPECT_EQ(spt->action[0]->frameIndex, 3);
}

TEST_F(SpriteKeys, KeyCommandCase) {
    struct Case {
        const char* file;
        const char* game;
        const char* mirror;
    };
    const Case cases[] = {
        {"rrja", "rrJA", "llJA"}, {"dA", "da", "da"},       {"rrJA", "rrJA", "llJA"}, {"gua", "guA", "guA"},
        {"grju", "grJu", "glJu"}, {"grad", "grAd", "glAd"}, {"lla", "llA", "rrA"},    {"tra", "tra", "lla"},
    };
    auto spt = std::make_shared<Spt>();
    auto action = std::make_shared<Action>();
    action->a_keyTgr.emplace();
    for (const Case& c : cases) {
        auto t = std::make_shared<A_KeyTgr>();
        t->k = c.file;
        action->a_keyTgr->push_back(t);
    }
    action->a_keyTgr->push_back(nullptr);
    spt->action = {action, nullptr, std::make_shared<Action>()};
    spt->lmed = true;
    Global::sptHash["hero"] = spt;

    Spt::ULMall();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ((*action->a_keyTgr)[i]->k, cases[i].game) << cases[i].file;
        EXPECT_EQ((*action->a_keyTgr)[i]->kr, cases[i].mirror) << cases[i].file;
    }
    EXPECT_FALSE(spt->lmed);
    Spt::ULMall();  // a second pass changes nothing
    EXPECT_EQ((*action->a_keyTgr)[0]->k, "rrJA");

    // Back to the file form and again to the game's form.
    spt->LM();
    EXPECT_EQ((*action->a_keyTgr)[3]->k, "guA");
    EXPECT_EQ((*action->a_keyTgr)[1]->k, "dA");
    spt->ULM();
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ((*action->a_keyTgr)[i]->k, cases[i].game);
}

TEST_F(SpriteKeys, FileFormLeavesLowRankedHeroesAlone) {
    auto spt = makeSprite("hero");
    auto record = std::make_shared<HeroRecord>();
    record->i = 2;
    Global::pow["hero"] = record;
    spt->LM();
    EXPECT_TRUE(spt->lmed);
    EXPECT_EQ((*spt->action[0]->a_keyTgr)[0]->k, "rrja");
    Global::sptHash["hero"] = spt;
    rt::Log::Capture log;
    spt->lmed = false;
    record->i = 4;
    Spt::LMall();
    EXPECT_TRUE(log.contains("call lm hero"));
    EXPECT_EQ((*spt->action[0]->a_keyTgr)[0]->k, "rrJA");
    EXPECT_EQ((*spt->action[0]->a_keyTgr)[0]->kr, "llJA");
}

TEST_F(SpriteKeys, NativeAndCustomActionSearch) {
    Spt spt;
    auto normal = std::make_shared<ActionGroup>();
    normal->action = {std::vector<Action*>(31), std::vector<Action*>(58), std::vector<Action*>(19), {}};
    auto guard = std::make_shared<ActionGroup>();
    guard->type = 1;
    guard->action = {std::vector<Action*>(31), {}, {}, {}};
    auto kick = std::make_shared<Action>("_CUS_Kick");
    Frame f;
    kick->frame = &f;
    auto hidden = std::make_shared<Action>("/kick");
    hidden->frame = &f;
    auto noFrame = std::make_shared<Action>("kick");
    normal->action[3] = {noFrame.get(), hidden.get(), kick.get()};
    spt.actionGroup = {normal, guard};

    EXPECT_TRUE(spt.SearchNativeAction(0, "lie"));
    EXPECT_EQ(std::make_tuple(Spt::searchingResultAgi, Spt::searchingResultAti, Spt::searchingResultAi),
              std::make_tuple(0, 1, 33));
    EXPECT_FALSE(spt.SearchNativeAction(0, "walk_up"));  // a comment slot
    EXPECT_TRUE(spt.SearchNativeAction(1, "Stand"));     // prefix dropped in a guard group
    EXPECT_EQ(std::make_tuple(Spt::searchingResultAti, Spt::searchingResultAi), std::make_tuple(0, 0));
    EXPECT_TRUE(spt.SearchNativeAction(1, "_gua_walk"));
    EXPECT_FALSE(spt.SearchNativeAction(0, "_GUA_STAND"));
    EXPECT_FALSE(spt.SearchNativeAction(5, "stand"));
    EXPECT_EQ(Spt::searchingResultAi, -1);

    Spt::searchingResultAgi = 9;
    EXPECT_TRUE(spt.SearchCustomAction(0, "KICK"));
    EXPECT_EQ(std::make_tuple(Spt::searchingResultAgi, Spt::searchingResultAti, Spt::searchingResultAi),
              std::make_tuple(9, 3, 2));
    EXPECT_FALSE(spt.SearchCustomAction(1, "kick"));
}

TEST_F(SpriteKeys, ClearBitmapCache) {
    Spt spt;
    spt.renderedPic["a"].push_back(std::make_shared<RenderedPic>());
    spt.renderedPic_2H["0"] = {};
    spt.ClearBitmapCache();
    EXPECT_TRUE(spt.renderedPic.empty() && spt.renderedPicH.empty() && spt.renderedPic_2.empty() &&
                spt.renderedPic_2H.empty());
}

}  // namespace
}  // namespace sprite_data
