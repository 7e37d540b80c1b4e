#pragma once
// MainTimeline: the application object.
//
// Minimal for now: only the members that the screen language switch and the stage rules text use are
// declared here, from the parts that specify them. The application shell work (start-up, frame
// handler, pages, screen toolkit and screens) extends this class; MainTimeline_pending.cpp holds
// stand-ins for the clean-ups that the world map, banner and battle HUD work will provide.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/LangText.h"
#include "rt/geom/Matrix.h"
#include "rt/geom/Rectangle.h"

namespace Storys {
class Story;
}

namespace rt {
class Bitmap;
class BitmapData;
class DisplayObject;
class MovieClip;
class Stage;
class SharedObject;
class Stage;
class TextField;
}  // namespace rt

namespace Game {
class World;
class ObjH;
}  // namespace Game

namespace NetworkData {
class ManList;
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

    // --- game pad and special-move buttons (MainTimeline_gamepad.cpp, MainTimeline_gamepadLayout.cpp,
    // MainTimeline_gamepadSuper.cpp; screen-toolkit stand-ins in app/Pad_pending.cpp)
    using Pictures = std::vector<std::shared_ptr<rt::BitmapData>>;
    // Takes the pad off the stage and clears the key state; with keep only the special-move buttons go.
    void RemoveGamePlayGamePad(bool keep = false);

    // --- battle set-up: the set-up sequence (MainTimeline_loadGamePlay.cpp), picture pools
    // (MainTimeline_bm.cpp), rule announcements (MainTimeline_gameLog.cpp), story of the match
    // (MainTimeline_matchStory.cpp); neighbours' operations stand in Game/Setup_pending.cpp
    int loading_state = 0;  // 0: no set-up running; 1 to 9: the step the next call runs
    int tutorial_p = 0;     // tutorial page up, 0 when none
    unsigned loadingt = 0;  // millisecond counter at the latest step
    unsigned gc_last = 0;
    bool gamepaused = false, surrendered = false, touched = false;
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

    // Drops the pad's pictures (the stick's only without keepStick) and collects garbage.
    void RemoveGamePlayGamePad_bmps(bool keepStick = false);
    // One step of the pad per battle update: hidden during a drama and for a few updates after it,
    // rebuilt after a take-over, pictures, widgets and layout made once per build.
    void DrawGamePad();
    void HideGamePad();
    void GamePlayClearButtons();
    // Degrees clockwise from straight up of the direction from (x0, y0) to (x1, y1).
    static double GetAngle(double x0, double y0, double x1, double y1);
    // Steps of DrawGamePad.
    void MakeGamePadPictures();
    void MakeGamePadWidgets();
    void LayOutGamePad();
    // Special-move buttons of the player's character: the count, the key strings, figures and pictures,
    // the charge overlay pictures, the placing around the attack button.
    void CountSuperButtons();
    void MakeSuperButtons();
    void MakeSuperPercentPictures();
    void PlaceSuperButtons();
    // The key string a trigger's keys are sent as when the character faces right, and mirrored.
    static std::string SuperKeysRight(const std::string& keys);
    static std::string SuperKeysLeft(const std::string& right);

    // Screen toolkit used by the pad.
    rt::Rectangle GetMCbounds(rt::MovieClip& clip, const std::string& label);
    Pictures GetMCbmps(rt::MovieClip& clip, const std::string& label, const rt::Matrix& matrix, int width,
                       int height, rt::MovieClip* second = nullptr);
    void AddChildIfNotContains(const std::shared_ptr<rt::DisplayObject>& object, int tag = 0);
    void RemoveChildIfContainsBitmap(const std::shared_ptr<rt::Bitmap>& bitmap);
    void System_gc();

    std::shared_ptr<rt::Stage> stage;  // the runtime stage the widgets stand on
    int stageW = 960, stageH = 640;
    double dpi = 132;
    double shift_up = 0;
    bool run_on_Mac = false;
    int store_mod_2 = -1;

    double gamepad_dist = 1.05;
    static constexpr double gamepad_low_alpha = 0.4;
    static constexpr double gamepad_hi_alpha = 0.8;
    static constexpr double dir_max = 1.5;
    static constexpr double dir_min = 0.9;
    static constexpr double but_max = 0.7;
    static constexpr double but_min = 0.55;
    static constexpr double but_max_w = 0.14;

