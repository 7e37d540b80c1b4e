// Global: field definitions and the set-up order.
#include "Data/Global.h"

#include <limits>

#include "Data/G_Assets.h"
#include "Game/C.h"
#include "rt/system/Date.h"

namespace Data {

// Static numbers and flags without an initializer are zero when the program starts. The starting
// values many of them need, often -1 for unset, are assigned by InitDefaults, so a read before
// init() would see 0 instead.
int Global::this_ver;
int Global::get_ver;
rt::DateValue Global::next_beat_time;
rt::DateValue Global::last_namechange_time;
// InitDefaults does not assign this one; its starting value stands here.
bool Global::halfres = false;
std::string Global::location;
int Global::mode_to_choose;
int Global::stage_to_choose;
int Global::act_max;
int Global::act_reached;
int Global::playing_act;
int Global::playing_mode;
int Global::playing_round;
double Global::playing_lv;
int Global::playing_hero_no;
int Global::playing_enemy_no;
std::string Global::playing_bg;
// Holds a single card number. Battle set-up compares it with three cards: 13 raises the reserve of
// hero troops in slots with con of 0 or more from 2 to 23, 14 gives army 0 a factor of 1.3 in
// bt_atk_def, and 15 triples the durability of army 0's castle.
int Global::gamesetup_card;
int Global::last_lv;
int Global::hero_no;
int Global::fastskip;
double Global::lv_adjust;
int Global::add_hero_when_clear;
int Global::hire_only;
// A factor, not an amount. Battle set-up applies it to castles that army 0 does not hold, and only
// above 1, so it can strengthen them but not weaken them: 2 doubles the durability, 0.5 changes
// nothing.
double Global::enemy_castle_hp;
double Global::enemy_soldier_hp_x;
double Global::enemy_hp_x;
double Global::enemy_attack_x;
double Global::player_soldier_hp_x;
int Global::enemy_backup;
int Global::player_backup;
// Read as a code, not a count. On a three-army map 12 joins armies 1 and 2. On a four-army map
// 1232 joins 1 and 3, 123 joins 1, 2 and 3, and 1212 makes the pairs 0 with 2 and 1 with 3. Other
// values leave each army on its own side.
int Global::enemy_team_ally;
int Global::enemy_start_money;
int Global::time_limit;
int Global::time_count;
int Global::get_potion_every_defeat;
int Global::enemy_up_ad;
int Global::enemy_up_money;
// More than a switch: a positive value is copied into World::bt_ally_green as it is and replaces
// the 1 that you_can_ally_green would give.
int Global::green_cheat;
int Global::fix_money_amount;
bool Global::enemy_die_join_remain;
bool Global::not_allow_choose_enemy;
bool Global::event_ambush;
bool Global::event_final_blow;
bool Global::event_enemy_earn_when_someone_out;
bool Global::enemy_soldier_hp_500;
bool Global::enemy_drain_blood;
bool Global::enemy_unlimited_mp;
bool Global::you_can_ally_green;
bool Global::have_2_troop_only;
bool Global::enemy_cavalry_only;
bool Global::enemy_regen_hp;
bool Global::has_drain_effect;
bool Global::player_hp_lose_if_no_hit_for_7s;
bool Global::player_mp_stop;
bool Global::player_mp_stop_and_gain_by_attack;
bool Global::player_mp_stop_if_no_hit_for_7s;
bool Global::player_mp_lose_if_no_hit_for_7s;
bool Global::player_mp_lose_when_hit;
bool Global::player_no_jump;
bool Global::player_no_guard;
bool Global::enemy_will_ally_at_middle;
bool Global::player_fix_money;
int Global::bt_tl;
int Global::bt_tl0;
bool Global::vsMode;
bool Global::storyMode;
bool Global::battleMode;
int Global::diff;
// Selects the table of sides in battle set-up and has to agree with battleTeamNo: types 11, 12 and
// 111 go with two, three and three armies, the rest with four. Changing one without the other
// would bring in an army whose side is only a filler.
int Global::battleType;
int Global::battleTeamNo;
int Global::battle3ArmyOrder;
// Holds an army number, not a side. Battle set-up puts it back to -1 and then takes the army of a
// slot whose cid equals Global::cid and whose con is 0 or more; if several slots match, the last
// one stands.
int Global::battleLocalTeam;
bool Global::autoZoom;
int Global::cid;
bool Global::connecting;
int Global::card_timer;
int Global::card_counter;
double Global::storyLevel;
int Global::storyChosen_i;
double Global::soundVol;
double Global::musicVol;
std::string Global::music;
int Global::loading_take_rest0;
int Global::loading_take_rest;
std::string Global::loadingDot;
bool Global::beginloading;
int Global::loadtimeOffSet;
int Global::storyChosen_max;
int Global::ac_maxLevel;
int Global::ac_namechg_left;
int Global::ac_sum;
int Global::cw;
int Global::st;
int Global::ln;
int Global::maxclients;
std::string Global::servermode;
std::string Global::serverpage;
int Global::serverCount;
bool Global::serverAllStartedGame;
int Global::ssf;
int Global::packing;
bool Global::waitwhenfight;
bool Global::mp;
int Global::horse;
int Global::giantObj;
bool Global::dino;
int Global::soldierNumber;
int Global::soldierReserved;
int Global::presetType;
bool Global::bgRandom;
bool Global::musicRandom;
std::string Global::bgIdChosen;
bool Global::pos;
bool Global::apsf;
double Global::textW;
double Global::textH;
std::vector<std::vector<bool>> Global::card_allow_at_mode;
std::vector<int> Global::cards_num;
std::vector<int> Global::card_random_num;
// Being optional, it can tell a sequence that has not been set from one that is set but empty, so
// test for a value before reading it.
std::optional<std::vector<int>> Global::get_card_sequence;
std::vector<std::string> Global::get_hero_sequence;
std::vector<std::string> Global::get_hero_sequence_by_ref;
std::vector<std::string> Global::get_hero_5star;
std::vector<std::string> Global::get_hero_5star_3;
// std::vector<bool> packs its elements into bits, so no ordinary reference or pointer to a single
// entry can be taken.
std::vector<bool> Global::stage_start_check;
std::vector<std::vector<int>> Global::stages;
rt::OrderedMap<std::string, bool> Global::enemy_hero;
// Besides naming the chosen heroes, its length decides how battle set-up splits the slots of side
// 0 into two halves, so it has to be final before that runs.
std::vector<std::string> Global::gamesetup_hero;
rt::OrderedMap<std::string, int> Global::gamesetup_hero_assigned_to;
rt::OrderedMap<std::string, int> Global::recent_bg;
std::vector<std::vector<std::vector<StageEntry>>> Global::stage_setting;
std::vector<std::vector<std::string>> Global::training_bg;
std::vector<std::vector<std::string>> Global::act_enemy_option;
std::vector<std::vector<std::string>> Global::act_soldier_option;
std::vector<std::vector<std::string>> Global::my_soldier_option;
std::vector<std::string> Global::charListOrder;
std::vector<std::string> Global::cloneRefI;
std::unordered_map<std::string, bool> Global::_IsSoldier;
std::unordered_map<std::string, int> Global::_SoldierNumber;
std::unordered_map<std::string, int> Global::_SoldierReserved;
rt::OrderedMap<std::string, std::shared_ptr<HeroRecord>> Global::pow;
std::vector<std::vector<std::string>> Global::crt;
std::unordered_map<std::string, std::unordered_map<std::string, bool>> Global::cr;
rt::OrderedMap<std::string, std::shared_ptr<std::vector<std::string>>> Global::SptRefList;
rt::OrderedMap<std::string, bool> Global::draw_cache;
std::vector<std::string> Global::sptFilesToLoad;
std::unordered_map<std::string, bool> Global::sptFilesToLoad_hash;
std::vector<std::string> Global::lmiFilesToLoad;
rt::OrderedMap<std::string, bool> Global::bmpFilesToLoad;
rt::OrderedMap<std::string, bool> Global::bmpFilesToLoad_for_bg;
std::vector<std::string> Global::bmp_need_halved;
rt::OrderedMap<std::string, int> Global::itemAgToLoad;
std::vector<bool> Global::itemFrameToLoad;
std::vector<std::string> Global::bgToLoad;
std::unordered_map<std::string, bool> Global::bgToLoad_hash;
bool Global::demandLmiLoaded;
bool Global::demandSptLoaded;
bool Global::demandBmpLoaded;
EmbeddedFile Global::storylist_xml;
EmbeddedFile Global::story01_xml;
EmbeddedFile Global::story02_xml;
EmbeddedFile Global::story03_xml;
EmbeddedFile Global::story04_xml;
EmbeddedFile Global::story05_xml;
EmbeddedFile Global::story06_xml;
EmbeddedFile Global::story07_xml;
EmbeddedFile Global::bgm_01;
EmbeddedFile Global::bgm_02;
EmbeddedFile Global::bgm_03;
EmbeddedFile Global::bgm_04;
EmbeddedFile Global::bgm_05;
EmbeddedFile Global::bgm_06;
EmbeddedFile Global::bgm_07;
EmbeddedFile Global::bgm_08;
EmbeddedFile Global::bgm_09;
EmbeddedFile Global::bgm_10;
EmbeddedFile Global::bgm_11;
EmbeddedFile Global::bgm_12;
EmbeddedFile Global::bgm_13;
EmbeddedFile Global::bgm_14;
EmbeddedFile Global::bgm_15;
EmbeddedFile Global::bgm_16;
EmbeddedFile Global::bgm_17;
EmbeddedFile Global::globalDat;
EmbeddedFile Global::bg0Bgi;
rt::OrderedMap<std::string, EmbeddedFile> Global::bgmFilesEmbedded;
rt::OrderedMap<std::string, EmbeddedFile> Global::lmiFilesEmbedded;
rt::OrderedMap<std::string, EmbeddedFile> Global::sptFilesEmbedded;
std::vector<std::string> Global::lmiFiles;
std::vector<std::string> Global::sptFiles;
std::vector<std::vector<std::string>> Global::bgms;
std::vector<std::shared_ptr<Attack>> Global::attack;
std::unordered_map<std::string, int> Global::attackHash;
std::vector<std::shared_ptr<PtWithName>> Global::pt;
std::unordered_map<std::string, int> Global::ptHash;
// Gives an item name the number that SetA takes as its first argument. Battle set-up looks up the
// flag names here with find, which does not add an entry for an unknown name as the bracket
// operator would.
std::unordered_map<std::string, int> Global::iteHash;
std::unordered_map<std::string, std::shared_ptr<LimbInfoFile>> Global::limbInfoFile;
std::unordered_map<std::string, std::shared_ptr<Limb>> Global::limb;
std::unordered_map<std::string, std::shared_ptr<LimbInfoFile>> Global::limbBelongsTo;
std::unordered_map<std::string, std::shared_ptr<rt::ByteArray>> Global::pngByteArray;
std::unordered_map<std::string, std::shared_ptr<rt::BitmapData>> Global::bitmapData;
// The type stands before the Global:: of the field's own name, where class scope does not apply
// yet, so a nested type has to be written with its class. The same holds for UIButton and KeyRows
// below.
std::unordered_map<std::string, Global::CropOffset> Global::crop;
std::unordered_map<std::string, double> Global::r0;
std::unordered_map<std::string, std::shared_ptr<Spt>> Global::spt;
std::unordered_map<std::string, std::shared_ptr<Spt>> Global::sptHash;
std::vector<std::shared_ptr<Storys::Story>> Global::story;
std::unordered_map<std::string, std::shared_ptr<Storys::Story>> Global::storyHash;
std::unordered_map<std::string, std::shared_ptr<BgInfoFile>> Global::bgInfoFile;
rt::OrderedMap<std::string, std::shared_ptr<Bg>> Global::bg;
std::unordered_map<std::string, int> Global::startLoadTime;
std::unordered_map<std::string, int> Global::reloadTrial;
std::unordered_map<std::string, int> Global::fileLoadError;
std::vector<std::string> Global::loadingLmiFiles;
std::vector<std::string> Global::loadingSptFiles;
std::vector<std::string> Global::loadingBitmapFiles;
std::unordered_map<std::string, bool> Global::lmi_is_being_loaded;
std::unordered_map<std::string, bool> Global::spt_is_being_loaded;
std::unordered_map<std::string, std::unordered_map<std::string, bool>> Global::StoryLangExist;
// Shared pointers start out null, so these hold no bitmap until one is assigned.
std::shared_ptr<rt::BitmapData> Global::shadowBm;
std::shared_ptr<rt::BitmapData> Global::shadowBmB;
std::shared_ptr<rt::BitmapData> Global::shadowBmH;
std::shared_ptr<rt::BitmapData> Global::shadowBmBH;
std::vector<std::shared_ptr<NetworkData::Client>> Global::client;
// The index is the player slot and carries meaning: battle set-up gives slot 0 a mount in any case
// and picks the lowest suitable slot as commander. Entries may be null and are tested before use.
// Heroes keep plain pointers to their slot, so an entry must not be released while its hero still
// refers to it.
std::vector<std::shared_ptr<NetworkData::ManList>> Global::manlist;
std::shared_ptr<NetworkData::ManList> Global::tempManList;
std::shared_ptr<Storys::Story> Global::storyChosen;
std::optional<std::string> Global::loadingLang_storyid;
std::optional<std::string> Global::loadingLang_lang;
rt::Matrix Global::hmat;
rt::Matrix Global::matrix;
std::shared_ptr<rt::TextField> Global::tf;
rt::TextFormat Global::tfm;
std::map<std::string, std::vector<Global::UIButton>> Global::uiArray;
Global::KeyRows Global::defaultKeys;
std::optional<Global::KeyRows> Global::keys;
std::optional<std::unordered_map<int, int>> Global::keysP;
std::optional<std::unordered_map<int, int>> Global::keysB;
std::optional<std::vector<std::vector<bool>>> Global::keysOccupied;
bool Global::keysOccupiedHappened;
std::optional<std::vector<std::string>> Global::playerNames;
rt::OrderedMap<std::string, std::shared_ptr<const WordEntry>> Global::langWords;
std::optional<std::string> Global::lang;
int Global::atk_canBePicked;
int Global::atk_catcheeThrown;
int Global::atk_catch;
int Global::atk_ride;
int Global::atk_pick;
int Global::atk_canBeStanded;
int Global::atk_burnOther;
int Global::atk_shockOther;
bool Global::globalDatLoaded;
bool Global::globalDatLoading;
int Global::randomseed1;
int Global::randomseed2;
// Unsigned on purpose of its arithmetic: sums and products wrap round at 32 bits by definition,
// where overflow of a signed int would be undefined.
std::uint32_t Global::randomu;
std::vector<double> Global::r;
int Global::rp;
int Global::tempi;

// Builds the tables by explicit calls because C++ does not fix the order in which statics of
// different source files are initialised. The constants of Game::C and the assets come first, then
// the plain values, then the tables. Battle set-up depends on what is set here, so this has to be
// finished before a match is made.
void Global::init() {
    Game::C::init();
    G_Assets::init();
    // Starting values first: no table building below changes them.
    InitDefaults();
    InitCardTables();    // cards, hero draws, stage progress, match working lists
    InitStageSetting();  // the campaign
    InitOptionTables();  // training backgrounds, enemies and soldiers per act
    InitRosterTables();  // roster order, clone references, soldier tables, empty pow and sprite tables
    InitFileTables();    // data-file lists, embedded files, loaded-data tables
    InitKeyDefaults();   // default keys; keys and lookups stay null until the key set-up
    InitSptRefTables();  // load queues, sprite references, render-cache set
    InitHeroRecords();   // hero records and relation rows
    FillEmbeddedMaps();  // file path / track name -> embedded file
    InitWordTable();     // last: the word table
    InitProgress();      // profile mirror: counters, progress dates, stage-level cache, summary
    InitProfile();       // the rest of the saved profile: identity, codes, referrals, flags
}

// Assigns plain values and leaves the tables, the player slots and the stage list alone. Running
// it again would therefore put rules and options back to their start without emptying any of
// those.
void Global::InitDefaults() {
    // Version and server timing.
    this_ver = 1000;
    // The same number as this_ver, so the two compare equal until one of them is changed.
    get_ver = 1000;
    // The month counts from zero, so 0 stands for January. Both times start on the same day far in
    // the past, which makes them earlier than any present time they are compared with.
    next_beat_time = rt::Date(1980, 0, 1).toValue();
    last_namechange_time = rt::Date(1980, 0, 1).toValue();
    location = "00";

    // Match set-up and progress.
    mode_to_choose = -1;
    stage_to_choose = -1;
    act_max = 6;
    act_reached = 0;
    playing_act = -1;
    playing_mode = -1;
    playing_round = -1;
    // Battle set-up adds 1 to this for the soldier level, so the unset value gives level 0 and a
    // playing level of 3 gives 4.
    playing_lv = -1;
    playing_hero_no = -1;
    playing_enemy_no = -1;
    playing_bg.clear();
    gamesetup_card = -1;
    last_lv = 1000;
    hero_no = -1;
    fastskip = 1;
    lv_adjust = 0;

    // Stage-rule variables.
    add_hero_when_clear = -1;
    hire_only = -1;
    // As a factor 1 is neutral; a start of 0 would wipe out whatever is multiplied by it. For
    // castles the test for more than 1 also fails, so they keep the durability they were placed
    // with.
    enemy_castle_hp = 1;
    enemy_soldier_hp_x = 1;
    enemy_hp_x = 1;
    enemy_attack_x = 1;
    player_soldier_hp_x = 1;
    enemy_backup = -1;
    player_backup = -1;
    // Matches none of the alliance codes, so a three-army map becomes type 111 and a four-army map
    // type 1111, each army for itself.
    enemy_team_ally = -1;
    enemy_start_money = -1;
    time_limit = -1;
    time_count = -1;
    get_potion_every_defeat = -1;
    enemy_up_ad = 0;
    enemy_up_money = 0;
    // With 0 here and you_can_ally_green false, World::bt_ally_green stays 0 and battle set-up
    // does not write bt_ally_money.
    green_cheat = 0;
    fix_money_amount = 0;
    enemy_die_join_remain = false;
    not_allow_choose_enemy = false;
    event_ambush = false;
    event_final_blow = false;
    event_enemy_earn_when_someone_out = false;
    enemy_soldier_hp_500 = false;
    enemy_drain_blood = false;
    enemy_unlimited_mp = false;
    you_can_ally_green = false;
    have_2_troop_only = false;
    enemy_cavalry_only = false;
    enemy_regen_hp = false;
    has_drain_effect = false;
    player_hp_lose_if_no_hit_for_7s = false;
    player_mp_stop = false;
    player_mp_stop_and_gain_by_attack = false;
    player_mp_stop_if_no_hit_for_7s = false;
    player_mp_lose_if_no_hit_for_7s = false;
    player_mp_lose_when_hit = false;
    player_no_jump = false;
    player_no_guard = false;
    enemy_will_ally_at_middle = false;
    player_fix_money = false;
    // The same count as bt_tl0 below; the two have to be changed together if they are to start out
    // equal.
    bt_tl = 59400;
    bt_tl0 = 59400;

    // Match kind and battle options.
    vsMode = false;
    storyMode = false;
    battleMode = false;
    diff = 2;
    // This and the 4 below form a matching pair: type 1111 falls to the default table with sides
    // 0, 1, 2, 3, and all four armies take part. A battle map whose id sets neither gets these
    // values only until another match has changed them.
    battleType = 1111;
    battleTeamNo = 4;
    battle3ArmyOrder = 0;
    battleLocalTeam = -1;
    autoZoom = true;
    // Compared with the cid of each slot to find the local army, so until it changes, slots with
    // cid 0 count as local.
    cid = 0;
    connecting = false;
    card_timer = -1;
    card_counter = 0;
    storyLevel = 1;
    storyChosen_i = 0;

    // Sound and music.
    soundVol = 1;
    musicVol = 0.8;
    music = "random";

    // Loading.
    loading_take_rest0 = 1;
    loading_take_rest = 0;
    loadingDot = ".";
    beginloading = true;
    loadtimeOffSet = 600;

    // Options and rooms of the earlier online mode.
    storyChosen_max = 6;
    ac_maxLevel = 16;
    ac_namechg_left = -1;
    ac_sum = 0;
    cw = 13;
    st = 61;
    ln = 107;
    maxclients = 4;
    servermode = "WAITROOM";
    serverpage = "WAITROOM";
    serverCount = 6;
    serverAllStartedGame = true;
    ssf = -1;
    packing = 2;
    waitwhenfight = true;
    mp = true;
    horse = 3;
    giantObj = 5;
    dino = true;
    soldierNumber = 1;
    soldierReserved = 1;
    presetType = -1;
    bgRandom = true;
    musicRandom = true;
    // Agrees with bgRandom above; a fixed choice has to change both or they contradict each other.
    bgIdChosen = "random";
    pos = true;
    apsf = true;
    // Not a number marks a size that has not been measured. It compares unequal to everything,
    // itself included, so a test with == never finds it; std::isnan is needed. Any sum that uses
    // it also becomes not a number.
    textW = std::numeric_limits<double>::quiet_NaN();
    textH = std::numeric_limits<double>::quiet_NaN();

    // Random table.
    randomseed1 = 123;
    // Just the seeds and counters are set here; the table r is not filled by this function.
    randomseed2 = 123;
    randomu = 0;
    rp = 0;
    tempi = 0;

    // Special attacks of the global data file: none until it is read.
    atk_canBePicked = -1;
    // A value of -1 cannot be a vector index, unlike the 0 these fields hold before this call.
    atk_catcheeThrown = -1;
    atk_catch = -1;
    atk_ride = -1;
    atk_pick = -1;
    atk_canBeStanded = -1;
    atk_burnOther = -1;
    atk_shockOther = -1;
    globalDatLoaded = false;
    // The loader's progress: nothing loaded yet.
    allBgiLoaded = allSptLoaded = allLmiLoaded = false;
    runtimeloading = false;
    loading = false;
    loadpercent = 0;
    // Leaves no value at all, which differs from an empty name. The reason is cleared with it, so
    // that no text of an earlier failure remains without its file.
    loadFailedFile.reset();
    loadFailedReason.clear();
    PNGTotalBytesLoaded = 0;
    globalDatLoading = false;

    keysOccupiedHappened = false;
    // No language is chosen yet; readers have to check for a value before using it.
    lang.reset();
}

}  // namespace Data
