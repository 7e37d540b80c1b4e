// MainTimeline: the screen language switch.
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/TextField.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Log.h"
#include "rt/text/FontLibrary.h"

namespace Tollvane_fla {

namespace {

void RemoveFromParent(const rt::DisplayObject* object) {
    if (object && object->parent()) object->parent()->removeChild(object);
}

}  // namespace

void MainTimeline::SetLang(const std::string& lang) {
    // The word table knows English and traditional Chinese only.
    Data::Global::SetLang(lang == "gb" || lang == "b5" ? "b5" : "en");

    // Every cached picture and text field that shows a text is dropped; each screen draws it again.
    RemoveIcons();
    RemoveBoxContent();
    RemoveBoxContentText();
    RemoveFromParent(loadingtext.get());
    loadingtext.reset();
    outtext = {};
    herolist_desc_font = {};
    cardlist_desc_font = {};
    CleanReferralAd();
    CleanRateAd();
    RemoveHpBarsBmps();
    RemoveGamePlayGamePad(false);
    RemoveGamePlayGamePad_bmps(false);

    if (lang == "en")
        SetLang_en();
    else if (lang == "b5")
        SetLang_b5();
    else if (lang == "gb")
        SetLang_gb();
    else if (lang == "jp")
        SetLang_jp();

    Data::G::current_lang = current_lang;
    Data::G::lang_i = Data::G::current_lang == "en" ? 0 : 1;
    MissingFontPackage();
    RewordBattleSetUp();
}

void MainTimeline::RewordBattleSetUp() {
    // An early battle is set up behind its tutorial pages, which offer the switch; the battle itself
    // offers none. Its world stays as it was: only words are made again.
    const Game::World* world = Data::GamePlay::world.get();
    if (page != c_play || !world || world->clock > 0) return;
    // The log's opening lines are written with the match (loading state 5), the hire cards and the
    // notices with the buttons (state 7); the steps still to come use the new language themselves.
    const bool logMade = loading_state == 0 || loading_state >= 6;
    const bool buttonsMade = loading_state == 0 || loading_state >= 8;
    if (logMade) {
        // The log's fields are sized and set in the language's font: they are made again too.
        UITextClear(4319, 4321);
        MakeLogFields();
        if (buttonsMade) PlaceCardLine();
        Data::G::ClearGameLog();
        WriteOpeningLines();
        Data::G::GameLogLater_Go();
    }
    if (buttonsMade) {
        if (hire_but_bmps) MakeHireCards();
        RewordRuleNotices(*Data::GamePlay::world);
    }
}

std::string MainTimeline::MissingFontPackage() {
    if (auto known = missing_font_package.find(current_lang); known != missing_font_package.end())
        return known->second;
    // Without any font the game does not start; with fonts but none for the language, every character
    // of it would be a box with nothing to say why, where the start without fonts names the packages.
    const std::string tag = current_lang == "b5"   ? "zh-tw"
                            : current_lang == "gb" ? "zh-cn"
                            : current_lang == "jp" ? "ja"
                                                   : "en";
    std::string package;
    if (rt::FontLibrary::anyFont() && !rt::FontLibrary::hasFontFor(tag)) {
        package = rt::FontLibrary::fontPackageFor(tag);
        rt::trace("Fonts: none of the fonts found draws the language " + tag +
                  ", whose texts show as boxes; install Debian's package " + package);
    }
    missing_font_package.emplace(current_lang, package);
    return package;
}

void MainTimeline::SetLang_en() {
    langtext.FillEn(android_version);
    current_lang = "en";
}

void MainTimeline::SetLang_b5() {
    langtext.FillB5(android_version);
    current_lang = "b5";
}

// An overlay alone would leave every other key with whatever the table held before, nothing at all at
// start-up; the complete table beneath it gives each of those keys a text.
void MainTimeline::SetLang_gb() {
    langtext.FillB5(android_version);
    langtext.FillGb();
    current_lang = "gb";
}

void MainTimeline::SetLang_jp() {
    langtext.FillEn(android_version);
    langtext.FillJp();
    current_lang = "jp";
}

void MainTimeline::RotateLanguage() {
    SetLang(current_lang == "en" ? "b5" : "en");
    RemoveFromParent(trl1.get());
    trl1.reset();
    resized = true;
    released = false;
}

void MainTimeline::SetUpLanguage(const std::string& deviceLanguage) {
    langtext.clear();
    current_lang = "en";
    std::string code = deviceLanguage.compare(0, 2, "zh") == 0 ? "b5" : "en";
    if (so) {
        // A stored code that names no language (a damaged store) counts as no choice.
        const rt::Value stored = so->data.get("current_lang");
        const std::string s = stored.isString() ? stored.stringValue() : std::string();
        if (s == "en" || s == "b5" || s == "gb" || s == "jp") {
            code = s;
        } else {
            so->data.set("current_lang", rt::Value(code));
            so->flush();
        }
    }
    SetLang(code);
}

}  // namespace Tollvane_fla
