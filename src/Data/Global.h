#pragma once
// Global: the static holder of the game's state and tables. Static members only; Global::init()
// gives every field its starting value and builds the tables, once, after the runtime has started.
//
// The sources are split by concern:
//   Global.cpp          field definitions and init() (starting values, then the tables in order)
//   Global_tables.cpp   cards, hero draws, stage progress, army and soldier options, roster, heroes
//   Global_stages.cpp   the campaign table (stage_setting)
//   Global_files.cpp    data-file lists, embedded files, sprite reference and load tables
//   Global_keys.cpp     key tables and their lookups (Global_keys_store.cpp: the settings store part)
//   Global_words.cpp    the word table (langWords)
//   Global_dat.cpp      the global attack and point file (global.dat) and its lookup tables
//   Global_random.cpp   the pre-drawn random table
//   Global_sort.cpp     the sorting helpers that are not templates
//   Global_checks.cpp   shape and range checks of progress values read back from the save store
// Operations that other parts of the game own (the loader, the draws, the word lookups, the rule
// set-up) are declared and defined in their own sources, next to these.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Data/EmbeddedFile.h"
#include "Data/GAudio.h"
#include "Data/HeroRecord.h"
#include "Data/SortBuffer.h"
#include "Data/StageEntry.h"
#include "Data/WordEntry.h"
#include "rt/geom/Matrix.h"
#include "rt/text/TextFormat.h"
#include "rt/value/OrderedMap.h"
#include "rt/value/Value.h"

namespace rt {
class ByteArray;
class SharedObject;
class BitmapData;
class DisplayObject;
class TextField;
struct Event;
struct ColorTransform;
}  // namespace rt

namespace Storys {
class Story;
}

namespace NetworkData {
class Client;
class ManList;
}  // namespace NetworkData

namespace Game {
class Obj;
}

namespace Data {

class Attack;
class PtWithName;
class Spt;
class LimbInfoFile;
class Limb;
class BgInfoFile;
class Bg;

class Global {
  public:
    Global() = default;  // every member is static

    // Starting values first, then the tables in their fixed order; the word table comes last. Sets
    // up C and G_Assets first (the tables read their constants). Safe to call again (tests do):
    // every field it owns is set anew.
    static void init();

    // ---- Game-mode ids (equal to C::mode_tutorial .. C::mode_training) ------------------------
    static constexpr int s_tutorial = 0;
    static constexpr int s_duel = 1;
    static constexpr int s_mission = 2;
    static constexpr int s_story = 3;
    static constexpr int s_battle = 4;
    static constexpr int s_tournament = 5;
    static constexpr int s_vs = 6;
    static constexpr int s_training = 7;

    // ---- Stage-rule ids: a stage's rule code adds at most one id of each decimal field ---------
    static constexpr int no_rule = 0;
    // Ones and tens: one flag rule.
    static constexpr int r_enemy_high_income = 1;
    static constexpr int r_hire_infantry_only = 2;
    static constexpr int r_enemy_soldier_500_hp = 3;
    static constexpr int r_all_money_200 = 4;
    static constexpr int r_hire_archer_only = 5;
    static constexpr int r_hire_villager_and_woman_only = 6;
    static constexpr int r_enemy_money_200 = 7;
    static constexpr int r_no_jump = 8;
    static constexpr int r_enemy_unlimited_mp = 9;
    static constexpr int r_enemy_drain_blood = 10;
    static constexpr int r_get_mp_by_attack = 11;
    static constexpr int r_hire_bandit_only = 12;
    static constexpr int r_enemy_soldier_2x_hp = 13;
    static constexpr int r_enemy_ambush = 14;
    static constexpr int r_enemy_hire_cavalry_only = 15;
    static constexpr int r_enemy_ally_at_middle = 16;
    static constexpr int r_you_fix_money_1000 = 17;
    static constexpr int r_no_guard = 18;
    static constexpr int r_enemy_hp_regenerates = 19;
    static constexpr int r_enemy_final_blow = 20;
    static constexpr int r_you_can_ally_green = 23;
    static constexpr int r_you_can_ally_green_2_troop = 24;
    static constexpr int r_you_can_ally_green_cheat2 = 25;
    static constexpr int r_enemy_up_ad_3 = 26;
    static constexpr int r_player_mp_stop_if_no_hit_for_7s = 27;
    static constexpr int r_your_mp_dont_regenerates = 28;
    static constexpr int r_enemy_15x_attack = 29;
    static constexpr int r_lose_mp_when_being_hit = 30;
    static constexpr int r_get_mp_by_attack_and_enemy_15x_attack = 32;
    static constexpr int r_you_fix_money_500 = 33;
    static constexpr int r_enemy_up_money_5 = 34;
    static constexpr int r_enemy_die_join_remain = 35;
    static constexpr int r_hire_cavalry_only = 36;
    static constexpr int r_enemy_up_money_3 = 37;
    static constexpr int r_player_hp_lose_if_no_hit_for_7s = 38;
    static constexpr int r_no_jump_attack_to_get_mp = 39;
    static constexpr int r_enemy_15x_attack_and_drain_blood = 40;
    static constexpr int r_enemy_15x_attack_and_unlimited_mp = 41;
    static constexpr int r_enemy_15x_attack_and_unlimited_mp_you_lose_mp_when_no_hit_7s = 42;
    static constexpr int r_enemy_15x_attack_and_unlimited_mp_and_drain_blood = 43;
    static constexpr int r_enemy_castle_hp_x_3 = 44;
    static constexpr int r_enemy_castle_hp_x_2 = 45;
    static constexpr int r_you_can_ally_green_cheat = 46;
    static constexpr int r_you_can_ally_green_cheat3 = 47;
    static constexpr int r_enemy_earn_when_someone_out = 50;
    // The time limits carry their minutes in their names only.
    static constexpr int r_time_limit_1_min = 61;
    static constexpr int r_time_limit_2_min = 62;
    static constexpr int r_time_limit_3_min = 63;
    static constexpr int r_time_limit_4_min = 64;
    static constexpr int r_time_limit_5_min = 65;
    static constexpr int r_time_limit_7_min = 66;
    static constexpr int r_time_limit_10_min = 67;
    static constexpr int r_time_limit_12_min = 68;
    static constexpr int r_time_limit_15_min = 69;
    static constexpr int r_time_limit_20_min = 70;
    static constexpr int r_time_limit_40_min = 71;
    static constexpr int r_get_potion_every_1_defeat = 80;
    static constexpr int r_get_potion_every_2_defeat = 81;
    static constexpr int r_get_potion_every_3_defeat = 82;
    static constexpr int r_get_potion_every_3_defeat_and_you_lose_mp_when_no_hit_7s = 83;
    // Hundreds: enemy hit points.
    static constexpr int r_enemy_1_5x_hp = 100;
    static constexpr int r_enemy_2x_hp = 200;
    static constexpr int r_enemy_2_5x_hp = 300;
    static constexpr int r_enemy_3x_hp = 400;
    static constexpr int r_enemy_4x_hp = 500;
    static constexpr int r_enemy_5x_hp = 600;
    // Thousands: no repeated hero.
    static constexpr int r_no_repeat_hero = 1000;
    static constexpr int r_no_repeat_hero_2 = 2000;
    static constexpr int r_no_repeat_hero_3 = 3000;
    static constexpr int r_no_repeat_hero_4 = 4000;
    static constexpr int r_no_repeat_hero_5 = 5000;
    static constexpr int r_no_repeat_hero_6 = 6000;
    static constexpr int r_no_repeat_hero_7 = 7000;
    static constexpr int r_no_repeat_hero_8 = 8000;
    static constexpr int r_no_repeat_hero_all = 9000;
    // Ten-thousands: player backups.
    static constexpr int r_player_1_backup = 10000;
    static constexpr int r_player_2_backup = 20000;
    static constexpr int r_player_3_backup = 30000;
    static constexpr int r_player_4_backup = 40000;
    static constexpr int r_player_5_backup = 50000;
    // Hundred-thousands: enemy backups (1 to 5) or an enemy alliance (7 to 9).
    static constexpr int r_enemy_1_backup = 100000;
    static constexpr int r_enemy_2_backup = 200000;
    static constexpr int r_enemy_3_backup = 300000;
    static constexpr int r_enemy_4_backup = 400000;
    static constexpr int r_enemy_5_backup = 500000;
    static constexpr int r_enemy_team13_team24_ally = 700000;
    static constexpr int r_enemy_team1_team2_ally = 800000;
    static constexpr int r_enemy_team1_team2_team3_ally = 900000;
    // Millions: the star rank of a hero added when the stage is cleared.
    static constexpr int r_add_3star_hero_when_clear = 3000000;
    static constexpr int r_add_4star_hero_when_clear = 4000000;
    static constexpr int r_add_5star_hero_when_clear = 5000000;
    static constexpr int r_add_6star_hero_when_clear = 6000000;
    // Tutorial steps: whole codes on their own.
    static constexpr int r_tutorial_1 = -10;
    static constexpr int r_tutorial_2 = -20;
    static constexpr int r_tutorial_3 = -30;
    static constexpr int r_tutorial_4 = -40;
    static constexpr int r_tutorial_5 = -50;
    static constexpr int r_tutorial_6 = -60;

