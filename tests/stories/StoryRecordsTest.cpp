// Reading story records from XML: every element and its default, the walker and position rules,
// number reading, and the errors of damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "Storys/Story.h"
#include "Storys/StoryXml.h"
#include "rt/system/Log.h"
#include "rt/value/Xml.h"

namespace {

// A parse error is only recorded here, since a function that returns a value cannot use ASSERT.
// The test then runs on with whatever root the failed result holds, so the first failure to look
// at is the one that prints r.error.
rt::Xml Root(const std::string& text) {
    rt::Xml::Result r = rt::Xml::parse(text);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.root;
}

// Wraps the given child elements in one root, so a case lists only what differs from a bare
// record. Each call starts from a new StoryObj, so a field no element sets shows its default.
Storys::StoryObj Obj(const std::string& inner) {
    Storys::StoryObj o;
    o.LoadObj(Root("<obj>" + inner + "</obj>"));
    return o;
}

// A file that cannot be opened gives an empty string with no failure at this point. A wrong name
// or directory shows only in the checks of the caller.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TOLLVANE_FIXTURES_DIR) + "/stories/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(StoryXml, NumbersReadAsTheRuntimeDoes) {
    struct Case {
        const char* text;
        int asInt;
    };
    // Fractions are cut toward zero (-3.9 gives -3), and text that is no number gives 0. Values
    // too large for 32 bits wrap: 4294967297 is 2^32 + 1 and gives 1, while 2147483648 is 2^31 and
    // gives the smallest int.
    const Case cases[] = {
        {" 12 ", 12}, {"3.9", 3},    {"-3.9", -3}, {"abc", 0},        {"", 0},
        {"0x10", 16}, {"1e3", 1000}, {"+7", 7},    {"4294967297", 1}, {"2147483648", -2147483648}};
    for (const Case& c : cases) EXPECT_EQ(Storys::xml::IntOf(c.text), c.asInt) << "'" << c.text << "'";
    // NumberOf keeps NaN for text that is no number, where IntOf turns it into 0. The ratio list
    // below depends on that difference.
    EXPECT_TRUE(std::isnan(Storys::xml::NumberOf("half")));
    EXPECT_DOUBLE_EQ(Storys::xml::NumberOf(" 0.25 "), 0.25);
    // Text is read from elements only, blanks trimmed, CDATA included; attributes are never read.
    EXPECT_EQ(Storys::xml::Text(Root("<r><n x='1'>  a <![CDATA[b]]> </n></r>"), "n"), "a b");
    EXPECT_EQ(Storys::xml::Int(Root("<r hp='5'/>"), "hp"), 0);
}

TEST(StoryObjRead, DefaultsAndRules) {
    struct Case {
        const char* inner;
        // The rows below fill these fields by position, so a new field must go into every row at
        // the same place.
        int hp, facing, x, times, bossGrp;
        bool allowsom;
        std::optional<std::string> wk, a;
    };
    // An x of 0, given or left out, becomes one step in the facing direction: -1 for facing 1, and
    // 1 for facing 0. An x such as 250 is kept. For walkers an hp element wins over the half
    // default (80, not 50), while an a element loses to the walker's name (mist, not b).
    const Case cases[] = {
        // nothing: faces left, so x 0 becomes -1
        {"", 100, 1, -1, 1, -1, true, std::nullopt, std::nullopt},
        {"<facing>0</facing>", 100, 0, 1, 1, -1, true, std::nullopt, std::nullopt},
        {"<x>0</x><facing>0</facing>", 100, 0, 1, 1, -1, true, std::nullopt, std::nullopt},
        {"<x>250</x><times>4</times><bossGrp>2</bossGrp>", 100, 1, 250, 4, 2, true, std::nullopt,
         std::nullopt},
        {"<nosom/><a>b</a>", 100, 1, -1, 1, -1, false, std::nullopt, "b"},
        // walkers: half HP, own appearance; wks keeps special moves even with nosom; wk wins over wks
        {"<wk>mist</wk><a>b</a>", 50, 1, -1, 1, -1, false, "mist", "mist"},
        {"<wk>mist</wk><hp>80</hp>", 80, 1, -1, 1, -1, false, "mist", "mist"},
        {"<wks>fog</wks><nosom/>", 50, 1, -1, 1, -1, true, "fog", "fog"},
        {"<wks>fog</wks><wk>mist</wk>", 50, 1, -1, 1, -1, false, "mist", "mist"},
    };
    for (const Case& c : cases) {
        // Adds the XML of the row to each failure message, as the checks in the loop share the
        // same lines for all rows.
        SCOPED_TRACE(c.inner);
        const Storys::StoryObj o = Obj(c.inner);
        EXPECT_EQ(o.hp, c.hp);
        EXPECT_EQ(o.facing, c.facing);
        EXPECT_EQ(o.x, c.x);
        EXPECT_EQ(o.times, c.times);
        EXPECT_EQ(o.bossGrp, c.bossGrp);
        EXPECT_EQ(o.allowsom, c.allowsom);
        EXPECT_EQ(o.wk, c.wk);
        EXPECT_EQ(o.a, c.a);
    }
}

