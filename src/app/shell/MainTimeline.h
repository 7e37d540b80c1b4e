#pragma once
// MainTimeline: the application object. Its members are grouped by concern below, each block naming
// the files under src/app/<concern>/ that define them (shell, toolkit, screens, battle HUD and loop).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/hud/MoveTables.h"
#include "app/text/LangText.h"
#include "rt/geom/Matrix.h"
#include "rt/geom/Rectangle.h"
#include "rt/value/Value.h"

namespace Storys {
class Story;
}

namespace rt {
class Bitmap;
class BitmapData;
class ColorMatrixFilter;
class DisplayObject;
struct Event;
class Sprite;
class MovieClip;
class Stage;
class SharedObject;
class Stage;
class TextField;
class BitmapFilter;
class GlowFilter;
struct TextFormat;
class ShareSheet;
class StageText;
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
    // The package that brings a font for the screen language, when none of the fonts found draws it
    // (its texts all show as boxes); "" when one does. The first time a language lacks one, the debug
    // log says so.
    std::string MissingFontPackage();
    std::unordered_map<std::string, std::string> missing_font_package;  // language code -> package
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
    // MainTimeline_gamepadSuper.cpp)
    using Pictures = std::vector<std::shared_ptr<rt::BitmapData>>;
    // Takes the pad off the stage and clears the key state; with keep only the special-move buttons go.
    void RemoveGamePlayGamePad(bool keep = false);

    // --- battle set-up: the set-up sequence (MainTimeline_loadGamePlay.cpp), picture pools
    // (MainTimeline_bm.cpp), rule announcements (MainTimeline_gameLog.cpp), story of the match
    // (MainTimeline_matchStory.cpp); the loader is in Game/loading/
    int loading_state = 0;  // 0: no set-up running; 1 to 9: the step the next call runs
    int tutorial_p = 0;     // tutorial page up, 0 when none
    unsigned loadingt = 0;  // millisecond counter at the latest step
    unsigned gc_last = 0;
    bool gamepaused = false, surrendered = false, touched = false;
    // Set when a set-up stopped on a bad stage entry; the reason is in setup_error and the debug log.
    bool setup_failed = false;
    // The battle page while a set-up has stopped: the reason stays on screen and a press goes back
    // to the world map, or to the title for a player who has not cleared the first duels yet
    // (MainTimeline_loadGamePlay.cpp).
    void SetupFailedRun();
    std::string setup_error;
    // Stops the set-up on the file Global::loadFailedFile names: the loading text says which, wrapped
    // to the screen's width. Returns false, as LoadGamePlay does then.
    bool StopSetUpOnFile();
    // One step of the battle set-up per call. Returns false once the set-up has failed (the step is
    // then 0 and nothing is rebuilt on later calls).
    bool LoadGamePlay();
    // Loading state 2: the story the match plays, then the start of the load. False when the story
    // cannot be read (Global::loadFailedFile names its file).
    bool LoadGamePlayStory();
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
    // The fields of the backups line, the card line and the battle log, sized for the screen language;
    // the card line shown above the log while a card is in play, else hidden.
    void MakeLogFields();
    void PlaceCardLine();
    // The battle log's opening lines: the time limit's line, then the rule lines of the decoded stage
    // rules queued in their fixed order, and the card line, written at once.
    void WriteOpeningLines();
    void QueueRuleLines();
    void WriteCardLine();
    // The hire bar's pictures in the screen language, and the bar's metrics (army battles).
    void MakeHireCards();
    // A language switch while a battle waits behind its tutorial pages: the hire cards, the opening
    // lines of the log and the notices its set-up queued are made again in the new language.
    void RewordBattleSetUp();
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

    // ---- special-move tables (app/hud/MoveTables.cpp, MainTimeline_moveTables.cpp) ----
    // By hero sprite id, per move in button order: its names and notes by language ("en", "b5"), its
    // MP and HP costs, the action its pad button starts, its picture number (symbol "button_move_" +
    // number) and its five flags by action group. Constants, filled when the object is made.
    MoveTables::Names mo_name = MoveTables::names();
    MoveTables::Names mo_req = MoveTables::notes();
    MoveTables::Ints moMP = MoveTables::mpCosts();
    MoveTables::Ints moHP = MoveTables::hpCosts();
    MoveTables::Actions mosb = MoveTables::actions();
    MoveTables::Ints mosi = MoveTables::icons();
    MoveTables::Flags mosa = MoveTables::groupFlags();
    // Builds the seven tables again from their rows (the start-up's step).
    void InitMoveTables();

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

    // ==== Screen toolkit and shell state (MainTimeline_toolkit.cpp, MainTimeline_toolkitButtons.cpp,
    // MainTimeline_page.cpp, MainTimeline_alert.cpp, MainTimeline_touch.cpp) =========================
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
    // Touches that began and ended before any battle update saw them: a tap shorter than a frame.
    std::map<int, bool> tdQuick;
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
    static constexpr int c_cover = 12, c_to_play = 13, c_play = 14, c_gamemap = 100, c_herolist = 101,
                         c_cardlist = 102, c_gamesetup = 103, c_summary = 105, c_askname = 107,
                         c_referfriend = 108, c_referhowitworks = 109, c_askcode = 110, c_friendlist = 111,
                         c_tutorial = 113, c_options = 114;
    int page = 0;
    // Makes p the current page: resets the touch point, settles the banner strip for p, collects
    // garbage, applies the title and map resets and recomputes the layout that follows the strip.
    void SetPage(int p);
    void OnPageChange();
    // Which banner is on screen, and which one the current page wants (the options page the rate
    // banner, every other page the referral banner).
    bool showing_referral_ad = false, showing_rate_ad = false;
    bool show_referral_ad = false, show_rate_ad = false;
    double gamemap_border_h = 0;        // the top bar's height, pixels
    double gamemap_border_h_r = 0.125;  // the top bar's height as a share of stageH
    // Banner strip operations that a page switch calls (app/online/MainTimeline_bannerStrip.cpp).
    bool PageHasAd(int p);
    void destroyBannerAd();
    void showBannerAdBottom();
    void AdSize();
    // Pop-up messages, oldest first; entry 0 is the one the alert pop-up shows. A text that begins
    // with "!" is a warning whose "!" is not shown.
    std::vector<std::string> alertmsg;
    void AddAlert(const std::string& msg);
    // Queues the warning that progress could not be saved, once per failure the save store reported
    // (Global::save_failed_unreported).
    void AlertUnsavedProgress();
    // Queues what opening a store found when its file was damaged: the progress (or, with settings,
    // the settings) restored from the save before it, or lost, with where the damaged file was kept.
    void AlertStoreRecovery(const std::shared_ptr<rt::SharedObject>& store, bool settings);
    // The recovery messages queued and not yet seen, each with its store, which is told once its
    // message has been on the screen (AlertSeen, with the text of the message shown or closed).
    std::vector<std::pair<std::string, std::shared_ptr<rt::SharedObject>>> recovery_alerts;
    void AlertSeen(const std::string& msg);
    // The widgets of the alert pop-up being shown; ClearAlert forgets them (the slots stay).
    std::shared_ptr<rt::Bitmap> alertbox, alertbut;
    std::shared_ptr<rt::TextField> alerttext;
    void ClearAlert();
    bool DeviceServicesCreated = false;

