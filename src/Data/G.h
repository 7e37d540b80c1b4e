#pragma once
// G: the holder of state shared across the game: sound effects and music, the game pad's keys, the
// display-bitmap pools, cached HUD pictures, frame-pacing flags and drawing scales, the screen language,
// the picture tables, the battle log and the debug log. Static members only; G::init() sets them up.
//
// The methods are split by concern: G.cpp (fields, set-up, key reset, snapshot table), G_tables.cpp
// (avatar table), G_sfx.cpp (sound effects), G_bgm.cpp (music), G_gamelog.cpp (battle log),
// G_text.cpp (fitted text fields), G_log.cpp (debug log), GAudio_rt.cpp (the runtime's sound device).
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Data/GAudio.h"
#include "rt/value/OrderedMap.h"

namespace rt {
class Bitmap;
class BitmapData;
class TextField;
struct TextFormat;
}  // namespace rt

namespace Game {
class Sfx;
}

namespace Data {

class G {
  public:
    G() = default;  // every member is static; an instance holds nothing

    // Sets every field to its initial value and builds the picture tables. Call once after
    // Global::init() (the avatar table reads the hero roster) and before any other use of G.
    static void init();

    // The sound device that G and Sfx play through (the runtime's in the game, a fake in tests).
    // init() installs the runtime's device unless one is installed already.
    static std::shared_ptr<GAudio> audio;

    // ---- Sound effects ----------------------------------------------------------------------
    static bool sfx_on;
    static std::vector<std::unique_ptr<Game::Sfx>> sfx;  // by battle sound id 0..105
    static bool sfxInitialized;
    static std::vector<std::string> sfxName;  // entry i: the name of the constant of sound id i

    static constexpr int sfxFall = 0, sfxGuard = 1, sfxHit1 = 2, sfxHit2 = 3, sfxJump = 4, sfxRun1 = 5,
                         sfxRun2 = 6, sfxRun_stop = 7, sfxSword_ching = 8, sfxSwish1 = 9, sfxSwish2 = 10,
                         sfxSwish3 = 11, sfxFistHit1 = 12, sfxFistHit2 = 13, sfxFistGuard = 14,
                         sfxM1Hurt = 15, sfxM2Hurt = 16, sfxM3Hurt = 17, sfxM4Hurt = 18, sfxF1Hurt = 19,
                         sfxF2Hurt = 20, sfxF3Hurt = 21, sfxCatch = 22, sfxHorseRunning = 23,
                         sfxHorseNeight = 24, sfxHorseWalk1 = 25, sfxHorseWalk2 = 26, sfxRockBreak = 27,
                         sfxRockHit = 28, sfxWoodBreak = 29, sfxArrowHitGround = 30, sfxArrowOut = 31,
                         sfxBowPull = 32, sfxArrowMany = 33, sfxArrowSuper = 34, sfxBlast7 = 35,
                         sfxBlastHit3 = 36, sfxRun3 = 37, sfxRun4 = 38, sfxSuper1 = 39, sfxSuperSwing = 40,
                         sfxM2Attack1 = 41, sfxM4Attack1 = 42, sfxM4Attack2 = 43, sfxGameEnd = 44,
                         sfxF4Hurt = 45, sfxF4Attack1 = 46, sfxAxeHitGround = 47, sfxM1Attack1 = 48,
                         sfxAxeHitGround2 = 49, sfxBlast1 = 50, sfxHeal = 51, sfxStoneHitGround = 52,
                         sfxMagic = 53, sfxCancel = 54, sfxCommand_Come = 55, sfxCommand_Move = 56,
                         sfxCommand_Stay = 57, sfxIce1 = 58, sfxIce2 = 59, sfxMagicd = 60, sfxIce3 = 61,
                         sfxMagic8 = 62, sfxMagic9 = 63, sfxMagica = 64, sfxMagici = 65,
                         sfxMetalHitGround = 66, sfxSwingSword3 = 67, sfxChain = 68, sfxMonster4 = 69,
                         sfxMonster3 = 70, sfxMagicg = 71, sfxMagich = 72, sfxMagicj = 73, sfxMagick = 74,
                         sfxFire = 75, sfxFire2 = 76, sfxFire3 = 77, sfxFire4 = 78, sfxFire5 = 79,
                         sfxMagic3 = 80, sfxIce4 = 81, sfxEle1 = 82, sfxEle2 = 83, sfxHireTroop = 84,
                         sfxMagic7 = 85, sfxMagic5 = 86, sfxDemon_whoa = 87, sfxGuard_fist = 88,
                         sfxGuard_fist2 = 89, sfxGuard_fist3 = 90, sfxHit_fist = 91, sfxHit_fist2 = 92,
                         sfxHit_fist3 = 93, sfxHit_fist4 = 94, sfxSword_hit = 95, sfxHit_fist5 = 96,
                         sfxHit_fist6 = 97, sfxSword_hit2 = 98, sfxGameWinBoss = 99, sfxGameWin = 100,
                         sfxMoney = 101, sfxDizzy = 102, sfxCling = 103, sfxCard_Magic = 104, sfxReborn = 105;
    static constexpr int sfxCount = 106;

