// The simplified Chinese overlay: the world map's texts. The rest of the table stays as loaded.
#include "app/text/LangText.h"

// SetLang_gb() must call this after FillB5(): in the reverse order the complete table would
// overwrite these texts. Keys not set here show the b5 text.
void LangText::FillGb() {
    LangText& t = *this;
    t.set("tutorial", "教学");
    t.set("playingmode0", "教学");
    t.set("duel", "决斗");
    t.set("playingmode1", "决斗");
    t.set("mission", "任务");
    t.set("playingmode2", "任务");
    t.set("story", "剧情");
    t.set("playingmode3", "剧情");
    t.set("battle", "战役");
    t.set("playingmode4", "战役");
    t.set("tournament", "锦标赛");
    t.set("playingmode5", "锦标赛");
    t.set("vs", "团队战");
    t.set("playingmode6", "团队战");
    t.set("training", "训练");
    t.set("playingmode7", "训练");
    t.set("locked", "未解锁");
    t.set("act1", "第一幕");
    t.set("act2", "第二幕");
    t.set("act3", "第三幕");
    t.set("act4", "第四幕");
    t.set("act5", "第五幕");
    t.set("act6", "第六幕");
    t.set("act7", "第七幕");
    t.set("act8", "第八幕");
    t.set("heroes", "英雄");
    t.set("cards", "卡片");
    t.set("fight", "作战开始!");
    t.set("backtomap", "返回地图");
    t.set("herolist", "英雄列表");
    t.set("cardlist", "卡片列表");
    t.set("level", "等级");
    t.set("exp", "经验");
    t.set("specialmove", "必杀技");
    // The sentence closes around the level: 5 gives "到等级 5 便能解锁一招". Both pieces must be changed
    // together, as the second carries the verb.
    t.set("nextmoveup", "到等级 ");
    t.set("nextmoveup2", " 便能解锁一招");
    t.set("choosegamemode", "请选择游戏模式");
    t.set("thisactislocked", "此幕尚未解锁。\n完成上一幕的剧情便可解锁。");
    // This replaces the name that the base table stored, so it too depends on running last.
    t.set("bmps", "bmps_gb");
    t.set("font", "Arial");
    t.setNull("bold");
    t.set("loading", "载入中... ");
}
