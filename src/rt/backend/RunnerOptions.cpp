#include "rt/backend/RunnerOptions.h"

#include <algorithm>
#include <charconv>

#include "rt/system/Quote.h"

namespace rt {

namespace {

constexpr int kMaxFrames = 100'000'000;

template <class T>
T number(const std::string& option, const std::string& text, T lo, T hi) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        throw RunnerOptionsError(option + ": expected a whole number from " + std::to_string(lo) + " to " +
                                 std::to_string(hi) + ", got " + quoteForMessage(text));
    return value;
}

// A comma-separated list of frame numbers, sorted.
std::vector<int> frameList(const std::string& option, const std::string& list) {
    std::vector<int> frames;
    std::size_t pos = 0;
    while (pos <= list.size()) {
        std::size_t comma = list.find(',', pos);
        if (comma == std::string::npos) comma = list.size();
        frames.push_back(number<int>(option, list.substr(pos, comma - pos), 1, kMaxFrames));
        pos = comma + 1;
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

}  // namespace

std::string RunnerOptions::usage() {
    return "usage: tollvane [options]\n"
           "Opens the game's window; close it (or press Ctrl+C in the terminal) to quit.\n"
           "  --headless           run without window and audio, on a virtual clock\n"
           "  --frames N           stop after N frames (a headless run needs it)\n"
           "  --script FILE        timed input: '<frame> down|move|up <x> <y> [id]', '<frame> tap <x> <y>',\n"
           "                       '<frame> key <code> down|up', '<frame> deactivate|activate'\n"
           "  --shot-every K       save every K-th frame as PNG\n"
           "  --shot-at F1,F2,...  save these frames as PNG\n"
           "  --out DIR            folder for the PNGs (frame-00030.png); without a shot option the\n"
           "                       last frame is saved there\n"
           "  --seed S             seed of the runtime's random numbers\n"
           "  --data-dir DIR       save stores, notifications and shares go here\n"
           "                       (default: $XDG_DATA_HOME/tollvane, else ~/.local/share/tollvane)\n"
           "  --content-dir DIR    the content pack (default: content beside the executable)\n"
           "  --log-input FILE     write every input event delivered, one line each\n"
           "  --lang CODE          the device language, a language tag (e.g. en, zh-TW)\n"
           "  --redraw-all         draw every frame, also when nothing on the screen changed\n"
           "  --check-rest         draw every frame and fail when one that nothing changed differs\n"
           "                       from the frame before it\n"
           "  --heap-at F1,F2,...  print the heap in use after these frames of a headless run\n"
           "  --help               this text\n";
}

RunnerOptions RunnerOptions::parse(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

RunnerOptions RunnerOptions::parse(const std::vector<std::string>& args) {
    RunnerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw RunnerOptionsError(a + " needs a value");
            return args[++i];
        };
        auto path = [&]() -> std::string {
            const std::string& v = value();
            if (v.empty()) throw RunnerOptionsError(a + ": empty path");
            return v;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            o.frames = number<int>(a, value(), 0, kMaxFrames);
        } else if (a == "--script") {
            o.script = path();
        } else if (a == "--shot-every") {
            o.shotEvery = number<int>(a, value(), 1, kMaxFrames);
        } else if (a == "--shot-at") {
            o.shotAt = frameList(a, value());
        } else if (a == "--heap-at") {
            o.heapAt = frameList(a, value());
        } else if (a == "--out") {
            o.outDir = path();
        } else if (a == "--seed") {
            o.seed = number<std::uint64_t>(a, value(), 0, UINT64_MAX);
        } else if (a == "--data-dir") {
            o.dataDir = path();
        } else if (a == "--content-dir") {
            o.contentDir = path();
        } else if (a == "--log-input") {
            o.logInput = path();
        } else if (a == "--lang") {
            o.lang = value();
            if (o.lang.empty()) throw RunnerOptionsError(a + ": empty language tag");
        } else if (a == "--redraw-all") {
            o.redrawAll = true;
        } else if (a == "--check-rest") {
            o.checkRest = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            throw RunnerOptionsError("unknown option " + quoteForMessage(a) + " (--help lists the options)");
        }
    }
    if (o.headless && o.frames < 0 && !o.help) throw RunnerOptionsError("--headless needs --frames N");
    // A shot of a frame the run never reaches would leave no picture and no word.
    if (o.frames >= 0 && !o.help && !o.shotAt.empty() && o.shotAt.back() > o.frames)
        throw RunnerOptionsError("--shot-at: frame " + std::to_string(o.shotAt.back()) +
                                 " is past the last frame, " + std::to_string(o.frames) + " (--frames)");
    return o;
}

bool RunnerOptions::isShot(int frame) const {
    if (shotEvery > 0 && frame % shotEvery == 0) return true;
    if (std::binary_search(shotAt.begin(), shotAt.end(), frame)) return true;
    return !outDir.empty() && shotEvery == 0 && shotAt.empty() && frame == frames;
}

}  // namespace rt
