/*
 * Turns a text script into a list of input commands sorted by frame, and hands out those of one
 * frame. load checks and reads a file within a size limit and passes its text to parse, which
 * handles one line at a time: cut the comment, split into words, check the count and ranges, store
 * the command. The first error throws InputScriptError, so no partly read script is returned.
 * forFrame depends on the order that parse establishes.
 */
#include "rt/input/InputScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

#include "rt/system/Quote.h"

namespace rt {

namespace {

// Frames and ids beyond these are surely typing mistakes; keeping them bounded also keeps frame + 1
// (the release of a tap) from overflowing.
constexpr int kMaxFrame = 100'000'000;
constexpr int kMaxTouchId = 1'000'000;
// A window side beyond this is no screen.
constexpr int kMaxSide = 16384;

// Runs of spaces and tabs separate words and never yield empty ones. The words are views into the
// line, so they are valid only as long as the script's text.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be used up, so "12x" is refused, as is a leading plus sign, which from_chars
// doesn't accept. A number too large for int also fails here, with the "not a whole number"
// message; lo and hi are both allowed values.
int parseInt(std::string_view word, int lineNo, const char* what, int lo, int hi) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        throw InputScriptError(lineNo,
                               std::string(what) + " is not a whole number: " + quoteForMessage(word));
    if (value < lo || value > hi)
        throw InputScriptError(lineNo, std::string(what) + " out of range (" + std::to_string(lo) + " to " +
                                           std::to_string(hi) + "): " + quoteForMessage(word));
    return value;
}

double parseCoord(std::string_view word, int lineNo, const char* what) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan", which the isfinite test keeps out of the coordinates.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw InputScriptError(lineNo, std::string(what) + " is not a number: " + quoteForMessage(word));
    return value;
}

}  // namespace

InputScript InputScript::parse(std::string_view text) {
    InputScript script;
    int lineNo = 0;
    std::size_t pos = 0;
    // pos ends at size + 1 after the last line, which stops the loop. Text ending in a newline
    // gets one more, empty line, which is skipped below.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        // The comment goes before the control character check, so its content is not checked.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // Files with CRLF line ends leave a carriage return here, which would otherwise stick to
        // the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
        // negative and count as control characters.
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r')
                throw InputScriptError(lineNo, "control character in line");
        auto words = splitWords(line);
        if (words.empty()) continue;
        if (words.size() < 2) throw InputScriptError(lineNo, "expected '<frame> <command> ...'");

        InputCommand cmd;
        cmd.line = lineNo;
        cmd.frame = parseInt(words[0], lineNo, "frame", 1, kMaxFrame);
        std::string_view verb = words[1];
        // The limits count all words of the line, including the frame and the verb.
        auto expectCount = [&](std::size_t lo, std::size_t hi, const char* usage) {
            if (words.size() < lo || words.size() > hi)
                throw InputScriptError(lineNo, std::string("expected '<frame> ") + usage + "'");
        };
        if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
            std::string usage = std::string(verb) + " <x> <y> [id]";
            expectCount(4, 5, usage.c_str());
            cmd.x = parseCoord(words[2], lineNo, "x");
            cmd.y = parseCoord(words[3], lineNo, "y");
            if (words.size() == 5) cmd.id = parseInt(words[4], lineNo, "touch id", 0, kMaxTouchId);
            if (verb == "tap") {
                cmd.kind = InputCommand::Kind::Down;
                // A tap becomes two commands: the press is stored here and the release by the
                // common push_back below, one frame later. "5 tap 10 20" gives Down in frame 5 and
                // Up in frame 6, with the same position and id.
                script.commands_.push_back(cmd);
                cmd.kind = InputCommand::Kind::Up;
                cmd.frame += 1;
            } else {
                cmd.kind = verb == "down"   ? InputCommand::Kind::Down
                           : verb == "move" ? InputCommand::Kind::Move
                                            : InputCommand::Kind::Up;
            }
        } else if (verb == "touch") {
            // The same touch point commands with the id first: touch <id> begin|move|end <x> <y>.
            expectCount(6, 6, "touch <id> begin|move|end <x> <y>");
            cmd.id = parseInt(words[2], lineNo, "touch id", 0, kMaxTouchId);
            if (words[3] == "begin")
                cmd.kind = InputCommand::Kind::Down;
            else if (words[3] == "move")
                cmd.kind = InputCommand::Kind::Move;
            else if (words[3] == "end")
                cmd.kind = InputCommand::Kind::Up;
            else
                throw InputScriptError(
                    lineNo, "touch phase must be 'begin', 'move' or 'end', not " + quoteForMessage(words[3]));
            cmd.x = parseCoord(words[4], lineNo, "x");
            cmd.y = parseCoord(words[5], lineNo, "y");
        } else if (verb == "key") {
            expectCount(4, 4, "key <code> down|up");
            cmd.kind = InputCommand::Kind::Key;
            cmd.keyCode = parseInt(words[2], lineNo, "key code", 1, 0x7fffffff);
            if (words[3] == "down") {
                cmd.keyDown = true;
            } else if (words[3] == "up") {
                cmd.keyDown = false;
            } else {
                throw InputScriptError(lineNo,
                                       "key state must be 'down' or 'up', not " + quoteForMessage(words[3]));
            }
        } else if (verb == "activate" || verb == "deactivate") {
            expectCount(2, 2, verb == "activate" ? "activate" : "deactivate");
            cmd.kind = verb == "activate" ? InputCommand::Kind::Activate : InputCommand::Kind::Deactivate;
        } else if (verb == "resize") {
            expectCount(4, 4, "resize <width> <height>");
            cmd.kind = InputCommand::Kind::Resize;
            cmd.width = parseInt(words[2], lineNo, "width", 1, kMaxSide);
            cmd.height = parseInt(words[3], lineNo, "height", 1, kMaxSide);
        } else {
            throw InputScriptError(lineNo, "unknown command " + quoteForMessage(verb) +
                                               " (expected down, move, up, tap, touch, key, activate, "
                                               "deactivate or resize)");
        }
        script.commands_.push_back(cmd);
    }
    // Lines may come in any frame order. The sort must be stable so that commands of one frame
    // keep their script order, such as a down followed by a move.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const InputCommand& a, const InputCommand& b) { return a.frame < b.frame; });
    return script;
}