    // Results the battle leaves for the screens after it.
    int gamemap_i = 0, gamemap_max_act_no = 8;
    int icon_chosen = -1, icon_stage_chosen = -1;
    std::vector<int> getcard_card_id;
    std::string gethero_hero_id, gethero_reason;
    bool stage_unlocked = false, act_unlocked = false;
    std::string temps2;  // the summary page's title
    struct LevelUp {
        std::string id;
        std::string t;  // the rise label: "3+1", or "+1" from level 1
    };
    std::vector<LevelUp> levelUpList;
    bool gamesetup_page = false, gamesetup_page_removed_ad = false;

    // Slots that live only inside one battle update.
    Game::ObjH* tempObjH = nullptr;
    NetworkData::ManList* ml = nullptr;

    // Toolkit operations.
    // Button slots: the picture of an art symbol fitted into widthShare per cent of stageW by
    // heightShare per cent of stageH, with a pressed picture brightened by glow of itself. A slot that
    // is already made keeps its pictures; the display bitmap goes on top of the stage every call.
    void AddButton(int index, const std::string& symbol, double widthShare, double heightShare,
                   double glow = 0.15);
    void AddButtonWithBMP(int index, const std::shared_ptr<rt::BitmapData>& normal,
                          const std::shared_ptr<rt::BitmapData>& pressed);
    // Centres the slot's display bitmap on buttons_x/buttons_y as it is shown (shrunk or not).
    void PosButton(int index);
    // True in the frame in which the button fires. by_scale: the button shrinks while pressed and
    // fires on release once shrunk; otherwise it dims to alpha 0.99 while pressed. A disabled button
    // reacts alike but plays the refusal sound and never fires. on_press fires at the press edge and
    // consumes it for the buttons tested after it.
    bool CheckPressButton(int index, bool by_scale = true, double hit_scale = 1, bool enabled = true,
                          const std::shared_ptr<rt::DisplayObject>& hit_text = nullptr,
                          bool show_pressed = true, int sound = 31, bool on_press = false);
    // The inside test of the scale look, without any effect.
    bool CheckInsideButton(int index, bool = true, double hit_scale = 1, bool = true,
                           const std::shared_ptr<rt::DisplayObject>& hit_text = nullptr);
    // Lays glow over base with an alpha that pulses with a period of 1500 ms.
    void BlinkButton(const std::shared_ptr<rt::Bitmap>& glow, const std::shared_ptr<rt::Bitmap>& base,
                     int phase = 0, double strength = 1, int = 750);
    unsigned blink_t = 0;
    double blink_a = 0;
    // A new text field whose font size is the largest (not below 5) at which the text fits the box;
    // gtr and gts keep the box of the last fit.
    std::shared_ptr<rt::TextField> GenTextA(int width, int height, const std::string& text,
                                            const std::string& font, unsigned colour,
                                            const std::optional<std::string>& bold, bool centred = false);
    double gtr = 0, gts = 0;
    // A field sized to its text in the given format; kept in temptext.
    std::shared_ptr<rt::TextField> GenTextByTF(const rt::TextFormat& format);
    std::shared_ptr<rt::TextField> temptext;
    // The loading text, centred on the stage.
    void ShowLoading();
    void thisAddChild(const std::shared_ptr<rt::DisplayObject>& child, int index = 0);
    void RemoveChildIfContainsTextField(const std::shared_ptr<rt::TextField>& field);
    std::shared_ptr<rt::Bitmap> RemoveAndNullBitmap(const std::shared_ptr<rt::Bitmap>& bitmap);
    std::shared_ptr<rt::TextField> RemoveAndNullTextField(const std::shared_ptr<rt::TextField>& field);
    // Range clears, both ends included; the full range also starts the tables afresh. buttons_x and
    // buttons_y are never cleared.
    void ButtonsClear(int from = 0, int to = 99999);
    void UIClear(int from = 0, int to = 99999);
    void UITextClear(int from = 0, int to = 99999);
    double tempscale = 0;
    rt::Rectangle temprect;
    void ClearTouch();