    // ---- Version and server timing ----------------------------------------------------------
    static int this_ver;
    static int get_ver;
    static constexpr int beat_period = 1800;
    static rt::DateValue next_beat_time;        // starts 1 January 1980, local time
    static rt::DateValue last_namechange_time;  // starts 1 January 1980, local time
    static std::string location;                // "00": the empty choice of C::locationOption

    // ---- Match set-up and progress ----------------------------------------------------------
    static int mode_to_choose;
    static int stage_to_choose;
    static int act_max;
    static int act_reached;
    static int playing_act;
    static int playing_mode;
    static int playing_round;
    static double playing_lv;
    static int playing_hero_no;
    static int playing_enemy_no;
    static std::string playing_bg;
    static int gamesetup_card;
    static int last_lv;  // in thousandths
    static int hero_no;
    static int fastskip;
    static double lv_adjust;

    // ---- Stage-rule variables (back to these values at each rule reset) ---------------------
    static int add_hero_when_clear;
    static int hire_only;
    static double enemy_castle_hp;
    static double enemy_soldier_hp_x;
    static double enemy_hp_x;
    static double enemy_attack_x;
    static double player_soldier_hp_x;
    static int enemy_backup;
    static int player_backup;
    static int enemy_team_ally;
    static int enemy_start_money;
    static int time_limit;
    static int time_count;
    static int get_potion_every_defeat;
    static int enemy_up_ad;
    static int enemy_up_money;
    static int green_cheat;
    static int fix_money_amount;
    static bool enemy_die_join_remain;
    static bool not_allow_choose_enemy;
    static bool event_ambush;
    static bool event_final_blow;
    static bool event_enemy_earn_when_someone_out;
    static bool enemy_soldier_hp_500;
    static bool enemy_drain_blood;
    static bool enemy_unlimited_mp;
    static bool you_can_ally_green;
    static bool have_2_troop_only;
    static bool enemy_cavalry_only;
    static bool enemy_regen_hp;
    static bool has_drain_effect;
    static bool player_hp_lose_if_no_hit_for_7s;
    static bool player_mp_stop;
    static bool player_mp_stop_and_gain_by_attack;
    static bool player_mp_stop_if_no_hit_for_7s;
    static bool player_mp_lose_if_no_hit_for_7s;
    static bool player_mp_lose_when_hit;
    static bool player_no_jump;
    static bool player_no_guard;
    static bool enemy_will_ally_at_middle;
    static bool player_fix_money;

    static constexpr double hp_mult = 1.2;
    static int bt_tl;   // army-battle time limit in ticks (1980 a minute)
    static int bt_tl0;  // the normal limit, restored by the rule reset

    // ---- Match kind and battle options -------------------------------------------------------
    static bool vsMode;
    static bool storyMode;
    static bool battleMode;
    static int diff;
    static int battleType;
    static int battleTeamNo;
    static int battle3ArmyOrder;
    static int battleLocalTeam;
    static bool autoZoom;
    static int cid;  // this device's client id
    static bool connecting;
    static int card_timer;
    static int card_counter;
    static double storyLevel;
    static int storyChosen_i;

    // ---- Sound and music ---------------------------------------------------------------------
    static double soundVol;
    static double musicVol;
    static std::string music;

    // ---- Loading -----------------------------------------------------------------------------
    static constexpr const char* exte = ".spt";
    static constexpr int reloadTime = 500;
    static constexpr int reloadTimeSptLmi = 3000;
    static constexpr int reloadTimeSptLmiAdd = 200;
    static int loading_take_rest0;
    static int loading_take_rest;
    static std::string loadingDot;
    static bool beginloading;
    static int loadtimeOffSet;

    // ---- Options and rooms of the earlier online mode (kept, nothing reads them) ---------------
    static int storyChosen_max;
    static int ac_maxLevel;
    static int ac_namechg_left;
    static int ac_sum;
    static int cw;
    static int st;
    static int ln;
    static int maxclients;
    static std::string servermode;
    static std::string serverpage;
    static int serverCount;
    static bool serverAllStartedGame;
    static int ssf;
    static int packing;
    static bool waitwhenfight;
    static bool mp;
    static int horse;
    static int giantObj;
    static bool dino;
    static int soldierNumber;
    static int soldierReserved;
    static int presetType;
    static bool bgRandom;
    static bool musicRandom;
    static std::string bgIdChosen;
    static bool pos;
    static bool apsf;
    static double textW;  // not-a-number until measured
    static double textH;

