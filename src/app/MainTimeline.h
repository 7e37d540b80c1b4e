#pragma once
// MainTimeline: the application object.
//
// Minimal for now: only the members that the screen language switch and the stage rules text use are
// declared here, from the parts that specify them. The application shell work (start-up, frame
// handler, pages, screen toolkit and screens) extends this class; MainTimeline_pending.cpp holds
// stand-ins for the clean-ups that the world map, banner and battle HUD work will provide.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/LangText.h"

namespace Storys {
class Story;
}

namespace rt {
class Bitmap;
class DisplayObject;
class Stage;
class SharedObject;
class TextField;
}  // namespace rt

namespace Tollvane_fla {

class MainTimeline {
  public:
    // ---- Screen texts (MainTimeline_lang.cpp) ---------------------------------------------------
    LangText langtext;
    std::string current_lang = "en";
    bool android_version = false;

    // Switches the screen language ("en", "b5", "gb", "jp") and the word table's language, and drops
    // every cached picture and text field that shows a text.
    void SetLang(const std::string& lang);
    void SetLang_en();
    void SetLang_b5();
    // The overlays lay their world-map texts over the complete table they extend: simplified Chinese
    // over traditional Chinese, Japanese over English.
    void SetLang_gb();
    void SetLang_jp();
    // Test switch between English and traditional Chinese.
    void RotateLanguage();
    // The language step of the start-up: an empty table, then the code stored under "current_lang"
    // in the save store, else "b5" for a device language beginning with "zh" and "en" for any other;
    // the choice is stored and applied with SetLang.
    void SetUpLanguage(const std::string& deviceLanguage);

    // ---- Stage rules text (MainTimeline_rules.cpp) ----------------------------------------------
    // The paragraph the set-up screen shows for the stage being prepared, in the screen language.
    std::string GenRulesText();

    // ---- Fields of the shell that these use -------------------------------------------------------
    std::shared_ptr<rt::SharedObject> so;  // the save store
    std::shared_ptr<rt::TextField> loadingtext;
    std::vector<std::string> outtext;                         // cached screen texts
    std::unordered_map<std::string, int> herolist_desc_font;  // by hero id
    std::unordered_map<int, int> cardlist_desc_font;          // by card index
    int playing_act = 0;
    int playing_mode = 0;
    int playing_round = 0;
    int tempi = 0;
    std::shared_ptr<rt::Bitmap> trl1;
    bool resized = false;
    bool released = false;

    // ---- Clean-ups of the world map, the banners and the battle HUD --------------------------------
    void RemoveIcons();
    void RemoveBoxContent();
    void RemoveBoxContentText();
    void CleanReferralAd();
    void CleanRateAd();
    void RemoveHpBarsBmps();
    void RemoveGamePlayGamePad(bool keep = false);
    void RemoveGamePlayGamePad_bmps(bool keep = false);

    // --- battle set-up: the set-up sequence (MainTimeline_loadGamePlay.cpp), picture pools
    // (MainTimeline_bm.cpp), rule announcements (MainTimeline_gameLog.cpp), story of the match
    // (MainTimeline_matchStory.cpp); neighbours' operations stand in Game/Setup_pending.cpp
    int loading_state = 0;  // 0: no set-up running; 1 to 9: the step the next call runs
    int tutorial_p = 0;     // tutorial page up, 0 when none
    unsigned loadingt = 0;  // millisecond counter at the latest step
    unsigned gc_last = 0;
    bool gamepaused = false, surrendered = false, touched = false;
    bool run_on_Mac = false;
    int stageW = 960, stageH = 640;
    std::shared_ptr<rt::Stage> stage;
    // Set when a set-up stopped on a bad stage entry; the reason is in setup_error and the debug log.
    bool setup_failed = false;
    std::string setup_error;
    // One step of the battle set-up per call. Returns false once the set-up has failed (the step is
    // then 0 and nothing is rebuilt on later calls).
    bool LoadGamePlay();
    // Loading state 2: the story the match plays, then the start of the load.
    void LoadGamePlayStory();
    // Training: a battle generated from the option lists of the acts reached (or the stored story
    // played again).
    void GenerateTrainingStory();
    // Mission: the bars and story objects read from the stage's formation string.
    void LoadGamePlayMission();
    // Loading state 5: log fields, time display, rule and card lines, then the match itself. False when
    // the match could not be built.
    bool LoadGamePlayRules();
    // Loading state 7: in-battle buttons, money texts, hire bar and notices.
    void LoadGamePlayButtons();
    void SetUpG_bm();
    void CleanUpG_bm();
    void AddGameLogLater_s(const std::string& key);
    void AddGameLogLater_s_with_dot(const std::string& key);
    // The rule lines of the decoded stage rules, queued in their fixed order; the card line, written
    // at once.
    void QueueRuleLines();
    void WriteCardLine();
    // The widgets of the battle page (shell toolkit).
    std::unordered_map<int, std::shared_ptr<rt::TextField>> ui_texts;
    void ShowUIText(int slot, const std::string& text, unsigned colour, double x, double y, double w,
                    double h, const std::string& align);
    std::shared_ptr<rt::TextField> GenText(double w, double h, const std::string& text,
                                           const std::string& font, unsigned colour,
                                           const std::optional<std::string>& option, bool centred);
    void AddChildIfNotContains(const std::shared_ptr<rt::DisplayObject>& object, int tag = 0);
    void System_gc();
    void RemoveHireButtons();
    std::string temps;
    int time1 = 0, time2 = 0, cardtime1 = 0, cardtime2 = 0;
    int lasttime = 0;
    std::vector<std::string> lastmoneystr;
    std::vector<int> lastmoneyint, moneyalign;
    std::string lastbackupstr, lastbattlestr;
    int textlog_y = 0, text4319_h = 0, text4320_h = 0;
    // Training: the option lists last gathered, and the story to play again (null when none).
    std::vector<std::string> enemy_option, soldier_option;
    std::shared_ptr<Storys::Story> Training_story_restart;
};

}  // namespace Tollvane_fla