    // ==== Screen toolkit: boxes, top bar, busy indicators, pop-ups (app/toolkit/) =====================
    // Slots from 6999 up belong to the pop-ups; one clear of that range removes them all.
    static constexpr int kPopUpFirstSlot = 6999, kLastSlot = 99999;
    // An art symbol by name; null (and one debug-log line per name) when the pack lacks it.
    std::shared_ptr<rt::MovieClip> NewSymbol(const std::string& name);
    // Writes the line to the debug log the first time the key is reported.
    void ReportMissingOnce(const std::string& key, const std::string& line);
    std::unordered_set<std::string> missing_reported;
    // The slot's entry, or null when the slot is empty (the table is left as it is).
    template <class Table>
    static typename Table::mapped_type SlotOf(const Table& table, int index) {
        auto it = table.find(index);
        return it == table.end() ? nullptr : it->second;
    }
    // A framed box of w x h drawn over the target from its origin, with edges and corners
    // ceil(2.5 % of stageH) thick whatever the size.
    void GenBoxBmpOnBmp(double w, double h, rt::BitmapData& target);
    // box_bmp = a new transparent int(w) x int(h) bitmap with the box drawn on it.
    void GenBoxBmp(double w, double h);
    std::shared_ptr<rt::BitmapData> box_bmp;
    std::shared_ptr<rt::MovieClip> temp_mc;
    // A one-pixel outline in colour at alpha, filled opaque with fill unless fill is kNoFill.
    static constexpr unsigned kNoFill = 123;
    static void DrawRect(rt::BitmapData& target, int x, int y, int width, int height, unsigned colour,
                         double alpha, unsigned fill = kNoFill);
    // The height and top of a screen title set into the top border.
    double TopTitleH() const;
    double TopTitleY() const;
    // The world map's top bar (button and text slots 0 to 3), one call per frame; HideTopBar hides it.
    void DrawTopBar();
    void HideTopBar();
    void OpenFromTopBar(int i);
    // A reward or an alert waits to be shown: screens under the pop-ups stand aside while it does.
    bool PopUpPending() const;
    bool drawing = false;   // a screen is rasterising over several frames
    int intro = 0;          // above 0 while the world map's intro runs
    int askcode_state = 0;  // the friend's-code page's step
    void ResetAskCode();    // puts the friend's-code page back to its start
    bool hide_detail_button_in_referfriend = false;
    // Busy indicators in a picture slot (the screens use 777), 8 % of the stage high, turned in steps
    // of 30 degrees about their centre.
    void LoadRotateCircle(int index);
    void LoadRotateCircleW(int index);
    void ShowRotateCircle(int index, int xPercent, int yPercent);
    void ShowRotateCircleW(int index, int xPercent, int yPercent);
    void HideRotateCircle(int index);
    void HideRotateCircleW(int index);
    void LoadBusyCircle(int index, const std::string& symbol);
    void ShowBusyCircle(int index, int xPercent, int yPercent, const std::string& symbol);
    int loading_circle_count = 0;  // degrees, 0 to 355 in steps of 5
    // Pop-up parts: the dark overlay (slot 6999), a button of a pop-up box with its label drawn into
    // both faces, the press test of those buttons, and the clear of every pop-up slot.
    void ShowPopUpOverlay();
    void AddPopUpButton(int slot, const std::string& symbol, double widthShare, const std::string& labelKey);
    void DrawLabelOnFaces(int slot, const std::shared_ptr<rt::TextField>& label, double xShare,
                          double yShare);
    bool PopUpButtonPressed(int slot);
    void ClearPopUpSlots();
    // The alert pop-up shows entry 0 of alertmsg; AskUpdateAppRun the new-version prompt.
    void AlertRun();
    void AskUpdateAppRun();
    // Opens the new-version prompt when nothing else is pending, the server knows a newer version and
    // 900 seconds have passed since it last opened; true when it opened.
    bool OpenAskUpdateAppIfDue();
    void ShowPopUpMessage(const std::string& shown);
    void BuildMessageBox();
    void LayOutMessageBox();
    bool new_ver_showing = false;
    rt::DateValue next_ask_update_time;  // the start-up time until the prompt first opens
    std::string urlReq;                  // the store address opened by "Update Now"
    // Reward pop-ups: a gained hero (gethero_hero_id not empty) and drawn cards (getcard_card_id).
    void GetHeroRun();
    void GetCardRun();
    void ClearGetHeroAlert();
    void ClearGetCardAlert();
    void RewardCommonParts();
    void BuildRewardBox(double extraTop, double rowWidth);
    double LayOutRewardTop();
    bool LayOutRewardBottom(double pictureBottom);
    std::shared_ptr<rt::Bitmap> alertbm;
    std::shared_ptr<rt::TextField> alerttext2, alerttext3;
    // The star grade of each card.
    std::vector<int> card_stars = {2, 3, 2, 3, 4, 5, 3, 3, 4, 2, 5, 3, 5, 5, 4, 4, 5, 5, 5, 5};
    // A card face in units of a face 268 wide and unitH high: the frame of the part "back", where the
    // name and the star row stand and how tall they are, and the name's font.
    struct CardFace {
        int backFrame;
        double nameY, nameH, starY, starH, unitH;
        std::string font;
    };
    // The art symbol of card id: card01 for card 0 up to card20 for card 19.
    static std::string CardSymbol(int id);
    // The card's picture with its name and stars; an empty frame of a card's size when the art is missing.
    std::shared_ptr<rt::BitmapData> CardPicture(int id, const CardFace& face);
    // A hero's avatar picture; null when the pack has none yet.
    std::shared_ptr<rt::BitmapData> HeroAvatarPicture(const std::string& id);
    // A word-wrapped paragraph in a w-wide box whose font shrinks in steps of 2 from the size a sample
    // line gets until it is no taller than h (never below the smallest text size).
    std::shared_ptr<rt::TextField> FittedParagraph(const std::string& text, const std::string& font,
                                                   unsigned colour, double w, double h);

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
    // The notices of the stage's alliance rules and of a fixed purse (code and text), queued on the
    // battle world by its set-up; the queued ones put in the screen language again.
    std::vector<std::pair<int, std::string>> RuleNotices() const;
    void QueueRuleNotices(Game::World& world) const;
    void RewordRuleNotices(Game::World& world) const;

    // ---- HUD pictures and special moves (MainTimeline_hpBars.cpp, MainTimeline_superKeys.cpp,
    // MainTimeline_superButtons.cpp) ----
    // Rasterises, at sizes taken from the stage, the picture caches of G that the battle blits: the
    // HP-bar strip and its backs, the side and command labels, the counts x1 to x30 and the armies'
    // +$2 to +$9 earnings. RemoveHpBarsBmps drops them so that the next battle update makes them again.
    void DrawHpBarsBmps();
    void GamePlaySuperKeys();     // special-move key feeding (only while tempObjH is set, no drama)
    void GamePlaySuperButtons();  // special-move buttons (tempObjH set, drama_count == 0)
    // The MP meter of a button whose move cannot start yet: its picture (0 to 31) and the stretch of
    // its height for the MP between two pictures.
    struct SuperMeter {
        int step;
        double factor;
    };
    static SuperMeter SuperMeterOf(double mp, double cost);
    // ---- frame handler, activation and input (MainTimeline_frame.cpp, MainTimeline_activation.cpp,
    // MainTimeline_input.cpp) ----
    static constexpr double defaultFrameRate = 30.303;
    static constexpr int oneweek_s = 864000;  // the come-back interval: ten days in seconds
    int fcount = 0;                           // start-up frames counted; frames do nothing up to 4
    // Pacing clock (the time up to which the battle has been run) and the counter read this frame, in
    // the runtime's milliseconds; signed so that the clamp below the counter cannot wrap.
    std::int64_t t = 0, t2 = 0;
    unsigned framedur = 33;  // game time of one battle update before the pacing's extra 2 ms
    bool game_deactivated = false;
    int last_w = 0, last_h = 0;  // stage size seen on the last size change
    double gamemap_box_w_r = 0.25;
    bool vertical_screen_game = false;  // a portrait game: never for this one
    // The device's natural orientation is portrait.
    static inline bool verticalScreen = true;
    // Current-touch bookkeeping (mouse channel) and its per-frame edge rule.
    int touchcount1 = 0;
    bool touchdownexperienced = false;
    int touch_to_be_up = 0;  // 0 none, 1 released before a frame saw the press, 2 to end now
    unsigned begin_touch_time = 0;
    bool noNeedTouchMoveEvent = false;
    // Keyboard state by key code.
    std::unordered_map<unsigned, bool> keyDown, keyUp, keyHold;