    // ---- Cards, hero draws and stage progress --------------------------------------------------
    static std::vector<std::vector<bool>> card_allow_at_mode;  // [card 0..19][mode 0..7]
    static std::vector<int> cards_num;                         // held per card; saved as "cards_num"
    static std::vector<int> card_random_num;                   // draw weight per card (59 in all)
    static std::optional<std::vector<int>> get_card_sequence;  // coming draws; null: none built yet
    static std::vector<std::string> get_hero_sequence;
    static std::vector<std::string> get_hero_sequence_by_ref;
    static std::vector<std::string> get_hero_5star;
    static std::vector<std::string> get_hero_5star_3;
    static std::vector<bool> stage_start_check;           // [act]; missing = false
    static std::vector<std::vector<int>> stages;          // [act 0..39][mode 0..15]; saved as "stages"
    static rt::OrderedMap<std::string, bool> enemy_hero;  // set of the computer side's ids
    static std::vector<std::string> gamesetup_hero;
    static rt::OrderedMap<std::string, int> gamesetup_hero_assigned_to;  // hero id -> player slot
    static rt::OrderedMap<std::string, int> recent_bg;                   // background id -> age

    // ---- The campaign -------------------------------------------------------------------------
    static std::vector<std::vector<std::vector<StageEntry>>> stage_setting;  // [act][mode][stage]

    // ---- Training options, one list per act 0..7; readers pool acts 0..N in order ---------------
    static std::vector<std::vector<std::string>> training_bg;
    static std::vector<std::vector<std::string>> act_enemy_option;
    static std::vector<std::vector<std::string>> act_soldier_option;
    static std::vector<std::vector<std::string>> my_soldier_option;

    // ---- Roster -------------------------------------------------------------------------------
    static std::vector<std::string> charListOrder;  // the 22 hero ids in roster order
    static std::vector<std::string> cloneRefI;      // [0] "-----", [n] the id of hero n for n 1..18
    static std::unordered_map<std::string, bool> _IsSoldier;
    static std::unordered_map<std::string, int> _SoldierNumber;
    static std::unordered_map<std::string, int> _SoldierReserved;
    // The hero a creation point names by its number: the id for 1..18; any other number writes a
    // debug-log line and gives null, never reading past the table.
    static std::optional<std::string> CloneRefId(int n);

    // ---- Hero records and relations -----------------------------------------------------------
    static rt::OrderedMap<std::string, std::shared_ptr<HeroRecord>> pow;  // by hero id, roster order
    static std::vector<std::vector<std::string>> crt;  // rows: a hero, then the heroes related to it
    // hero A -> set of related heroes; built from crt by the start-up's CharRelationSetup.
    static std::unordered_map<std::string, std::unordered_map<std::string, bool>> cr;

    // ---- Sprite references and the render cache ----------------------------------------------
    // One list per sprite, stored under its ".spt0" path, its ".spt" path and its bare id (the
    // same list object under all three keys).
    static rt::OrderedMap<std::string, std::shared_ptr<std::vector<std::string>>> SptRefList;
    static rt::OrderedMap<std::string, bool> draw_cache;
    // Loader working state.
    static std::vector<std::string> sptFilesToLoad;
    static std::unordered_map<std::string, bool> sptFilesToLoad_hash;
    static std::vector<std::string> lmiFilesToLoad;
    static rt::OrderedMap<std::string, bool> bmpFilesToLoad;         // pictures the load decodes
    static rt::OrderedMap<std::string, bool> bmpFilesToLoad_for_bg;  // the stage pictures among them
    static std::vector<std::string> bmp_need_halved;
    static rt::OrderedMap<std::string, int> itemAgToLoad;  // item action group name -> its index
    static std::vector<bool> itemFrameToLoad;              // item frames the battle can show
    static std::vector<std::string> bgToLoad;
    static std::unordered_map<std::string, bool> bgToLoad_hash;
    static bool demandLmiLoaded;
    static bool demandSptLoaded;
    static bool demandBmpLoaded;

    // ---- Data-file lists and embedded files ---------------------------------------------------
    static EmbeddedFile storylist_xml;
    static EmbeddedFile story01_xml, story02_xml, story03_xml, story04_xml, story05_xml, story06_xml,
        story07_xml;
    static EmbeddedFile bgm_01, bgm_02, bgm_03, bgm_04, bgm_05, bgm_06, bgm_07, bgm_08, bgm_09, bgm_10,
        bgm_11, bgm_12, bgm_13, bgm_14, bgm_15, bgm_16, bgm_17;
    static EmbeddedFile globalDat;
    static EmbeddedFile bg0Bgi;
    static rt::OrderedMap<std::string, EmbeddedFile> bgmFilesEmbedded;  // "01.mp3".."17.mp3"
    static rt::OrderedMap<std::string, EmbeddedFile> lmiFilesEmbedded;  // "lmi_data/<name>.lmi"
    static rt::OrderedMap<std::string, EmbeddedFile> sptFilesEmbedded;  // "spt_data/<id>.spt"
    static std::vector<std::string> lmiFiles;           // limb-picture files counted as requested
    static std::vector<std::string> sptFiles;           // sprite files counted as requested
    static std::vector<std::vector<std::string>> bgms;  // track names by music rank 0..2

    // Loaded data, filled by the readers and the loader.
    struct CropOffset {
        int x = 0;
        int y = 0;
    };
    static std::vector<std::shared_ptr<Attack>> attack;
    static std::unordered_map<std::string, int> attackHash;
    static std::vector<std::shared_ptr<PtWithName>> pt;
    static std::unordered_map<std::string, int> ptHash;
    static std::unordered_map<std::string, int> iteHash;
    static std::unordered_map<std::string, std::shared_ptr<LimbInfoFile>> limbInfoFile;
    static std::unordered_map<std::string, std::shared_ptr<Limb>> limb;
    static std::unordered_map<std::string, std::shared_ptr<LimbInfoFile>> limbBelongsTo;
    static std::unordered_map<std::string, std::shared_ptr<rt::ByteArray>> pngByteArray;
    // Decoded limb pictures by picture file name; a null entry is a picture still on its way.
    static std::unordered_map<std::string, std::shared_ptr<rt::BitmapData>> bitmapData;
    // Decodes the pictures of a limb-picture file just read into bitmapData (Global_pictures.cpp).
    static void DecodeLimbPictures(const LimbInfoFile& file);
    static std::unordered_map<std::string, CropOffset> crop;
    static std::unordered_map<std::string, double> r0;
    // Sprites by the name they were loaded by; see Data/LoadedFiles.h for the "loading..." state.
    static std::unordered_map<std::string, std::shared_ptr<Spt>> spt;
    static std::unordered_map<std::string, std::shared_ptr<Spt>> sptHash;
    static std::vector<std::shared_ptr<Storys::Story>> story;
    static std::unordered_map<std::string, std::shared_ptr<Storys::Story>> storyHash;
    // Stage files by key; see Data/LoadedFiles.h for the "loading..." state.
    static std::unordered_map<std::string, std::shared_ptr<BgInfoFile>> bgInfoFile;
    static rt::OrderedMap<std::string, std::shared_ptr<Bg>> bg;  // stage models by stage id
    static std::unordered_map<std::string, int> startLoadTime;
    static std::unordered_map<std::string, int> reloadTrial;
    static std::unordered_map<std::string, int> fileLoadError;
    static std::vector<std::string> loadingLmiFiles;
    static std::vector<std::string> loadingSptFiles;
    static std::vector<std::string> loadingBitmapFiles;
    static std::unordered_map<std::string, bool> lmi_is_being_loaded;
    static std::unordered_map<std::string, bool> spt_is_being_loaded;
    static std::unordered_map<std::string, std::unordered_map<std::string, bool>> StoryLangExist;
    static std::shared_ptr<rt::BitmapData> shadowBm, shadowBmB, shadowBmH, shadowBmBH;
    static std::vector<std::shared_ptr<NetworkData::Client>> client;
    static std::vector<std::shared_ptr<NetworkData::ManList>> manlist;
    // Holds one slot while two entries of manlist change places; null between uses.
    static std::shared_ptr<NetworkData::ManList> tempManList;
    static std::shared_ptr<Storys::Story> storyChosen;
    static std::optional<std::string> loadingLang_storyid;
    static std::optional<std::string> loadingLang_lang;
    // Drawing helpers: hmat halves a picture drawn through it (the start-up sets its scale from the
    // picture scale), matrix is a work matrix; tf and tfm show the start-up loading text; uiArray
    // holds the button groups of the record-based button kit by group name.
    static rt::Matrix hmat;
    static rt::Matrix matrix;
    static std::shared_ptr<rt::TextField> tf;
    static rt::TextFormat tfm;
    struct UIButton;
    static std::map<std::string, std::vector<UIButton>> uiArray;

