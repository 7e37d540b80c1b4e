// The pack's stories: one script per story under content/pack/stories/, written as the game's story
// files: the story list, the story bodies (bars, objects and dramas with their lines in English and
// traditional Chinese), the story language list and one text file per story and language.
//
// A script is read line by line; "#" at the start of a line or after a blank starts a comment.
//
//   story <id> stage=<stage id> level=<n>      the header (first line)
//   name <language> <text>                     the story's name in a language (en and b5)
//   bar [left= right= bot= bgm= walk= effect=] a new bar
//     bg <stage id> x= z= [y=] [facing=]       the bar moves the party to a stage
//     obj <id>[,<id>...] [key=value ...] [nosom] [linv] [toHire]   a story object
//     drama [<state>]                          the bar's drama
//       actor <sprite> id=<drama id> [a= f= t= c= x= y= z= rid=<mount's drama id>]
//       item <item kind> id=<drama id> [att=<drama id>] [f= t= x= y= z=]
//       say <sprite or -> [n=<name key>] [a=] [team=]   a talk line, followed by
//         en <text>                            its English text and
//         b5 <text>                            its traditional Chinese text
//       step                                   a set of moves played together:
//         move <drama id> [f= x= y= z= t= c= ac= wac=]
//         sfx <sound number>
//
// Places and bounds (a bar's left, right and bot; x, x1, y, z and zr of bg, obj, actor, item and
// move) are written in stage units, as stage.txt and the stage pictures are; the story files hold
// them in the world units the game places with, twice as large. A move's x or y of -1 leaves the
// actor's place alone and stays -1.
//
// Talk lines are numbered from 1 in story order; the per-language text files carry them under the
// same numbers. The scripts name states, effects and walks the bar start knows; anything else is an
// error, so that a typing slip cannot turn a scene into a silent no-op.
#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "ContentPack.h"
#include "Data/GameContent.h"
#include "SourceLine.h"
#include "rt/value/Xml.h"