    // One display frame of the whole game.
    void onEnterFrame();
    void PlayPageFrame();  // the battle page: set-up steps, then the paced updates
    void PaceBattle();     // the paced battle updates of one frame
    void RunBattleUpdate();
    void ApplyTouchEdges();  // the touch edge rule at the start of a frame
    void CheckStageSize();
    void Deactivate();
    void Activate();
    void AllSoundOff();
    void AllSoundRecover();
    // Held keys reported as released (also to the battle world), pending presses dropped.
    void ReleaseKeys();
    // Local notifications: the five come-back reminders (ids 8192 to 8196) and the training reminder.
    static constexpr int kComebackReminder = 8192, kTrainingReminder = 4096;
    void ScheduleComebackReminders();
    void CheckTrainingReminder();
    // Input handlers, with the event's stage position, touch point id and key code.
    void onDown(double x, double y);
    void onUp(double x, double y);
    void onMove(double x, double y);
    void onTouchBegin(int id, double x, double y);
    void onTouchMove(int id, double x, double y);
    void onTouchEnd(int id, double x, double y);
    // A key press: noted in keyPressed (a held key's repeats are not new presses) and, on the battle
    // page, a battle key goes to the world as the player's keyboard.
    void OnKeyDown(unsigned code);
    void OnKeyUp(unsigned code);
    // Registers the frame, input and activation handlers on the stage; StopListening removes them.
    void ListenTo(const std::shared_ptr<rt::Stage>& target);
    void StopListening();
    std::shared_ptr<rt::Stage> listened_stage;
    std::vector<int> listener_ids;
    // The battle update the pacing runs: GamePlayRun while empty; the pacing tests count updates and
    // their drawing flag through it.
    std::function<void()> battle_update;
    // ---- page dispatch (MainTimeline_pages.cpp, MainTimeline_frame.cpp) ----
    // The screen of each page. The frame handler runs the current page's entry once a frame.
    struct Page {
        int id;
        const char* name;  // what the debug lines call the page
        void (MainTimeline::*run)();
    };
    static const std::vector<Page>& Pages();
    // The entry of a page id; null for an id that is no page of the table.
    static const Page* FindPage(int id);
    // One frame of any page but the battle: the clock, the banner press, the server upkeep, the
    // referral rewards on the map, the page's screen, then the banners.
    void PageFrame();
    void RunPage();
    // The server upkeep of a page frame (account, friend's code, heartbeat with a pending name) and
    // the referral rewards that the map hands out, one a frame (MainTimeline_upkeep.cpp).
    void ServerUpkeep();
    void ReferralRewards();
    // The banners' press checks and frames run once the player has come this far.
    static bool BannersEarned();
    void ReferralAdCheckPress();
    void RateAdCheckPress();
    // Opens the game's store page (the store_url setting) for the rating banner and the new-version
    // prompt; with no address set nothing opens and a debug-log line says so.
    void OpenStorePage();
    void ReferralAdRun();
    void RateAdRun();
    // Tests watch the dispatch through this: when set, it is called with the current page's entry in
    // place of the entry's run function.
    std::function<void(const Page&)> page_run;
    // The one-frame step from the set-up (or the map) into a battle.
    void ToPlayRun();
    int previous_page = 0;  // the page before the last switch (0: none yet)
    // ---- start-up, device profile and tint filters (MainTimeline_startup.cpp,
    // MainTimeline_device.cpp, MainTimeline_tints.cpp) ----
    MainTimeline();
    ~MainTimeline();
    // The start-up script: gives the shell its starting values, opens the save store and reads the
    // profile, decides the device profile, picks the language, builds the tables and registers the
    // frame, input and activation handlers on the stage. The first page is the title. It runs once:
    // a second run throws.
    void frame1();
    int check_run_count = 0;
    static constexpr double uiFrameRate = 58.83;  // the world map's frame rate
    bool socialSharing_supported = false;
    bool AutoEnterTest = false;
    bool noMouse = false;
    bool no_deactivation = false;
    bool sfx_paused = false;
    bool music_on = true, sfx_on = true;
    bool needflush = false;
    // The full-screen touch catcher: a 128-unit square stretched over the stage on each size change.
    std::shared_ptr<rt::Sprite> hit_area, hit_area_sprite;
    // Device: the runtime's operating-system text, its last word (the model), the preferred
    // languages and the first of them in lower case.
    std::string os, device, locale;
    std::vector<std::string> languageSettings;
    bool ipad = false;
    // Whether the card list, the set-up screen, the world map and the hero list switch the stage
    // quality while they draw.
    bool cl_q = false, gs_q = false, gm_q = true, hl_q = false;
    unsigned gc_duration = 20000, gc_duration2 = 40000;
    static constexpr int dev_width = 960, dev_height = 640;  // the design size
    int defaultWidth = 960, defaultHeight = 640;             // the stage size at start-up
    int stageTop = 0;
    int tempwh = 0;
    // The device's screen density, model and quality profile: dpi, ipad, the quality flags and the
    // picture, background and render scales of G and the mini-map phase count of World.
    void DeviceProfile();
    // Colour matrices (4 x 5, row order) of the screens' tints and their filters: black silhouette,
    // strong dimming, dimming, red, darker red, translucent, the enemy hero's faded warm tint.
    std::vector<double> darkMatrix, dim3Matrix, dimMatrix, redMatrix, redMatrix2, transMatrix,
        enemyheroMatrix;
    std::shared_ptr<rt::ColorMatrixFilter> darkColorMatrix, dim3ColorMatrix, dimColorMatrix, redColorMatrix,
        redColorMatrix2, transColorMatrix, enemyheroColorMatrix;
    void SetUpTints();
    // Orientation (input file): the device's natural orientation, the starting orientation and the
    // listener that keeps the game in landscape.
    void Init();
    void orientationChangeListener(rt::Event& event);
    // Registered and ignored: clicks, taps and the keyboard's native events have no meaning of their own.
    void onClick() {}
    void taphandler() {}
    static double GetLength(double x, double y);
    void StopOrientationListener();
    std::shared_ptr<rt::Stage> orientation_stage;
    int orientation_listener = -1;
    // Where the name entry, the referral screens and the tutorial return to.
    int askname_return_page = c_gamemap, referfriend_return_page = c_gamemap, tutorial_exit = c_gamemap;
    // The tutorial's page range; tutorial_allow_back offers its "back" button.
    int tutorial_first = 1, tutorial_last = 3;
    bool tutorial_allow_back = false;
    // ---- pause entry, drama controls, pause menu, quit and restart, surrender (MainTimeline_pause.cpp,
    // MainTimeline_pauseMenu.cpp, MainTimeline_quit.cpp, MainTimeline_surrender.cpp) ----
    // Set when the menu resumed with P held: the next running update pauses again, so P steps a paused
    // battle one update at a time.
    bool gamepausedagain = false;
    // The set-up screen's heroes and their player slots; a restart starts the set-up from the
    // abandoned battle's.
    std::vector<std::string> gamesetup_hero;
    rt::OrderedMap<std::string, int> gamesetup_hero_assigned_to;
    // A running update's pause button and Escape; while a drama plays, its skip and play controls.
    void GamePlayPauseAndDrama();
    // The whole paused update: the covered widgets hidden, then the menu (gamepaused_and_quit 0) or the
    // confirmation of the way out (above 0).
    void GamePlayPaused();
    void PauseMenu();
    void PauseResume();
    void PauseConfirm();
    void PauseRestart();
    void Surrender();
    // A beginner (first-act duel progress below 4) is offered a restart instead of a quit.
    static bool PauseBeginner();
    // ---- battle loop frame and its input phases (MainTimeline_gamePlayRun.cpp,
    // MainTimeline_gamePlayTouch.cpp, MainTimeline_gamePlayKeys.cpp, MainTimeline_gamePlayPad.cpp,
    // MainTimeline_gamePlayPools.cpp) ----
    // The active update's first step: pad layout, HP-bar pictures, empty picture pools, the key
    // double buffer and the player's hero.
    void GamePlayPrepare();
    // Turns the touch table into the pad key states of this update, then marks, drops and ages its
    // entries.
    void GamePlayTouches();
    // Pressing up with down, or left with right, presses neither.
    static void GamePlayCancelOpposites();
    // Shows the key states on the pad: stick picture, lit buttons, command button and its pulse, and
    // the whole-army switch.
    void GamePlayPadDisplay();
    // Sends the changes of the pad keys since the last update to the world as key presses and releases
    // of the first player's key codes.
    void GamePlayKeyEvents();
    // Hides the pool pictures that an earlier update showed and this one did not take.
    static void GamePlayTidyPools();
    // Hides the markers the battle drew into the world's pool (side labels and their edge arrows,
    // command labels, HP bars, counts, earnings), so that the picture of the battle keeps its bodies only.
    static void HideBattleMarkers();
    // ---- end of battle, play time and experience (MainTimeline_endOfBattle.cpp, MainTimeline_exp.cpp);
    // computer heroes and battle background (MainTimeline_gameSetupBg.cpp)
    // The update on which the world reports the battle over (winWaitC 81): title, counters, progress,
    // rewards, training reminder, saving, pop-ups and the map's next choice.
    void GamePlayEndOfBattle();
    // Right after it: page switch to the summary, experience, level-ups and the summary rows.
    void GamePlaySummaryRows();
    // Both of the above as the battle loop runs them: everything the battle's end changes in the save
    // store (counters, progress, rewards, the map's next choice, experience) reaches the disk in one
    // flush, so a stop at any moment leaves all of the result or none of it.
    void GamePlayBookResult();
    // Marks the result unsaved: a debug line and the save alert.
    void ReportUnsavedResult();
    // Every active update: presence time of each slot's hero and the player's active time.
    void GamePlayPlayTime();
    // Experience a hero with e points earns against a stage worth s points after t updates of
    // effective play, scaled by f.
    static int CalcExpGained(int e, int s, double t, double f);
    // False when the save of the last end of battle could not be written (the store keeps the save
    // before it; the debug log says why).
    bool end_of_battle_saved = true;
    // Heroes the computer fields on the stage being prepared, without level suffix.
    std::unordered_map<std::string, bool> gamesetup_hero_used_by_computer;
    void SetPlayingBg();
    void GenHeroUsedByComputerList();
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
    // The hire bar's automatic hiring: troop kind i of the player's army, run out, hired again while
    // auto-hire is on, the battle past its first 100 ticks and money (updated) pays for it; true when
    // it hired. The second form runs it for every kind (a run that shows no bar).
    static bool AutoHireTroop(Game::World& world, std::size_t i, int& money);
    static void AutoHireRunOutTroops(Game::World& world);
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

