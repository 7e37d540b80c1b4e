// The pack's stories read the way the game reads them: the story list and the seven bodies through
// the embedded-file loaders, the language list and the per-language texts through the downloads.
// Every bar-start command, bar effect, walk and kind of drama step is used by some story; every
// sprite, action, item kind, stage, track and speaker name a story names is one the game has; and the
// English and Chinese texts line up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Bg.h"
#include "Data/BgInfoFile.h"
#include "Data/DataFile.h"
#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "Storys/DramaA.h"
#include "Storys/DramaAction.h"
#include "Storys/DramaObj.h"
#include "Storys/DramaTalk.h"
#include "Storys/Story.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryBg.h"
#include "Storys/StoryDrama.h"
#include "Storys/StoryObj.h"
#include "battle_objects/BattleFixture.h"
#include "rt/storage/Paths.h"
#include "rt/system/Log.h"
#include "rt/system/Scheduler.h"
#include "rt/value/Xml.h"
#include "support/LoadedData.h"

namespace {

namespace fs = std::filesystem;
using Data::GameContent;
using Data::Global;
using Data::Spt;

// Run as a child process by run(), so this executable must be built before the suite starts.
const fs::path kGenerator = fs::path(TOLLVANE_BINARY_DIR) / "tollvane_contentgen";
const fs::path kSources = fs::path(TOLLVANE_SOURCE_DIR) / "content";
const fs::path kPack = fs::path(TOLLVANE_BINARY_DIR) / "content";  // the built pack, for its sprites

// The position in this list is the act index: the first test compares entry 0 with
// Global::story[0] and with the stage table of act 0. The ids must also keep five letters before
// the number, since a later test cuts the file number out with substr(5).
const std::vector<std::string> kStoryIds = {"story01", "story02", "story03", "story04",
                                            "story05", "story06", "story07"};

// What the bar start, the drama director and the character's drama moves know. Each entry must be
// used by at least one story.
const std::vector<std::string> kKnownKinds = {
    // Drama states of a bar.
    "state:start", "state:start_and_kill_soldiers", "state:start_and_kill_soldiers_full_hp_hero",
    "state:start_and_kill_soldiers_full_hp_hero_min_2_lives", "state:start_and_kill_all_com_teammates",
    "state:start_full_hp", "state:start_add_half_hp", "state:end",
    // Bar effects.
    "effect:shutterOpen", "effect:shutterClose", "effect:fadeFromBlack", "effect:fadeToBlack",
    "effect:fadeFromBlackFast", "effect:fadeToBlackFast", "effect:showTitle", "effect:showTitleYellow",
    "effect:clearCount", "effect:blink", "effect:cavalry_coming", "effect:curse_of_thunder",
    "effect:storyend",
    // Walks onto the next bar.
    "walk:right", "walk:left", "walk:down", "walk:up",
    // What a bar carries.
    "bar:bg", "bar:bgm", "bar:bgm off", "bar:left", "bar:right", "bar:bot", "bar:drama steps in a later bar",
    // Story objects.
    "obj:alternatives", "obj:toHire", "obj:wk", "obj:wks", "obj:linv", "obj:nosom", "obj:ratio", "obj:times",
    "obj:grp", "obj:bossGrp", "obj:x1", "obj:zr", "obj:y", "obj:hp", "obj:mp", "obj:mmp", "obj:mmp unlimited",
    "obj:n", "obj:a", "obj:h p", "obj:h o", "obj:h pm", "obj:h om", "obj:h pt", "obj:h ot",
    "obj:po potion_red", "obj:po potion_blue", "obj:po potion_puppet_hp",
    // Drama actors.
    "actor:character", "actor:enemy team", "actor:appearance", "actor:mount", "actor:rider", "actor:item",
    "actor:item attached", "actor:item in the air", "actor:stays after the drama",
    // Talk lines.
    "talk:speaker", "talk:narrator", "talk:name key", "talk:appearance", "talk:team",
    // Moves of a drama step.
    "move:sfx", "move:walk", "move:walk to a height", "move:no action", "move:team", "move:controller",
    "move:hp1", "move:hp0", "move:fall", "move:inv", "move:inv50", "move:inv0", "move:brk0", "move:brknow",
    "move:guard", "move:dizzy", "move:run_fixed_speed", "move:action by name", "move:BREAKGUARD",
    "move:SOMERSAULT", "move:SKY_ROLL", "move:wait for an action", "move:wait K", "move:wait CREOBJ",
    "move:several in one step",
    // Moves of drama items.
    "item:place", "item:turn", "item:attach", "item:selfkill"};

// Words of a move's ac that are not looked up among the sprite's actions. A word left out here is
// counted as "move:action by name" and then has to exist as an action of the actor's sprite. Each
// entry also stands in kKnownKinds with the prefix "move:", so some story has to use it.
const std::set<std::string> kActionWords = {"hp1",  "hp0",    "fall",  "inv",   "inv50",          "inv0",
                                            "brk0", "brknow", "guard", "dizzy", "run_fixed_speed"};

std::string upper(std::string s) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold for bytes above 0x7F.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The mount a story object's mount code brings.
std::string mountOf(const std::string& h) {
    // Codes other than the four tested here end up at horse_monster, including ones that are not
    // mount codes. EveryNamedIdExists therefore checks the code itself against the six allowed
    // ones before it looks at the mount's sprite.
    if (h == "p" || h == "o") return "horse";
    if (h == "pt" || h == "ot") return "horse_triceratops";
    return "horse_monster";
}

// Searches every action list of every group, passing over null groups and null actions. The
// comparison is case-sensitive, unlike the item kind lookup in EveryNamedIdExists.
bool hasAction(const Spt& spt, const std::string& name) {
    for (const auto& g : spt.actionGroup) {
        if (!g) continue;
        for (const auto& list : g->action)
            for (const auto* a : list)
                if (a && a->name == name) return true;
    }
    return false;
}

// All state is static and loaded once for the whole suite, so the tests share the parsed stories
// in Global and the sprites in sprites_. A test that changes Global has to put it back, or the
// tests after it read the change.
class PackStories : public ::testing::Test {
  protected:
    // Folder the generator writes to; it also serves as the content dir while the suite runs and
    // holds the scratch folder of the refusal test.
    static fs::path out_;
    // Owns the sprites by id. An id that the built pack does not hold has no entry, which sprite()
    // turns into a null pointer.
    static std::map<std::string, std::shared_ptr<Spt>> sprites_;

