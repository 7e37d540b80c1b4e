#include "rt/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "rt/system/Log.h"

namespace rt {

namespace {

// Families of the shipped fonts (Debian: fonts-dejavu-core, fonts-wqy-microhei, fonts-symbola,
// fonts-noto-core). The symbol fonts come last in every list: they only fill glyphs the text fonts lack.
constexpr std::array<const char*, 8> kShippedFamilies = {"DejaVu Sans",
                                                         "DejaVu Serif",
                                                         "DejaVu Sans Mono",
                                                         "WenQuanYi Micro Hei",
                                                         "WenQuanYi Micro Hei Mono",
                                                         "Symbola",
                                                         "Noto Sans Symbols",
                                                         "Noto Sans Symbols2"};

constexpr const char* kSymbolTail = "Symbola,Noto Sans Symbols,Noto Sans Symbols2";
const std::string kSans = std::string("DejaVu Sans,WenQuanYi Micro Hei,") + kSymbolTail;
const std::string kSerif = std::string("DejaVu Serif,DejaVu Sans,WenQuanYi Micro Hei,") + kSymbolTail;
const std::string kMono = std::string("DejaVu Sans Mono,WenQuanYi Micro Hei Mono,") + kSymbolTail;
const std::string kCjk = std::string("WenQuanYi Micro Hei,DejaVu Sans,") + kSymbolTail;

// Bold text in a font without a bold face (the CJK font) is emboldened rather than shown regular.
constexpr const char* kSyntheticBold = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)";

struct FcRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
template <class T>
using FcPtr = std::unique_ptr<T, FcRelease>;

struct State {
    PangoFontMap* map = nullptr;
    bool privateSet = false;
    int files = 0;
    std::optional<bool> anyFont;
};

State& state() {
    static State s;
    return s;
}

std::set<std::string> shippedFontFiles() {
    std::set<std::string> files;
    // The system's configuration as the process shares it (loaded here when it is not yet): pango's
    // font maps load that one too, and a private copy cost a second reading of every configuration
    // file and font cache.
    FcPtr<FcConfig> system(FcConfigReference(nullptr));
    if (!system) return files;
    for (const char* family : kShippedFamilies) {
        FcPtr<FcPattern> pattern(FcPatternCreate());
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPtr<FcObjectSet> objects(FcObjectSetBuild(FC_FILE, nullptr));
        FcPtr<FcFontSet> set(FcFontList(system.get(), pattern.get(), objects.get()));
        if (!set) continue;
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
                files.insert(reinterpret_cast<const char*>(file));
        }
    }
    return files;
}

// Whether the system's configuration holds any font file at all.
bool systemHasAFont() {
    FcPtr<FcConfig> system(FcConfigReference(nullptr));
    if (!system) return false;
    FcPtr<FcPattern> pattern(FcPatternCreate());
    FcPtr<FcObjectSet> objects(FcObjectSetBuild(FC_FILE, nullptr));
    FcPtr<FcFontSet> set(FcFontList(system.get(), pattern.get(), objects.get()));
    return set && set->nfont > 0;
}

void build() {
    State& s = state();
    if (s.map) return;
    // Before the map: making it starts pango's loading of the system configuration on a thread of
    // its own, which then finds the configuration read.
    std::set<std::string> files = shippedFontFiles();
    s.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!s.map) s.map = pango_cairo_font_map_get_default();

    FcPtr<FcConfig> config(files.empty() ? nullptr : FcConfigCreate());
    if (config) {
        FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(kSyntheticBold),
                                       FcFalse);
        for (const std::string& f : files)
            if (FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(f.c_str()))) ++s.files;
        if (s.files == 0) config.reset();
    }
    if (config && PANGO_IS_FC_FONT_MAP(s.map)) {
        // The font map takes its own reference; ours goes with config.
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(s.map), config.get());
        s.privateSet = true;
    } else {
        config.reset();
        trace(FontLibrary::anyFont()
                  ? "FontLibrary: the shipped fonts were not found; texts use the system's font configuration"
                  : "FontLibrary: no font was found");
    }
    // The text inside vector art is laid out by librsvg on this thread's default map. Left alone, that
    // is a second map over every font of the system, which ranks all of them again for each new text
    // size and loads its own copy of each face; with this one the art's texts come from the same
    // shipped faces as every other text, once.
    if (PANGO_IS_CAIRO_FONT_MAP(s.map)) pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(s.map));
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool containsAny(const std::string& s, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return s.find(w) != std::string::npos; });
}

}  // namespace