namespace contentgen {

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kStates = {"start",
                                       "start_and_kill_soldiers",
                                       "start_and_kill_soldiers_full_hp_hero",
                                       "start_and_kill_soldiers_full_hp_hero_min_2_lives",
                                       "start_and_kill_all_com_teammates",
                                       "start_full_hp",
                                       "start_add_half_hp",
                                       "end"};
const std::set<std::string> kEffects = {
    "shutterOpen",     "shutterClose",     "fadeFromBlack",   "fadeToBlack", "fadeFromBlackFast",
    "fadeToBlackFast", "showTitle",        "showTitleYellow", "clearCount",  "blink",
    "cavalry_coming",  "curse_of_thunder", "storyend"};
const std::set<std::string> kWalks = {"right", "left", "down", "up"};
const std::vector<std::string> kLanguages = {"en", "b5"};

std::string spacedName(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// One line of a script: a SourceLine, and for text lines the text after the keyword (and after the
// language code of a name line) as written.
struct ScriptLine {
    SourceLine line;
    std::string rest;
};

std::vector<ScriptLine> readScript(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<ScriptLine> out;
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        SourceLine::stripComment(raw);
        ScriptLine s;
        s.line.where = path.filename().string() + ":" + std::to_string(number);
        std::istringstream tokens(raw);
        std::string token;
        if (!(tokens >> token)) continue;
        s.line.keyword = token;
        std::getline(tokens, s.rest);
        s.rest = trimmed(s.rest);
        std::istringstream more(s.rest);
        while (more >> token) {
            if (const auto eq = token.find('='); eq != std::string::npos && eq > 0)
                s.line.pairs.emplace_back(token.substr(0, eq), token.substr(eq + 1));
            else
                s.line.words.push_back(token);
        }
        out.push_back(std::move(s));
    }
    return out;
}

void onlyKeys(const SourceLine& line, const std::set<std::string>& keys,
              const std::set<std::string>& flags = {}, std::size_t words = 1) {
    std::set<std::string> seen;
    for (const auto& [k, v] : line.pairs) {
        if (!keys.count(k)) line.fail(line.keyword + " has no key " + k);
        if (!seen.insert(k).second && k != "ratio") line.fail(k + "= given twice");
    }
    for (std::size_t i = words; i < line.words.size(); ++i)
        if (!flags.count(line.words[i])) line.fail(line.keyword + " has no flag " + line.words[i]);
}

pugi::xml_node add(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node n = parent.append_child(name);
    n.append_child(pugi::node_pcdata).set_value(text.c_str());
    return n;
}

void addInt(pugi::xml_node parent, const SourceLine& line, const std::string& key) {
    add(parent, key.c_str(), std::to_string(line.integer(key, 0)));
}

void addIntIf(pugi::xml_node parent, const SourceLine& line, const std::string& key) {
    if (line.hasKey(key)) addInt(parent, line, key);
}

// A place or bound of the script (stage units) in world units.
constexpr int kWorldPerStageUnit = 2;
int worldUnits(const SourceLine& line, const std::string& key) {
    const int v = line.integer(key, 0);
    if (v > INT_MAX / kWorldPerStageUnit || v < INT_MIN / kWorldPerStageUnit)
        line.fail(key + "= is out of range");
    return v * kWorldPerStageUnit;
}

void addPlace(pugi::xml_node parent, const SourceLine& line, const std::string& key) {
    add(parent, key.c_str(), std::to_string(worldUnits(line, key)));
}

void addPlaceIf(pugi::xml_node parent, const SourceLine& line, const std::string& key) {
    if (line.hasKey(key)) addPlace(parent, line, key);
}

bool isPlace(const std::string& key) {
    return key == "x" || key == "x1" || key == "y" || key == "z" || key == "zr";
}

void addTextIf(pugi::xml_node parent, const SourceLine& line, const std::string& key) {
    if (line.hasKey(key)) add(parent, key.c_str(), line.text(key));
}

std::string saved(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

struct Text {
    int i = 0;
    std::map<std::string, std::string> byLang;
};

struct Story {
    std::string id;
    std::string stage;
    std::vector<std::pair<std::string, std::string>> names;
    pugi::xml_document body;
    std::vector<Text> texts;
};

// Reads one script into its header, body document and texts.
void readStory(const fs::path& path, Story& story) {
    const auto lines = readScript(path);
    if (lines.empty() || lines.front().line.keyword != "story")
        throw std::runtime_error(path.filename().string() + ": the first line must be story <id>");
    const SourceLine& head = lines.front().line;
    onlyKeys(head, {"stage", "level"});
    story.id = head.word(0);
    story.stage = head.text("stage");
    pugi::xml_node root = story.body.append_child("story");
    add(root, "storyid", story.id);
    add(root, "storylevel", std::to_string(head.integer("level", 1)));

    pugi::xml_node bar, drama, step;
    pugi::xml_node talk;
    std::set<std::string> cast;  // drama ids on the stage since the scene began
    Text* text = nullptr;
    auto barChild = [&](const char* name) {
        // left, right, bot and bgm come from the bar line itself; bg, drama, walk and effect go
        // before the first obj so that a bar reads top-down like the form.
        pugi::xml_node firstObj = bar.child("obj");
        return firstObj ? bar.insert_child_before(name, firstObj) : bar.append_child(name);
    };
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const SourceLine& line = lines[n].line;
        const std::string& k = line.keyword;
        if (k != "en" && k != "b5" && text && text->byLang.size() < kLanguages.size() && talk)
            line.fail("the talk line above needs both en and b5 texts");
        if (k == "name") {
            const std::string lang = line.word(0);
            const std::string rest = trimmed(lines[n].rest.substr(lang.size()));
            if (rest.empty()) line.fail("name needs a text");
            story.names.emplace_back(lang, rest);
        } else if (k == "bar") {
            onlyKeys(line, {"left", "right", "bot", "bgm", "walk", "effect"}, {}, 0);
            bar = root.append_child("bar");
            drama = step = talk = {};
            text = nullptr;
            addPlaceIf(bar, line, "left");
            addPlaceIf(bar, line, "right");
            addPlaceIf(bar, line, "bot");
            addTextIf(bar, line, "bgm");
            if (line.hasKey("walk")) {
                if (!kWalks.count(line.text("walk"))) line.fail("unknown walk " + line.text("walk"));
                add(bar, "walk", line.text("walk"));
            }
            if (line.hasKey("effect")) {
                if (!kEffects.count(line.text("effect"))) line.fail("unknown effect " + line.text("effect"));
                add(bar, "effect", line.text("effect"));
            }
        } else if (!bar) {
            line.fail(k + " before the first bar");
        } else if (k == "bg") {
            onlyKeys(line, {"x", "z", "y", "facing"});
            if (bar.child("bg")) line.fail("a bar has one bg");
            pugi::xml_node bg = barChild("bg");
            add(bg, "bgid", line.word(0));
            addPlace(bg, line, "x");
            addPlace(bg, line, "z");
            addPlace(bg, line, "y");
            addInt(bg, line, "facing");
        } else if (k == "obj") {
            onlyKeys(line,
                     {"hp", "mp", "mmp", "h", "n", "po", "a", "times", "facing", "x", "x1", "y", "z", "zr",
                      "grp", "bossGrp", "wk", "wks", "ratio"},
                     {"nosom", "linv", "toHire"});
            // The walk waits for the bar's enemies to fall while the fighters, walking, take no
            // keys: the story would stand still.
            if (bar.child("walk"))
                line.fail("a bar with a walk has no obj: put the obj lines in the next bar");
            pugi::xml_node o = bar.append_child("obj");
            std::string ids = line.word(0);
            for (std::size_t at = 0; at <= ids.size();) {
                const auto comma = std::min(ids.find(',', at), ids.size());
                if (comma == at) line.fail("empty sprite id");
                add(o, "id", ids.substr(at, comma - at));
                at = comma + 1;
            }
            for (const auto& [key, value] : line.pairs) {
                if (key == "n" || key == "h" || key == "po" || key == "a" || key == "wk" || key == "wks") {
                    add(o, key.c_str(), key == "n" ? spacedName(value) : value);
                } else if (key == "ratio") {
                    line.toNumber(value);  // checked, and kept as written
                    add(o, "ratio", value);
                } else if (isPlace(key)) {
                    addPlace(o, line, key);
                } else {
                    add(o, key.c_str(), std::to_string(line.integer(key, 0)));
                }
            }
            for (std::size_t i = 1; i < line.words.size(); ++i) o.append_child(line.words[i].c_str());
        } else if (k == "drama") {
            onlyKeys(line, {}, {}, 1);
            if (drama) line.fail("a bar has one drama");
            drama = barChild("drama");
            step = talk = {};
            if (!line.words.empty()) {
                const std::string& state = line.words[0];
                if (!kStates.count(state)) line.fail("unknown drama state " + state);
                add(drama, "state", state);
                if (state == "end") cast.clear();
            }
        } else if (!drama) {
            line.fail(k + " outside a drama");
        } else if (k == "actor" || k == "item") {
            const bool item = k == "item";
            onlyKeys(line, item ? std::set<std::string>{"id", "att", "f", "t", "x", "y", "z"}
                                : std::set<std::string>{"id", "a", "rid", "f", "c", "t", "x", "y", "z"});
            const std::string& id = line.text("id");
            if (id == "sfx") line.fail("sfx is the sound move, not a drama id");
            for (const char* link : {"rid", "att"})
                if (line.hasKey(link) && !cast.count(line.text(link)))
                    line.fail(std::string(link) + " names no actor placed before: " + line.text(link));
            if (!cast.insert(id).second) line.fail("drama id used twice in a scene: " + id);
            pugi::xml_node o = drama.append_child("o");
            add(o, "s", item ? "item" : line.word(0));
            add(o, "id", id);
            addTextIf(o, line, "a");
            if (item) add(o, "ite", line.word(0));
            addTextIf(o, line, "att");
            addTextIf(o, line, "rid");
            addInt(o, line, "f");
            addIntIf(o, line, "c");
            addIntIf(o, line, "t");
            addPlace(o, line, "x");
            addPlaceIf(o, line, "y");
            addPlace(o, line, "z");
        } else if (k == "say") {
            onlyKeys(line, {"n", "a", "team"});
            pugi::xml_node a = drama.append_child("a");
            talk = a.append_child("t");
            step = {};
            story.texts.push_back(Text{static_cast<int>(story.texts.size()) + 1, {}});
            text = &story.texts.back();
            if (line.word(0) != "-") add(talk, "s", line.word(0));
            add(talk, "i", std::to_string(text->i));
            addTextIf(talk, line, "n");
            addIntIf(talk, line, "team");
            addTextIf(talk, line, "a");
        } else if (k == "en" || k == "b5") {
            if (!talk || !text) line.fail(k + " outside a talk line");
            if (lines[n].rest.empty()) line.fail(k + " needs a text");
            if (!text->byLang.emplace(k, lines[n].rest).second) line.fail("two " + k + " texts");
            // The form reads b5 before en and the appearance last; the order of elements is free.
            pugi::xml_node before = talk.child("a");
            pugi::xml_node t =
                before ? talk.insert_child_before(k.c_str(), before) : talk.append_child(k.c_str());
            t.append_child(pugi::node_pcdata).set_value(lines[n].rest.c_str());
        } else if (k == "step") {
            onlyKeys(line, {}, {}, 0);
            step = drama.append_child("a");
            talk = {};
            text = nullptr;
        } else if (k == "move" || k == "sfx") {
            if (!step) line.fail(k + " outside a step");
            pugi::xml_node a = step.append_child("a");
            if (k == "sfx") {
                onlyKeys(line, {});
                add(a, "id", "sfx");
                const double sound = line.toNumber(line.word(0));
                if (sound != static_cast<int>(sound) || sound < 0) line.fail("sfx needs a sound number");
                add(a, "ac", std::to_string(static_cast<int>(sound)));
                continue;
            }
            onlyKeys(line, {"f", "x", "y", "z", "t", "c", "ac", "wac"});
            const std::string& id = line.word(0);
            if (!cast.count(id)) line.fail("move for no actor on the stage: " + id);
            if (line.hasKey("x") && !line.hasKey("z")) line.fail("a move with x needs its z");
            add(a, "id", id);
            for (const char* key : {"f", "x", "y", "t", "c", "z"}) {
                if (!line.hasKey(key)) continue;
                // -1 in x or y is the form's "stay where you are", not a place.
                if (isPlace(key) && line.integer(key, 0) != -1)
                    addPlace(a, line, key);
                else
                    addInt(a, line, key);
            }
            addTextIf(a, line, "ac");
            addTextIf(a, line, "wac");
        } else {
            line.fail("unknown line " + k);
        }
    }
    if (text && text->byLang.size() < kLanguages.size())
        throw std::runtime_error(path.filename().string() +
                                 ": the last talk line needs both en and b5 texts");
    for (const auto& lang : kLanguages) {
        bool named = false;
        for (const auto& [code, name] : story.names) named = named || code == lang;
        if (!named)
            throw std::runtime_error(path.filename().string() + ": the story needs a name in " + lang);
    }
}

void writeText(const fs::path& outDir, const std::string& rel, const std::string& text,
               std::vector<std::string>& written) {
    fs::create_directories((outDir / rel).parent_path());
    std::ofstream out(outDir / rel, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + (outDir / rel).string());
    written.push_back(rel);
}

}  // namespace