    static std::string run(const fs::path& src, const fs::path& out) {
        // The paths are quoted for the shell so that folders with spaces work. No redirection is
        // added, because the callers append their own: setup drops the standard output, the
        // refusal test also catches the error stream.
        return "\"" + kGenerator.string() + "\" --src \"" + src.string() + "\" --out \"" + out.string() +
               "\" --only stories";
    }

    // Writes the stories afresh, reads them through the game's loaders, fetches every language of
    // every story, and reads the sprites the stories name from the built pack.
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. An id can come round again, so leftovers under the same name are removed before
        // the generator writes.
        out_ = fs::temp_directory_path() / ("tollvane_pack_stories_" + std::to_string(::getpid()));
        fs::remove_all(out_);
        ASSERT_EQ(std::system((run(kSources, out_) + " > /dev/null").c_str()), 0);
        testsupport::resetLoadedData();
        {
            // Lives only for this block, so what Global::init logs is kept apart from the capture
            // below, whose lines count as reading errors.
            rt::Log::Capture quiet;
            Global::init();
        }
        rt::Scheduler::clear();
        rt::Paths::setContentDir(out_.string());
        // Emptied before loading so that the count checked by the first test covers the freshly
        // generated stories alone.
        Global::story.clear();
        Global::storyHash.clear();
        Global::StoryLangExist.clear();
        // Declared before the first loader call, because each line logged from here to the scan
        // below is searched for reading errors.
        rt::Log::Capture log;
        Global::LoadAllStories();
        Global::LoadStoryLangList();
        // Runs what is queued in the scheduler before the loop below looks into storyHash.
        rt::Scheduler::runPending();
        for (const auto& id : kStoryIds) {
            // A story that did not load is passed over here, as at() would throw. The first test
            // then reports it through the size of Global::story.
            if (!Global::storyHash.count(id)) continue;
            // Set before the texts are requested and kept until the pending work of both languages
            // has run; it is reset only after the loop.
            Global::storyChosen = Global::storyHash.at(id);
            for (const char* code : {"en", "b5"}) {
                Global::LoadStoryLangFromWeb(id, code);
                rt::Scheduler::runPending();
            }
        }
        Global::storyChosen.reset();
        // A failure added during suite setup belongs to no single test, so the lines are counted
        // as well and the first test fails on a count other than 0. The search is case-sensitive:
        // "Error" and "warning" match, "error" does not.
        readErrors_ = 0;
        for (const auto& line : log.lines())
            if (line.find("Error") != std::string::npos || line.find("warning") != std::string::npos) {
                ADD_FAILURE() << line;
                ++readErrors_;
            }

        // Comes before the first sprite is read from compressed bytes.
        Spt::RegisterRequiredClasses();
        // Read from the built pack and not from the content dir, since the generator was run with
        // --only stories.
        rt::ByteArray global = Data::DataFile::ReadFile(kPack / GameContent::kGlobalDatPath);
        Global::LoadGlobalDatFromCompressedBytes(global);
        // namedSprites() walks the loaded stories through Global::storyHash, so this loop has to
        // follow the loading above.
        for (const auto& id : namedSprites()) {
            const std::string rel = GameContent::sptPath(id);
            // A sprite absent from the pack is no failure here. The test that needs it fails later
            // and can then name the story and bar.
            if (!fs::exists(kPack / rel)) continue;
            rt::Log::Capture quiet;
            rt::ByteArray bytes = Data::DataFile::ReadFile(kPack / rel);
            sprites_[id] = Spt::LoadFromCompressedBytes(bytes, rel);
        }
    }
    // Undoes what setup changed in the process: the story lists, the loaded data, pending work and
    // the content dir. The folder goes last, when nothing points to it any more.
    static void TearDownTestSuite() {
        sprites_.clear();
        Global::story.clear();
        Global::storyHash.clear();
        Global::StoryLangExist.clear();
        testsupport::resetLoadedData();
        rt::Scheduler::clear();
        rt::Paths::setContentDir("");
        fs::remove_all(out_);
    }

    // Number of log lines with an error or a warning seen while the stories were read.
    static int readErrors_;

    // Lists the loaded stories in the order of kStoryIds and leaves out absent ones. With nothing
    // loaded the loops over this list check nothing, so the size check in the first test is what
    // guards against an empty run.
    static std::vector<std::shared_ptr<Storys::Story>> stories() {
        std::vector<std::shared_ptr<Storys::Story>> out;
        for (const auto& id : kStoryIds)
            if (Global::storyHash.count(id)) out.push_back(Global::storyHash.at(id));
        return out;
    }

    // Sprite ids a story names: objects (every alternative), actors that are not items, speakers;
    // the item sprite for the item actors.
    static std::set<std::string> namedSprites() {
        // Put in whether or not a story has an item actor, because the item kinds of story objects
        // and the battle world need this sprite too.
        std::set<std::string> ids = {"item"};
        for (const auto& s : stories())
            for (const auto& bar : s->bar) {
                if (bar->obj)
                    for (const auto& o : *bar->obj) {
                        // value_or returns a vector by value, and the range-for keeps that
                        // temporary alive for the whole loop. An unset list is thus walked as an
                        // empty one; the same pattern is used throughout the tests.
                        for (const auto& id : o->id.value_or(std::vector<std::string>{})) ids.insert(id);
                        // A story object gives its mount only as a code, so the sprite id has to
                        // be derived. With the code "pt" the set gains "horse_triceratops".
                        if (o->h) ids.insert(mountOf(*o->h));
                    }
                if (!bar->drama) continue;
                for (const auto& o : bar->drama->o.value_or(std::vector<std::shared_ptr<Storys::DramaObj>>{}))
                    ids.insert(o->s.value_or(""));
                // Only talk steps can add a sprite here. Moves refer to drama ids, whose sprites
                // were collected from the actors just above.
                for (const auto& a :
                     bar->drama->a.value_or(std::vector<std::shared_ptr<Storys::DramaAction>>{}))
                    if (a->t && a->t->s) ids.insert(*a->t->s);
            }
        return ids;
    }

