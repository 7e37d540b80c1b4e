/*
 * Turns the command line into one BattleSimOptions value and holds the name table, converters and
 * help text that go with it. parse walks the arguments once, left to right; an option that needs a
 * value takes it through a helper that moves the shared index on. Numbers, lists, mode names and
 * language tags each have their own converter, and an argument not matched by then is offered to
 * parseFrameOption with the same index. Checks that concern several options, or an option left
 * out, wait until the walk is done. Bad input leaves as a BattleSimOptionsError.
 */
#include "BattleSimOptions.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

#include "Game/C.h"
#include "rt/system/Quote.h"

namespace battlesim {

namespace {

// The upper limit of --ticks, --hash-every and --shot-every alike; it must stay within an int, the
// type those options are stored in.
constexpr int kMaxTicks = 100'000'000;
// Cards are numbered 0 to 19.
constexpr int kLastCard = 19;

// One accepted spelling of a mode. An id may have several rows, and the first of them is the name
// modeName gives back.
struct ModeName {
    int id;
    std::string_view name;
};

// The order of the game-mode ids; "vs" is accepted for versus as the game calls it.
constexpr std::array<ModeName, 9> kModes{{{Game::C::mode_tutorial, "tutorial"},
                                          {Game::C::mode_duel, "duel"},
                                          {Game::C::mode_mission, "mission"},
                                          {Game::C::mode_story, "story"},
                                          {Game::C::mode_battle, "battle"},
                                          {Game::C::mode_tournament, "tournament"},
                                          {Game::C::mode_vs, "versus"},
                                          {Game::C::mode_vs, "vs"},
                                          {Game::C::mode_training, "training"}}};

}  // namespace

// A number outside the range is told apart from text that is no number at all.
template <class T>
T BattleSimOptions::number(const std::string& option, const std::string& text, T lo, T hi) {
    const std::string range = " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = end == text.data() + text.size() && !text.empty();
    // from_chars reads past all the digits even when the value does not fit. For an int,
    // 99999999999 therefore ends at the end of the text and is out of range, while 99999999999x
    // stops early and falls to the next check.
    if (ec == std::errc::result_out_of_range && whole)
        throw BattleSimOptionsError(option + ": " + rt::quoteForMessage(text) + " is out of range" + range);
    // Empty text, a leading space or plus sign and trailing characters end up here, and so does a
    // minus sign when T is unsigned.
    if (ec != std::errc() || !whole)
        throw BattleSimOptionsError(option + ": " + rt::quoteForMessage(text) + " is not a whole number" +
                                    range);
    // The text is known to be a bare number by now, so it goes into the message unquoted: --act
    // 100 parses, but lies above 99.
    if (value < lo || value > hi)
        throw BattleSimOptionsError(option + ": " + text + " is out of range" + range);
    return value;
}

// The template's body is visible in this source only, so other sources can link just the types
// instantiated here. A further number type needs its own line.
template int BattleSimOptions::number<int>(const std::string&, const std::string&, int, int);
template std::uint32_t BattleSimOptions::number<std::uint32_t>(const std::string&, const std::string&,
                                                               std::uint32_t, std::uint32_t);

// zh_HK is cut to "zh" and gives "b5", EN-gb gives "en"; "fr" and an empty tag give "", which
// parse turns into an error.
std::string BattleSimOptions::screenLanguage(const std::string& tag) {
    // As the game reads a device language: the part before '-' or '_' decides, in any case; "b5",
    // the game's own name for the traditional-character texts, is taken as well.
    std::string primary = tag.substr(0, tag.find_first_of("-_"));
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast to unsigned char first.
    for (char& c : primary) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (primary == "en") return "en";
    if (primary == "zh" || primary == "b5") return "b5";
    return {};
}

namespace {

// Splits at commas and keeps spaces as part of an entry. The result has at least one entry, since
// empty text throws like any other empty entry.
std::vector<std::string> splitList(const std::string& option, const std::string& text) {
    std::vector<std::string> items;
    std::size_t pos = 0;
    // The test is <= so that a trailing comma is noticed: for "a," the second round starts at 2,
    // the size of the text, finds an empty entry and throws. For "a,b" pos ends at 4, past the
    // size of 3, and the loop stops.
    while (pos <= text.size()) {
        std::size_t comma = text.find(',', pos);
        if (comma == std::string::npos) comma = text.size();
        std::string item = text.substr(pos, comma - pos);
        if (item.empty())
            throw BattleSimOptionsError(option + ": empty entry in " + rt::quoteForMessage(text));
        items.push_back(std::move(item));
        pos = comma + 1;
    }
    return items;
}

}  // namespace

// The first matching row wins, so the versus id gives "versus" and not "vs".
std::string BattleSimOptions::modeName(int mode) {
    for (const auto& m : kModes)
        if (m.id == mode) return std::string(m.name);
    return {};
}

// The match is exact, case included. The -1 for an unknown name equals the unset value of mode, so
// a caller has to test for it.
int BattleSimOptions::modeId(const std::string& name) {
    for (const auto& m : kModes)
        if (m.name == name) return m.id;
    return -1;
}

// The mode names, the card range and the defaults are typed out here by hand, so a change to
// kModes, kLastCard or a default in the header has to be repeated in this text.
std::string BattleSimOptions::usage() {
    return "usage: tollvane_battle --mode M --act A --stage S [options]\n"
           "Sets up one match of the campaign table and runs it headless, tick by tick, to victory,\n"
           "defeat or the tick limit. Computer control plays every side unless a script plays player 1.\n"
           "  --mode M             tutorial, duel, mission, story, battle, tournament, versus, training\n"
           "  --act A              the act, from 0\n"
           "  --stage S            the stage's place in the act and mode, from 0\n"
           "  --heroes H1,H2,...   the player's heroes by sprite id (default: the mode's usual ones)\n"
           "  --cards C            the card the player brings, 0 to 19 (a match takes one)\n"
           "  --seed N             seed of the pre-drawn random table (default 1)\n"
           "  --script FILE        player 1's input: '<tick> key <code> down|up', '<tick> down|move|up\n"
           "                       <x> <y> [id]', '<tick> tap <x> <y> [id]' (ticks count from 1)\n"
           "  --ticks N            stop after N ticks (default 20000)\n"
           "  --hash-every K       print 'tick=<n> hash=<16 hex>' every K ticks\n"
           "  --shots DIR          write 960x640 pictures of the battle to DIR (needs --shot-every)\n"
           "  --shot-every K       a picture every K ticks (shot_000030.png)\n"
           "  --content-dir DIR    the content pack (default: content beside the executable)\n"
           "  --save DIR           start from the save in a data folder of tollvane (its heroes, levels,\n"
           "                       cards and stage levels; default: the whole roster at level 1); the\n"
           "                       folder is copied, never written\n"
           "  --debug-log FILE     keep the debug log (the game's diagnostic lines and, after a battle\n"
           "                       played to its summary, each hero's experience) in FILE; without it\n"
           "                       the log is not kept\n"
           "  --lang TAG           the screen language, a language tag as for tollvane: en (default) or\n"
           "                       zh (traditional Chinese; zh-TW, zh_HK ... alike)\n"
           "  --help               this text\n"
           "The last line is 'winner=<team> ticks=<n> hash=<16 hex> ticks_per_s=<n>'; the winner is 'none'\n"
           "when the tick limit ends the match. A bad option or an unknown stage exits with 2.\n" +
           frameUsage();
}

// For example, --mode duel --act 0 --stage 2 passes with the defaults kept for the rest: seed 1,
// 20000 ticks and no pictures.
BattleSimOptions BattleSimOptions::parse(const std::vector<std::string>& args) {
    BattleSimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moving i leaves a bound to the option's own name, so messages built afterwards still
        // name the option. The next argument is taken whatever it looks like, even when it starts
        // with dashes.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw BattleSimOptionsError(a + " needs a value");
            return args[++i];
        };
        // An empty path is refused because an empty string in the options means that the option
        // was not given.
        auto path = [&]() -> std::string {
            const std::string& v = value();
            if (v.empty()) throw BattleSimOptionsError(a + ": empty path");
            return v;
        };
        if (a == "--mode") {
            const std::string& name = value();
            o.mode = modeId(name);
            if (o.mode < 0)
                throw BattleSimOptionsError(
                    "--mode: unknown mode " + rt::quoteForMessage(name) +
                    " (tutorial, duel, mission, story, battle, tournament, versus, training)");
        } else if (a == "--act") {
            o.act = number<int>(a, value(), 0, 99);
        } else if (a == "--stage") {
            o.stage = number<int>(a, value(), 0, 999);
        } else if (a == "--heroes") {
            o.heroes = splitList(a, value());
        } else if (a == "--cards") {
            // The count is checked before the number is read: "3,4" is refused as two cards, "20"
            // as out of range. front() relies on splitList never returning an empty list.
            const auto cards = splitList(a, value());
            if (cards.size() > 1)
                throw BattleSimOptionsError(a + ": a match takes one card, got " +
                                            std::to_string(cards.size()));
            o.cards.push_back(number<int>(a, cards.front(), 0, kLastCard));
        } else if (a == "--seed") {
            o.seed = number<std::uint32_t>(a, value(), 0, UINT32_MAX);
        } else if (a == "--script") {
            o.script = path();
        } else if (a == "--ticks") {
            o.ticks = number<int>(a, value(), 1, kMaxTicks);
        } else if (a == "--hash-every") {
            o.hashEvery = number<int>(a, value(), 1, kMaxTicks);
        } else if (a == "--shots") {
            o.shotsDir = path();
        } else if (a == "--shot-every") {
            o.shotEvery = number<int>(a, value(), 1, kMaxTicks);
        } else if (a == "--content-dir") {
            o.contentDir = path();
        } else if (a == "--save") {
            o.saveDir = path();
        } else if (a == "--debug-log") {
            o.debugLog = path();
        } else if (a == "--lang") {
            const std::string& tag = value();
            o.lang = screenLanguage(tag);
            if (o.lang.empty())
                throw BattleSimOptionsError("--lang " + rt::quoteForMessage(tag) +
                                            ": no such language; the languages are en (English) and zh "
                                            "(Chinese, in traditional characters)");
        } else if (parseFrameOption(o, args, i)) {
        } else if (a == "--help" || a == "-h") {
            // The walk goes on after --help, so a bad option later on the line is still reported
            // instead of the help text.
            o.help = true;
        } else {
            throw BattleSimOptionsError("unknown option " + rt::quoteForMessage(a) +
                                        " (--help lists the options)");
        }
    }
    // Must come before the checks below, or --help alone would fail for want of --mode.
    if (o.help) return o;
    // The three fields start at -1 and their options store only values from 0 up, so a negative
    // value here means the option was left out.
    if (o.mode < 0) throw BattleSimOptionsError("--mode is needed");
    if (o.act < 0) throw BattleSimOptionsError("--act is needed");
    if (o.stage < 0) throw BattleSimOptionsError("--stage is needed");
    // Both options refuse their own "not given" value (an empty path, 0), so the two sides differ
    // exactly when one of the pair is missing.
    if (o.shotsDir.empty() != (o.shotEvery == 0))
        throw BattleSimOptionsError("--shots and --shot-every go together");
    if (o.frames > 0 && !o.window && !o.loop)
        throw BattleSimOptionsError(
            "--frames goes with --loop or --window (the tick-by-tick run counts --ticks)");
    return o;
}

}  // namespace battlesim