    std::optional<Pictures> gamepad_dir_bmps, gamepad_dir_bmps2, gamepad_dir_bmps3;
    std::optional<Pictures> gamepad_a_bmps, gamepad_j_bmps, gamepad_g_bmps, gamepad_c_bmps;
    std::shared_ptr<rt::Bitmap> gamepad_dir_bm, gamepad_dir_bm2, gamepad_j_bm, gamepad_a_bm, gamepad_g_bm,
        gamepad_c_bm, gamepad_cw_bm;
    double gamepad_dir_scale = 1, gamepad_buts_scale = 1, gamepad_c_scale = 1;
    double gamepad_dir_raster = 1;  // raster scale of the ring, kept with the stick's pictures
    double gamepad_c_raster = 1;    // raster scale of the command button, kept with the stick's pictures

    double dir_x = 0, dir_y = 0, dir_r = 0, dir_r2 = 0, dir_d = 0, dir_d2 = 0, dir_d3 = 0;
    int dir_bm_x0 = 0, dir_bm_y0 = 0, dir_bm_x1 = 0, dir_bm_y1 = 0;
    int a_x = 0, a_y = 0, a_x2 = 0, a_y2 = 0;
    int j_x = 0, j_y = 0, j_x2 = 0, j_y2 = 0;
    int g_x = 0, g_y = 0, g_x2 = 0, g_y2 = 0;
    int c_x = 0, c_y = 0, c_x2 = 0, c_y2 = 0;
    int cw_x = 0, cw_y = 0, cw_x2 = 0, cw_y2 = 0;
    int drama_count = 0;

    // The special-move table of the start-up, by hero sprite id: per move in button order its action
    // name, its picture number (symbol "button_move_" + number) and its five flags by action group.
    std::unordered_map<std::string, std::vector<std::string>> mosb;
    std::unordered_map<std::string, std::vector<int>> mosi;
    std::unordered_map<std::string, std::vector<std::vector<int>>> mosa;

    int gamepad_super_n = 0;
    std::vector<std::optional<std::string>> gamepad_super_keys_r, gamepad_super_keys_l;
    std::vector<std::optional<int>> gamepad_super_mp, gamepad_super_hp;
    std::vector<std::optional<std::vector<int>>> gamepad_super_a;
    std::optional<std::vector<Pictures>> gamepad_super_bmps;
    std::optional<Pictures> gamepad_super_percent_bmps;
    std::optional<std::vector<std::shared_ptr<rt::Bitmap>>> gamepad_super_bms, gamepad_super_percent_bms;
    std::vector<double> gamepad_super_x, gamepad_super_y, gamepad_super_x2, gamepad_super_y2,
        gamepad_super_py;
    int gamepad_super_percent_hardcode_width = 64;

    // ==== Screen toolkit and shell state (MainTimeline_toolkit.cpp, MainTimeline_touch.cpp,
    // MainTimeline_page.cpp) =========================================================================
    // Widget slot tables, used sparsely by slot number.
    std::unordered_map<int, std::shared_ptr<rt::Bitmap>> ui_bm;
    std::unordered_map<int, std::shared_ptr<rt::BitmapData>> ui_bmp;
    std::unordered_map<int, std::shared_ptr<rt::Bitmap>> buttons_bm;
    std::unordered_map<int, std::shared_ptr<rt::BitmapData>> buttons_bmp, buttons_on_bmp;
    std::unordered_map<int, double> buttons_x, buttons_y;  // button centres, stage pixels

    // Touch table by touch point id (ordered by id): last position, phase (0 begun, -1 ended, 1 seen by
    // the battle loop) and the millisecond time of the begin or last move.
    std::map<int, int> tx, ty, td;
    std::map<int, unsigned> tt;
    // Touches begun since the last display frame.
    int tap_no = 0;
    std::vector<int> tap_x, tap_y;
    int touchx = 0, touchy = 0;  // the current touch point
    int touchcount = 0;          // touch points down now
    int touchcount0 = 0;         // the count last acknowledged by a press test
    // Keyboard presses by key code: true once pressed; the code that acts on a key sets it false.
    std::unordered_map<unsigned, bool> keyPressed;
    // True when the key's press is waiting, and consumes it.
    bool TakeKey(unsigned code);

    rt::Matrix matrix;  // shared drawing matrix, reset before each use

    // Pages.
    static constexpr int c_to_play = 13, c_gamesetup = 103, c_summary = 105;
    int page = 0;
    void SetPage(int page);
    // Pop-up messages, shown one after the other by the pop-up screen.
    std::vector<std::string> alertmsg;
    void AddAlert(const std::string& message);
    bool DeviceServicesCreated = false;

