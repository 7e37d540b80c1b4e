// MainTimeline: loading state 2, the story the match plays: the act's story in story mode, a battle
// generated from the reached acts' option lists in training, the stage's formation in mission mode.
// Every draw here uses the runtime's uniform generator, not the battle's pre-drawn table.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Data/Formation.h"
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Game/C.h"
#include "Storys/Story.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryBg.h"
#include "Storys/StoryObj.h"
#include "app/shell/MainTimeline.h"
#include "rt/system/Random.h"

namespace Tollvane_fla {

namespace {

using Data::G;
using Data::Global;
using Storys::Story;
using Storys::StoryBar;
using Storys::StoryBg;
using Storys::StoryObj;

double draw() {
    return rt::Random::random();
}
// An index into a list of length n (n > 0).
std::size_t drawIndex(std::size_t n) {
    // The min keeps the index in range should the product ever round up to n. With n = 4, a draw
    // of 0.6 gives 2.4 and so index 2. For n = 0 the subtraction would wrap, so callers test for
    // an empty list first.
    return std::min(static_cast<std::size_t>(std::floor(draw() * static_cast<double>(n))), n - 1);
}

// Joins the lists of acts 0 to act_reached, that act included, stopping early where perAct is
// shorter. Duplicates stay, so an entry listed under several acts is proportionally likelier to be
// drawn.
std::vector<std::string> gather(const std::vector<std::vector<std::string>>& perAct) {
    std::vector<std::string> list;
    for (int i = 0; i <= Global::act_reached && i < static_cast<int>(perAct.size()); ++i)
        for (const auto& e : perAct[static_cast<std::size_t>(i)]) list.push_back(e);
    return list;
}

// Swaps 300 random pairs of positions in place; a pair may name the same position twice, which
// changes nothing.
void shuffle300(std::vector<std::string>& list) {
    if (list.empty()) return;
    for (int k = 0; k < 300; ++k) {
        const std::size_t a = drawIndex(list.size());
        const std::size_t b = drawIndex(list.size());
        std::swap(list[a], list[b]);
    }
}

std::shared_ptr<StoryBar> newBar(int left, int right) {
    auto bar = std::make_shared<StoryBar>();
    bar->left = left;
    bar->right = right;
    return bar;
}

// The row is heroNo and the column is bar m, which must be 0 to 3. For a heroNo outside 1 to 5 it
// repeats the previous bar's count, and as the caller starts that at 0, such a match gets no
// heroes in any bar.
int heroesInBar(int heroNo, int m, int previous) {
    static constexpr int table[5][4] = {{0, 0, 1, 0}, {0, 0, 2, 0}, {0, 1, 0, 3}, {0, 1, 1, 3}, {0, 1, 2, 3}};
    if (heroNo < 1 || heroNo > 5) return previous;
    return table[heroNo - 1][m];
}

}  // namespace

// Returns false only when the act's story cannot be loaded; the caller then stops the set-up. The
// step to state 3 comes last, so a failed load never reaches it.
bool MainTimeline::LoadGamePlayStory() {
    const int mode = Global::playing_mode;
    if (mode == Game::C::mode_story) {
        const int n = Global::playing_act + 1;
        // Acts count from 0 and ids from 1 with two digits: act 0 gives story01, act 9 gives
        // story10.
        const std::string id = std::string("story") + (n < 10 ? "0" : "") + std::to_string(n);
        if (!Global::LoadStoryWithID(id)) return false;
        Global::storyChosen_i = Global::playing_act;
        if (Global::storyChosen_i >= 0 && Global::storyChosen_i < static_cast<int>(Global::story.size()))
            Global::storyChosen = Global::story[static_cast<std::size_t>(Global::storyChosen_i)];
        else
            G::logOrTrace("Battle set-up: no story header for act " + std::to_string(Global::playing_act));
        Global::storyLevel = Global::playing_lv;
        if (Global::storyChosen)
            Global::storyChosen->level = static_cast<int>(std::trunc(Global::playing_lv));
    }
    // Must come before the generator, which appends the id of each character it places.
    Global::story_gen_char.clear();
    if (mode == Game::C::mode_training)
        GenerateTrainingStory();
    else if (mode == Game::C::mode_mission)
        LoadGamePlayMission();

    G::bg_r = mode == Game::C::mode_battle ? G::bg_r0 : 2;
    Global::StartLoad();
    loading_state = 3;
    return true;
}

void MainTimeline::LoadGamePlayMission() {
    // Random hero mounts follow the act the screens hold for the match. A stage without a usable
    // formation string leaves no story at all rather than the previous match's.
    if (!Data::LoadMissionStory(playing_act)) Global::storyChosen.reset();
}

void MainTimeline::GenerateTrainingStory() {
    // A story left for a restart is used once and then dropped, so the same battle is replayed
    // without new draws.
    if (Training_story_restart) {
        Global::storyChosen = Training_story_restart;
        Training_story_restart.reset();
    } else {
        enemy_option = gather(Global::act_enemy_option);
        // Heroes are later taken in order from the front, so this shuffle is what makes their
        // choice random.
        shuffle300(enemy_option);
        soldier_option = gather(Global::my_soldier_option);

        auto story = std::make_shared<Story>();
        auto bar0 = newBar(0, 5000);
        bar0->bg = std::make_shared<StoryBg>();
        bar0->bg->bgId = Global::playing_bg;
        bar0->bg->x = 400;
        bar0->bg->z = 800;
        bar0->bg->y = 0;
        bar0->bg->facing = 0;
        story->bar.push_back(bar0);
        story->bar.push_back(newBar(0, 5000));

        const int heroNo = Global::playing_hero_no;
        static constexpr int kHeroes[] = {1, 2, 4, 5, 6};
        // The heroes of the whole match, equal to the row sums in heroesInBar: heroNo 3 has 0 + 1
        // + 0 + 3 = 4. The two tables must be changed together.
        const int H = heroNo >= 1 && heroNo <= 5 ? kHeroes[heroNo - 1] : 0;
        const int Hn = std::min<int>(H, static_cast<int>(enemy_option.size()));
        if (Hn > 0) {
            auto strength = [](const std::string& e) {
                const auto* rec = Global::pow.find(e);
                return rec && *rec ? (*rec)->str0 : 500;
            };
            // Moves the strongest of the first Hn entries to the last of those places, so it is
            // met last. With heroNo 3 and enough entries, bar 1 takes entry 0 and bar 3 takes
            // entries 1 to 3, ending on the strongest. On a tie the earlier entry wins.
            int best = 0;
            for (int k = 1; k < Hn; ++k)
                if (strength(enemy_option[static_cast<std::size_t>(k)]) >
                    strength(enemy_option[static_cast<std::size_t>(best)]))
                    best = k;
            std::swap(enemy_option[static_cast<std::size_t>(best)],
                      enemy_option[static_cast<std::size_t>(Hn - 1)]);
        }

        // The player's hireable soldiers.
        auto hire = newBar(0, 5000);
        hire->obj.emplace();
        // With no backups, heroNo 1 gives 4, cut to 3 allies; heroNo 3 gives 2; heroNo 5 gives
        // none. Picks are made with replacement, so one soldier may be offered twice.
        const int allies = std::clamp(static_cast<int>(5 - (heroNo - Global::player_backup)), 0, 3);
        for (int k = 0; k < allies && !soldier_option.empty(); ++k) {
            const std::string id = soldier_option[drawIndex(soldier_option.size())];
            Global::story_gen_char.push_back(id);
            auto o = std::make_shared<StoryObj>();
            o->id = std::vector<std::string>{id};
            o->a = "a";
            o->facing = 0;
            o->x = 600 + 200 * k;
            o->z = 400;
            o->toHire = true;
            o->times = 15;
            hire->obj->push_back(o);
        }
        story->bar.push_back(hire);

        // From here the same member holds the enemy's soldiers; the player's choices above are
        // already made.
        soldier_option = gather(Global::act_soldier_option);
        // j and c live outside the bar loop: j carries on through the hero list from bar to bar,
        // and c counts the special h values handed out so far, which makes further ones rarer
        // among soldiers.
        std::size_t j = 0;
        int c = 0;
        int previous = 0;
        const int act = playing_act;
        for (int m = 0; m < 4; ++m) {
            auto bar = std::make_shared<StoryBar>();
            if (m == 0)
                bar->bgm = G::GetRandomBGMid(0);
            else if ((m == 2 && heroNo <= 2) || m == 3)
                bar->bgm = G::GetRandomBGMid(1);
            bar->obj.emplace();
            // Neighbouring bars overlap by 3000: bar 0 spans 0 to 7000, bar 1 spans 4000 to 11000.
            bar->left = 4000 * m;
            bar->right = 4000 * m + 7000;
            // With heroNo 1 or 2 the match ends after bar 2, which is why that bar took the second
            // kind of music above. The bar just made is dropped.
            if (m == 3 && (heroNo == 1 || heroNo == 2)) break;
            const int n = heroesInBar(heroNo, m, previous);
            for (int e = 0; e < n && !enemy_option.empty(); ++e) {
                std::string entry = enemy_option[j];
                Global::story_gen_char.push_back(entry);
                // Wraps to the front when the list is shorter than the number of heroes needed, so
                // heroes can then repeat.
                j = j + 1 >= enemy_option.size() ? 0 : j + 1;
                entry = Data::GamePlay::OwnHeroEntry(entry);
                const auto he = Data::GamePlay::SplitAppearance(entry);
                auto o = std::make_shared<StoryObj>();
                o->id = std::vector<std::string>{he.id};
                o->a = he.app;
                o->facing = 1;
                o->x = -1;
                if (draw() < 0.15) {
                    if (act < 4) {
                        o->h = "p";
                    } else if (act <= 5) {
                        // While c is 0 a hero gets "p"; the first rise of c can only come from a
                        // soldier below.
                        if (draw() < 0.8 || c < 1) {
                            o->h = "p";
                        } else {
                            o->h = "pm";
                            ++c;
                        }
                    } else {
                        if (draw() < 0.7 || c < 1)
                            o->h = "p";
                        else
                            o->h = draw() < 0.5 ? "pm" : "pt";
                    }
                }
                o->grp = 2;
                o->po = e % 2 == 0 ? "potion_red" : "potion_puppet_hp";
                bar->obj->push_back(o);
            }
            shuffle300(soldier_option);
            // More heroes mean fewer soldiers. With heroNo 5 and no backups, bar 0 has a limit of
            // 9 and nine soldiers; bar 3, with three heroes, has 4.5, and s runs from 0 to 4, so
            // five. A limit of zero or less gives none.
            const double limit = 4 + (heroNo - Global::player_backup) - 1.5 * n;
            for (int s = 0; s < limit && !soldier_option.empty(); ++s) {
                // The first three come from different places of the freshly shuffled list; later
                // ones are drawn at random and may repeat.
                const std::string id = s < 3 && s < static_cast<int>(soldier_option.size())
                                           ? soldier_option[static_cast<std::size_t>(s)]
                                           : soldier_option[drawIndex(soldier_option.size())];
                Global::story_gen_char.push_back(id);
                auto o = std::make_shared<StoryObj>();
                o->id = std::vector<std::string>{id};
                o->a = "b";
                o->facing = 1;
                o->x = -1;
                o->times = n >= 2 ? 6 : 3;
                // In a bar with heroes, bossGrp names the group the heroes were given above, while
                // the soldiers form group 1.
                if (n > 0) {
                    o->bossGrp = 2;
                    o->grp = 1;
                }
                static const char* kPotions[] = {"potion_red", "potion_puppet_hp", "potion_blue"};
                o->po = kPotions[s % 3];
                if (id == "z_cavalry01" && act < 4) o->h = draw() < 0.3 ? "p" : "o";
                if ((id == "z_sorcerer01" || id == "z_sickle01" || id == "z_swordsman01" ||
                     id == "z_axeman") &&
                    draw() < 0.2) {
                    if (act < 4) {
                        o->h = draw() < 0.3 ? "p" : "o";
                    } else if (act <= 5) {
                        // The threshold is 0.8 at c = 0, 0.95 at c = 1 and 1.1 at c = 2, where no
                        // soldier can get "pm" or "om" any more.
                        if (draw() < 0.8 + 0.15 * c) {
                            o->h = draw() < 0.3 ? "p" : "o";
                        } else {
                            ++c;
                            o->h = draw() < 0.3 ? "pm" : "om";
                        }
                    } else {
                        if (draw() < 0.7 + 0.15 * c) {
                            o->h = draw() < 0.3 ? "p" : "o";
                        } else {
                            ++c;
                            if (draw() < 0.5)
                                o->h = draw() < 0.3 ? "pm" : "om";
                            else
                                o->h = draw() < 0.3 ? "pt" : "ot";
                        }
                    }
                }
                bar->obj->push_back(o);
            }
            story->bar.push_back(bar);
            previous = n;
        }
        auto end = std::make_shared<StoryBar>();
        end->effect = "storyend";
        end->bgm = "off";
        story->bar.push_back(end);
        Global::storyChosen = story;
    }
    // Also runs for a replayed story, so its level follows the current setting. The story itself
    // takes the whole part: 2.7 becomes 2.
    Global::storyLevel = Global::playing_lv;
    if (Global::storyChosen) Global::storyChosen->level = static_cast<int>(std::trunc(Global::playing_lv));
}

}  // namespace Tollvane_fla