    // ---- Key tables ---------------------------------------------------------------------------
    // A row per local player (0..2) of 14 key codes; columns 0..7 are the buttons C::_keyU..C::_keyC.
    using KeyRows = std::vector<std::vector<int>>;
    static KeyRows defaultKeys;
    static std::optional<KeyRows> keys;                                 // null until the key set-up
    static std::optional<std::unordered_map<int, int>> keysP;           // key code -> player row
    static std::optional<std::unordered_map<int, int>> keysB;           // key code -> button column 0..7
    static std::optional<std::vector<std::vector<bool>>> keysOccupied;  // [row][column 0..7]
    static bool keysOccupiedHappened;
    static std::optional<std::vector<std::string>> playerNames;
    // Rebuilds keysOccupied, keysOccupiedHappened, keysB and keysP from keys; nothing while keys is null.
    static void KeysChanged();
    // Copies columns 0..13 of rows 0..2 of source into target, creating missing target rows.
    static void CopyKeys(KeyRows& target, const KeyRows& source);
    // The key part of the key set-up: while keys is null, writes a copy of the defaults into the
    // settings store's entry "keys", reads keys back from it and flushes; when the store fails the
    // defaults are used in memory. Then rebuilds the lookups.
    static void InitKeyTables();

    // ---- The word table -----------------------------------------------------------------------
    // Word key -> entry. Entries are shared: card_using1 and card_used1 hold the entry of fontcard.
    // The lookups GetWord, GetWordEn and GetWordSN and SetLang belong with the language code.
    static rt::OrderedMap<std::string, std::shared_ptr<const WordEntry>> langWords;
    static std::optional<std::string> lang;  // null until the first language choice; "en" or "b5"

    // ---- Word lookup (Global_wordlookup.cpp; added by the sound, texts and languages work) -------
    // The key's text in the language `lang`; null when the table lacks the key or its text in `lang`.
    static std::optional<std::string> GetWord(const std::string& key);
    // The key's English text; null when missing.
    static std::optional<std::string> GetWordEn(const std::string& key);
    // A soldier kind ("z_" + sprite id) in the current language (its plain id when it has no text);
    // any other key in English, preferring its short form key + "_s".
    static std::optional<std::string> GetWordSN(const std::string& key);
    // Sets `lang` and keeps the code under "lang" in the settings store; store errors are dropped.
    static void SetLang(const std::string& code);
    // ---- End of word lookup -----------------------------------------------------------------------

    // ---- Global data file (global.dat) --------------------------------------------------------
    static int atk_canBePicked;
    static int atk_catcheeThrown;
    static int atk_catch;
    static int atk_ride;
    static int atk_pick;
    static int atk_canBeStanded;
    static int atk_burnOther;
    static int atk_shockOther;
    static bool globalDatLoaded;
    static bool globalDatLoading;
    static constexpr const char* globalDatPath = "DataFiles/global.dat";
    // Reads the whole file (the outer AMF3 byte array onward) from the bytes' position. A wrong tag
    // throws rt::DataError("Invalid dat file."); any error leaves every table as it was.
    static void LoadGlobalDatFromCompressedBytes(rt::ByteArray& bytes);
    // Reads an inflated buffer (tag onward) from its position; errors as above.
    static void LoadGlobalDatFromBytes(rt::ByteArray& bytes);
    static void GenerateAttackHash();
    static void GeneratePtHash();
    // Rebuilds iteHash from the loaded item sprite; nothing while "item" is not loaded.
    static void GenerateIteHash();
    // Starts fetching the file by its relative path; the completion reads it.
    static void LoadGlobalDat();
    // Writes attack and pt as a global data file at outputPath (never into the content folder the
    // game reads from). Throws rt::DataError naming the path when the file cannot be written.
    static void SaveGlobalDat(const std::string& outputPath);
    // The file's bytes for the tables as they are (what SaveGlobalDat writes).
    static std::vector<std::uint8_t> GlobalDatBytes();

    // ---- Pre-drawn random table -----------------------------------------------------------------
    static int randomseed1;
    static int randomseed2;
    static std::uint32_t randomu;
    static std::vector<double> r;  // 5000 entries once filled
    static int rp;                 // entries taken so far; readers take r[rp % 5000], then rp + 1
    static constexpr int randomTableSize = 5000;
    static std::uint32_t RandGetUint();
    static double RandGetDouble();
    static void GenerateRandomNumbers();
    // The loader's seeding: both seeds from the platform's random numbers, then the table.
    static void SeedRandomTable();
    static double Randm();
    // The read rule every reader of the battle code uses: the entry at rp modulo 5000, then rp
    // moves on. Readers call this rather than indexing r themselves: rp wraps at a multiple of
    // 5000 below 2^31, so it never overflows and the sequence goes on unbroken.
    static double NextRandom();

