// Global: the word table of the battle texts, English and traditional Chinese. Only the keys the
// game looks up are here; their order follows the table's themes.
#include <string>

#include "Data/GameContent.h"
#include "Data/Global.h"

namespace Data {

namespace {

// Both texts are taken by value and moved into one shared, read-only entry, so the pair is stored
// as a unit and `same` can put that very object under another key.
void word(const std::string& key, std::string en, std::string b5) {
    Global::langWords.set(key, std::make_shared<const WordEntry>(WordEntry{std::move(en), std::move(b5)}));
}

// An entry stored again under a second key: the same entry, not a copy.
void same(const std::string& key, const std::string& existing) {
    // The result of `find` is dereferenced without a test, so `existing` has to be stored before
    // this call. Both uses below name "fontcard", which the colour mark-up group stores earlier;
    // moving that group below the cards would break them.
    Global::langWords.set(key, *Global::langWords.find(existing));
}

// Keys for hero texts are built from this id rather than typed out, so they follow GameContent if
// an id changes there.
std::string H(int n) {
    return GameContent::heroId(n);
}

// Stores the hero's two names from GameContent under the bare hero id. Variants of a name use the
// same id with a suffix, such as "_s", "_d" or "_desc", and so never collide with this entry.
void heroName(int n) {
    const auto& t = GameContent::heroText(n);
    word(H(n), std::string(t.nameEn), std::string(t.nameB5));
}

}  // namespace

// Clearing first lets the table be built again from nothing: after a second call it holds just the
// entries set below. Texts that are shown in pieces are stored as separate entries, and the blanks
// at their ends are part of the text because the pieces are joined to names and numbers.
void Global::InitWordTable() {
    langWords.clear();

    // Army notices.
    word("cavalry_coming", "Cavalries Coming!!!", "騎兵來襲！！！");
    word("enemy_ambush", "Enemy Ambush!!!", "敵軍伏兵！！！");
    word("enemy_reinforcement", "Enemy Reinforcements!!!", "敵軍援兵！！！");
    word("enemy_strikesback", "Enemy strikes back!!!", "敵軍反擊！！！");
    word("enemy_earn_when_someone_out", "Castle destroyed. Remaining enemies get funding!",
         "城堡被毀。餘下的敵軍獲得資金！");

    // Hero descriptions of the hero screen.
    for (int n = 1; n <= GameContent::kHeroCount; ++n) {
        // Hero numbers start at 1, hence the loop from 1 up to and including kHeroCount. Names and
        // descriptions both come from GameContent's hero text, so they are edited there and not in
        // this table.
        const auto& t = GameContent::heroText(n);
        word(H(n) + "_desc", std::string(t.descEn), std::string(t.descB5));
    }

    // Display names of characters, soldiers and mounts, and speaker names of the dramas.
    for (int n : {1, 2, 3, 4, 11, 12, 13, 6, 15, 9, 5, 7, 8, 20}) heroName(n);
    // A second name for hero 20, kept beside the plain one that the loop above stored under H(20).
    word(H(20) + "_s", "Tamsin", "塔姆森");
    for (int n : {14, 16, 17, 10, 19, 21, 22}) heroName(n);
    // The "_d" names stand in for the plain names of heroes 22 and 19 without replacing them; both
    // forms stay available under their own keys.
    word(H(22) + "_d", "Hooded Stranger", "蒙面怪客");
    word(H(19) + "_d", "Masked Knight", "面具騎士");
    word("kids", "Kid", "小孩");
    // The key is a GameContent constant, so the word stays attached to that sprite if the constant
    // is given another value.
    word(std::string(GameContent::kStorySpriteA), "Hermit", "隱士");
    word(std::string(GameContent::kStorySpriteB), "Oracle", "神諭者");
    heroName(18);
    word("z_infantry01", "Infantry", "步兵");
    word("z_archer01", "Archer", "弓兵");
    word("z_cavalry01", "Cavalry", "騎兵");
    word("z_villager01", "Villager", "村民");
    word("z_bandit01", "Bandit", "山賊");
    word("z_dagger01", "Daggerman", "匕首兵");
    word("z_sickle01", "Sickleman", "鐮刀兵");
    word("z_woman01", "Woman", "婦人");
    word("z_wrestler", "Wrestler", "摔角手");
    word("z_sorcerer01", "Sorcerer", "術士");
    word("z_swordsman01", "Swordsman", "劍士");
    word("z_axeman", "Axeman", "斧兵");
    word("horse_monster", "Monster", "怪獸");
    word("horse_triceratops", "Triceratops", "三角龍");
    word("prison_guard", "Guardian", "守衛");
    word(std::string(GameContent::kStoryGeneral), "General Vorn", "沃恩將軍");
    word("z_iceman", "Ice Guard", "冰衛兵");
    word("z_skull", "Ghost", "幽靈");
    word(std::string(GameContent::kHero1Alt), "Aldric", "艾德里克");

    // Difficulty names.
    word("easy_text", "Easy", "簡單");
    word("normal_text", "Normal", "普通");
    word("hard_text", "Hard", "困難");
    word("crazy_text", "Crazy", "瘋狂");

    // Stage results.
    word("GameOver", "Game Over", "Game Over");
    // The stage number belongs between this piece and the next. With 3 between them the Chinese
    // reads "第 3 話 ", which needs a word on both sides of the number, while the English needs one
    // only in front.
    word("GameOverStage", "Stage ", "第 ");
    word("GameOverStage2", " ", " 話 ");
    word("WinStage", "Stage Clear!", "過關！");

    // Boss.
    word("boss", "Boss ", "頭目 ");
    word("defeatboss", "Defeated Boss ", "擊敗頭目 ");
    word("defeatboss2", "", "");
    word("neardie", " has 0 HP. You need to give the last hit.", " 的生命值為 0，需要你給予最後一擊。");

    // Mount label of a hired troop.
    word("_horse", "(Horse)", "(馬)");

    // Colour mark-up: a team's colour by team number, a card name, and the closing tag.
    word("font0", "<font color='#4f9bff'>", "<font color='#4f9bff'>");
    // Teams 1, 2 and 3 are Red, Green and Orange. The same colour codes are written out again in
    // the die_join_remain texts and in the alliance strings further down, so a change of team
    // colour has to be made in all of these places.
    word("font1", "<font color='#FF7777'>", "<font color='#FF7777'>");
    word("font2", "<font color='#99FF99'>", "<font color='#99FF99'>");
    word("font3", "<font color='#FFDD99'>", "<font color='#FFDD99'>");
    // Opens both a colour tag and a square bracket. Whatever follows the card name has to close
    // them in the order "]</font>", as the card_using, card_cooldown and card_used endings do.
    word("fontcard", "<font color='#ff77ff'>[", "<font color='#ff77ff'>[");
    word("fontc", "</font>", "</font>");

    // Battle log.
    word("isbeaten", " is beaten. ", " 被擊倒。 ");
    word("comesin", " comes in. ", " 加入戰鬥。 ");
    word("playernowtakeover0", "You", "你");
    // The taken-over name goes between this piece and the full stop: "You", " took over ", name,
    // ".".
    word("playernowtakeover1", " took over ", " 接手了 ");
    word("playernowtakeover2", ".", ".");
    word("enemybackup0", "This is their last backup", "這是敵方最後的援兵");
    word("webackup0", "This is your last backup ", "這是你最後的援兵 ");
    word("Thisislastwave", "This is the last wave of enemies", "這是最後一波敵人");
    // A name goes between the two halves, giving "In sorrow, X MP 100% for 20s"; the Chinese keeps
    // the same order.
    word("sorrow", "In sorrow, ", "悲痛之下，");
    word("sorrow2", " MP 100% for 20s", " 20秒內 MP 100%");

    // Cards.
    word("card_12_" + H(3) + "_" + H(14), "MP 100% for 120s", "120秒內 MP 100%");
    // The row number is the card number, and column 0 is English, column 1 Chinese. The rows must
    // stay in step with `names` below: row 4 here describes "Revenge", row 4 there. A row inserted
    // in the middle would shift the texts of all later cards.
    const char* const descs[20][2] = {
        {"Attack+20%", "攻擊+20%"},
        {"Attack+40%", "攻擊+40%"},
        {"Defense+20%", "防禦+20%"},
        {"Defense+40%", "防禦+40%"},
        {"Heroes' HP+25% / MP 100% for 20s", "英雄生命值+25% / 20秒內 MP 100%"},
        {"Heroes' Attack/Defense +25%", "英雄攻擊/防禦 +25%"},
        {"Invincible for 30s", "30秒內無敵"},
        {"MP 100% for 40s", "40秒內 MP 100%"},
        {"Invincible for 30s", "30秒內無敵"},
        {"HP+35%", "HP+35%"},
        {"HP+100%", "HP+100%"},
        {"MP 2x recovery", "MP 恢復速度 2 倍"},
        {"MP 10x recovery", "MP 恢復速度 10 倍"},
        {"Your hero has 24 lives", "你的英雄有 24 條命"},
        {"Army's Attack/Defense+30%", "軍隊攻擊/防禦+30%"},
        {"Your castle has 3x HP", "你的城堡生命值 3 倍"},
        {"can gain HP by attack", "攻擊時可吸取生命值"},
        {"Enemy army gets dizzy", "敵軍陷入暈眩"},
        {"You get $120", "你獲得 $120"},
        {"Steal $20 by killing hero when you have less $", "金錢較少時，擊倒英雄可偷取 $20"},
    };
    // The bound 20 repeats the array size and both must change together. A table with fewer rows
    // than its declared size would be filled up with null pointers, from which no std::string can
    // be built. Row 0 gives the key "card_desc_0_s".
    for (int n = 0; n < 20; ++n) word("card_desc_" + std::to_string(n) + "_s", descs[n][0], descs[n][1]);
    word("stealing", " stole $20 from enemy", " 從敵人處偷取了 $20");
    const char* const names[20][2] = {
        {"Anger", "憤怒"},
        {"Enrage", "狂怒"},
        {"Endurance", "堅忍"},
        {"Iron Skin", "鐵皮"},
        {"Revenge", "復仇"},
        {"Brotherhood", "兄弟情誼"},
        {"Misdirection", "聲東擊西"},
        {"Will to survive", "求生意志"},
        {"Evasion", "閃避"},
        {"Herb", "草藥"},
        {"Milk", "牛奶"},
        {"Charger", "充能"},
        {"Energetic", "精力充沛"},
        {"Immortal", "不死"},
        {"Well-trained", "訓練有素"},
        {"Fortress", "堡壘"},
        {"Bloodthirsty", "嗜血"},
        {"Dizziness", "暈眩"},
        {"Wealthy", "富有"},
        {"Steal", "偷竊"},
    };
    // Here the key is just the number after "card_", so "card_0" is the name "Anger", while
    // "card_desc_0_s" is its effect.
    for (int n = 0; n < 20; ++n) word("card_" + std::to_string(n), names[n][0], names[n][1]);
    // Shares the opening piece, so the line for card 0 is assembled as "<font color='#ff77ff'>[",
    // "Anger", "]</font> is ready".
    same("card_using1", "fontcard");
    word("card_using2", "]</font> is ready", "]</font> 已準備好");
    word("card_using3", "]</font> in use", "]</font> 使用中");
    word("card_cooldown1", "]</font> cooldown ", "]</font> 冷卻 ");
    // Opens an outer white span round the card's own coloured span, which is why card_used2 closes
    // two tags. English puts the verb after the card name, in card_used2; Chinese puts it before
    // the name, in this piece.
    word("card_used0", "<font color='#FFFFFF'>", "<font color='#FFFFFF'>使用了");
    same("card_used1", "fontcard");
    word("card_used2", "]</font> used</font>", "]</font></font>");

    // Mount labels.
    word("_monster", "(Monster)", "(怪獸)");
    word("_triceratops", "(Triceratops)", "(三角龍)");

    // Army events and kill bonuses. The _s_ pieces stand before and after the owner's side word;
    // each language leaves empty the piece its word order does not use.
    word("_enemy_", "Enemy", "敵方");
    word("_you_", "You", "你");
    word("_ally_", "Ally", "盟軍");
    word("_captured_", " captured ", " 佔領了 ");
    word("_a_gold_mine_", "a <font color='#FFFF00'>gold mine</font>",
         "一座<font color='#FFFF00'>金鑛</font>");
    word("_s_gold_mine_1", "the <font color='#FFFF00'>gold mine</font> of ", "");
    word("_s_gold_mine_2", "", "的<font color='#FFFF00'>金鑛</font>");
    word("_a_camp_", "a <font color='#00FFFF'>camp</font>", "一座<font color='#00FFFF'>軍營</font>");
    word("_s_camp_1", "the <font color='#00FFFF'>camp</font> of ", "");
    word("_s_camp_2", "", "的<font color='#00FFFF'>軍營</font>");
    word("_destroyed_", " destroyed ", " 摧毀了 ");
    word("_s_castle_1", "the <font color='#FF99FF'>castle</font> of ", "");
    word("_s_castle_2", "", "的<font color='#FF99FF'>城堡</font>");
    // This piece and the next begin with a comma because they continue a sentence already begun,
    // such as one about a capture or a destroyed castle.
    word("_stole_", ", took ", "，奪得 ");
    word("_earn_", ", earned ", "，賺得 ");
    word("castleattacked",
         "<font color='#4f9bff'>Your</font> <font color='#FF99FF'>castle</font> is being attacked!",
         "<font color='#4f9bff'>你的</font><font color='#FF99FF'>城堡</font>正受到攻擊！");
    // The digit at the end of the key is the team number, in the same numbering as font1 to font3.
    word("die_join_remain1", "Their force joined the <font color='#FF7777'>Red</font>",
         "其餘部隊加入了<font color='#FF7777'>紅軍</font>");
    word("die_join_remain2", "Their force joined the <font color='#99FF99'>Green</font>",
         "其餘部隊加入了<font color='#99FF99'>綠軍</font>");
    word("die_join_remain3", "Their force joined the <font color='#FFDD99'>Orange</font>",
         "其餘部隊加入了<font color='#FFDD99'>橙軍</font>");
    word("killbonus0", "", "");
    // The colour tag opened here is closed in killbonus2, so the two must be used together with
    // the count between them: 50 gives " beaten 50 men!" in one colour, followed by the reward in
    // another.
    word("killbonus1", " <font color='#FF99FF'>beaten ", " <font color='#FF99FF'>擊倒 ");
    word("killbonus2", " men!</font>  <font color='#FFFF00'>+$50, Life +1, HP/MP 100%</font>",
         " 人！</font>  <font color='#FFFF00'>+$50，生命 +1，HP/MP 100%</font>");

    // Battle status.
    word("enemy_up_ad", "Enemies Attack/Defense +10%", "敵人攻擊/防禦 +10%");
    // Amounts and times in these texts are plain characters, not read from the game's rules, so a
    // changed rule needs its text changed here in both languages.
    word("enemy_up_money", "Enemies get $200", "敵人獲得 $200");
    // The seconds go between this piece and the next: 15 gives "Return in 15s." The entry
    // beaten_m_1 below is the whole sentence with 20 seconds written in.
    word("beaten_m_1_short", " all lives used up. Return in ", " 已用盡所有生命。將於 ");
    word("beaten_m_1_short2", "s.", " 秒後回歸。");
    word("beaten_3s", " is beaten. Revive in 3s", " 被擊倒。3 秒後復活");
    // The variable form of beaten_3s. Chinese names the action after the number, so its first
    // piece ends at the full stop and "秒後復活" follows the seconds.
    word("beaten_3s_1", " is beaten. Revive in ", " 被擊倒。");
    word("beaten_3s_2", "s", " 秒後復活");
    word("beaten_m_1", " all lives used up. Return in 20s", " 已用盡所有生命。20 秒後回歸");
    word("revived_nf", " returned without fully healed", " 回歸，但未完全恢復");
    word("hired", " hired ", " 僱用了 ");
    word("auto", "(auto)", "(自動)");
    word("timesup", "Time's Up", "時間到");

    // Alliances and time.
    const std::string red = "<font color='#FF7777'>Red</font>";
    // Each of these strings holds a complete opening and closing tag, so the sentences below can
    // place a team name anywhere without leaving a colour open.
    const std::string green = "<font color='#99FF99'>Green</font>";
    const std::string orange = "<font color='#FFDD99'>Orange</font>";
    const std::string redB5 = "<font color='#FF7777'>紅軍</font>";
    const std::string greenB5 = "<font color='#99FF99'>綠軍</font>";
    const std::string orangeB5 = "<font color='#FFDD99'>橙軍</font>";
    word("you_can_ally_green", "You can ally <font color='#99FF99'>the Green</font> by giving $100",
         "付出 $100 即可與" + greenB5 + "結盟");
    // In the ally_soon and ally_now keys, 3 stands for Red with Green and 4 for Red with Orange. A
    // trailing underscore marks the notice 8 minutes ahead; without it the notice is 2 minutes
    // ahead.
    word("ally_soon3_", red + " and " + green + " allied in 8 min",
         redB5 + "與" + greenB5 + "將於 8 分鐘後結盟");
    word("ally_soon3", red + " and " + green + " allied in 2 min",
         redB5 + "與" + greenB5 + "將於 2 分鐘後結盟");
    word("ally_now3", red + " and " + green + " allied!", redB5 + "與" + greenB5 + "已結盟！");
    word("ally_soon4_", red + " and " + orange + " allied in 8 min",
         redB5 + "與" + orangeB5 + "將於 8 分鐘後結盟");
    word("ally_soon4", red + " and " + orange + " allied in 2 min",
         redB5 + "與" + orangeB5 + "將於 2 分鐘後結盟");
    word("ally_now4", red + " and " + orange + " allied!", redB5 + "與" + orangeB5 + "已結盟！");
    // The digit 5 covers all three teams in one alliance.
    word("ally_now5", red + ", " + green + " and " + orange + " allied!",
         redB5 + "、" + greenB5 + "與" + orangeB5 + "已結盟！");
    word("allygreen", "<font color='#4f9bff'>You</font> and " + green + " allied!",
         "<font color='#4f9bff'>你</font>與" + greenB5 + "已結盟！");
    word("teamkillbonus1", " beaten ", " 擊倒 ");
    word("teamkillbonus2", " men!", " 人！");
    // The current percentage goes after "now ", and teamkillbonus4 closes both the bracket and the
    // colour tag: 40 gives "(now 40%)".
    word("teamkillbonus3", " <font color='#FFFF00'>+$50, army Atk/Def+20%(now ",
         " <font color='#FFFF00'>+$50，軍隊攻擊/防禦+20%(現為 ");
    word("teamkillbonus4", "%)</font>", "%)</font>");
    word("5minshurry", "5 mins left! Hurry!", "剩下 5 分鐘！快！");
    word("2minshurry", "2 mins left! Hurry!", "剩下 2 分鐘！快！");
    word("greenturn300", red + " offered $300.  " + green + " turns to " + red,
         redB5 + "出價 $300。" + greenB5 + "倒向" + redB5);
    word("greenask900", green + " ask you for <font color='#FFFF00'>$900</font> to ally again.",
         greenB5 + "要求 <font color='#FFFF00'>$900</font> 才肯再次結盟。");
    word("greenafraid", "Fear of your dominance, " + green + " and " + red + " allied!",
         "懼怕你的強勢，" + greenB5 + "與" + redB5 + "結盟了！");
    // In greenafraid3 and greenrebel3 the 3 means Green with Orange, and the key without a digit
    // means Green with Red. This differs from the ally_ keys, where 3 is Red with Green.
    word("greenafraid3", "Fear of your dominance, " + green + " and " + orange + " allied!",
         "懼怕你的強勢，" + greenB5 + "與" + orangeB5 + "結盟了！");
    word("greenrebel", green + " rebelled. " + green + " and " + red + " allied!",
         greenB5 + "叛變了。" + greenB5 + "與" + redB5 + "結盟！");
    word("greenrebel3", green + " rebelled. " + green + " and " + orange + " allied!",
         greenB5 + "叛變了。" + greenB5 + "與" + orangeB5 + "結盟！");
}

}  // namespace Data