    // ==== Hero roster, card collection, summary and level-up box (app/heroes/, app/cards/, app/summary/)
    // --- Summary page (MainTimeline_summary.cpp) and level-up box (MainTimeline_levelUp.cpp).
    void SummaryRun();
    void LevelUpRun();
    int summary_drawing = 0;  // frame of the table's build-up: 1 when the box is made, up to 20
    std::optional<std::vector<std::string>> summary_row_name;  // text keys of the table's rows
    int summary_row = 5;
    double summary_left_r = 0.3, summary_ava_top_y = 0.05;
    int summary_ava_w = 0, summary_ava_h = 0, summary_row_h = 0, summary_row_top = 0;
    std::shared_ptr<rt::Bitmap> summary_temp_box, levelup_box;
    std::string temps3;
    int levelup_drawing = 0;
    double tempf3 = 0;
    // A soldier's id shows its "__1" look; a hero shows its own.
    static std::string AvatarKeyOf(const std::string& id);
    // Width of the row-label column in column widths, for n columns.
    static double SummaryLeftShare(int n);
    // The text that sizes the table's cells: the last row whose attack passes 9999 decides.
    static std::string SummaryCellSample(const std::vector<int>& attacks);
    // The time line: time used (and the limit in an army battle), or the limit and "time's up".
    std::string SummaryTimeText(int clock, int limit, bool army);
    static std::vector<std::string> SummaryRowKeys(bool soldierRow);
    // A won battle offers the next stage: it exists, is open, and the win unlocked nothing elsewhere.
    bool SummaryNextStageOffered() const;
    void ShowDimSheet(int slot, double alpha);
    void DrawFramedAvatar(rt::BitmapData& box, const std::string& key, double centreX, double top,
                          double avaW, double avaH, double frameXShare, double frameY);
    // --- Hero roster (app/heroes/: MainTimeline_heroList.cpp grid, MainTimeline_heroPanel.cpp panel,
    // MainTimeline_heroChoose.cpp choosing, MainTimeline_heroMoves.cpp special moves).
    void HeroListRun();
    void HeroListGrid();
    void HeroPanelRun();
    void HeroChooseRun();
    void HeroDescription();
    void HeroMoveIcons();
    void HeroMovePanel();
    void HeroMoveOpen();
    void BuildHeroCell(int c, const std::string& id);
    // The level tag under a hero of the grid ("Lv 16"), fitted to a cell of Wa x Ha pixels.
    std::shared_ptr<rt::TextField> HeroLevelTag(int lv, double Wa, double Ha);
    // The two framed boxes of the roster and the card collection (details right, grid left) and the
    // back button in the top band.
    void BuildScreenBoxes();
    void PlaceBackButton();
    // Leaving the roster or the card collection: their pictures and widgets go (see heroChoose.cpp).
    void LeaveListPage();
    void DrawOutlinedText(rt::BitmapData& into, const std::shared_ptr<rt::TextField>& text, double x,
                          double top, double blur, double scale = 1);
    void AddLabelledButton(int slot, const std::string& symbol, double widthShare, double heightShare,
                           const std::string& label, double xShare);
    // The roster's rows of hero ids: three wide rows or four narrow ones.
    static std::vector<std::vector<std::string>> HeroListLayout(bool wide);
    static bool HeroOwned(const std::string& id);
    // Heroes whose avatar art sits off-centre in the roster.
    static bool HeroOffCentre(const std::string& id);
    // The cell label of a hero in set-up slot s: player, teammate (numbered) or backup (numbered).
    std::string HeroSlotLabel(int s);
    std::string HeroListTitle();
    // Highlights a free owned hero at random, one the computer fields only when no other is left.
    void HeroPickRule();
    bool HeroChoosable(const std::string& id) const;
    // 1 not owned (0.4), 2 already placed (0.6), 3 fights for the enemy (tinted, half clear).
    static std::shared_ptr<rt::BitmapFilter> HeroTint(int kind);
    // The cost line of a special move, MP in blue and HP in red, as percentages of the bars.
    std::string MoveCostHtml(double mp, double hp);
    std::shared_ptr<rt::Bitmap> MoveIcon(int number, double f, double Hp);
    const std::vector<int>* HeroMoves(const std::string& id) const;
    std::vector<std::vector<std::string>> herolist;
    int herolist_w = 8;
    std::optional<std::string> hero_chosen0;
    int redraw_count = 0;
    bool move_details = false;
    int tempw = 0, temph = 0, tempy = 0, tempm = 0, tempn = 0, n = 0;
    std::shared_ptr<rt::Bitmap> tempbm, tempbm2;
    // --- Card collection (app/cards/: MainTimeline_cardList.cpp page and grid, MainTimeline_cardDetail.cpp).
    void CardListRun();
    void CardListGrid();
    void CardDetailRun();
    static std::vector<std::vector<int>> CardListLayout(bool wide);
    // The card can go into the battle being set up: held, allowed in its mode, and for cards 4 and 5
    // two heroes on the field.
    bool CardUsable(int c) const;
    static int CardsHeld(int c);
    std::string CardRefusal(int c) const;
    std::shared_ptr<rt::BitmapData> CardFacePicture(int c, bool tall, bool dim, double fitW = 0,
                                                    double fitH = 0);
    std::vector<std::vector<int>> cardlist;
    int cardlist_w = 7;
    int card_chosen = -1, card_chosen0 = -1;