    // The pointer stays owned by sprites_ and is valid until TearDownTestSuite clears the map.
    static const Spt* sprite(const std::string& id) {
        auto it = sprites_.find(id);
        return it == sprites_.end() ? nullptr : it->second.get();
    }
};
fs::path PackStories::out_;
std::map<std::string, std::shared_ptr<Spt>> PackStories::sprites_;
int PackStories::readErrors_ = 0;

// The list holds the seven stories in act order, each on the stage its act's story entry uses,
// named in both languages, with a body of bars that ends in victory, and no reading error.
TEST_F(PackStories, EveryStoryReadsThroughTheStoryLoaders) {
    EXPECT_EQ(readErrors_, 0);
    // Fatal, because the loop indexes Global::story with every act up to the size of kStoryIds.
    ASSERT_EQ(Global::story.size(), kStoryIds.size());
    for (std::size_t act = 0; act < kStoryIds.size(); ++act) {
        const auto& s = Global::story[act];
        SCOPED_TRACE(kStoryIds[act]);
        EXPECT_EQ(s->storyid, kStoryIds[act]);
        const auto& entries = Global::stage_setting.at(act).at(Global::s_story);
        // Guards front() on the next line. The expected stage is the first one of the act's first
        // story entry.
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(s->bgid, entries.front().firstBg());
        ASSERT_TRUE(s->storyname);
        // at() throws when a language is missing, so an absent name fails the test just as an
        // empty one does.
        EXPECT_FALSE(s->storyname->at("en").empty());
        EXPECT_FALSE(s->storyname->at("b5").empty());
        EXPECT_TRUE(s->bodyLoaded);
        // Besides asking for a body of some length, this makes front() and back() below valid.
        ASSERT_GE(s->bar.size(), 4u);
        // The first bar puts the party on the story's own stage; the last one wins the stage.
        ASSERT_TRUE(s->bar.front()->bg);
        EXPECT_EQ(s->bar.front()->bg->bgId, s->bgid);
        // The effect is optional, and an unset optional never equals the text, so a last bar
        // without an effect fails as well.
        EXPECT_EQ(s->bar.back()->effect, "storyend");
        EXPECT_TRUE(Global::StoryLangExist.at(kStoryIds[act]).contains("en"));
        EXPECT_TRUE(Global::StoryLangExist.at(kStoryIds[act]).contains("b5"));
    }
}

// A scene opened by a start state is closed by an "end" before the story ends, with no second start
// in between; steps and actors stand only in bars of an open scene; a screen that a bar closes is
// opened again by a later bar; no scene places items in a bar that changes the stage.
TEST_F(PackStories, ScenesAndScreensOpenAndClose) {
    for (const auto& s : stories()) {
        SCOPED_TRACE(*s->storyid);
        // Both flags carry over from bar to bar within one story. A bar holds a single effect, so
        // a screen closed in bar 3 can be opened in bar 4 at the earliest.
        bool open = false, dark = false;
        for (std::size_t b = 0; b < s->bar.size(); ++b) {
            const auto& bar = *s->bar[b];
            if (bar.effect) {
                const std::string& e = *bar.effect;
                if (e == "shutterClose" || e == "fadeToBlack") dark = true;
                if (e == "shutterOpen" || e == "fadeFromBlack" || e == "fadeFromBlackFast") dark = false;
            }
            // The walk waits for the bar's enemies to fall, and nobody fights while the side walks.
            EXPECT_FALSE(bar.walk && bar.obj) << "bar " << b << " walks and places story objects";
            // The walk check stands before this line because bars without a drama can walk too.
            if (!bar.drama) continue;
            // A stage change clears the loose items of the old stage after the drama has placed its
            // actors, so a scene with items starts in a bar of its own.
            if (bar.bg) {
                for (const auto& o :
                     bar.drama->o.value_or(std::vector<std::shared_ptr<Storys::DramaObj>>{})) {
                    EXPECT_FALSE(o->ite)
                        << "bar " << b << " changes the stage and places the item " << *o->id;
                }
            }
            const std::string& state = bar.drama->state;
            // rfind with position 0 is a prefix test, so "start_full_hp" and the other start_
            // states open a scene just as "start" does.
            if (state.rfind("start", 0) == 0) {
                EXPECT_FALSE(open) << "bar " << b;
                open = true;
            } else if (state == "end") {
                EXPECT_TRUE(open) << "bar " << b;
                open = false;
            }
            if (bar.drama->a || bar.drama->o) {
                // The flag has already been updated for this bar. A bar with a start state may
                // therefore carry the scene's first actors itself, while an "end" bar has just
                // cleared the flag and needs the second condition to bring its own steps.
                EXPECT_TRUE(open || state == "end") << "bar " << b;
            }
        }
        // Checked after the last bar, so a scene or a dark screen left over at the end of the
        // story fails.
        EXPECT_FALSE(open);
        EXPECT_FALSE(dark);
    }
}