// Errors about the file itself carry line number 0, as they belong to no script line.
InputScript InputScript::load(const std::string& path, std::size_t maxBytes) {
    const std::string named = "the input script " + quoteForMessage(path, 200);
    // Only a regular file has an end to wait for: a device (/dev/zero) would be read for ever, and a
    // folder reads as empty on some systems.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw InputScriptError(0, "cannot read " + named + ": " + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) throw InputScriptError(0, named + " is a folder, not a file");
    if (!S_ISREG(st.st_mode)) throw InputScriptError(0, named + " is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(0, "cannot read " + named);
    // Read in pieces up to one byte past the limit: the size told by stat may change meanwhile.
    std::string text;
    char buffer[64 * 1024];
    while (in && text.size() <= maxBytes) {
        // Never asks for more than one byte past the limit: with maxBytes = 100 the text stops at
        // 101 bytes, enough to tell that the file is too long.
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, maxBytes + 1 - text.size())));
        // The last read usually comes up short and sets the fail state, but the bytes it did get
        // still count.
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > maxBytes) {
        // A limit of whole mebibytes is shown as such: 2097152 becomes "2 MiB", 1000 stays "1000
        // bytes".
        const bool mib = maxBytes % (std::size_t(1) << 20) == 0;
        throw InputScriptError(
            0, named + " is longer than " +
                   (mib ? std::to_string(maxBytes >> 20) + " MiB" : std::to_string(maxBytes) + " bytes"));
    }
    // Only bad() marks a read error here; fail() is also set by simply reaching the end of the
    // file.
    if (in.bad()) throw InputScriptError(0, "cannot read " + named);
    return parse(text);
}

// Binary search for the first command of the frame, then copies until the frame changes; a frame
// without commands gives an empty list.
std::vector<InputCommand> InputScript::forFrame(int frame) const {
    auto lo = std::lower_bound(commands_.begin(), commands_.end(), frame,
                               [](const InputCommand& c, int f) { return c.frame < f; });
    std::vector<InputCommand> out;
    for (auto it = lo; it != commands_.end() && it->frame == frame; ++it) out.push_back(*it);
    return out;
}

}  // namespace rt