TEST(StoryObjRead, EveryElement) {
    // The id and ratio elements may repeat and are collected in file order. The second ratio is
    // unreadable on purpose, to show what happens to its place in the list.
    const Storys::StoryObj o =
        Obj("<id>a1</id><id>b2</id><hp>70</hp><mp>30</mp><mmp>3000</mmp><times>2</times><n>Guard</n><linv/>"
            "<facing>0</facing><x1>40</x1><x>90</x><y>-20</y><z>310</z><zr>15</zr><a>c</a><h>om</h><po>p</po>"
            "<ratio>0.5</ratio><ratio>x</ratio><grp>3</grp><bossGrp>1</bossGrp><toHire/>");
    // The optional is asserted before it is dereferenced, because reading an empty one is
    // undefined behaviour.
    ASSERT_TRUE(o.id);
    EXPECT_EQ(*o.id, (std::vector<std::string>{"a1", "b2"}));
    EXPECT_EQ(o.hp, 70);
    EXPECT_EQ(o.mp, 30);
    EXPECT_EQ(o.mmp, 3000);
    EXPECT_EQ(o.times, 2);
    EXPECT_EQ(o.n, "Guard");
    EXPECT_TRUE(o.lie_invincible);
    EXPECT_EQ(o.facing, 0);
    EXPECT_EQ(o.x1, 40);
    EXPECT_EQ(o.x, 90);
    EXPECT_EQ(o.y, -20);
    EXPECT_EQ(o.z, 310);
    EXPECT_EQ(o.zr, 15);
    EXPECT_EQ(o.a, "c");
    EXPECT_EQ(o.h, "om");
    EXPECT_EQ(o.po, "p");
    ASSERT_TRUE(o.ratio);
    ASSERT_EQ(o.ratio->size(), 2u);
    EXPECT_DOUBLE_EQ((*o.ratio)[0], 0.5);
    // An unreadable ratio stays in the list as NaN rather than being skipped, so the entries after
    // it keep their index.
    EXPECT_TRUE(std::isnan((*o.ratio)[1]));
    EXPECT_EQ(o.grp, 3);
    EXPECT_EQ(o.bossGrp, 1);
    EXPECT_TRUE(o.toHire);
    // Giving a bossGrp does not make the record a boss.
    EXPECT_FALSE(o.isBoss);

    const Storys::StoryObj bare = Obj("");
    // Lists that never appear stay unset, which callers can tell apart from a list that is present
    // but empty.
    EXPECT_FALSE(bare.id);
    EXPECT_FALSE(bare.ratio);
    EXPECT_FALSE(bare.n);
    EXPECT_FALSE(bare.toHire);
    EXPECT_FALSE(bare.lie_invincible);
}

TEST(DramaRead, ActorsStepsAndTalkDefaults) {
    Storys::DramaObj actor;
    actor.LoadDramaObj(Root("<o><s>k</s><id>one</id><x>5</x><z>6</z></o>"));
    EXPECT_EQ(actor.s, "k");
    EXPECT_EQ(actor.id, "one");
    // Defaults differ between an actor and a step: c is -2 here but -1 in a step, and f is 0 here
    // but -1 there. Code that handles both must not share one set of defaults.
    EXPECT_EQ(actor.c, -2);
    EXPECT_EQ(actor.t, 0);
    EXPECT_EQ(actor.f, 0);
    EXPECT_FALSE(actor.ite);
    EXPECT_FALSE(actor.a);

    Storys::DramaA step;
    step.LoadDramaA(Root("<a><id>one</id><z>9</z></a>"));
    EXPECT_EQ(step.f, -1);
    EXPECT_EQ(step.x, -1);
    EXPECT_EQ(step.y, -1);
    EXPECT_EQ(step.t, -2);
    EXPECT_EQ(step.c, -1);
    EXPECT_EQ(step.z, 9);
    // Actions that are left out stay unset instead of becoming empty strings.
    EXPECT_FALSE(step.ac);
    EXPECT_FALSE(step.wac);

    Storys::DramaTalk talk;
    talk.LoadDramaTalk(Root("<t><s>k</s><i>3</i><en>hi</en><fr>salut</fr></t>"));
    // With no n element the speaker's name falls back to s. The record below gives n itself and
    // leaves s unset.
    EXPECT_EQ(talk.n, "k");
    EXPECT_EQ(talk.a, "0");
    EXPECT_EQ(talk.i, 3);
    EXPECT_EQ(talk.team, 0);
    // The fr element is dropped without an error. Texts in such a language reach a story through
    // LoadStoryLang, keyed by the number in i.
    EXPECT_EQ(talk.txt, (std::map<std::string, std::string>{{"en", "hi"}}));

    Storys::DramaTalk named;
    named.LoadDramaTalk(Root("<t><n>Voice</n><team>1</team><a>b</a></t>"));
    EXPECT_FALSE(named.s);
    EXPECT_EQ(named.n, "Voice");
    EXPECT_EQ(named.a, "b");
    EXPECT_EQ(named.team, 1);

    // A talk line wins over moves in the same action.
    Storys::DramaAction both;
    both.LoadDramaAction(Root("<a><t><i>1</i></t><a><id>one</id></a></a>"));
    EXPECT_TRUE(both.t);
    EXPECT_FALSE(both.a);
    Storys::DramaAction none;
    none.LoadDramaAction(Root("<a/>"));
    EXPECT_FALSE(none.t);
    EXPECT_FALSE(none.a);
}