// Every kind the story Parts know appears in some story.
TEST_F(PackStories, EveryCommandAndDramaStepAppears) {
    // Gathers labels from all stories together, so one use in a single story is enough. The labels
    // built below must match kKnownKinds letter by letter; those that are not in the list are
    // ignored.
    std::set<std::string> seen;
    for (const auto& s : stories()) {
        std::map<std::string, std::shared_ptr<Storys::DramaObj>> cast;  // drama id -> actor
        bool sceneOpen = false;
        for (const auto& barPtr : s->bar) {
            const Storys::StoryBar& bar = *barPtr;
            if (bar.bg) seen.insert("bar:bg");
            // The track "off" gets a label of its own, so a story that merely stops the music does
            // not count as playing a track.
            if (bar.bgm) seen.insert(*bar.bgm == "off" ? "bar:bgm off" : "bar:bgm");
            // unsetLimit marks a limit the bar does not give, so an explicit limit of 0 still
            // counts as used, provided that it differs from that mark.
            if (bar.left != Storys::StoryBar::unsetLimit) seen.insert("bar:left");
            if (bar.right != Storys::StoryBar::unsetLimit) seen.insert("bar:right");
            if (bar.bot != Storys::StoryBar::unsetLimit) seen.insert("bar:bot");
            if (bar.walk) seen.insert("walk:" + *bar.walk);
            if (bar.effect) seen.insert("effect:" + *bar.effect);
            for (const auto& o : bar.obj.value_or(std::vector<std::shared_ptr<Storys::StoryObj>>{})) {
                if (o->id && o->id->size() > 1) seen.insert("obj:alternatives");
                if (o->toHire) seen.insert("obj:toHire");
                // wk and allowsom are read as a pair. With wk the label is "obj:wk" or "obj:wks",
                // depending on allowsom; without wk only a cleared allowsom gets a label,
                // "obj:nosom".
                if (o->wk && !o->allowsom) seen.insert("obj:wk");
                if (o->wk && o->allowsom) seen.insert("obj:wks");
                if (o->lie_invincible) seen.insert("obj:linv");
                if (!o->wk && !o->allowsom) seen.insert("obj:nosom");
                if (o->ratio) seen.insert("obj:ratio");
                if (o->times > 1) seen.insert("obj:times");
                if (o->grp != 0) seen.insert("obj:grp");
                // Here -1 means that no boss group is given, so boss group 0 counts as a use,
                // unlike grp, where 0 is the value not counted.
                if (o->bossGrp != -1) seen.insert("obj:bossGrp");
                if (o->x1 != 0) seen.insert("obj:x1");
                if (o->zr != 0) seen.insert("obj:zr");
                if (o->y != 0) seen.insert("obj:y");
                // A wk object does not count for this label, even if its hp differs from 100, so
                // some object without wk has to use the key. The same holds for "obj:a" below.
                if (o->hp != 100 && !o->wk) seen.insert("obj:hp");
                if (o->mp != 0) seen.insert("obj:mp");
                // The two labels exclude each other: 3000 gives "obj:mmp unlimited", any other
                // value except 0 gives "obj:mmp". Covering both takes two objects.
                if (o->mmp != 0) seen.insert(o->mmp == 3000 ? "obj:mmp unlimited" : "obj:mmp");
                if (o->n) seen.insert("obj:n");
                if (o->a && !o->wk) seen.insert("obj:a");
                if (o->h) seen.insert("obj:h " + *o->h);
                if (o->po) seen.insert("obj:po " + *o->po);
            }
            if (!bar.drama) continue;
            const Storys::StoryDrama& d = *bar.drama;
            seen.insert("state:" + (d.state.empty() ? std::string("(none)") : d.state));
            // A start state drops the cast of the scene before, and does so before this bar's
            // actors are entered, so drama ids can be used again in the next scene.
            if (d.state.rfind("start", 0) == 0) {
                cast.clear();
                sceneOpen = true;
            }
            // Stands before the "end" state closes the scene, so steps in the closing bar count.
            // Steps in the bar with the start state do not.
            if (d.state.rfind("start", 0) != 0 && d.a && sceneOpen)
                seen.insert("bar:drama steps in a later bar");
            if (d.state == "end") sceneOpen = false;
            for (const auto& o : d.o.value_or(std::vector<std::shared_ptr<Storys::DramaObj>>{})) {
                // Entered for items and characters alike, as the moves below have to tell which of
                // the two they address.
                cast[o->id.value_or("")] = o;
                if (o->ite) {
                    seen.insert("actor:item");
                    if (o->att) seen.insert("actor:item attached");
                    if (o->y < 0) seen.insert("actor:item in the air");
                    // The remaining labels are for actors that are not items, so an item's other
                    // fields must not count towards them.
                    continue;
                }
                // Null when the built pack lacks the sprite. The actor then counts neither as
                // mount nor as character, and those labels have to come from another one.
                const Spt* spt = sprite(o->s.value_or(""));
                if (spt && spt->type == Spt::HORSE) seen.insert("actor:mount");
                if (spt && spt->type == Spt::HUMAN) seen.insert("actor:character");
                if (o->rid) seen.insert("actor:rider");
                if (o->t != 0) seen.insert("actor:enemy team");
                if (o->a) seen.insert("actor:appearance");
                // A c of -2 is the one value not counted; any other gives the label.
                if (o->c != -2) seen.insert("actor:stays after the drama");
            }
            for (const auto& action : d.a.value_or(std::vector<std::shared_ptr<Storys::DramaAction>>{})) {
                if (action->t) {
                    const auto& t = *action->t;
                    seen.insert(t.s ? "talk:speaker" : "talk:narrator");
                    // A name key equal to the sprite id does not count, since it shows nothing
                    // that the speaker alone would not. With s "aldric" and n "aldric" only
                    // "talk:speaker" is added.
                    if (t.s && t.n && *t.n != *t.s) seen.insert("talk:name key");
                    if (t.a != "0") seen.insert("talk:appearance");
                    if (t.team != 0) seen.insert("talk:team");
                    // A step with a talk line is not searched for moves.
                    continue;
                }
                const auto moves = action->a.value_or(std::vector<std::shared_ptr<Storys::DramaA>>{});
                if (moves.size() > 1) seen.insert("move:several in one step");
                for (const auto& m : moves) {
                    // "sfx" takes the place of an actor id and never stands in the cast, so it is
                    // handled before the lookup.
                    if (m->id == "sfx") {
                        seen.insert("move:sfx");
                        continue;
                    }
                    // An id that is not in the cast is treated like a character here; that each id
                    // exists is the business of EveryNamedIdExists.
                    const auto actor = cast.find(m->id);
                    if (actor != cast.end() && actor->second->ite) {
                        if (m->x != -1) seen.insert("item:place");
                        if (m->f != -1) seen.insert("item:turn");
                        // For an item, wac is either the word "selfkill" or the drama id of an
                        // actor, so anything else counts as attaching.
                        if (m->wac) seen.insert(*m->wac == "selfkill" ? "item:selfkill" : "item:attach");
                        continue;
                    }
                    // Unset is -2 for t but -1 for c. These two labels come on top of the one
                    // chosen by the chain below.
                    if (m->t != -2) seen.insert("move:team");
                    if (m->c != -1) seen.insert("move:controller");
                    // The order of the branches decides the label. An x without ac is a walk even
                    // when wac is set; otherwise wac wins over ac. So x=600 with wac=K counts as
                    // "move:walk", and ac=hp1 with wac=K counts as "move:wait K" and not as
                    // "move:hp1".
                    if (m->x != -1 && !m->ac) {
                        seen.insert(m->y != -1 ? "move:walk to a height" : "move:walk");
                    } else if (m->wac) {
                        seen.insert(*m->wac == "K"        ? "move:wait K"
                                    : *m->wac == "CREOBJ" ? "move:wait CREOBJ"
                                                          : "move:wait for an action");
                    } else if (!m->ac) {
                        // Reached only when x, wac and ac are all unset.
                        seen.insert("move:no action");
                    } else if (kActionWords.count(*m->ac)) {
                        seen.insert("move:" + *m->ac);
                    } else {
                        // The three actions named below get this general label and one of their
                        // own.
                        seen.insert("move:action by name");
                        if (*m->ac == "BREAKGUARD" || *m->ac == "SOMERSAULT" || *m->ac == "SKY_ROLL")
                            seen.insert("move:" + *m->ac);
                    }
                }
            }
        }
    }
    // Non-fatal, so a single run lists all the kinds that are still unused.
    for (const auto& kind : kKnownKinds) EXPECT_TRUE(seen.count(kind)) << "no story uses " << kind;
}