    // ==== Set-up choice, title, options, tutorial and intro (app/setup/, app/title/, app/tutorial/) ====
    // --- The choice of the next battle (MainTimeline_setupChoice.cpp). Empty hero slots hold "".
    double playing_lv = -1;
    int gamesetup_choosing = -1;
    std::optional<std::string> gamesetup_hero_was;
    std::optional<std::string> hero_chosen;
    bool gamesetup_all_hero_chosen = false;
    int gamesetup_card = -1;
    int gamesetup_card_was = 0;
    // The hero in slot k, or "" when the slot is empty or beyond the table.
    const std::string& SetupSlotHero(int k) const;
    void SetSetupSlot(int k, const std::string& hero);
    // The slot the hero fills, or -1.
    int SetupSlotOf(const std::string& hero) const;
    // Fresh empty hero tables, also given to Global.
    void FreshSetupHeroes();
    void SetupReloadRules();
    // The first-act duel progress is below 4: the set-up screen starts the battle by itself.
    static bool NewPlayerPhase();
    // The world map fights a stage: a fresh choice for it, and the set-up screen (the battle at once
    // in the tutorial mode). The one builder of a fresh choice; the map's fight button calls it.
    void NewSetupChoice(int act, int mode, int stage);
    // The world map's own entry for a new player (first-act duel progress below 4): the current duel
    // of the first act on the set-up screen, the starting hero in slot 0 while the progress is below 2.
    void NewPlayerSetupChoice(int progress);
    // Slot k tapped: its hero (if any) leaves it, the roster opens for it.
    void SetupSlotTapped(int k);
    // The roster chose a hero for the slot being chosen; true when every slot is filled and the page
    // went back to the set-up screen, false when the roster stays for the next empty slot.
    bool SetupHeroChosen(const std::string& hero);
    // The roster's back button: a hero taken out of its slot goes back when nobody took its place.
    void SetupRosterBack();
    void SetupCardTapped();
    // The card collection's exits: a card (or -1 for none), or back to the card chosen before.
    void SetupCardChosen(int card);
    void SetupCardBack();
    // The stage arrows: the previous (-1) or next (+1) stage of the mode, with a fresh choice.
    void SetupSwitchStage(int d);
    // The fight step: the choice frozen into Global, the page to the battle, the card used up.
    void SetupFight();
    // The page left the set-up screen: the choice lets go of the arrays the battle holds.
    void SetupLeft();
    // The summary's ways back: the same stage with the same heroes, or the next stage afresh.
    void SetupPlayAgain();
    void SetupNextStage();
    // A new player's set-up: one hero chosen starts the battle, otherwise the roster fills slot 0.
    void SetupDirectStart();
    void SetupCopyChoiceToGlobal();
    void SetupMusicBack();
    // The whole way from the world map to the battle for a chosen match, as the screens take it:
    // a fresh choice, the heroes in slots 0, 1, ... and the card, then the fight step. Tools and tests
    // set up matches through it.
    void ChooseMatch(int act, int mode, int stage, const std::vector<std::string>& heroes, int card = -1);
    // Records the background of the battle that starts now, so that training avoids it for a while.
    void AddRecentBg(const std::string& bg);

    // --- The set-up screen (MainTimeline_gameSetup.cpp, MainTimeline_stagePreview.cpp,
    // MainTimeline_gameSetupSlots.cpp).
    std::shared_ptr<rt::GlowFilter> outline;
    void GameSetupRun();
    void GameSetupSlotsRun();
    void BuildStagePreview();
    void BuildSlotAvatar(int k, const std::string& hero, int w, int h);
    void BuildSetupCardPicture(int owned);
    void BuildSetupRulesText();
    void DrawGlowText(rt::BitmapData& into, const std::shared_ptr<rt::TextField>& text, double x, double y,
                      double blur);
    // The modes whose stages the arrows switch: all but tournament, story and training.
    static bool SwitchableMode(int mode);
    static int StageProgress(int act, int mode);
    static int StageCount(int act, int mode);
    bool StageArrowAvailable(bool next) const;
    std::string StageTitle() const;
    std::string StoryTitle(int act) const;
    std::string PreviewAvatarKey(const std::string& enemy) const;
    // Avatars drawn a little further left, their art sitting off-centre.
    static bool AvatarShifted(const std::string& key);
    struct SlotRow {
        int w = 0, h = 0, g = 0;  // slot width and height, gap
    };
    static SlotRow SetupSlotRow(double boxW, double boxH, int n, int stageH);
    // The text key of slot k's kind label.
    static std::string SlotKindKey(int k, int n, int backups);
    // The press test of a tappable picture (alpha look); below: the lowest y that still counts.
    bool TapOn(const std::shared_ptr<rt::DisplayObject>& o, double below = 0);

