// The Japanese overlay: the world map's texts. The rest of the table stays as loaded.
#include "app/text/LangText.h"

// SetLang_jp() runs this after FillEn(), so each key not set here stays English, among them the
// rule texts and the tutorial pages. Running it first would let FillEn() overwrite all of it.
void LangText::FillJp() {
    LangText& t = *this;
    t.set("tutorial", "教学");
    t.set("playingmode0", "教学");
    t.set("duel", "決闘");
    t.set("playingmode1", "決闘");
    t.set("mission", "ミッション");
    t.set("playingmode2", "ミッション");
    t.set("story", "ストーリー");
    t.set("playingmode3", "ストーリー");
    t.set("battle", "合戦");
    t.set("playingmode4", "合戦");
    t.set("tournament", "锦标赛");
    t.set("playingmode5", "锦标赛");
    t.set("vs", "チーム戦");
    t.set("playingmode6", "チーム戦");
    t.set("training", "トレーニング");
    t.set("playingmode7", "トレーニング");
    t.set("locked", "Locked");
    t.set("act1", "第一幕");
    t.set("act2", "第二幕");
    t.set("act3", "第三幕");
    t.set("act4", "第四幕");
    t.set("act5", "第五幕");
    t.set("act6", "第六幕");
    t.set("act7", "第七幕");
    // This act is called the final one instead of being numbered like the seven before it, so the
    // name would no longer fit if an act followed.
    t.set("act8", "最終幕");
    t.set("heroes", "英雄");
    t.set("cards", "カード");
    // From here to thisactislocked the values equal those of FillEn(). An English rewording must
    // be repeated here, or Japanese keeps the old words.
    t.set("fight", "Fight!");
    t.set("backtomap", "Back to Map");
    t.set("herolist", "Hero List");
    t.set("cardlist", "Card List");
    t.set("level", "Level");
    t.set("exp", "Exp");
    t.set("specialmove", "Special Moves");
    t.set("nextmoveup", "Unlock a special move at Level ");
    t.set("nextmoveup2", "");
    t.set("choosegamemode", "Choose a game mode");
    t.set("thisactislocked", "This act is locked.\nClear the story of the act before it.");
    t.set("bmps", "bmps_jp");
    t.set("font", "Arial");
    t.setNull("bold");
    t.set("loading", "Loading... ");
}