// Every sprite, action, item kind, potion, stage, track, sound and speaker name a story names is one
// the game has; moves name actors of their scene; mounts are mounts.
TEST_F(PackStories, EveryNamedIdExists) {
    // Takes the first stage of every entry, in all modes of all acts and not only the story mode.
    // A set counts a stage used by several entries once.
    std::set<std::string> stages;
    for (std::size_t act = 0; act < 7; ++act)
        for (const auto& mode : Global::stage_setting.at(act))
            for (const auto& e : mode)
                if (auto bg = e.firstBg()) stages.insert(*bg);
    // The count of distinct stages in the campaign table. It has to be changed together with that
    // table.
    ASSERT_EQ(stages.size(), 68u);
    const Spt* items = sprite("item");
    ASSERT_TRUE(items);
    auto itemGroup = [items](const std::string& kind) {
        // The item sprite's action groups are named after the item kinds. Both names are put in
        // upper case, so "potion_red" finds a group named "POTION_RED".
        for (const auto& g : items->actionGroup)
            if (g && upper(g->name) == upper(kind)) return true;
        return false;
    };
    std::set<std::string> tracks = {"off"};
    // Pads to two digits: 9 becomes "09.mp3" and 10 becomes "10.mp3".
    for (int k = 1; k <= 17; ++k) tracks.insert((k < 10 ? "0" : "") + std::to_string(k) + ".mp3");

    for (const auto& s : stories()) {
        SCOPED_TRACE(*s->storyid);
        EXPECT_TRUE(stages.count(s->bgid.value_or("")));
        std::map<std::string, std::shared_ptr<Storys::DramaObj>> cast;
        for (std::size_t b = 0; b < s->bar.size(); ++b) {
            const Storys::StoryBar& bar = *s->bar[b];
            SCOPED_TRACE("bar " + std::to_string(b));
            if (bar.bg) {
                EXPECT_TRUE(stages.count(bar.bg->bgId.value_or(""))) << *bar.bg->bgId;
            }
            if (bar.bgm) {
                EXPECT_TRUE(tracks.count(*bar.bgm)) << *bar.bgm;
            }
            for (const auto& o : bar.obj.value_or(std::vector<std::shared_ptr<Storys::StoryObj>>{})) {
                // Fatal, as the loop below dereferences the list. An ASSERT leaves the whole test,
                // so the bars and stories after it go unchecked in that run.
                ASSERT_TRUE(o->id && !o->id->empty());
                for (const auto& id : *o->id) {
                    const Spt* spt = sprite(id);
                    ASSERT_TRUE(spt) << id;
                    EXPECT_EQ(spt->type, Spt::HUMAN) << id;
                }
                if (o->po) {
                    EXPECT_TRUE(itemGroup(*o->po)) << *o->po;
                }
                if (o->h) {
                    // Needed because mountOf answers an unknown code with horse_monster and the
                    // sprite check alone would pass.
                    EXPECT_TRUE(std::set<std::string>({"p", "o", "pm", "om", "pt", "ot"}).count(*o->h));
                    const Spt* mount = sprite(mountOf(*o->h));
                    ASSERT_TRUE(mount) << *o->h;
                    EXPECT_EQ(mount->type, Spt::HORSE);
                }
                // Both numbers index the world's grpAlive in the staging test, so groups run from
                // 0 to 5. For bossGrp -1 is also allowed and means none.
                EXPECT_TRUE(o->grp >= 0 && o->grp < 6 && o->bossGrp >= -1 && o->bossGrp < 6);
            }
            if (!bar.drama) continue;
            const auto& d = *bar.drama;
            // Names of an earlier scene must not satisfy the checks of this one.
            if (d.state.rfind("start", 0) == 0) cast.clear();
            for (const auto& o : d.o.value_or(std::vector<std::shared_ptr<Storys::DramaObj>>{})) {
                const std::string id = o->id.value_or("");
                if (o->ite) {
                    EXPECT_EQ(o->s, "item");
                    EXPECT_TRUE(itemGroup(*o->ite)) << *o->ite;
                    if (o->att) {
                        EXPECT_TRUE(cast.count(*o->att)) << *o->att;
                    }
                } else {
                    const Spt* spt = sprite(o->s.value_or(""));
                    ASSERT_TRUE(spt) << o->s.value_or("");
                    if (o->rid) {
                        // Fatal, since the next line fetches the mount with at().
                        ASSERT_TRUE(cast.count(*o->rid)) << *o->rid;
                        const Spt* mount = sprite(cast.at(*o->rid)->s.value_or(""));
                        ASSERT_TRUE(mount);
                        EXPECT_EQ(mount->type, Spt::HORSE) << *o->rid;
                    }
                }
                // Entered after the checks on purpose: att and rid then find only actors listed
                // earlier, so a mount has to stand before its rider and a holder before its item.
                cast[id] = o;
            }
            for (const auto& action : d.a.value_or(std::vector<std::shared_ptr<Storys::DramaAction>>{})) {
                if (action->t) {
                    const auto& t = *action->t;
                    if (t.s) {
                        EXPECT_TRUE(sprite(*t.s)) << *t.s;
                    }
                    for (const char* code : {"en", "b5"}) {
                        // GetWord is asked once for each language, so a name key missing in one of
                        // them is reported with its code. The language is reset after the loop so
                        // that it does not carry over into the rest of the suite.
                        Global::lang = code;
                        if (t.n) {
                            EXPECT_TRUE(Global::GetWord(*t.n))
                                << "no " << code << " word for speaker " << *t.n;
                        }
                    }
                    Global::lang.reset();
                    continue;
                }
                for (const auto& m : action->a.value_or(std::vector<std::shared_ptr<Storys::DramaA>>{})) {
                    if (m->id == "sfx") {
                        // A step without ac is read as "-1" and fails the range check. Valid
                        // numbers run from 0 to sfxCount - 1.
                        const int n = std::atoi(m->ac.value_or("-1").c_str());
                        EXPECT_TRUE(n >= 0 && n < Data::G::sfxCount) << m->ac.value_or("");
                        continue;
                    }
                    // Fatal because of at() on the next line. The cast holds the actors of all
                    // bars since the scene's start, so a move may address an actor placed some
                    // bars earlier.
                    ASSERT_TRUE(cast.count(m->id)) << "move for " << m->id;
                    const auto& actor = *cast.at(m->id);
                    if (actor.ite) {
                        if (m->wac && *m->wac != "selfkill") {
                            // For an item the value names the actor that is to hold it, so it is
                            // looked up in the cast and not among the actions.
                            EXPECT_TRUE(cast.count(*m->wac)) << *m->wac;
                        }
                        continue;
                    }
                    const Spt* spt = sprite(actor.s.value_or(""));
                    ASSERT_TRUE(spt);
                    // The same distinction as in EveryCommandAndDramaStepAppears: x counts as a
                    // walk only without ac.
                    const bool walk = m->x != -1 && !m->ac;
                    if (!walk && m->ac && !kActionWords.count(*m->ac)) {
                        EXPECT_TRUE(hasAction(*spt, *m->ac)) << spt->id << " has no action " << *m->ac;
                    }
                    // Here wac is taken as an action name only if the move has no ac of its own.
                    // "K" and "CREOBJ" are special waits and not actions.
                    if (!walk && !m->ac && m->wac && *m->wac != "K" && *m->wac != "CREOBJ") {
                        EXPECT_TRUE(hasAction(*spt, *m->wac)) << spt->id << " has no action " << *m->wac;
                    }
                    if (m->wac && *m->wac == "CREOBJ") {
                        bool creates = false;
                        // Waiting for a created object makes sense only if some frame of the
                        // actor's sprite has a cre entry; null frames are passed over.
                        for (const auto& f : spt->frame) creates = creates || (f && f->cre);
                        EXPECT_TRUE(creates) << spt->id;
                    }
                }
            }
        }
    }
    // Heroes the stories tell of are heroes of the roster.
    std::set<std::string> heroes;
    // heroNumber gives 0 for an id outside the roster. The ids come from a set, so a hero who
    // appears in several stories counts once.
    for (const auto& id : namedSprites())
        if (GameContent::heroNumber(id) != 0) heroes.insert(id);
    EXPECT_GE(heroes.size(), 15u);
}