    // --- Title and options (MainTimeline_cover.cpp, MainTimeline_langList.cpp, MainTimeline_options.cpp).
    std::shared_ptr<rt::BitmapData> button_sfx_bmp, button_bgm_bmp;
    std::shared_ptr<rt::Bitmap> button_sfx_bm, button_bgm_bm;
    std::optional<Pictures> langbut_bmps, langlist_bmps;
    std::shared_ptr<rt::Bitmap> langbut_bm, langlist_bm;
    bool langlist_shown = false;
    int langlist_choice = 0;
    void CoverRun();
    void CoverSwitches();
    // The start time of the touch that closed the title's last message: its release starts nothing.
    std::optional<unsigned> cover_alert_closed_by;
    void OptionsRun();
    void RemoveLangBut();
    // The language button and list; tutorial: the top-left placement of the tutorial.
    void RunLangList(bool tutorial);
    void BuildLangPictures(double buttonHeight);
    void ShowLangButtonPicture();
    // Switches to row 0 (English) or 1 (traditional Chinese) and stores the language; true on a change.
    bool ChooseLanguage(int choice);
    void SaveLanguage();
    void SaveSwitch(const std::string& key, bool on);
    void ToggleSfx(bool clickFirst);
    void ToggleMusic();
    static std::string WinRateText(int won, int lost);
    std::string PlayTimeText(double minutes) const;
    std::string LanguageName() const;
    // The options' language line: the language's name, or what to install when no font draws it.
    std::string LanguageLine();
    void DrawLabelOnButton(int slot, const std::string& text, const std::string& font);
    std::shared_ptr<rt::BitmapData> SymbolPicture(const std::string& symbol);
    std::shared_ptr<rt::MovieClip> SymbolClip(const std::string& symbol);
    // A picture filled with the black art symbol (plain black without it).
    std::shared_ptr<rt::BitmapData> BlackSheetPicture(int w, int h, bool transparent);

    // --- Tutorial and world-map intro (MainTimeline_tutorial.cpp, MainTimeline_intro.cpp).
    struct TutorialBlock {
        int first, last;
    };
    // The block of pages taught before the battle of that mode and stage, when it was not shown yet.
    static std::optional<TutorialBlock> TutorialBlockFor(int done, int mode, int stage);
    // The picture symbol of a page in a language.
    static std::string TutorialPictureSymbol(int page, const std::string& lang);
    // On the battle page: the block of the battle being set up, when there is one.
    void StartTutorialBlock();
    void TutorialRun();
    void ClearTutorialSlots();
    // The page's words of what to press (text 20104) on a dimmed strip (picture 20105) over the top
    // of its picture; the text is wrapped to the width, starts at the size of a line lineH high and
    // shrinks until it fits maxH.
    void TutorialCaptionRun();
    std::shared_ptr<rt::TextField> TutorialCaption(const std::string& text, double w, double lineH,
                                                   double maxH);
    void DrawTutorialLabel(int slot, const std::string& text, double share);
    void IntroRun();
    std::shared_ptr<rt::Bitmap> IntroIcon(int mode) const;
    std::shared_ptr<rt::BitmapData> IntroVeil();
    // The world map's widgets the intro works over: the mode icons by game mode, the detail box with
    // its text and picture (the box's fight button is button slot 50, its glow picture slot 50).
    std::optional<std::vector<std::shared_ptr<rt::Bitmap>>> icon_bms;
    std::shared_ptr<rt::Bitmap> box_bm, box_content_bm;
    std::shared_ptr<rt::TextField> box_text;

    // --- The display-name entry (app/online/MainTimeline_displayName.cpp), opened by these screens.
    void ResetDisplayName();
    void EnterDisplayName();

    // ==== World map (app/map/) ======================================================================
    // One frame of the world map page (MainTimeline_gameMap.cpp).
    void GameMapRun();
    // Clean-ups (MainTimeline_mapCleanUp.cpp): each drops its widgets so that the map builds them
    // again; RemoveIcons, RemoveBoxContent and RemoveBoxContentText are declared with the language switch.
    void LeaveGameMap();
    void ClearGameMap();
    void RemoveBox();
    void RemoveBoxText();
    void RemoveActText();
    void RemoveBoxStageIconsBmps();
    // The icon layout of the act pages (MainTimeline_mapIconLayout.cpp): per act and icon slot, the
    // centre as fractions of the map area and whether the slot has an icon.
    static constexpr int icon_no = 15;
    std::vector<double> icon_x, icon_y;
    std::vector<std::string> icon_a;
    void InitMapIconLayout();
    static double MapIconX(int act, int icon);
    static double MapIconY(int act, int icon);
    static bool MapIconShown(int act, int icon);
    // The map's state from frame to frame.
    int gamemap_i0 = -1;
    int icon_chosen_map = -1, icon_chosen0 = -1, icon_chosen_map0 = -1, icon_stage_chosen0 = -1;
    bool toLastAct = false, training_was_locked = false;
    // The act pictures and their strip.
    std::vector<std::string> map_pics;  // the picture class of each act
    std::vector<std::shared_ptr<rt::BitmapData>> map_pics_data;
    std::vector<std::shared_ptr<rt::Bitmap>> map_bm;
    std::shared_ptr<rt::BitmapData> gamemap_border_bmp;
    std::vector<std::shared_ptr<rt::Bitmap>> gamemap_border_bm;
    double gamemap_r = 1, gamemap_x = -10, gamemap_w = -10, gamemap_h = -10, gamemap_w0 = -10,
           gamemap_h0 = -10;
    double gamemap_drag_x = 0, gamemap_drag_x0 = 0, gamemap_draged_x = 0, gamemap_v = 0;
    double map_strip_x = 0;       // this frame's left edge of act 0's picture
    std::map<int, int> tx0, ty0;  // where a dragging touch began; tx0 -100: not a drag
    // Mode icons, labels, box and its contents.
    std::optional<std::vector<Pictures>> icon_bmps;
    std::optional<std::vector<std::shared_ptr<rt::Bitmap>>> icon_text_bms;
    std::optional<Pictures> icon_text_bmps, act_dots_bmps, box_stage_icons_bmps;
    std::shared_ptr<rt::Bitmap> act_dots_bm;
    std::shared_ptr<rt::BitmapData> box_content_bmp;
    std::shared_ptr<rt::TextField> act_text, box_content_text;
    int map_box_y = 0;          // the top of the details panel: below the stage buttons
    int map_icon_h = 0;         // the height of a stage icon
    double map_icon_scale = 1;  // the scale of the stage buttons
    // Steps of the frame.
    bool MapNoPopup() const;
    bool MapNoPopupNorPrompt() const;
    double MapNowMs() const;
    long long MapTrainingSecondsLeft() const;
    void MapChoose(int act, int mode, int stage);
    bool MapFrameBudgetSpent();
    void MapIntroRun();
    void MapPopups();
    void MapLayout();
    double MapPageCentring() const;
    bool MapPlaceAct(int act);
    void MapBarsToFront();
    std::shared_ptr<rt::BitmapData> MapPicture(int act);
    std::shared_ptr<rt::BitmapData> MapAssetPicture(const std::string& asset);
    std::shared_ptr<rt::MovieClip> MapSymbol(const std::string& name);
    void MapQuality(bool high);
    void MapIcons();
    void MapIconPicture(rt::Bitmap& icon, int act, int mode);
    void MapIconTouch(rt::Bitmap& icon, int act, int mode, int& nearest);
    void MapTopBlock();
    void MapActButton(int slot, int step);
    void MapPaging();
    void MapReferralBonus();
    // The referral bonus for an accepted friend's code, once per save store, for the map and the code
    // page alike: a 3-star hero, or the notice and three cards when every 3-star hero is owned.
    void GiveReferralBonus();
    void MapModePictures();
    bool MapBoxShown() const;
    void MapBoxTitle();
    void MapFightButton();
    void MapStartFight();
    std::shared_ptr<rt::TextField> MapLockText(const std::string& message, int height);
    void MapModeText();
    void MapStageButtons();
    void MapStageStep();
    void MapDetailsPanel();
    // The title the details panel shows for a tutorial stage (0-based); none when the table has no text.
    std::optional<std::string> MapTutorialTitle(int stage) const;
    void MapPlaceDetailsPanel();
    void MapCaption();