    // ---- Sorting helpers (Global_sort.h holds the templates) ------------------------------------
    // Quicksorts over an inclusive range [left, right]: Hoare partitioning around the middle
    // element, equal keys exchanged; never std::sort (the order of equal keys decides gameplay).
    template <class List>
    static void SortIntegerArrayDesc(List& list, int left, int right);
    template <class List>
    static void SortIntegerArray(List& list, int left, int right);
    template <class List>
    static void AInfoSortOnX2Desc(List& list, int left, int right);
    template <class List>
    static void AInfoSortOnX1(List& list, int left, int right);
    template <class List>
    static void ObsSortOnXDesc(List& list, int left, int right);
    template <class List>
    static void SortOnBDesc(List& list, int left, int right);
    template <class List>
    static void SortOnIzDesc(List& list, int left, int right);
    // A caller that sorts a list every tick keeps a SortBuffer and hands it over, so that the sort
    // does not allocate one anew each time; the order the sort leaves is the same either way.
    template <class List>
    static void SortOnBDesc(List& list, int left, int right, SortBuffer<typename List::value_type>& buffer);
    template <class List>
    static void SortOnIzDesc(List& list, int left, int right, SortBuffer<typename List::value_type>& buffer);
    template <class List>
    static void SortOnDramaIdDesc(List& list, int left, int right);
    template <class List>
    static void SortOnIz(List& list, int left, int right);
    // Removes the elements at the given positions (highest first; a negative position counts
    // from the end) and returns the list.
    template <class List>
    static List& RemoveItemsFromArray(List& list, const std::vector<int>& positions);
    // The exchange temporaries: the last element each kind of sort carried.
    static int tempi;
    template <class E>
    static inline E tAinfo{};
    template <class E>
    static inline E tObs{};
    template <class E>
    static inline E tO{};

    // ---- Progress read back from the save store ---------------------------------------------------
    // Each takes the stored value and gives the table to use: entries of the wrong shape, type or
    // range fall back to the starting values, so a damaged store never indexes past a table.
    static std::vector<int> CheckedCardsNum(const rt::Value& stored);
    // [act][mode]; a counter above the last stage's is held to it.
    static std::vector<std::vector<int>> CheckedStages(const rt::Value& stored);
    // Null when the stored sequence is missing or unusable (a new first sequence is then built).
    static std::optional<std::vector<int>> CheckedCardSequence(const rt::Value& stored);
    // The "pow_c" slot of each hero (index i - 1); an empty optional leaves the record unchanged.
    static std::vector<std::optional<int>> CheckedPowC(const rt::Value& stored);
    // An act, mode or stage number read back from the store: the value when it is within
    // [low, high], else fallback.
    static int CheckedIndex(const rt::Value& stored, int low, int high, int fallback);

    // ---- Sprite and animation data (defined in Global_sprites.cpp) -----------------------------
    // True only while a sprite writer runs; the records' display accessors then give null.
    static bool nowSaving;
    // Results of Frame::GetLimbJointCoordinates: limb and joint used (-1: none) and the joint's
    // position relative to the frame's root.
    static int gL;
    static int gJ;
    static int gX;
    static int gY;
    // Timing hooks around a file read; they do nothing in this build.
    static void CountTimeStart(const std::string& name);
    static void CountTimeEnd(const std::string& name);

    // --- stage model: pictures of the stage's workspaces (Game/loading/Global_loadPictures.cpp)
    // Starts loading the picture file at path unless it is loaded or its load is under way; the
    // picture later lands in bitmapData[path], its pixels per stage unit in r0[path].
    static void LoadPng(const std::string& path);
    // --- battle world: the configured key delay and the card notice switch (World_keys.cpp,
    // World_setup.cpp)
    static inline int latency = 0;               // key delay in ticks of a match
    static inline bool card_show_inuse = false;  // the chosen card's notice is shown in the battle

    // The campaign table alone (Global_stages.cpp); init() builds it with the rest. The content
    // generator draws the world map's act pictures from it.
    static void InitStageSetting();

  private:
    static void InitDefaults();      // Global.cpp
    static void InitCardTables();    // Global_tables.cpp
    static void InitOptionTables();  // Global_tables.cpp
    static void InitRosterTables();  // Global_tables.cpp
    static void InitFileTables();    // Global_files.cpp
    static void InitKeyDefaults();   // Global_keys.cpp
    static void InitSptRefTables();  // Global_files.cpp
    static void InitHeroRecords();   // Global_tables.cpp
    static void FillEmbeddedMaps();  // Global_files.cpp
    static void InitWordTable();     // Global_words.cpp