// The body files carry every line in English and Chinese; the two per-language files of a story hold
// the same indices in the same order, with the body's lines, and the Chinese is not the English.
TEST_F(PackStories, EnglishAndChineseHaveTheSameStructure) {
    for (const auto& s : stories()) {
        SCOPED_TRACE(*s->storyid);
        // Line index to the texts by language code, collected over all bars of the story.
        std::map<int, std::map<std::string, std::string>> lines;
        for (const auto& bar : s->bar) {
            if (!bar->drama) continue;
            for (const auto& a : bar->drama->a.value_or(std::vector<std::shared_ptr<Storys::DramaAction>>{}))
                if (a->t) {
                    // Indices must be unique in the whole story and not just within a bar, as a
                    // second use would overwrite the first text in this map.
                    EXPECT_FALSE(lines.count(a->t->i)) << "index used twice: " << a->t->i;
                    lines[a->t->i] = a->t->txt;
                }
        }
        ASSERT_FALSE(lines.empty());
        for (const auto& [i, txt] : lines) {
            // Exactly two texts, so together with the at() calls below this means "en" and "b5"
            // and nothing else.
            ASSERT_EQ(txt.size(), 2u) << i;
            EXPECT_FALSE(txt.at("en").empty());
            EXPECT_NE(txt.at("en"), txt.at("b5"));
            // In UTF-8 every byte of a character outside ASCII is 0x80 or above, so a text in
            // plain ASCII fails. The cast matters where char is signed, because no such value
            // could reach 0x80.
            EXPECT_TRUE(std::any_of(txt.at("b5").begin(), txt.at("b5").end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x80;
            })) << i;
        }
        for (const char* code : {"en", "b5"}) {
            ASSERT_TRUE(s->lang.count(code)) << code;
            // Equal sizes, plus finding each body index in the loop below, prove that both hold
            // the same set of indices with nothing extra.
            ASSERT_EQ(s->lang.at(code).size(), lines.size()) << code;
            for (const auto& [i, txt] : lines)
                EXPECT_EQ(s->lang.at(code).at(i), txt.at(code)) << code << " " << i;
        }
        // The files side by side: the same elements in the same order, only the texts differ.
        const std::string number = s->storyid->substr(5);
        // Slot 0 takes the English indices and slot 1 the Chinese ones; k moves along with the
        // language loop.
        std::vector<int> order[2];
        int k = 0;
        for (const char* code : {"en", "b5"}) {
            // The generated files are read again directly, because what is compared here is the
            // order of their elements.
            std::ifstream in(out_ / "story" / code / (number + ".xml"));
            std::stringstream text;
            text << in.rdbuf();
            const auto r = rt::Xml::parse(text.str());
            ASSERT_TRUE(r.ok()) << r.error;
            for (const auto& e : r.root.children())
                order[k].push_back(std::atoi(e.child("i").text().c_str()));
            ++k;
        }
        EXPECT_EQ(order[0], order[1]);
    }
}

