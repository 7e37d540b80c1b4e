// G: field definitions, set-up, the key reset and the picture tables.
#include "Data/G.h"

#include "Game/effects/Sfx.h"

namespace Data {

// The values given to these statics are set again in init(), so a changed default has to be
// changed in both places. Other files' static initialisers must not rely on the objects here,
// because the order of set-up between source files is not fixed.
std::shared_ptr<GAudio> G::audio;

bool G::sfx_on = true;
// The list owns its sounds through unique_ptr, and destroying them needs the full Game::Sfx type,
// which is why its header is included above.
std::vector<std::unique_ptr<Game::Sfx>> G::sfx;
bool G::sfxInitialized = false;
std::vector<std::string> G::sfxName;
std::map<int, std::shared_ptr<GAudio::Clip>> G::_sfx;
std::map<int, std::shared_ptr<GAudio::Channel>> G::sfxchannel;
std::optional<GAudio::Transform> G::temp_sf;

bool G::music_on = true;
// An optional tells "no track" apart from an empty id.
std::optional<std::string> G::bgm_id;
int G::bgm_rank = 0;
std::shared_ptr<GAudio::Clip> G::bgm_sound;
std::optional<GAudio::Transform> G::bgm_soundTransform;
std::shared_ptr<GAudio::Channel> G::bgm_soundChannel;
int G::bgm_looped = 0;
bool G::bgm_paused = false;
double G::bgm_pausePosition = 0;
// Empty until init() gives it two entries, so it must not be indexed before then.
std::vector<std::optional<std::string>> G::last_bgm;
std::optional<std::string> G::new_bg_id;
int G::new_rank = 0;
bool G::heard_enough = false;
int G::ei = 0;
std::optional<std::string> G::temps, G::lastid, G::lastid2;
int G::bgm_listener = 0;

// The key states come in two sets, the plain names and the same names ending in 0; both are
// cleared together in init() and in ClearKeyStatus().
int G::keyU = 0, G::keyD = 0, G::keyL = 0, G::keyR = 0, G::keyA = 0, G::keyJ = 0, G::keyG = 0, G::keyC = 0,
    G::keyCW = 0;
int G::keyU0 = 0, G::keyD0 = 0, G::keyL0 = 0, G::keyR0 = 0, G::keyA0 = 0, G::keyJ0 = 0, G::keyG0 = 0,
    G::keyC0 = 0, G::keyCW0 = 0;
std::array<bool, 7> G::keySuper{}, G::keySuper0{};
int G::keyC_whole = 1;
bool G::keyC_hide = true;
int G::keyC_counter = 0;

std::vector<std::shared_ptr<rt::Bitmap>> G::bm;
int G::bm_i = 0;
int G::bm_len0 = 0;
std::vector<std::shared_ptr<rt::Bitmap>> G::obm;
int G::obm_i = 0;
int G::obm_len0 = 0;

// An unset optional is a different state from a list that is set but empty.
std::optional<G::BitmapList> G::hp_bars_bmps, G::hp_bars_back_bmps;
std::optional<G::BitmapList> G::x_num_bmps, G::earn_bmps;
std::optional<G::BitmapList> G::command_label_bmps, G::player_label_bmps;
int G::hp_bars_w = 35, G::hp_bars_h = 20;
int G::command_label_w = 0, G::command_label_h = 0, G::command_label_x = 0, G::command_label_z = 0;
int G::player_label_w = 0, G::player_label_h = 0;

bool G::sk_f = false;
int G::fs = 0, G::fs2 = 0;
bool G::draw_ren = false;
double G::pic_r = 1, G::ren_r = 2, G::bg_r = 2, G::bg_r0 = 2;

int G::lang_i = 0;
std::string G::current_lang;
bool G::skip_load = false;
bool G::run_on_Mac = false;
bool G::recording = false;
int G::recording_bg_i = 0;

// Both picture tables are empty until init() has run.
rt::OrderedMap<std::string, std::string> G::bg_snapshot;
rt::OrderedMap<std::string, std::string> G::char_avatar;

std::string G::gameLog;
std::vector<std::string> G::gameLogs;
int G::gameLogc = 0;
bool G::gameLogUpdated = false;
std::vector<std::string> G::gameLogLater_s;
std::vector<int> G::gameLogLater_p;
int G::gi = 0;
// NaN marks a time value that is not set. It compares unequal even to itself, so it has to be
// tested with std::isnan and not with ==.
double G::gtr = std::numeric_limits<double>::quiet_NaN();
double G::gts = std::numeric_limits<double>::quiet_NaN();

std::shared_ptr<rt::TextField> G::log_text;

namespace {

// init() copies the names in this order, so a name's index here is its index in sfxName: "sfxFall"
// is 0 and "sfxGuard" is 1. Inserting a name in the middle moves the later ones. The list and
// G::sfxCount must change together: too many names do not compile, and too few leave null pointers
// that cannot be made into strings.
const char* const kSfxNames[G::sfxCount] = {
    "sfxFall",           "sfxGuard",          "sfxHit1",           "sfxHit2",         "sfxJump",
    "sfxRun1",           "sfxRun2",           "sfxRun_stop",       "sfxSword_ching",  "sfxSwish1",
    "sfxSwish2",         "sfxSwish3",         "sfxFistHit1",       "sfxFistHit2",     "sfxFistGuard",
    "sfxM1Hurt",         "sfxM2Hurt",         "sfxM3Hurt",         "sfxM4Hurt",       "sfxF1Hurt",
    "sfxF2Hurt",         "sfxF3Hurt",         "sfxCatch",          "sfxHorseRunning", "sfxHorseNeight",
    "sfxHorseWalk1",     "sfxHorseWalk2",     "sfxRockBreak",      "sfxRockHit",      "sfxWoodBreak",
    "sfxArrowHitGround", "sfxArrowOut",       "sfxBowPull",        "sfxArrowMany",    "sfxArrowSuper",
    "sfxBlast7",         "sfxBlastHit3",      "sfxRun3",           "sfxRun4",         "sfxSuper1",
    "sfxSuperSwing",     "sfxM2Attack1",      "sfxM4Attack1",      "sfxM4Attack2",    "sfxGameEnd",
    "sfxF4Hurt",         "sfxF4Attack1",      "sfxAxeHitGround",   "sfxM1Attack1",    "sfxAxeHitGround2",
    "sfxBlast1",         "sfxHeal",           "sfxStoneHitGround", "sfxMagic",        "sfxCancel",
    "sfxCommand_Come",   "sfxCommand_Move",   "sfxCommand_Stay",   "sfxIce1",         "sfxIce2",
    "sfxMagicd",         "sfxIce3",           "sfxMagic8",         "sfxMagic9",       "sfxMagica",
    "sfxMagici",         "sfxMetalHitGround", "sfxSwingSword3",    "sfxChain",        "sfxMonster4",
    "sfxMonster3",       "sfxMagicg",         "sfxMagich",         "sfxMagicj",       "sfxMagick",
    "sfxFire",           "sfxFire2",          "sfxFire3",          "sfxFire4",        "sfxFire5",
    "sfxMagic3",         "sfxIce4",           "sfxEle1",           "sfxEle2",         "sfxHireTroop",
    "sfxMagic7",         "sfxMagic5",         "sfxDemon_whoa",     "sfxGuard_fist",   "sfxGuard_fist2",
    "sfxGuard_fist3",    "sfxHit_fist",       "sfxHit_fist2",      "sfxHit_fist3",    "sfxHit_fist4",
    "sfxSword_hit",      "sfxHit_fist5",      "sfxHit_fist6",      "sfxSword_hit2",   "sfxGameWinBoss",
    "sfxGameWin",        "sfxMoney",          "sfxDizzy",          "sfxCling",        "sfxCard_Magic",
    "sfxReborn",
};

// Background ids in table order; the variants of the army-battle backgrounds share one picture.
const char* const kBgSnapshotKeys[] = {
    "battle2",     "battle2s",    "battle2s2",      "battle2s2g",   "battle2s2f",     "battle2s2g2",
    "battle2s2g3", "battle2s2g4", "battle2m",       "battle2m2",    "battle2m3",      "battle2m3g",
    "battle2m3f",  "battle2m4",   "battle2m5",      "battle2m5f",   "battle2l2",      "battle2l2g",
    "battle3",     "battle3m",    "battle3mg",      "battle3m2",    "battle3m2g",     "battle3m2g2",
    "battle3m2g3", "battle3m2g4", "battle3m2g5",    "battle3m2g6",  "battle3m2g7",    "battle3m2g8",
    "battle3sw1",  "battle3sw2",  "battle3sw3",     "battle4",      "battle4g",       "battle4g2",
    "battle4g3",   "battle4g4",   "battle4g5",      "battle4g6",    "battle4g7",      "battle4g8",
    "battle4f",    "battle4f2",   "story01",        "forest_mud",   "story02a",       "forest_night_ex",
    "story02b",    "story02c",    "story03a",       "story03a_ex",  "story03b2",      "story03b",
    "story03c",    "story03d",    "story04a",       "story04a_ex",  "story04b",       "story04b_ex",
    "story04c",    "story05a",    "story05a_drama", "story05b",     "story05b_drama", "story06a",
    "story06a_ex", "story06b",    "story06b2",      "story06c",     "story06c_ex",    "story06d",
    "story06d_ex", "story06d2",   "story06d2_ex",   "story07a",     "desert",         "desert_ex",
    "story07b",    "story07b_ex", "story07b2",      "story07c",     "desertnight",    "desertnight_ex",
    "story07d",    "prison",      "prison_ex",      "prison_drama", "prison2",        "prison2_ex",
    "room1",       "hill_dry",    "temple",         "rock_dry",     "trees_grass",    "trees_grass_night_ex",
    "village",     "village2",    "story07d_ex",
};

// Gives each background id the name of its picture. Ids that begin with one of the three battle
// bases share that base's picture, so "battle3m2g" gives "_bg_battle3", while "forest_mud" gives
// "_bg_forest_mud". A new id that begins with such a base falls under the same rule.
void BuildBgSnapshot() {
    G::bg_snapshot.clear();
    for (const char* key : kBgSnapshotKeys) {
        std::string k = key;
        std::string picture = k;
        for (const char* base : {"battle2", "battle3", "battle4"})
            if (k.rfind(base, 0) == 0) picture = base;
        G::bg_snapshot.set(k, "_bg_" + picture);
    }
}

}  // namespace

// Puts the state of G back to its starting values and fills the name and picture tables. It can
// run more than once, since the lists it fills here are replaced and not added to.
void G::init() {
    // An audio object that already exists is kept, so one put in place before init() stays in use
    // and a second run does not make another.
    if (!audio) audio = MakeRuntimeAudio();

    sfx_on = true;
    sfx.clear();
    // The flag goes back together with the list, or it would still report sounds that have just
    // been destroyed.
    sfxInitialized = false;
    sfxName.assign(std::begin(kSfxNames), std::end(kSfxNames));
    // Clearing the maps gives up G's share of the clips and channels; one that is also held
    // elsewhere lives on.
    _sfx.clear();
    sfxchannel.clear();
    temp_sf.reset();

    music_on = true;
    bgm_id.reset();
    bgm_rank = 0;
    bgm_sound.reset();
    bgm_soundTransform.reset();
    bgm_soundChannel.reset();
    bgm_listener = 0;
    bgm_looped = 0;
    bgm_paused = false;
    bgm_pausePosition = 0;
    // The two entries hold empty strings, not unset optionals, so has_value() is true for them
    // from the start.
    last_bgm.assign(2, std::string());
    new_bg_id.reset();
    new_rank = 0;
    heard_enough = false;
    ei = 0;
    temps.reset();
    lastid.reset();
    lastid2.reset();

    keyU = keyD = keyL = keyR = keyA = keyJ = keyG = keyC = keyCW = 0;
    keyU0 = keyD0 = keyL0 = keyR0 = keyA0 = keyJ0 = keyG0 = keyC0 = keyCW0 = 0;
    keySuper.fill(false);
    keySuper0.fill(false);
    keyC_whole = 1;
    keyC_hide = true;
    keyC_counter = 0;

    bm.clear();
    // The position and length go back with the list, because an old index would point past the end
    // of the emptied vector. The same holds for the obm group.
    bm_i = 0;
    bm_len0 = 0;
    obm.clear();
    obm_i = 0;
    obm_len0 = 0;

    // The drawn pictures are dropped, while the bar sizes below go back to 35 by 20 and the label
    // sizes to 0.
    hp_bars_bmps.reset();
    hp_bars_back_bmps.reset();
    x_num_bmps.reset();
    earn_bmps.reset();
    command_label_bmps.reset();
    player_label_bmps.reset();
    hp_bars_w = 35;
    hp_bars_h = 20;
    command_label_w = command_label_h = command_label_x = command_label_z = 0;
    player_label_w = player_label_h = 0;

    sk_f = false;
    fs = fs2 = 0;
    draw_ren = false;
    pic_r = 1;
    ren_r = 2;
    bg_r = 2;
    bg_r0 = 2;

    lang_i = 0;
    current_lang.clear();
    skip_load = false;
    run_on_Mac = false;
    recording = false;
    recording_bg_i = 0;

    BuildBgSnapshot();
    BuildCharAvatar();

    gameLog.clear();
    gameLogs.clear();
    gameLogc = 0;
    gameLogUpdated = false;
    // These two lists are emptied together so that they keep the same length.
    gameLogLater_s.clear();
    gameLogLater_p.clear();
    gi = 0;
    gtr = gts = std::numeric_limits<double>::quiet_NaN();

    log_text.reset();
}

// Clears both key sets in one go, so that comparing them afterwards shows no difference. The keyC
// and keyCW states and the keyC_ settings keep their values here; init() resets those as well.
void G::ClearKeyStatus() {
    keyU = keyD = keyL = keyR = keyA = keyJ = keyG = 0;
    keyU0 = keyD0 = keyL0 = keyR0 = keyA0 = keyJ0 = keyG0 = 0;
    keySuper.fill(false);
    keySuper0.fill(false);
}

}  // namespace Data