void FontLibrary::init() {
    build();
}

PangoFontMap* FontLibrary::fontMap() {
    build();
    return state().map;
}

GObjectPtr<PangoContext> FontLibrary::newContext() {
    GObjectPtr<PangoContext> ctx(pango_font_map_create_context(fontMap()));
    CairoFontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(ctx.get(), options.get());  // copies the options
    pango_cairo_context_set_resolution(ctx.get(), 96.0);
    pango_context_set_round_glyph_positions(ctx.get(), FALSE);
    return ctx;
}

std::string FontLibrary::familiesFor(const std::string& fontName) {
    const std::string name = lower(fontName);
    // A name in a non-Latin script, or one of the usual Chinese and Japanese font names, asks for the
    // CJK font first so that the Latin letters in that text match its strokes.
    bool nonAscii = std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; });
    if (nonAscii || containsAny(name, {"hei", "ming", "song", "kai", "gothic", "mincho", "simsun",
                                       "wenquanyi", "wqy", "cjk", "hiragino", "meiryo", "yuan", "fang"}))
        return kCjk;
    if (containsAny(name, {"mono", "courier", "typewriter", "consol"})) return kMono;
    if (name == "_serif" || containsAny(name, {"times", "serif", "georgia", "garamond"})) {
        if (name.find("sans") == std::string::npos) return kSerif;
    }
    return kSans;
}

bool FontLibrary::usesPrivateFontSet() {
    build();
    return state().privateSet;
}

int FontLibrary::fontFileCount() {
    build();
    return state().files;
}

bool FontLibrary::anyFont() {
    // The shipped fonts are found through the system's configuration too: without any font there,
    // there is none at all. Asked without building the font set, so that a start-up check of it
    // writes no line before the debug log is open.
    State& s = state();
    if (!s.anyFont) s.anyFont = systemHasAFont();
    return *s.anyFont;
}

std::string FontLibrary::fontPackages() {
    return "fonts-dejavu-core, fonts-wqy-microhei, fonts-noto-core and fonts-symbola";
}

bool FontLibrary::hasFontFor(const std::string& languageTag) {
    if (!anyFont()) return false;
    build();
    State& s = state();
    // The set the texts are drawn with: the private one, else the system's.
    FcConfig* inUse = s.privateSet && PANGO_IS_FC_FONT_MAP(s.map)
                          ? pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(s.map))
                          : nullptr;
    FcPtr<FcConfig> system(inUse ? nullptr : FcConfigReference(nullptr));
    FcConfig* config = inUse ? inUse : system.get();
    if (!config) return false;
    FcPtr<FcPattern> pattern(FcPatternCreate());
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(lower(languageTag).c_str()));
    FcPatternAddLangSet(pattern.get(), FC_LANG, languages);  // copies the set
    FcLangSetDestroy(languages);
    FcPtr<FcObjectSet> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    FcPtr<FcFontSet> set(FcFontList(config, pattern.get(), objects.get()));
    return set && set->nfont > 0;
}

std::string FontLibrary::fontPackageFor(const std::string& languageTag) {
    const std::string tag = lower(languageTag);
    if (tag.rfind("zh", 0) == 0 || tag.rfind("ja", 0) == 0) return "fonts-wqy-microhei";
    return "fonts-dejavu-core";
}

}  // namespace rt
