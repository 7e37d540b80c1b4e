/*
 * Finds the table entry of the mission stage being played and turns its formation string into a
 * story. LoadMissionStory looks the entry up through the playing_* globals, packs what the reader
 * needs and stores the result. ReadMissionFormation goes through the string one character at a
 * time: marks are remembered until a digit or a troop letter places someone, and separators close
 * the current bar and open the next. The reader also looks at the player's hero assignments in
 * Global, so those must be set before it runs.
 */
#include "Data/Formation.h"

#include <cstddef>

#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Storys/Story.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryBg.h"
#include "Storys/StoryObj.h"
#include "rt/system/Random.h"
#include "rt/value/Number.h"

namespace Data {

namespace {

using Storys::StoryBar;
using Storys::StoryObj;

// Upper-case marks give the "p" codes and lower-case ones the "o" codes. The letters handled here
// must stay the same as in IsModifier, or a mark would be accepted and then give an empty code.
std::string MountCode(char modifier) {
    switch (modifier) {
        case 'H':
            return "p";
        case 'M':
            return "pm";
        case 'T':
            return "pt";
        case 'h':
            return "o";
        case 'm':
            return "om";
        case 't':
            return "ot";
        default:
            return "";
    }
}

bool IsModifier(char c) {
    return c == 'H' || c == 'M' || c == 'T' || c == 'h' || c == 'm' || c == 't';
}

// The length test comes first because the subtraction would wrap around for a string shorter than
// the tail.
bool EndsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool PlayerTakes(const std::string& id) {
    return Global::gamesetup_hero_assigned_to.contains(id);
}

// The hero's id with the look that keeps it apart from the player's copy of the same hero. Hero 1
// has a second sprite; the stage's "__0" copy of hero 19 takes its fourth look instead.
std::string OwnHeroRule(std::string id) {
    // Hero 1 counts as taken when either of its two ids is assigned, so the stage's copy of one is
    // marked even if the player has the other.
    const std::string first = GameContent::heroId(1);
    const std::string second(GameContent::kHero1Alt);
    const std::string lookSwap = GameContent::heroId(19);
    if (PlayerTakes(id) || (id == first && PlayerTakes(second)) || (id == second && PlayerTakes(first)))
        return id + "__3";
    if (!lookSwap.empty() && id == lookSwap + "__0" && PlayerTakes(lookSwap)) return lookSwap + "__4";
    return id;
}

std::shared_ptr<StoryBar> NewBar(int left, int right) {
    auto bar = std::make_shared<StoryBar>();
    bar->obj.emplace();
    bar->left = left;
    bar->right = right;
    return bar;
}

}  // namespace

std::shared_ptr<Storys::Story> ReadMissionFormation(const MissionFormationInput& in,
                                                    std::vector<std::string>& genChar) {
    auto story = std::make_shared<Storys::Story>();

    auto first = std::make_shared<StoryBar>();
    auto placement = std::make_shared<Storys::StoryBg>();
    placement->bgId = in.bg;
    placement->x = 400;
    placement->z = 800;
    placement->y = 0;
    placement->facing = 0;
    first->bg = placement;
    first->bgm = in.round == 0 ? "02.mp3" : in.round == 1 ? "10.mp3" : "16.mp3";
    first->left = 0;
    first->right = 2000;
    story->bar.push_back(first);
    // The bars read from the string come after these two: the first sets the background and music,
    // the second has an empty object list.
    story->bar.push_back(NewBar(0, 2000));
    auto bar = NewBar(0, 2000);

    bool hireMark = false, mpMark = false;
    int heroHp = 100;
    char modifier = 0;
    int hireTimes = 10;
    double heroWeight = 0;
    int hireSlot = 0;
    // The hero cursor, the potion count and hireTimes run on across bars, while a separator resets
    // the hero weight, the hire slot and the random mount count.
    std::size_t cursor = 0;
    int potion = 0;
    int randomMounts = 0;

    for (const char c : in.formation) {
        if (c == '$') {
            hireMark = true;
        } else if (c == '~') {
            mpMark = true;
        } else if (c == '.' || c == ',' || c == '/' || c == '\\') {
            heroHp = c == '.' ? 150 : c == ',' ? 200 : c == '/' ? 300 : 500;
        } else if (c >= '0' && c <= '9') {
            // A digit places that many heroes and goes round the hero list: with three heroes, "2"
            // followed by "2" places heroes 0, 1, 2 and 0. '0' places nobody but still uses up the
            // pending hit points, mount and '~' marks. An empty list or entry gives the villager.
            for (int k = 0; k < c - '0'; ++k) {
                std::string id = cursor < in.heroes.size() && !in.heroes[cursor].empty() ? in.heroes[cursor]
                                                                                         : "z_villager01";
                const std::size_t next = cursor + 1 == in.heroes.size() ? 0 : cursor + 1;
                id = OwnHeroRule(id);
                std::optional<std::string> look;
                // The suffix becomes the look letter and is cut off, so genChar and the object get
                // the bare sprite id: "abc__3" becomes "abc" with look "d".
                if (id.size() > 4) {
                    if (EndsWith(id, "__3"))
                        look = "d";
                    else if (EndsWith(id, "__4"))
                        look = "e";
                    else if (EndsWith(id, "__0"))
                        look = "a";
                    if (look) id.resize(id.size() - 3);
                }
                genChar.push_back(id);
                auto o = std::make_shared<StoryObj>();
                o->id = std::vector<std::string>{id};
                o->a = look;
                o->facing = 1;
                o->x = -1;
                o->hp = heroHp;
                heroWeight += heroHp / 100.0;
                if (modifier) {
                    o->h = MountCode(modifier);
                } else if (rt::Random::random() < 0.15 && randomMounts == 0) {
                    if (in.act < 4)
                        o->h = "p";
                    else if (in.act <= 5)
                        o->h = rt::Random::random() < 0.8 ? "p" : "pm";
                    else if (rt::Random::random() < 0.7)
                        o->h = "p";
                    else
                        o->h = rt::Random::random() < 0.5 ? "pm" : "pt";
                    ++randomMounts;
                }
                o->grp = 2;
                if (mpMark) o->mmp = 3000;
                o->po = next % 2 == 1 ? "potion_red" : "potion_puppet_hp";
                bar->obj->push_back(o);
                cursor = next;
            }
            heroHp = 100;
            modifier = 0;
            mpMark = false;
        } else if (IsModifier(c)) {
            // This test comes before the troop letters, so 'h', 'm' and 't' mark a mount and never
            // name a troop.
            modifier = c;
        } else if ((c >= 'a' && c <= 'z') || c == '@' || c == '^' || c == '!') {
            const std::string id = TroopKindOf(c).spt_id;
            genChar.push_back(id);
            auto o = std::make_shared<StoryObj>();
            o->id = std::vector<std::string>{id};
            if (hireMark) {
                // Hireable troops stand in a row at x 300, 500, 700 and so on, starting again in
                // the next bar.
                o->x = 300 + 200 * hireSlot;
                o->z = 400;
                o->a = "a";
                o->facing = 0;
                o->toHire = true;
                ++hireSlot;
            } else {
                o->a = "b";
                o->facing = 1;
                o->x = -1;
                // Order in the string matters here: troops get these groups when a hero stands
                // before them in the same bar.
                if (heroWeight > 0) {
                    o->bossGrp = 2;
                    o->grp = 1;
                }
            }
            if (modifier) o->h = MountCode(modifier);
            // Without a hero before them, ordinary troops get 2. Otherwise the hero weight counts:
            // ".1" is one hero with 150 hit points, weight 1.5, so the result is 1 plus 4.5 cut to
            // 4, which is 5.
            o->times = hireMark ? hireTimes : heroWeight == 0 ? 2 : 1 + rt::toInt32(3 * heroWeight);
            ++potion;
            const int p = potion % 3;
            o->po = p == 1 ? "potion_puppet_hp" : p == 2 ? "potion_blue" : "potion_red";
            bar->obj->push_back(o);
            hireMark = false;
            modifier = 0;
        } else if (c == '_' || c == '-') {
            hireTimes = c == '_' ? 5 : 10;
        } else if (c == '*') {
            // "*" gives 30 and "**" gives 20. The value stays in force for later hireable troops,
            // in later bars too, until another mark changes it.
            hireTimes = hireTimes == 30 ? 20 : 30;
        } else if (c == '#' || c == '=') {
            bar->bgm = G::GetRandomBGMid(c == '#' ? 1 : 2);
        } else if (c == '>' || c == ':' || c == ';' || c == '|') {
            story->bar.push_back(bar);
            // After a bar from 0 to 2000, '>' opens one from 4000 to 6000, ':' from 2000 to 4000,
            // ';' from 0 to 4000 and '|' from 0 to 6000.
            const int leftShift = c == '>' ? 4000 : c == ':' ? 2000 : 0;
            const int rightShift = c == '>' || c == '|' ? 4000 : 2000;
            bar = NewBar(bar->left + leftShift, bar->right + rightShift);
            randomMounts = 0;
            heroWeight = 0;
            hireSlot = 0;
        }
    }
    // The last bar has no separator to add it, so it is added here; an empty string still gives
    // one empty bar before the end bar.
    story->bar.push_back(bar);
    auto end = std::make_shared<StoryBar>();
    end->effect = "storyend";
    end->bgm = "off";
    story->bar.push_back(end);
    story->level = rt::toInt32(in.level);
    return story;
}

// A blank entry counts as missing. The pointer leads into stage_setting, so it must not be kept
// across a change to that table.
const StageEntry* Global::PlayingStageEntry() {
    if (playing_act < 0 || static_cast<std::size_t>(playing_act) >= stage_setting.size()) return nullptr;
    const auto& act = stage_setting[static_cast<std::size_t>(playing_act)];
    if (playing_mode < 0 || static_cast<std::size_t>(playing_mode) >= act.size()) return nullptr;
    const auto& mode = act[static_cast<std::size_t>(playing_mode)];
    if (playing_round < 0 || static_cast<std::size_t>(playing_round) >= mode.size()) return nullptr;
    const StageEntry& e = mode[static_cast<std::size_t>(playing_round)];
    return e.blank ? nullptr : &e;
}

std::string Global::PlayingStageName() {
    return "act " + std::to_string(playing_act) + " mode " + std::to_string(playing_mode) + " stage " +
           std::to_string(playing_round) + " (" + playing_bg + ")";
}

bool LoadMissionStory(int mapAct) {
    const StageEntry* e = Global::PlayingStageEntry();
    if (!e) {
        G::logOrTrace("Formation string: no stage entry for " + Global::PlayingStageName());
        return false;
    }
    if (!e->troops || e->troops->empty()) {
        G::logOrTrace("Formation string: " + Global::PlayingStageName() + " holds none");
        return false;
    }
    MissionFormationInput in;
    in.formation = e->troops->front();
    in.heroes = e->enemy_ids;
    in.round = Global::playing_round;
    in.bg = Global::playing_bg;
    in.level = Global::playing_lv;
    in.act = mapAct;
    Global::storyChosen = ReadMissionFormation(in, Global::story_gen_char);
    Global::storyLevel = Global::playing_lv;
    return true;
}

}  // namespace Data
