#pragma once
// The fonts every text of the runtime is drawn with, and the mapping from the font names the game
// asks for ("Arial", "Arial Unicode MS", "_sans", a language's font name, ...) to them.
//
// Texts must look the same on every machine and show every language of the game, so the runtime does
// not use the user's font configuration: it builds a private fontconfig set that holds only the fonts
// it ships with (DejaVu for Latin text, WenQuanYi Micro Hei for Chinese and Japanese, Symbola and the
// Noto symbol fonts for signs such as ⚑ ⚔ ➞ ◀ ▶), and every font name maps to an explicit list of
// those families. The set is also the calling thread's default pango map, so the texts of vector art
// (drawn by librsvg, which takes that default) use the same fonts. Main thread only.
#include <string>

#include "rt/image/CairoHandles.h"

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace rt {

class FontLibrary {
  public:
    // Builds the private font set on first use (and makes its map this thread's default); calling it
    // early only moves that cost.
    static void init();

    // The pango font map over the private font set (owned by the library, never freed).
    static PangoFontMap* fontMap();
    // A new pango context on that map with the runtime's fixed rendering options (grey antialiasing,
    // no hinting, unhinted metrics), so measuring and drawing agree at any scale.
    static GObjectPtr<PangoContext> newContext();

    // The comma-separated family list a font name maps to. Names are matched without regard to case;
    // unknown names get the sans-serif list, so text always shows.
    static std::string familiesFor(const std::string& fontName);

    // True when the private set was built from the shipped font files (false when none of them were
    // found and the system's configuration is used as it is).
    static bool usesPrivateFontSet();
    // How many font files the private set holds.
    static int fontFileCount();
    // False when no font at all is to be had (neither the shipped ones nor any of the system's): no
    // text could be shown or measured. Asked once; it does not build the font set.
    static bool anyFont();
    // The Debian packages that bring the shipped fonts, for a message that asks for them.
    static std::string fontPackages();
    // Whether a font of the set in use draws the language of this tag ("en", "zh-tw", ...): fonts
    // may be there with none for a language, whose characters then all show as boxes.
    static bool hasFontFor(const std::string& languageTag);
    // The Debian package of the shipped fonts that draws that language.
    static std::string fontPackageFor(const std::string& languageTag);
};

}  // namespace rt