    // Interface sounds by interface id (filled by the start-up) and the channel of each id's last play.
    static std::map<int, std::shared_ptr<GAudio::Clip>> _sfx;
    static std::map<int, std::shared_ptr<GAudio::Channel>> sfxchannel;
    static std::optional<GAudio::Transform> temp_sf;
    static constexpr int _sfx_brick_burst = 4, _sfx_bubble = 5, _sfx_hire = 6, _sfx_click = 7,
                         _sfx_loadgame = 13, _sfx_resume = 14, _sfx_levelup = 29, _sfx_click2 = 31,
                         _sfx_chicken_head = 32;

    // Builds the battle clips unless they are built already.
    static void LoadSfx();
    // Plays an interface sound, cutting that id's previous play.
    static void PlaySfx(int id, double volume = 1);
    // Plays an interface sound over any earlier play of it.
    static void PlaySfxAllowOverlap(int id, double volume = 1);

    // ---- Background music -------------------------------------------------------------------
    static bool music_on;
    static std::optional<std::string> bgm_id;  // file name of the current track; empty when none
    static int bgm_rank;
    static std::shared_ptr<GAudio::Clip> bgm_sound;
    static std::optional<GAudio::Transform> bgm_soundTransform;
    static std::shared_ptr<GAudio::Channel> bgm_soundChannel;
    static int bgm_looped;
    static bool bgm_paused;
    static double bgm_pausePosition;
    // Track last started at each rank; an entry absent (empty optional) until a track of that rank ran.
    static std::vector<std::optional<std::string>> last_bgm;
    static std::optional<std::string> new_bg_id;
    static int new_rank;
    static bool heard_enough;
    static int ei;
    static std::optional<std::string> temps, lastid, lastid2;

    // Starts the track with that file name at that rank; "off" silences the music.
    static void PlayBGM(const std::string& id, int rank = 0);
    static void StopBGM();
    // The end of the current track (the listener on bgm_soundChannel).
    static void onBGMComplete();
    static void SeeIfChangeBGM(const std::string& spriteId, const std::string& appearance);
    static int GetCharBGMRank(const std::string& spriteId, const std::string& appearance);
    static std::string GetRandomBGMid(int rank = 0);
    // Pause and resume of the music when the application goes to the background and comes back.
    static void AllSoundOff();
    static void AllSoundRecover();

    // ---- Game-pad keys ----------------------------------------------------------------------
    static int keyU, keyD, keyL, keyR, keyA, keyJ, keyG, keyC, keyCW;
    static int keyU0, keyD0, keyL0, keyR0, keyA0, keyJ0, keyG0, keyC0, keyCW0;
    static std::array<bool, 7> keySuper, keySuper0;
    static int keyC_whole;
    static bool keyC_hide;
    static int keyC_counter;

    // Resets the direction, attack, jump and guard keys and the special-move buttons; the command
    // keys and their mode stay.
    static void ClearKeyStatus();

    // ---- Display-bitmap pools -----------------------------------------------------------------
    static std::vector<std::shared_ptr<rt::Bitmap>> bm;
    static constexpr int bm_len = 1000;
    static int bm_i;
    static int bm_len0;
    static std::vector<std::shared_ptr<rt::Bitmap>> obm;
    static constexpr int obm_len = 22;
    static int obm_i;
    static int obm_len0;
    // Placements refused because G::bm was used up, counted over a displayed frame. The pool grows
    // past bm_len up to its cap (Data/DisplayPool.h); a frame that asks for more than the cap loses
    // pictures that belong on screen, so ReportDroppedPictures (at the end of a displayed frame)
    // writes one line the first time a battle does so, and starts the count again.
    static int bm_dropped;
    static bool bm_dropReported;
    static void ReportDroppedPictures();
    // As before every displayed frame of the battle: the pooled pictures hidden and both pools'
    // cursors at their start, so that the frame's drawing places its pictures anew.
    static void StartPictureFrame();