// The generator refuses scripts that would read without error but do nothing or lose a line.
TEST_F(PackStories, GeneratorRefusesFaultyScripts) {
    // Lies inside the suite's folder, so the suite's teardown removes it too.
    const fs::path base = out_ / "faulty";
    struct Case {
        // Body text appended to a complete story header, so the fault lies in these lines.
        const char* script;
        // A part of the text expected on the error stream, not the whole line.
        const char* message;
    };
    const Case cases[] = {
        {"bar effect=fadeOut\n", "unknown effect fadeOut"},
        {"bar walk=north\n", "unknown walk north"},
        {"bar\n  drama begin\n", "unknown drama state begin"},
        {"bar\n  drama start\n    step\n      move ghost ac=STAND\n",
         "move for no actor on the stage: ghost"},
        {"bar\n  drama start\n    say aldric\n      en Hello.\n    step\n", "needs both en and b5"},
        {"bar\n  drama start\n    actor aldric id=a rid=h\n", "rid names no actor placed before: h"},
        {"bar\n  drama start\n    actor aldric id=a\n    step\n      move a x=5\n",
         "a move with x needs its z"},
        {"bar\n  obj z_bandit01 colour=red\n", "obj has no key colour"},
        {"bar\n  obj z_bandit01 times=2 times=3\n", "times= given twice"},
        {"bar right=1800 walk=right\n  obj z_bandit01\n", "a bar with a walk has no obj"},
    };
    for (const auto& c : cases) {
        // Each case starts from nothing, so neither the script nor the error text of the case
        // before can satisfy a check.
        fs::remove_all(base);
        fs::create_directories(base / "src");
        fs::copy(kSources / "pack", base / "src" / "pack", fs::copy_options::recursive);
        // The rest of the pack sources stays in the copy; only the real stories go, which leaves
        // the faulty script as the one story to read.
        for (const auto& e : fs::directory_iterator(base / "src" / "pack" / "stories")) fs::remove(e.path());
        // The stream is a temporary that is closed at the end of this statement, so the script is
        // fully on disk when the generator starts. In a named stream part of it could still sit in
        // the buffer.
        std::ofstream(base / "src" / "pack" / "stories" / "story01.txt")
            << "story story01 stage=story01 level=1\nname en A\nname b5 甲\n"
            << c.script;
        const fs::path err = base / "err.txt";
        // The standard output is dropped, while the error stream goes to a file that is read back
        // below.
        const int rc = std::system(
            (run(base / "src", base / "out") + " > /dev/null 2> \"" + err.string() + "\"").c_str());
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(rc, 0) << c.script;
        // The refusal has to name the script file, followed by a colon, so that an author can find
        // the place.
        EXPECT_NE(text.str().find("story01.txt:"), std::string::npos) << text.str();
        EXPECT_NE(text.str().find(c.message), std::string::npos) << text.str();
    }
}

// Every scene stages in a battle world with the pack's sprites: each actor is placed under its drama
// id, riders sit on their mounts, items are made from their item kinds and held by the actor they
// are attached to; every story object of a bar is placed with its group alive.
TEST_F(PackStories, EveryScenePlacesItsCastAndEveryBarItsObjects) {
    // Filled before the first object is placed, so that the world can find the sprites by id. Both
    // this table and Spt::itemSpt are emptied at the end of the test.
    for (const auto& [id, spt] : sprites_) Global::sptHash[id] = spt;
    Spt::itemSpt = sprites_.at("item");
    rt::Log::Capture log;
    for (const auto& s : stories()) {
        for (std::size_t b = 0; b < s->bar.size(); ++b) {
            const Storys::StoryBar& bar = *s->bar[b];
            SCOPED_TRACE(*s->storyid + " bar " + std::to_string(b));
            // Every bar gets fresh statics and a world of its own, so objects of one bar cannot
            // help another. An item's holder and a rider's mount therefore have to be placed in
            // the same bar, ahead of them.
            battle_objects::resetStatics();
            Game::World world;
            // Fixed bounds for all bars, not the limits of the bar; whether places fit their stage
            // is checked in BarsAndScenesFitTheirStages.
            world.left = 0;
            world.right = 5000;
            world.sclX2 = 960;
            for (const auto& o : bar.obj.value_or(std::vector<std::shared_ptr<Storys::StoryObj>>{})) {
                const std::size_t before = world.objZ.size();
                world.AddStoryObj(*o);
                // An entry tied to a boss group needs a member of that group alive, so a member
                // must be listed before it in the bar. With bossGrp=1 and no earlier entry of
                // group 1 this reports the group and skips the placement checks, which would only
                // repeat the same cause.
                if (o->bossGrp != -1 && !world.grpAlive[static_cast<std::size_t>(o->bossGrp)]) {
                    ADD_FAILURE() << "boss group " << o->bossGrp << " has no member listed before";
                    continue;
                }
                // Asks only that something was added, while a drama actor below has to add exactly
                // one object.
                ASSERT_GT(world.objZ.size(), before) << o->id->front();
                EXPECT_TRUE(world.grpAlive[static_cast<std::size_t>(o->grp)]);
            }
            if (!bar.drama) continue;
            for (const auto& o : bar.drama->o.value_or(std::vector<std::shared_ptr<Storys::DramaObj>>{})) {
                const std::size_t before = world.objZ.size();
                world.AddDramaObj(*o);
                // Exactly one new object is what lets the next line take the last of objZ as the
                // placed actor.
                ASSERT_EQ(world.objZ.size(), before + 1) << o->id.value_or("");
                Game::Obj* placed = world.objZ.back();
                EXPECT_EQ(placed->dramaId, o->id);
                if (o->ite) {
                    auto* item = dynamic_cast<Game::ObjI*>(placed);
                    ASSERT_NE(item, nullptr);
                    // Items are expected to carry -3 whatever the script says, while the other
                    // actors carry the c of their entry.
                    EXPECT_EQ(item->con, -3);
                    if (o->att) {
                        ASSERT_NE(item->attachO2, nullptr);
                        EXPECT_EQ(item->attachO2->dramaId, o->att);
                    }
                } else {
                    EXPECT_NE(dynamic_cast<Game::ObjH*>(placed), nullptr);
                    EXPECT_EQ(placed->con, o->c);
                    if (o->rid) {
                        ASSERT_NE(placed->rid, nullptr);
                        EXPECT_EQ(placed->rid->dramaId, o->rid);
                        // The link has to hold both ways: rid leads from the rider to the mount
                        // and rod from the mount back to the rider.
                        EXPECT_EQ(placed->rid->rod, placed);
                    }
                }
            }
        }
    }
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    battle_objects::resetStatics();
    // The table shares ownership of the sprites, so it is emptied here to keep them from outliving
    // the suite's own map and reaching other tests.
    Global::sptHash.clear();
    Spt::itemSpt = nullptr;
}