  public:
    // --- story loading: the story list, story bodies, reloads and per-language texts (Global_story.cpp)
    // Set when a per-language file has been applied; the talk box tests and clears it.
    static bool loadingLang_justdone;
    // Reads the embedded story list: one header per <story>, appended to story and storyHash.
    static void LoadStoryList();
    // Reads the embedded body file into the header storyHash holds for id. Returns why it could not
    // ("" when it was read): no header for id, or a file that is missing or is no story.
    static std::string LoadStory(const EmbeddedFile& asset, const std::string& id);
    static void LoadStories();  // the seven embedded bodies
    // The body of "story01" .. "story07" (other ids do nothing). False when it cannot be read: the
    // story list holds no header for it, or its file is missing or damaged; loadFailedFile then names
    // the file (the list or the body) and loadFailedReason says why, as for any load that stops.
    static bool LoadStoryWithID(const std::string& id);
    static void LoadAllStories();  // the list, then every body
    // Fetches the chosen story's body again; it replaces the bars of the story chosen at the request.
    static void ReloadStory();
    static void onLoadedStory(rt::Event& e, const std::shared_ptr<Storys::Story>& requestedFor);
    static void loaderIOErrorHandler(rt::Event& e);
    // Fetches the list of extra story languages into StoryLangExist.
    static void LoadStoryLangList();
    static void onLoadedStoryLangList(rt::Event& e);
    // Fetches the texts of one story in one extra language; one such download at a time.
    static void LoadStoryLangFromWeb(const std::string& storyid, const std::string& code);
    static void onLoadedStoryLang(rt::Event& e);
    static void storyLangIoErrorHandler(rt::Event& e);
    static void storyLangSecurityErrorHandler(rt::Event& e);
    // Reads a language list document into StoryLangExist; raises on damaged lists.
    static void ReadStoryLangList(const std::string& text);
    // The base path put before a data file fetched by relative name.
    static std::string GetDownloadPath(const std::string& name);
    // --- world renderer: picture resolution
    static bool halfres;  // half-resolution pictures
    // --- drawing straight into a bitmap (Global_draw.cpp)
    // Draws pic into target at (x, y) scaled by (sx, sy), so that its pixels land at (x*sx, y*sy);
    // a scale within 0.999 .. 1.001 copies the pixels (merging alpha) instead.
    static void DrawPictureBm(rt::BitmapData& target, const rt::BitmapData& pic, int x, int y,
                              const rt::ColorTransform* colorTransform = nullptr, double sx = 1,
                              double sy = 1);
    // The picture of bitmapData by name at (x, y) plus its crop offset; "..." when it is not loaded.
    static void DrawPicture(rt::BitmapData& target, const std::string& name, int x, int y,
                            const rt::ColorTransform* colorTransform = nullptr);
    // Text into bm in the box (x, y, w, h); align "l", "c", "r" or "rlc" (right-aligned lines from the
    // left edge), valign "t", "c", "b" (any other code: 0). A glow blur above 0 rings the letters in
    // the glow colour; a backing box keeps the text inside bm and fills a box of boxColor behind it.
    // textW and textH take the text's size.
    static void DrawText(rt::BitmapData& bm, int x, int y, int w, int h, const std::string& text,
                         const std::string& align = "l", const std::string& valign = "t",
                         std::uint32_t color = 0xFFFFFF, int size = 11, int glowBlur = 0,
                         std::uint32_t glowColor = 0, int glowStrength = 0, bool bold = false,
                         bool boxed = false, std::uint32_t boxColor = 0xFFCCFF);
    // An outline of the line colour and thickness.
    static void DrawRectangle(rt::BitmapData& bm, int x, int y, int w, int h,
                              std::uint32_t lineColor = 0xFFFFFF, int thickness = 1);
    // A rectangle with rounded corners (square below radius 1): a linear gradient of the colours,
    // alphas and ratios turned by rotation (by default white, alphas 0.1, 0.6, 0, 0.3), a plain fill
    // when one colour and one alpha are given (none at alpha 0), and an outline of the thickness.
    static void DrawRoundedRectangle(rt::BitmapData& bm, int x, int y, int w, int h, int radius = 5,
                                     int thickness = 2, std::uint32_t lineColor = 0xFFFFFF,
                                     double lineAlpha = 0.2,
                                     const std::vector<std::uint32_t>* colors = nullptr,
                                     const std::vector<double>* alphas = nullptr,
                                     const std::vector<double>* ratios = nullptr,
                                     double rotation = 1.5707963267948966);
    // A radial background gradient from inner to outer over the whole bitmap.
    static void DrawGradient(rt::BitmapData& bm, std::uint32_t inner, std::uint32_t outer);
    // The smallest picture that holds every pixel of src with alpha above 20; cropX and cropY take
    // its offset in src. A 1 x 1 picture (offset 0, 0) when nothing is visible.
    static std::shared_ptr<rt::BitmapData> CropBitmap(const rt::BitmapData& src);
    static inline int cropX = 0, cropY = 0;
    // --- buttons kept as records in named groups (Global_buttonKit.cpp)
    struct UIButton {
        std::string type = "Button";
        int x = 0, y = 0, w = 0, h = 0;
        std::string caption;  // text key; empty for none
        std::function<void()> func;
        int fontSize = 15;  // kept with the record; the drawing uses 15
        int counter = 0;    // press-look frames left
    };
    static void AddButton(const std::string& group, int x, int y, int w, int h, const std::string& caption,
                          std::function<void()> func, int fontSize = 15);
    // Draws the group's buttons, lit where the pointer is and pressed while their counter runs.
    static void DrawUI(const std::string& group, rt::BitmapData& target, int pointerX, int pointerY, int = 0,
                       int = 0);
    // Counts the press looks down and fires the first button the tap hits; -1 when one fired, else
    // tapX. A tap x of -1 only counts down.
    static int RunUI(const std::string& group, rt::BitmapData* target, int, int, int tapX, int tapY);
    static void ClearUICounter(const std::string& group);
    static void DrawButton(rt::BitmapData& target, int x, int y, int w, int h, const std::string& caption,
                           bool hover = false, bool pressed = false);
    // The game's page in the application store, where it is rated and updated: opened by the rating
    // banner and the new-version prompt. A setting (TOLLVANE_STORE_URL, read at start-up); empty while
    // unset, and then nothing is opened.
    static inline std::string store_url;

