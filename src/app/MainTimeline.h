#pragma once
// MainTimeline: the application object.
//
// Minimal for now: only the members that the screen language switch and the stage rules text use are
// declared here, from the parts that specify them. The application shell work (start-up, frame
// handler, pages, screen toolkit and screens) extends this class; MainTimeline_pending.cpp holds
// stand-ins for the clean-ups that the world map, banner and battle HUD work will provide.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/LangText.h"

namespace rt {
class Bitmap;
class SharedObject;
class TextField;
}  // namespace rt

namespace Game {
class World;
}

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

    // --- battle money texts and rule notices (MainTimeline_buttons.cpp)
    // Where a money text of the battle page stands: its text slot, at the left edge or the right
    // edge of the mini-map, at a share of the mini-map's height.
    struct TextPlace {
        int slot;
        bool right;
        double k;
    };
    // The money texts of the armies by army count; none for a count other than 2, 3 or 4.
    static std::vector<TextPlace> MoneyTextPlaces(int battleTeamNo, int battle3ArmyOrder);
    // Queues on the battle world the notices of the stage's alliance rules and of a fixed purse.
    void QueueRuleNotices(Game::World& world) const;
};

}  // namespace Tollvane_fla
