#pragma once
// The game's own content that the tables name: the 22 heroes' sprite ids, names and descriptions,
// the sprites outside the hero roster, and where each embedded file lives in the content pack.
// The tables of Global and the content generator both read this one place, so a hero's id is
// written once.
#include <array>
#include <string>
#include <string_view>

namespace Data {

class GameContent {
  public:
    static constexpr int kHeroCount = 22;

    // Sprite id of hero n (n = 1..22; index 0 unused). Lower case; also the stem of the hero's
    // sprite and limb-picture files and the key of its word-table entries.
    static constexpr std::array<std::string_view, kHeroCount + 1> kHeroIds = {
        "",       "aldric", "brenna", "corwin", "dagny",  "eskel",  "fenna",  "garrick",
        "halvar", "isolde", "joren",  "kestra", "lorcan", "maelis", "nyssa",  "osric",
        "perrin", "quilla", "rowan",  "sigrun", "tamsin", "ulric",  "vesper",
    };

    // Heroes with a part of their own in the battle's rules, by role. The content pack gives each
    // the looks and moves its role needs (content/pack/sprites.txt).
    static constexpr std::string_view kLinkedItemHero = "kestra";   // her orbs stay linked to her
    static constexpr std::string_view kComboExemptHero = "vesper";  // looks a and e skip guard-jump moves
    static constexpr std::string_view kQuietBossHero = "isolde";    // no boss line in act 3 of the story
    static constexpr std::string_view kAltLookHero = "sigrun";      // two of her on one side: look e
    static constexpr std::array<std::string_view, 2> kPairedHeroes = {"nyssa", "nyssa0"};  // one hero's two forms
    // Heroes who come back riding in army battles: the first two on horse_monster, the third on
    // horse_triceratops.
    static constexpr std::array<std::string_view, 3> kMountedHeroes = {"osric", "perrin", "quilla"};

    // Sprites that belong to no hero record.
    static constexpr std::string_view kHero1Alt = "aldric2";     // the alternate sprite of hero 1
    static constexpr std::string_view kStorySpriteA = "hermit";  // story sprites without embedded data
    static constexpr std::string_view kStorySpriteB = "oracle";
    static constexpr std::string_view kStoryGeneral = "general_vorn";  // a story general's speaker name

    // The id of hero n, or "" outside 1..22.
    static std::string heroId(int n) {
        return n >= 1 && n <= kHeroCount ? std::string(kHeroIds[static_cast<std::size_t>(n)]) : std::string();
    }
    // The roster index of a hero id, or 0 when the id is no hero.
    static int heroNumber(std::string_view id) {
        for (int n = 1; n <= kHeroCount; ++n)
            if (kHeroIds[static_cast<std::size_t>(n)] == id) return n;
        return 0;
    }

    // Display texts of a hero: full name, short name (only hero 20 has one that differs), and the
    // hero screen's description, in English and traditional Chinese.
    struct HeroText {
        std::string_view nameEn;
        std::string_view nameB5;
        std::string_view descEn;
        std::string_view descB5;
    };
    static const HeroText& heroText(int n);  // n = 1..22

    // Where an embedded file or asset lives in the content pack, relative to the content folder.
    static std::string sptPath(std::string_view spriteId) {
        return "spt_data/" + std::string(spriteId) + ".spt";
    }
    static std::string lmiPath(std::string_view name) { return "lmi_data/" + std::string(name) + ".lmi"; }
    static constexpr std::string_view kBgiPath = "bgi_data/bg0.bgi";
    static constexpr std::string_view kGlobalDatPath = "DataFiles/global.dat";
    static std::string storyListPath() { return "story/storylist.xml"; }
    static std::string storyPath(std::string_view storyId) {
        return "story/" + std::string(storyId) + ".xml";
    }
    // Music track "01.mp3".."17.mp3", sound clip "mp3_000".."mp3_105", picture "_bg_...", "_ava_...".
    static std::string musicPath(std::string_view track) { return "bgm/" + std::string(track); }
    static std::string soundPath(std::string_view clip) { return "sfx/" + std::string(clip) + ".mp3"; }
    static std::string picturePath(std::string_view asset) { return "pic/" + std::string(asset) + ".png"; }
};

}  // namespace Data