std::vector<std::string> ContentPack::writeStories(const fs::path& outDir) {
    const fs::path dir = pack_ / "stories";
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());  // story list order: by file name

    std::vector<std::unique_ptr<Story>> stories;
    std::set<std::string> ids;
    for (const auto& path : scripts) {
        auto story = std::make_unique<Story>();
        readStory(path, *story);
        if (!ids.insert(story->id).second)
            throw std::runtime_error(path.filename().string() + ": story id used twice: " + story->id);
        stories.push_back(std::move(story));
    }

    std::vector<std::string> written;
    pugi::xml_document list, langList;
    pugi::xml_node listRoot = list.append_child("storylist");
    pugi::xml_node langRoot = langList.append_child("storylanglist");
    for (const auto& story : stories) {
        pugi::xml_node s = listRoot.append_child("story");
        add(s, "storyid", story->id);
        add(s, "bgid", story->stage);
        pugi::xml_node names = s.append_child("storyname");
        for (const auto& [code, name] : story->names) add(names, code.c_str(), name);

        writeText(outDir, Data::GameContent::storyPath(story->id), saved(story->body), written);

        pugi::xml_node l = langRoot.append_child("story");
        add(l, "storyid", story->id);
        pugi::xml_node codes = l.append_child("storylang");
        // The per-language file of a story is named by its id without the word "story".
        std::string number = story->id;
        if (const auto at = number.find("story"); at != std::string::npos) number.erase(at, 5);
        for (const auto& lang : kLanguages) {
            add(codes, "lang", lang);
            pugi::xml_document texts;
            pugi::xml_node root = texts.append_child("storytext");
            for (const Text& t : story->texts) {
                pugi::xml_node e = root.append_child("text");
                add(e, "i", std::to_string(t.i));
                add(e, "t", t.byLang.at(lang));
            }
            writeText(outDir, "story/" + lang + "/" + number + ".xml", saved(texts), written);
        }
    }
    writeText(outDir, Data::GameContent::storyListPath(), saved(list), written);
    writeText(outDir, "story/storylanglist.xml", saved(langList), written);
    return written;
}

}  // namespace contentgen
