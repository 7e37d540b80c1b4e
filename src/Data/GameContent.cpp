/*
 * Holds the heroes' display names and descriptions in English and traditional Chinese and hands
 * them out by roster number. The number is the only link between a hero's id and its texts, so the
 * table here must keep the order of kHeroIds in the header. Lookups return a reference into the
 * constant table, and a number outside the roster yields a blank entry.
 */
#include "Data/GameContent.h"

namespace Data {

namespace {

// The blank row 0 lets hero n sit at index n: row 8 is Halvar, as kHeroIds[8] is "halvar". A row
// inserted in the middle shifts the texts of the heroes after it, and a missing row still
// compiles, leaving the last place with empty texts.
const GameContent::HeroText kHeroTexts[GameContent::kHeroCount + 1] = {
    {"", "", "", ""},
    {"Aldric", "艾德里克", "A young swordsman of Tollvane who fights to keep his village free.",
     "托爾凡的年輕劍士，為守護家鄉村莊而戰。"},
    {"Brenna", "布蕾娜", "A spear fighter with a long reach and a steady guard.",
     "長槍使，攻擊距離長，防守穩健。"},
    {"Corwin", "柯爾溫", "A wandering monk whose fists strike faster than the eye can follow.",
     "雲遊武僧，拳速快得肉眼難辨。"},
    {"Dagny", "達格妮", "A scout with twin daggers who never stays in one place.",
     "手持雙匕首的斥候，從不停留原地。"},
    {"Eskel", "艾斯克", "A heavy axeman whose blows break any guard.", "重斧戰士，一擊能破任何防禦。"},
    {"Fenna", "芬娜", "An archer of the northern woods; her arrows find every gap.",
     "北方森林的弓手，箭矢總能找到破綻。"},
    {"Garrick", "加里克", "A veteran captain who leads from the front line.",
     "身經百戰的隊長，總是身先士卒。"},
    {"Halvar", "哈爾瓦", "A storm mage who hurls a ball of lightning that grows as it flies.",
     "風暴法師，擲出的雷球在飛行中不斷變大。"},
    {"Isolde", "伊索德", "The warden of Tollvane, calm in battle and feared by every army.",
     "托爾凡的守護者，臨陣冷靜，各方軍隊皆懼之。"},
    {"Joren", "喬倫", "A cheerful brawler who enjoys the fight more than the reward.",
     "開朗的鬥士，比起報酬更享受戰鬥本身。"},
    {"Kestra", "凱絲特拉", "A frost sorceress whose spells freeze enemies where they stand.",
     "冰霜女術士，法術能將敵人凍結原地。"},
    {"Lorcan", "洛肯", "A bandit chief who turned his blade against the invaders.",
     "山賊頭目，後來將刀鋒轉向入侵者。"},
    {"Maelis", "梅莉絲", "A healer who learned to fight with a staff on the road.",
     "醫者，在旅途中學會了以杖戰鬥。"},
    {"Nyssa", "妮莎", "Maelis's apprentice, quick and fearless.", "梅莉絲的弟子，身手敏捷，無所畏懼。"},
    {"Osric", "奧斯里克", "The eldest of three sworn siblings, master of the greatsword.",
     "結義三人之首，巨劍大師。"},
    {"Perrin", "佩林", "The second of the sworn siblings, a fire adept with a burning spear.",
     "結義三人之二，手持烈焰長槍的火術師。"},
    {"Quilla", "奎拉", "The youngest of the sworn siblings, striking with wind and blade.",
     "結義三人中最年幼者，以風與刃攻擊。"},
    {"Rowan", "羅溫", "A young ranger who follows Tamsin into every danger.",
     "年輕的遊俠，總跟隨塔姆森闖入險境。"},
    {"Sigrun", "西格倫", "A masked knight whose loyalty no one can read.",
     "戴面具的騎士，無人能看透她的忠誠。"},
    {"Tamsin Ashgrove", "塔姆森·灰林", "Heir of the Ashgrove house, a duelist of elegant speed.",
     "灰林家族的繼承人，身法優雅迅捷的決鬥者。"},
    {"Ulric", "烏爾里克", "A giant of the mountain clans who swings a war hammer.",
     "山地部族的巨漢，揮舞戰鎚。"},
    {"Vesper", "薇絲珀", "A shadow sorcerer from beyond the desert, the last foe of the campaign.",
     "來自沙漠彼方的暗影術士，征途的最後強敵。"},
};

}  // namespace

const GameContent::HeroText& GameContent::heroText(int n) {
    // Zero, negative numbers and 23 upward share the blank row, so a caller gets empty strings and
    // needs no null check.
    if (n < 1 || n > kHeroCount) return kHeroTexts[0];
    return kHeroTexts[n];
}

}  // namespace Data