    // --- the HUD's clocks, written by the world tick (Game/World_tick.cpp): minutes and seconds
    // left of the stage time limit or the no-hit timer, and of the card timer
    static inline int time1 = 0, time2 = 0, cardtime1 = 0, cardtime2 = 0;
    // --- story tick: the end of a battle, the smoothing kept during a drama, the music channel
    // (World_victory.cpp, World_dramaTick.cpp, World_barChange.cpp)
    static inline bool test_fast_finish_stage = false;  // the victory wait of versus and army ends at once
    static inline bool ac_waiting_uplev = false;        // the summary waits for the level-up message
    static inline bool smoo = false;                    // picture smoothing
    static inline bool smoo_backup = false;             // smoothing saved while a drama plays
    static inline bool smoo_backuped = false;
    // The channel of the track Global::music names; null while that player is silent.
    static inline std::shared_ptr<GAudio::Channel> musicC;
    // --- army computer control (World_pathWalk.cpp, World_targetTeam.cpp)
    // Computer armies split their soldiers to defend while they attack.
    static inline bool smart_defense = false;
    // --- battle set-up: rule decoding (Global_rules.cpp); the match's kind flags, the time display's
    // start and the loader's entry points the set-up drives (Game/loading/)
    // Puts every rule parameter back to its neutral value.
    static void ClearRuleParameters();
    // Decodes the rule code of stage_setting[act][mode][stage] into the rule parameters and settles
    // the number of heroes and backups each side fields. A triple without an entry sets nothing.
    static void SetRuleParameters(int act, int mode, int stage);
    // The entry of stage_setting at act, mode and stage; null when there is none (or it is blank).
    static const StageEntry* FindStageEntry(int act, int mode, int stage);
    // True when some hero of that star grade is not owned yet.
    static bool CheckHeroLeft_star(int stars);
    static inline std::string gameMode;  // "battle", "vs" or "story"
    // Sprite ids a generated or mission story needs, in the order made; the loader queues them.
    static inline std::vector<std::string> story_gen_char;
    static inline bool loading = false;  // files of the match are still loading
    static inline int loadpercent = 0;   // 0 to 100
    // Starts the load of a match: queues its files and sets up the key tables and player slots.
    static void StartLoad();
    // One loading step; clears `loading` once everything queued is in.
    static void Loading();
    // Queues the stages and sprites the prepared story needs.
    static void AddPrepareSptAndBgToLoadForStory();
    // Every loaded sprite drops its cached frame pictures.
    static void ClearAllSptBitmapCache();
    // --- player slots, key configuration and player names (Global_slots.cpp, Global_names.cpp,
    // Global_keys_store.cpp)
    static inline bool connectionRequested = false;  // room play is never requested in this game
    static inline bool serverSomeonePause = false;   // nor paused by a room member
    static inline bool manlistNumChanged = false;    // set when the slots have been set up anew
    static inline std::string computerName;          // this device's name for room play
    static inline int connectionMethod = 0;
    static inline std::string roomIP;
    static inline int roomPort = 0;
    // A new list of 24 slots: client c's controller j in slot 3c + j (team c), then twelve computer
    // slots of team 3; each with a random hero, not in the match, level -1, 4 soldiers and 8 in reserve.
    static void CreateManList();
    // Four offline clients without names, when the list is empty; nothing otherwise.
    static void CreateClientList();
    // The start state of an unconnected device: stored names of the form computer name + " P1" ..
    // " P3" go back to "Player 1" .. "Player 3", this device is client 0 and online with the three
    // player names, every slot is set up again (level 1, no soldiers) and the local slots are named.
    static void NotConnectVariablesInit();
    // Slot 3c + j takes the name of client c's controller j.
    static void SetManlistNameAccordingToClient();
    // The key set-up of a battle load, once per run: the key tables (always the default sets, also
    // written to the settings store), then the heroes' power values.
    static void InitKeys();
    // playerNames = the first three names; they also become the local client's controller names.
    static void CopyNames(const rt::Value& names);
    // Renames local player n (0 to 2) in memory, in the local client, in its slot and in the store.
    static void SetPlayerName(int n, const std::string& name);
    // "Player 1" .. "Player 3" into the settings store and into memory.
    static void ResetPlayerNames();
    // Writes the network settings into the settings store; default-named players take the computer
    // name with " P1" .. " P3".
    static void SaveNetworkSetting();
    // Opening a web page is not offered on this platform: does nothing.
    static void goURL(const std::string& url, const std::string& target = "_blank", int a = 0, int b = 700);
    // ---- hero power table and character level scaling (Global_pow.cpp, Global_objLevel.cpp) ----
    // Recomputes the power values of every hero of pow.
    static void InitPow();
    // The HP, shown HP, MP and strength of hero `key` from its level code (a locked hero gets the
    // level-0 values). A code on a locked hero is inconsistent: a debug line and an exception.
    static void CalcPow(const std::string& key);
    // The characters' roster roles (linked item, combo-exempt looks, boss line, alternate look,
    // paired forms, mounted heroes) from the roster; made with the hero table.
    static void InitHeroRoles();
    // A battle character's maximum HP, MP pool and strength for its level `lv` (at least 1) and HP
    // percentage `pct`, then its card effects and the stage's enemy rules.
    static void CalcObjLevel(Game::Obj& o, double lv, int pct);
    // The card factors of a player's hero and the enemy MP and HP rules; called again when a
    // character's controller changes (the enemy HP factor is applied once per level set-up).
    static void SetStrDef(Game::Obj& o);
    // --- formation strings and the army-battle set-up (Formation.cpp)
    // The stage setting entry of the match being set up (playing_act, playing_mode, playing_round),
    // or null when the table has no such entry.
    static const StageEntry* PlayingStageEntry();
    // "act A mode M stage S (bg)": the stage being set up, for debug lines.
    static std::string PlayingStageName();
    // ---- player progress, counters, stage levels and reward draws (Global_progress.cpp,
    // Global_levels.cpp, Global_draws.cpp)
    // The save store (the same store as MainTimeline::so); null until the start-up opens it.
    static inline std::shared_ptr<rt::SharedObject> so;
    static inline rt::DateValue training_date{};          // a training battle may be played again from then
    static inline std::optional<rt::DateValue> now_date;  // the date as last taken by GetNowTime
    static inline double total_min = 0;                   // minutes of battle, with fractions
    static inline int total_win = 0, total_lose = 0, total_training = 0;
    static inline int tutorial_done = 0;      // the highest tutorial step shown; saved as "tutorial_done"
    static inline double lv_last_adjust = 0;  // the part of lv_adjust the last losses took away
    // Cached stage levels [act][mode][stage] in thousandths; 0 for a level not worked out yet.
    static inline std::vector<std::vector<std::vector<int>>> stage_lv;
    // One row of the after-battle summary; exp and lv hold a number or a text ("---", "3+1").
    struct SummaryRow {
        int team = 0;
        std::string spt_id, t, id;
        int hpattack = 0, herokill = 0, soldierkill = 0;
        std::string status;
        rt::Value exp, lv;
    };
    static inline std::vector<SummaryRow> summary;
    // Puts the fields above back to their starting values (init() calls it).
    static void InitProgress();
    // Each setter changes its mirror field, writes its keys into the store's data and flushes at
    // once. The result is the flush's: false when the store is missing or could not be written (the
    // file on disk then keeps the last content written in full, and the debug log says why).
    static bool Add_Total_min(int ticks, const std::shared_ptr<rt::SharedObject>& store);
    static bool Lose_add_one(const std::shared_ptr<rt::SharedObject>& store);
    static bool Win_add_one(const std::shared_ptr<rt::SharedObject>& store);
    static bool Training_add_one(const std::shared_ptr<rt::SharedObject>& store);
    static bool SaveStageLevelAdjust(const std::shared_ptr<rt::SharedObject>& store);
    static bool SaveStageLevel(const std::shared_ptr<rt::SharedObject>& store);
    static bool SaveStages(const std::shared_ptr<rt::SharedObject>& store);
    static bool SaveTrainingTime(const std::shared_ptr<rt::SharedObject>& store);
    static bool SavePow_C(const std::shared_ptr<rt::SharedObject>& store);
    // The world map's next choice of mode and stage, in the mirror and under Global::so.
    static bool SetModeAndStage(int mode, int stage);
    // "pow_c" rebuilt from the owned heroes: entry i - 1 holds hero i's c, locked heroes leave holes.
    static rt::Value PowCArray();
    // The next heartbeat falls due that many seconds from now (0: at once).
    static void SetNextBeatTime(int seconds = beat_period);
    static void GetNowTime();
    // Writes data and flushes; false (with a debug line naming what) when it could not.
    static bool FlushStore(const std::shared_ptr<rt::SharedObject>& store, const std::string& what);

    // Stage levels in thousandths of a level, worked out once per stage from the owned heroes and
    // then only raised. Out-of-range act, mode or stage numbers give 0 and cache nothing.
    static int GetStageLevel(int act, int mode, int stage);
    static int CalcStageLevel(int act, int mode, int stage);
    static std::string LevelString(int act, int mode, int stage);
    static int AverageLevel();
    static int NewHeroLevel();
    // Counts the owned heroes into hero_no.
    static void CountHeroNo();

    // ---- values that belong together reach the store in one flush (Global_storeBatch.cpp)
    // While a batch is open, FlushStore only notes the store it was asked to flush; the batch's end
    // (commit, or its destructor) flushes that store once and reports a failure as FlushStore does.
    class StoreBatch {
      public:
        StoreBatch();
        ~StoreBatch();
        StoreBatch(const StoreBatch&) = delete;
        StoreBatch& operator=(const StoreBatch&) = delete;
        // The one flush of the batch; true when nothing was asked to be flushed.
        bool commit();

      private:
        bool open_ = true;
    };
    static inline int store_batch_depth = 0;
    static inline std::shared_ptr<rt::SharedObject> store_batch_pending;
    static inline std::string store_batch_what;