// Bars, party places and actors lie on the stage they play on, as the built pack's stage file has
// it, in the world units the game places with (twice the stage's own units): bounds within its
// width, start points and actors on its ground band. And the playable area of every bar is at least
// as wide as the widest view the camera takes (the fixed zoom of a scene, on a screen twice as wide
// as high), so that the camera never shows the sky beyond the stage's ends. Stages that the file
// does not hold are left to the campaign-table check above.
TEST_F(PackStories, BarsAndScenesFitTheirStages) {
    constexpr double kScreenW = 1280, kScreenH = 640;
    // The zoom is the mean of 1280/1920 = 0.667 and 640/1080 = 0.593, that is 0.630, and 1280
    // divided by it is about 2032.9. With whole-numbered limits a bar's area must thus be at least
    // 2033 wide.
    const double widestView = kScreenW / ((kScreenW / 1920 + kScreenH / 1080) / 2);
    rt::Log::Capture quiet;
    rt::ByteArray bytes = Data::DataFile::ReadFile(kPack / GameContent::kBgiPath);
    auto file = Data::BgInfoFile::LoadFromCompressedBytes(bytes, std::string(GameContent::kBgiPath));
    ASSERT_TRUE(file);
    std::map<std::string, std::shared_ptr<Data::Bg>> stages;
    for (const auto& bg : file->bg)
        if (bg && bg->id) stages[*bg->id] = bg;
    // Counts the bars whose stage was found, to tell a run that checked something from one that
    // had nothing to check.
    int checked = 0;
    for (const auto& s : stories()) {
        // Starts with the story's own stage and then follows each bar that sets another; bars
        // without bg stay on the last one.
        std::string stage = s->bgid.value_or("");
        int left = 0, right = 0;  // the playable area as the bars leave it
        for (std::size_t b = 0; b < s->bar.size(); ++b) {
            const Storys::StoryBar& bar = *s->bar[b];
            if (bar.bg) stage = bar.bg->bgId.value_or("");
            const auto found = stages.find(stage);
            // The skipped bar leaves left and right as they were. That does not matter, since only
            // a bar with bg can lead to a stage that is found, and such a bar resets both.
            if (found == stages.end()) continue;
            const Data::Bg& bg = *found->second;
            SCOPED_TRACE(*s->storyid + " bar " + std::to_string(b) + " on " + stage);
            ++checked;
            auto onGround = [&bg](int z) { return z >= bg.topY2 && z <= bg.botY2; };
            // A new stage opens at its full width and must do so before the bar's own limits
            // narrow it. Without a new stage the limits of earlier bars stay in force: after
            // right=3000, a bar with left=900 leaves 2100 and passes, while left=1000 leaves 2000
            // and fails.
            if (bar.bg || b == 0) {
                left = 0;
                right = bg.w2;
            }
            if (bar.left != Storys::StoryBar::unsetLimit) {
                EXPECT_GE(bar.left, 0);
                left = bar.left;
            }
            if (bar.right != Storys::StoryBar::unsetLimit) {
                EXPECT_LE(bar.right, bg.w2);
                right = bar.right;
            }
            EXPECT_GE(right - left, widestView) << "the bar's area " << left << " to " << right;
            if (bar.bg) {
                // The party has to start strictly inside the bar's area, whereas actors may stand
                // anywhere on the stage, its edges included, even outside the area of the bar.
                EXPECT_TRUE(bar.bg->x > left && bar.bg->x < right) << bar.bg->x;
                EXPECT_TRUE(onGround(bar.bg->z)) << bar.bg->z;
            }
            if (!bar.drama) continue;
            for (const auto& o : bar.drama->o.value_or(std::vector<std::shared_ptr<Storys::DramaObj>>{})) {
                EXPECT_TRUE(o->x >= 0 && o->x <= bg.w2) << *o->id << " x " << o->x;
                EXPECT_TRUE(onGround(o->z)) << *o->id << " z " << o->z;
            }
            for (const auto& action :
                 bar.drama->a.value_or(std::vector<std::shared_ptr<Storys::DramaAction>>{}))
                for (const auto& m : action->a.value_or(std::vector<std::shared_ptr<Storys::DramaA>>{}))
                    if (m->id != "sfx" && m->x != -1) {
                        // Only moves with an x have a place to go to, so the z of the others is
                        // not looked at.
                        EXPECT_TRUE(onGround(m->z)) << m->id << " z " << m->z;
                    }
        }
    }
    // A note and no failure, so the test passes on a pack without these stages but does not do so
    // silently.
    if (checked == 0) std::cout << "[ NOTE     ] the built pack holds none of the stories' stages yet\n";
}

}  // namespace