    // Results the battle leaves for the screens after it.
    int gamemap_i = 0, gamemap_max_act_no = 0;
    int icon_chosen = -1, icon_stage_chosen = -1;
    std::vector<int> getcard_card_id;
    std::string gethero_hero_id, gethero_reason;
    bool stage_unlocked = false, act_unlocked = false;
    std::string temps2;  // the summary page's title
    struct LevelUp {
        std::string id;
        int t = 0;
    };
    std::vector<LevelUp> levelUpList;
    bool gamesetup_page = false, gamesetup_page_removed_ad = false;

    // Slots that live only inside one battle update.
    Game::ObjH* tempObjH = nullptr;
    NetworkData::ManList* ml = nullptr;

    // Toolkit operations.
    void AddButton(int slot, const std::string& symbol, double widthShare, double heightShare,
                   double pressedTint = 0.15);
    void PosButton(int slot);
    bool CheckPressButton(int slot, bool scaleLook = true, double hitScale = 1, bool report = true,
                          const std::shared_ptr<rt::DisplayObject>& extraArea = nullptr,
                          bool pressedLook = true, int sound = 31, bool actOnPress = false);
    std::shared_ptr<rt::TextField> GenTextA(int width, int height, const std::string& text,
                                            const std::string& font, unsigned colour,
                                            const std::optional<std::string>& bold, bool centred = false);
    void RemoveChildIfContainsTextField(const std::shared_ptr<rt::TextField>& field);
    void ButtonsClear(int from = 0, int to = 99999);
    void UIClear(int from = 0, int to = 99999);
    void UITextClear(int from = 0, int to = 99999);
    void ClearTouch();

    // ==== Battle loop (MainTimeline_gamePlayRun.cpp and its phases) ===================================
    // One update of a running battle; the frame handler calls it once per display frame, or twice in a
    // late frame (the first with G::sk_f set).
    void GamePlayRun();
    int gamepaused_and_quit = 0;  // 0: the pause menu; otherwise the confirmation step
    bool dir_touched = false;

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

    // ---- battle HUD: in-battle buttons and hire-bar pictures (MainTimeline_buttons.cpp), hire bar
    // (MainTimeline_hireBar.cpp), status texts and player label (MainTimeline_statusTexts.cpp), battle
    // log panel (MainTimeline_logPanel.cpp), timers and card line (MainTimeline_timers.cpp)
    // Hire-bar pictures: the frames of the hire symbol (0 to 2 and 5 compose the buttons, 3 and 4 the
    // auto-hire toggle off and on), and per troop kind i of the player's army the pair 2i (troops on
    // hand) and 2i + 1 (run out, with its price), then the alliance pair when one can be bought.
    std::optional<Pictures> hire_back_bmps, hire_but_bmps;
    double hire_but_scale = 1;  // display scale of a hire picture
    int hire_but_w = 0, hire_but_h = 0;
    double hire_but_mx = 0;  // gap between two slots
    double hire_but_my = 0;  // top of the bar
    double hire_but_ay = 0;  // greatest touch y that reaches the bar
    double hire_but_lx = 0;  // x of the first slot
    // The army-battle HUD of one update: mini-map picture, ally button, hire bar with its touches.
    void GamePlayHireBar();
    // Status texts (clock and army lines, or the backups line) and the player label.
    void GamePlayStatusTexts();
    // The battle log panel; called while G::gameLogc > 0.
    void GamePlayLogPanel();
    // Hides the card and backups lines while drama_count is not 0; else the timer text and the card line.
    void GamePlayTimersAndCards();
    // Shows a picture through the next entry of the overlay pool G::obm; false (nothing shown) when the
    // picture is missing or the pool is used up for this update.
    bool ShowOverlay(const std::shared_ptr<rt::BitmapData>& picture, double x, double y, double scaleX,
                     double scaleY, double alpha, double rotation = 0);
    // The dark box of a picture slot (97 backups line, 98 card line, 99 battle log): a black picture a
    // tenth of the stage wide and heightShare of it high, made on first need and stretched to its text.
    std::shared_ptr<rt::Bitmap> BlackSheet(int slot, double heightShare);
    // Moves the text to the top of the stage and its box just below it.
    void StackTextOverBox(const std::shared_ptr<rt::TextField>& text, const std::shared_ptr<rt::Bitmap>& box);
    // The card line: the card's name and whether it is ready, in use or cooling down (m:ss left).
    static std::string CardLineText(int card, int minutes, int seconds, bool inUse);
    // Minutes and seconds as the timer text shows them ("2:05").
    static std::string ClockText(int minutes, int seconds);
};

}  // namespace Tollvane_fla