TEST(StoryRead, SampleBodyFile) {
    Storys::Story s;
    // No header is read in this test, so the id is set by hand.
    s.storyid = "tale01";
    s.LoadStoryBody(Root(ReadFixture("lantern_road.xml")));
    EXPECT_TRUE(s.bodyLoaded);
    EXPECT_EQ(s.level, 4);
    ASSERT_EQ(s.bar.size(), 3u);

    const Storys::StoryBar& b0 = *s.bar[0];
    EXPECT_EQ(b0.left, 0);
    EXPECT_EQ(b0.right, 1800);
    // A limit the file does not give holds this marker instead of 0, as 0 is a valid limit (see
    // left above).
    EXPECT_EQ(b0.bot, Storys::StoryBar::unsetLimit);
    EXPECT_EQ(b0.bgm, "road_theme");
    EXPECT_EQ(b0.walk, "right");
    EXPECT_FALSE(b0.effect);
    EXPECT_FALSE(b0.bg);
    EXPECT_FALSE(b0.drama);
    ASSERT_TRUE(b0.obj);
    ASSERT_EQ(b0.obj->size(), 2u);
    EXPECT_EQ((*b0.obj)[0]->grp, 1);
    EXPECT_EQ((*b0.obj)[1]->wk, "mist");

    const Storys::StoryBar& b1 = *s.bar[1];
    EXPECT_FALSE(b1.obj);  // unset, not an empty list
    ASSERT_TRUE(b1.bg);
    EXPECT_EQ(b1.bg->bgId, "harbour");
    EXPECT_EQ(b1.bg->x, 120);
    EXPECT_EQ(b1.bg->y, -10);
    EXPECT_EQ(b1.bg->z, 300);
    EXPECT_EQ(b1.bg->facing, 1);
    EXPECT_EQ(b1.effect, "fadeFromBlack");
    ASSERT_TRUE(b1.drama);
    EXPECT_EQ(b1.drama->state, "start");
    ASSERT_TRUE(b1.drama->o);
    ASSERT_EQ(b1.drama->o->size(), 2u);
    const Storys::DramaObj& lamp = *(*b1.drama->o)[1];
    EXPECT_EQ(lamp.ite, "Lantern");
    // att holds the id of another actor in the same drama, the one this item is attached to when
    // it is staged.
    EXPECT_EQ(lamp.att, "keeper");
    EXPECT_EQ(lamp.c, -3);
    EXPECT_EQ(lamp.t, 2);
    EXPECT_EQ(lamp.y, -40);
    ASSERT_TRUE(b1.drama->a);
    ASSERT_EQ(b1.drama->a->size(), 2u);
    // The first action holds a talk line and the second a list of moves. Each is dereferenced
    // without a check, so a change to the fixture that swaps them would crash the test rather than
    // fail it.
    const Storys::DramaTalk& line = *(*b1.drama->a)[0]->t;
    EXPECT_EQ(line.i, 7);
    EXPECT_EQ(line.txt.at("en"), "The tide is late tonight.");
    EXPECT_EQ(line.txt.size(), 2u);
    const auto& moves = *(*b1.drama->a)[1]->a;
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0]->id, "keeper");
    EXPECT_EQ(moves[0]->ac, "wave");
    EXPECT_EQ(moves[1]->wac, "stand");
    EXPECT_EQ(s.bar[2]->drama->state, "end");
    EXPECT_FALSE(s.bar[2]->drama->o);
}