    // Reward draws. Each saves what it changed and flushes before it returns. A hero draw that finds
    // no hero of the star rank left returns the id of hero 1 and changes nothing; hero_draw_empty then
    // tells the caller that nothing was drawn, so that it shows no gift.
    static std::string GetHeroWithStar(int star, const std::shared_ptr<rt::SharedObject>& store,
                                       bool byReferral, int level);
    static inline bool hero_draw_empty = false;
    // A card index outside the table (from a damaged save) is dropped from the sequence with a line
    // in the debug log, and the next entry is drawn.
    static int GetACard(const std::shared_ptr<rt::SharedObject>& store);
    static void GenCardSequence(const std::shared_ptr<rt::SharedObject>& store);
    static void GenFirstTimeCardSequence(const std::shared_ptr<rt::SharedObject>& store);

    // ---- The saved profile (Global_profile.cpp, Global_profileSetters.cpp) ----------------------
    // Start-up: LoadGameSaveData reads every profile key of the save store into the fields below
    // (a missing key gets its starting value written back); later changes go through the setters,
    // each of which writes its keys and flushes at once. A setter's result is the flush's.
    // One friend who entered the player's code: name, highest act cleared, code, reward step given.
    struct Referral {
        std::string n;
        int a = 0;
        std::string c;
        int u = 0;
        bool operator==(const Referral&) const = default;
    };
    static inline std::string player_id;  // 19 digits, the player's identity on the game's server
    static inline bool crazy = false;
    static inline std::string invite_code;  // the player's own referral code; "" until the server gives one
    static inline std::string by_code;      // the friend's code the server accepted
    static inline std::string by_code_submitting;
    static inline std::string by_code_failed_reason;
    static inline int total_day = 0;
    static inline std::string player_name;
    static inline rt::DateValue last_play_date{};
    static inline bool name_changed = false;  // a new display name waits for the server's word
    static inline bool gained_3_star_by_entercode = false;
    static inline int referral_num = 0;
    static inline rt::OrderedMap<std::string, Referral> referrals;  // "c" + code -> friend
    static inline bool referral_list_updated = false;
    static inline int update_u = 0;
    static inline bool intro_done = false;
    // Set when a display name is due to be sent; the name screen clears it once it asked for the send.
    static inline bool name_request_due = false;
    // Set by FlushStore when progress could not be written; the shell tells the player and clears it.
    static inline bool save_failed_unreported = false;
    // The system's error of that failure (an errno value; 0 when the store was not open), which the
    // alert names.
    static inline int save_failed_error = 0;
    // The one file that failure lies with (relative to the data folder), when the folder itself takes
    // new files: the alert names it. Empty otherwise.
    static inline std::string save_failed_file;
    static void InitProfile();
    static void LoadGameSaveData(const std::shared_ptr<rt::SharedObject>& store);
    static void SaveGameSaveData(const std::shared_ptr<rt::SharedObject>& store);
    // A new player id from the operating system's secure random source: 19 decimal digits, the
    // first from 1 to 8.
    static std::string GenNewID_64();
    // The whole level of a level code (level x 1000 + experience), the one reading of it used by the
    // store reader, the hero table and the experience step; the millions are ignored.
    static int LevelOfCode(int c);
    static bool SaveCardNum(const std::shared_ptr<rt::SharedObject>& store);
    static bool SaveCrazy(const std::shared_ptr<rt::SharedObject>& store);
    static bool SaveReferrals();
    static bool SetIntro_done();
    static bool SetTutorial_done(int value);
    static bool SetUpdate_u(int value);
    static bool SetInviteCode(const std::string& code);
    static bool NameReceivedByServer();
    static bool GainedHeroByEnterCode();
    // Stores the name; it is due for the server at once when it was last sent over 900 s ago.
    static bool SetName(const std::string& name, const std::shared_ptr<rt::SharedObject>& store);
    static bool ReferralCodeSubmitted(const std::string& code);
    static void ReferralCodeSubmitFailed(const std::string& text);
    static bool SetGlobalReferrals(const rt::OrderedMap<std::string, Referral>& table);
    static std::vector<Referral> GetReferralArray();
    // The daily check: a calendar day (local time) other than last_play_date's counts one more day.
    static bool CheckIfThisIsAnotherDay(const std::shared_ptr<rt::SharedObject>& store);
    // Gives 0 for every id (no character gets an extra level).
    static int LevelAddForChar(const std::string& id);
    // Builds cr from crt.
    static void CharRelationSetup();
    // ---- The server client's part of the profile (Global_referralPaid.cpp) -------------------------
    static inline std::string dv;  // the device model the account request carries
    static inline bool android_version = false;
    static inline std::string heart_beat_failed_reason;  // the server's refusal of the last heartbeat
    // The highest reward step handed out to each friend ("c" + code), kept when the friend leaves the
    // referral table, so that a friend who comes back is never rewarded twice (key "referral_paid",
    // written in the same flush as the table).
    static inline rt::OrderedMap<std::string, int> referral_paid;
    // The reward step already handed out to the friend under key: the table's or the kept one.
    static int ReferralRewardStep(const std::string& key);
    // Folds the table's steps into referral_paid and returns it as the store keeps it.
    static rt::Value KeepReferralSteps();
    static void LoadReferralPaid(const rt::Value& stored);
    static inline std::string roomIP_toConnect;
    static inline int roomPort_toConnect = 0;

    // ---- Data loading (Game/loading/) --------------------------------------------------------
    // The file kept loading stopped on, and why; set when a file or picture could not be read
    // within its tries. Cleared by StartLoad.
    static inline std::optional<std::string> loadFailedFile;
    static inline std::string loadFailedReason;
    static inline int loadSteps = 0;  // calls of Loading since start-up (for measurements)
    static inline bool allBgiLoaded = false;
    static inline bool allSptLoaded = false;
    static inline bool allLmiLoaded = false;
    static inline bool runtimeloading = false;
    static inline std::string loadingText;
    static inline int PNGelapsedTime = 0;
    static inline int PNGreloadTimeLimit = 0;
    static inline int PNGTotalBytesLoaded = 0;
    static inline bool testing = false;
    static void SptFilesToLoad_push(const std::string& id);
    static void SptFilesToLoad_push_with_app_check(const std::string& id);
    static void SeeIfNeedToLoadSpt(const std::string& id);
    // Drops the decoded stage pictures (paths "png_bg...", not the torch frames) and the stages'
    // cached layer pictures; the next load decodes them again.
    static void CleanBackgroundCache();
    // Player names and network settings from the settings store (the first load of a run).
    static void LoadNetworkSettings();
    static void LoadBitmapData(const std::string& path);
    static void LoadBitmapDataFromByteArray(const std::string& path,
                                            const std::shared_ptr<rt::ByteArray>& bytes);
    static void PngLoadComplete(const std::string& path, const std::shared_ptr<rt::BitmapData>& picture);
    static void LoadAllData();
    static void RunTimeLoading();
    static void InitDummyWorld();
    static void SetResLow() { halfres = true; }
    static void SetResHigh() { halfres = false; }
    static void StartTest() { testing = true; }
    static void Testing() { testing = false; }
    static void GenSptFilesToLoad_hash() {}
};

}  // namespace Data

#include "Data/Global_sort.h"