    // ==== Online screens, sharing and banners (app/online/) =========================================
    // --- The banner strip at the bottom of some pages (MainTimeline_bannerStrip.cpp).
    int ad_w = 0, ad_h = 0, ad_y = 0;  // the strip's width, height and top; 0 until sized
    std::shared_ptr<rt::BitmapData> ad_square_bmp;
    std::shared_ptr<rt::Bitmap> ad_square_bm;
    bool rated_already_v100 = false, rate_never = false;
    // The strip's height for a stage of W x H (portrait when W < H).
    static int AdStripHeight(int W, int H, bool tablet, bool android);
    // The stage's own size, landscape, whatever the strip takes of it.
    int FullStageW() const;
    int FullStageH() const;
    void CreateAdSquareIfNull();
    void DidRate();
    void WillNeverRate();
    // --- The rate and referral banners (MainTimeline_banners.cpp).
    std::shared_ptr<rt::BitmapData> rate_ad_bmp, referral_ad_bmp;
    std::shared_ptr<rt::Bitmap> rate_ad_bm, referral_ad_bm;
    bool referral_banner_without_code = false;
    void ShowRateAd();
    void ShowReferralAd();
    void DestroyRateAd();
    void DestroyReferralAd();
    std::shared_ptr<rt::BitmapData> GenRateBanner(int w, int h);
    std::shared_ptr<rt::BitmapData> GenReferralBanner(int w, int h);
    // No pop-up is pending: a banner shows and takes taps only then.
    bool BannerVisible() const;
    // The heroes whose avatars decorate the banners, in their fixed order.
    static std::vector<std::string> BannerHeroes();
    void DrawBannerBackground(rt::BitmapData& into, const std::string& symbol);
    // A hero's avatar 2.5 banner heights tall, its top 17 % above the banner, drawn at x = at +
    // widthShare x its drawn width (mirrored ones extend to the left of x); returns that width, 0 when
    // the hero has no avatar.
    double DrawBannerAvatar(rt::BitmapData& into, const std::string& id, double at, double widthShare,
                            bool mirrored);
    bool BannerTapped(const std::shared_ptr<rt::Bitmap>& banner);
    // --- The code box: a row of cells with one character each, on the code_back art.
    enum class CodeStretch { Page, SharePicture, Banner };
    // The horizontal stretch of the box's middle for a code of n characters; empty below 4.
    static std::optional<double> CodeBarStretch(int n, CodeStretch table);
    // Draws the box for code with its middle stretched, at scale f, left edge and top in into's space.
    void DrawCodeBox(rt::BitmapData& into, const std::string& code, std::optional<double> stretch, double f,
                     double left, double top);
    std::shared_ptr<rt::MovieClip> CodeBackClip(std::optional<double> stretch);
    // Draws an art symbol (vector or picture) centred at (cx, cy), widthFactor times as wide as into.
    void DrawArtCentred(rt::BitmapData& into, const std::string& symbol, double cx, double cy,
                        double widthFactor);
    // A picture of an art symbol whether the pack has it as a picture or as vector art.
    std::shared_ptr<rt::BitmapData> ArtPicture(const std::string& symbol);
    // A button of a face symbol with a white label drawn on both faces at (xShare, 0.46) of the face.
    void AddFaceButton(int slot, const std::string& symbol, double widthShare, double heightShare,
                       double glow, const std::string& label, double labelW, double labelH, double xShare);

    // --- Friend's code entry and its submission (MainTimeline_askCode.cpp, MainTimeline_askCodePad.cpp,
    // MainTimeline_askCodeSubmit.cpp).
    std::string askcode_code;
    int askcode_pressing = -1, askcode_pressing0 = -1;
    double x0 = 0, y0 = 0, w0 = 0, h0 = 0;  // the number pad's rectangle
    void AskCodeRun();
    void AskCodeTitle();
    void AskCodePanel(int slot);
    // A button of the page made once, centred at (cx + shift x its width, cy).
    void AskCodeButton(int slot, const std::string& face, const std::string& key, double cx, double shift,
                       double cy, double heightShare, double labelX);
    bool AskCodeButtonFired(int slot);
    void AskCodeClearRule(int state);
    void AskCodeQuestion();
    void AskCodeTyping();
    void AskCodeConfirm();
    void AskCodeField();
    void AskCodeBuildPad();
    void AskCodePadKeys();
    void AskCodeWaiting();
    void AskCodeOffline();
    void AskCodeReward();
    // The pad key under (x, y): 0 to 9, 99 for delete, -1 for none.
    int AskCodeKeyAt(double x, double y) const;

    // --- Refer-a-friend, its share picture and the shares (MainTimeline_referFriends.cpp,
    // MainTimeline_sharing.cpp).
    int rf_referral_num = 0;
    bool genericShareSupported = false, has_weibo_button = false;
    int waiting_social = 0;
    std::shared_ptr<rt::BitmapData> share_code_bmp;
    std::shared_ptr<rt::ShareSheet> shareSheet;
    void ReferFriendsRun();
    void ReferFriendsOffline();
    void ReferFriendsPanel();
    void ReferFriendsFace();
    void ReferFriendsWait();
    std::shared_ptr<rt::BitmapData> GenShareCodePic();
    // The share of button slot 117 (Twitter), 118 (Facebook) or 119 (Sina Weibo), and the generic one.
    void ShareToService(int slot);
    void ShareGeneric();
    std::string ShareMessage() const;

    // --- How referrals work (MainTimeline_referHowItWorks.cpp).
    void ReferHowItWorksRun();
    void HowItWorksBox();
    void HowItWorksShareButton();
    void HowItWorksStrip();
    static std::vector<std::string> HowItWorksHeroes();

    // --- Referred friends (MainTimeline_friendList.cpp).
    struct FriendRow {
        std::string n;
        int a = 0;
    };
    std::vector<FriendRow> rf_referrals;
    void FriendListRun();
    void FriendListBuild();
    void FriendListBackButton();

    // --- Display-name entry (MainTimeline_displayName.cpp).
    int entername_state = 0;
    std::string entername_name, player_name_before;
    std::shared_ptr<rt::StageText> entername_text;
    int entername_key_listener = -1;
    void EnterNameHitReturn();
    void EnterName_Text_Remove();
    void keyUpEventHandler(int keyCode);
    // The four characters a name never keeps: [ and ] become ( and ), / and \ become *.
    static std::string CleanDisplayName(const std::string& name);
};

}  // namespace Tollvane_fla