TEST(StoryRead, BodyReadsOnceUntilCleared) {
    Storys::Story s;
    s.storyid = "a";
    s.LoadStoryBody(Root("<b><bar/><bar/></b>"));
    // This call does nothing, because the first one set bodyLoaded. The count below stays at 2
    // instead of becoming 1 or 3.
    s.LoadStoryBody(Root("<b><bar/></b>"));
    EXPECT_EQ(s.bar.size(), 2u);
    // Clearing the flag is what allows another reading. The new body then replaces the bars: 1 is
    // left, not 2 + 1.
    s.bodyLoaded = false;
    s.LoadStoryBody(Root("<b><bar/></b>"));
    EXPECT_EQ(s.bar.size(), 1u);
    EXPECT_EQ(s.level, 0);
}

TEST(StoryRead, ForeignBodyIsReadAfterAWarning) {
    rt::Log::Capture cap;
    Storys::Story s;
    s.storyid = "a";
    s.LoadStoryBody(Root("<b><storyid>z</storyid><bar/></b>"));
    EXPECT_EQ(s.bar.size(), 1u);
    // Comparing the whole log also proves that the warning is the only line written.
    EXPECT_EQ(cap.lines(), (std::vector<std::string>{"warning 1443.  header a is loading body z"}));
}

TEST(StoryRead, HeaderAndItsErrors) {
    Storys::Story s;
    s.LoadStoryHeader(
        Root("<story><storyid>s1</storyid><bgid>field</bgid><storyname><en>One</en><b5>一</b5>"
             "<en>First</en></storyname><storylevel>9</storylevel><bar/></story>"));
    EXPECT_EQ(s.storyid, "s1");
    EXPECT_EQ(s.bgid, "field");
    // A repeated language overwrites the earlier text, so en ends as First.
    EXPECT_EQ(*s.storyname, (std::map<std::string, std::string>{{"en", "First"}, {"b5", "一"}}));
    // The storylevel and bar elements above are ignored by the header reading; only the body
    // reading takes them.
    EXPECT_EQ(s.level, 0);
    EXPECT_TRUE(s.bar.empty());

    // In order: no storyname at all, a second storyname, and text standing directly inside
    // storyname. Each must throw.
    const char* bad[] = {
        "<story><storyid>s</storyid></story>",
        "<story><storyname><en>a</en></storyname><storyname/></story>",
        "<story><storyname>loose<en>a</en></storyname></story>",
    };
    for (const char* text : bad) {
        Storys::Story h;
        EXPECT_THROW(h.LoadStoryHeader(Root(text)), Storys::StoryXmlError) << text;
    }
}

TEST(StoryRead, RepeatedSingleElementsFailTheBar) {
    // Each text has one good bar before the bad one. The first also has a good bar after it, so a
    // count of 1 shows that reading stops at the failure instead of skipping over it.
    const char* bad[] = {"<b><bar/><bar><bg/><bg/></bar><bar/></b>",
                         "<b><bar/><bar><drama/><drama/></bar></b>",
                         "<b><bar/><bar><drama><a><t/><t/></a></drama></bar></b>"};
    for (const char* text : bad) {
        Storys::Story s;
        EXPECT_THROW(s.LoadStoryBody(Root(text)), Storys::StoryXmlError) << text;
        // What was read before the failing bar stays; the failing one is not added.
        EXPECT_EQ(s.bar.size(), 1u) << text;
        // The flag is set even though the reading threw, so another LoadStoryBody does nothing
        // until bodyLoaded is cleared.
        EXPECT_TRUE(s.bodyLoaded);
    }
}

TEST(StoryRead, LanguageTextsMerge) {
    Storys::Story s;
    // The names of the entries (x, y, z, w) do not matter. A missing i counts as 0 and a missing t
    // as an empty text, which gives the keys 0 and 5 below.
    s.LoadStoryLang(
        Root("<l><x><i>1</i><t>one</t></x><y><i>2</i><t>two</t></y><z><t>zero</t></z><w><i>5</i></w></l>"),
        "fr");
    // A second file for the same language is merged in: key 2 changes from two to deux, and the
    // other keys stay.
    s.LoadStoryLang(Root("<l><x><i>2</i><t>deux</t></x></l>"), "fr");
    EXPECT_EQ(s.lang.at("fr"), (std::map<int, std::string>{{0, "zero"}, {1, "one"}, {2, "deux"}, {5, ""}}));
}

}  // namespace