    // ---- HUD pictures and sizes (empty optional = not made yet) -------------------------------
    using BitmapList = std::vector<std::shared_ptr<rt::BitmapData>>;
    static std::optional<BitmapList> hp_bars_bmps, hp_bars_back_bmps;
    static std::optional<BitmapList> x_num_bmps, earn_bmps;
    static std::optional<BitmapList> command_label_bmps, player_label_bmps;
    static int hp_bars_w, hp_bars_h;
    static int command_label_w, command_label_h, command_label_x, command_label_z;
    static int player_label_w, player_label_h;

    // ---- Frame pacing and drawing scales ------------------------------------------------------
    static bool sk_f;
    static int fs, fs2;
    static bool draw_ren;
    static double pic_r, ren_r, bg_r, bg_r0;

    // ---- Modes and switches ---------------------------------------------------------------------
    static int lang_i;  // 0 while the screen language is English, 1 otherwise
    static std::string current_lang;
    static bool skip_load;
    static bool run_on_Mac;
    static bool recording;
    static int recording_bg_i;

    // ---- Picture tables: key -> name of the embedded picture asset ("_bg_battle2", "_ava_...") ----
    static rt::OrderedMap<std::string, std::string> bg_snapshot;
    static rt::OrderedMap<std::string, std::string> char_avatar;

    // ---- Battle log -----------------------------------------------------------------------------
    // gameLog is markup: a text taken from a name or a data file goes through rt::HtmlText::escape
    // first.
    static std::string gameLog;
    static std::vector<std::string> gameLogs;
    static int gameLogc;
    static constexpr int gameLogc0 = 300;
    static bool gameLogUpdated;
    static std::vector<std::string> gameLogLater_s;
    static std::vector<int> gameLogLater_p;
    static int gi;
    static double gtr, gts;

    static void AddGameLog(const std::string& line, int number = 1);
    static void AddGameLogLater(const std::string& line, int number = 1);
    static void GameLogLater_Go();
    static void ClearAddGameLogLater();
    static void ClearGameLog();

    // A new text field whose font size is the largest (not below 5) at which the text fits the box.
    // bold is handed to the text format as given (null leaves it unset).
    static std::shared_ptr<rt::TextField> GenTextA(int width, int height, const std::string& text,
                                                   const std::string& font, unsigned colour,
                                                   const std::optional<std::string>& bold,
                                                   bool centred = false, bool html = false);
    // No fitted text goes below this size: a text too large for its box at this size overflows it.
    static constexpr int kSmallestTextSize = 5;
    // The fitting of GenTextA: the largest font size, from kSmallestTextSize up, at which a text
    // measured by measure (its width and height at that size, applied) fits a boxW x boxH box, never
    // above the box's height; kSmallestTextSize when even that does not fit. measure is last called
    // with the size returned.
    static int FitTextSize(double boxW, double boxH,
                           const std::function<std::pair<double, double>(int size)>& measure);
    // Shrinks the field's font in steps of step from size while the field is taller than maxHeight,
    // never below kSmallestTextSize (the format takes each size applied). Returns the size it ends at.
    static int ShrinkToHeight(rt::TextField& field, rt::TextFormat& format, int size, double maxHeight,
                              int step = 2);

    // ---- Debug log ------------------------------------------------------------------------------
    static std::shared_ptr<rt::TextField> log_text;
    static void log(const std::string& message);
    // A diagnostic line for the debug log. While no text field is attached (the usual case) it goes
    // to the runtime's trace output instead, so it is neither lost nor written twice.
    static void logOrTrace(const std::string& message);

  private:
    static std::shared_ptr<GAudio> MakeRuntimeAudio();  // GAudio_rt.cpp
    static void BuildCharAvatar();                      // G_tables.cpp
    static void InitSfx();
    // Plays bgm_sound from startMs, trying again while no channel comes (see G_bgm.cpp).
    static void StartBGMWithRetries(double startMs);
    static void AttachBGM();
    static void DetachBGM();
    static void PickBGM(int rank);
    static int bgm_listener;  // id of onBGMComplete on bgm_soundChannel, 0 when none
};

}  // namespace Data
