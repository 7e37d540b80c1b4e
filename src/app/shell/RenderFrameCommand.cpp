/*
 * Renders one frame of one sprite action to a PNG file, driven from the command line. The
 * arguments are first checked and gathered into an Options; the rendering step then loads the
 * global table, the sprite and the limb-picture files it names, picks the action and frame,
 * composes the picture and writes it. A step that fails fills in an error text and ends the run
 * with an exit code, so later steps can rely on what earlier ones loaded. The loaded data lives in
 * Global's shared tables, which are emptied at the start of a rendering, so runs may follow one
 * another but must not overlap.
 */
#include "app/shell/RenderFrameCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>

#include "Data/DataFile.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/Spt.h"
#include "rt/display/Png.h"
#include "rt/net/SafePath.h"
#include "rt/storage/Paths.h"
#include "rt/system/Log.h"
#include "rt/system/Quote.h"

namespace fs = std::filesystem;
using namespace Data;

namespace {

// The frame stays text because its range is known only once the action is found. An empty
// contentDir selects the platform's content folder.
struct Options {
    std::string sprite, action, frame, app = "0", out, contentDir;
    bool mirror = false;
};

// Exit codes.
constexpr int kDone = 0;
constexpr int kFailed = 1;
// Returned before any file is read, which sets a wrong command line apart from content that fails
// to load or a picture that cannot be written.
constexpr int kBadArguments = 2;

bool parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // see it again as an option or a positional.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        // The switch that selected this command is still in the list and may stand anywhere in it.
        if (a == "--render-frame") continue;
        if (a == "--mirror") {
            o.mirror = true;
        } else if (a == "--app") {
            if (!value(o.app)) return false;
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return false;
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option " + rt::quoteForMessage(a);
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 3) {
        error = "--render-frame takes SPRITE ACTION FRAME, got " + std::to_string(positional.size()) +
                (positional.size() == 1 ? " argument" : " arguments");
        return false;
    }
    if (o.out.empty()) {
        error = "--out FILE.png is missing";
        return false;
    }
    // Compared in lower case, so "Hero.PNG" passes too.
    std::string ext = fs::path(o.out).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".png") {
        error = "--out must name a .png file, not " + rt::quoteForMessage(o.out);
        return false;
    }
    o.sprite = positional[0];
    o.action = positional[1];
    o.frame = positional[2];
    // The id becomes part of a file path in render, so separators and dots must be kept out here.
    // Action and frame never enter a path and are checked against the loaded sprite instead.
    if (!Spt::IsPlainId(o.sprite)) {
        error = "not a sprite id: " + rt::quoteForMessage(o.sprite) + " (letters, digits, _ and - only)";
        return false;
    }
    return true;
}

std::optional<int> number(const std::string& s) {
    // Nine digits at most, since 999999999 still fits a 32-bit int and stoi cannot throw. Signs
    // and blanks are refused as well, so the result is never negative.
    if (s.empty() || s.size() > 9 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(s);
}

// The number of frames an action plays: from its first frame up to the one marked last, never into
// the first frame of another action.
int framesOf(const Spt& spt, const Action& action) {
    // Also keeps a negative index out of the unsigned cast below.
    if (action.frameIndex < 0) return 0;
    int n = 0;
    for (auto i = static_cast<std::size_t>(action.frameIndex); i < spt.frame.size() && spt.frame[i]; ++i) {
        const bool startsAnother = std::any_of(spt.action.begin(), spt.action.end(), [&](const auto& a) {
            return a && a.get() != &action && a->frameIndex == static_cast<std::int32_t>(i);
        });
        // The first frame counts even when another action starts on it too. With a start at 4,
        // another action at 7 and no frame marked last, frames 4, 5 and 6 give 3.
        if (n > 0 && startsAnother) break;
        ++n;
        if (spt.frame[i]->last) break;
    }
    return n;
}

// Full-size pictures while the command runs; the previous scales come back afterwards.
struct FullSizePictures {
    // Member initialisers run before the constructor body, so the old scales are saved before both
    // become 1.
    double pic = G::pic_r, ren = G::ren_r;
    FullSizePictures() { G::pic_r = G::ren_r = 1; }
    ~FullSizePictures() { G::pic_r = pic, G::ren_r = ren; }
};

// Drops what an earlier run in this process read, so that every run reads its own content folder.
void forgetLoadedFiles() {
    Global::spt.clear();
    Global::sptHash.clear();
    Global::limbInfoFile.clear();
    Global::limb.clear();
    Global::limbBelongsTo.clear();
    Global::pngByteArray.clear();
    Global::bitmapData.clear();
}

int render(const Options& o, std::string& error) {
    const fs::path content =
        o.contentDir.empty() ? fs::path(rt::Paths::contentDir()) : fs::path(o.contentDir);
    forgetLoadedFiles();
    Spt::InitStaticData();
    Spt::RegisterRequiredClasses();

    // Frames name their attacks and points in the global table, which the game reads before any sprite.
    try {
        rt::ByteArray dat = DataFile::ReadFile(content / Global::globalDatPath);
        Global::LoadGlobalDatFromCompressedBytes(dat);
    } catch (const std::exception& e) {
        error = std::string("global data: ") + e.what();
        return kFailed;
    }

    const std::string sptKey = "spt_data/" + o.sprite + ".spt";
    std::shared_ptr<Spt> spt;
    try {
        rt::ByteArray bytes = DataFile::ReadFile(content / sptKey);
        spt = Spt::LoadFromCompressedBytes(bytes, o.sprite);
        // Thrown inside the try so that a null result gets the same file prefix as a read error.
        if (!spt) throw std::runtime_error("not a sprite file");
    } catch (const std::exception& e) {
        error = sptKey + ": " + e.what();
        return kFailed;
    }
    for (const std::string& lmi : spt->lmiFiles) {
        std::string why;
        // These names come out of the sprite file, not from the user, so each is resolved against
        // the content folder; an empty path means refusal, with the reason in why.
        const std::string path = rt::SafePath::resolve(content.string(), lmi, &why);
        if (path.empty()) {
            error = sptKey + " names a limb-picture file that is refused: " + rt::quoteForMessage(lmi) +
                    " (" + why + ")";
            return kFailed;
        }
        try {
            auto file = LimbInfoFile::LoadFromFile(path, content.string());
            if (!file) throw std::runtime_error("not a limb-picture file");
            Global::DecodeLimbPictures(*file);
        } catch (const std::exception& e) {
            error = rt::quoteForMessage(lmi) + ": " + e.what();
            return kFailed;
        }
    }
    spt->MatchSpriteLimb();

    // The action: by name, or by its number in the sprite's action list.
    std::shared_ptr<Action> action;
    // Names go first, so an action named "2" wins over the one at index 2. Without a break, the
    // last of several equal names is taken.
    for (const auto& a : spt->action)
        if (a && a->name == o.action) action = a;
    if (!action) {
        if (auto n = number(o.action); n && static_cast<std::size_t>(*n) < spt->action.size())
            action = spt->action[static_cast<std::size_t>(*n)];
    }
    if (!action) {
        error = "sprite " + rt::quoteForMessage(o.sprite) + " has no action " + rt::quoteForMessage(o.action);
        return kFailed;
    }
    const int frames = framesOf(*spt, *action);
    const auto step = number(o.frame);
    // The frame number counts from the action's own start: with frameIndex 12 and 5 frames, 0 to 4
    // are valid and 3 composes sprite frame 15. An action without frames refuses every number.
    if (!step || *step >= frames) {
        error = "action " + rt::quoteForMessage(action->name) + " has " +
                (frames == 0
                     ? std::string("no frames")
                     : "frames 0 to " + std::to_string(frames - 1) + ", not " + rt::quoteForMessage(o.frame));
        return kFailed;
    }

    // Lives until render returns, so the scales are restored after a failure below as well as
    // after success.
    FullSizePictures fullSize;
    const auto picture = spt->ComposeFrame(o.app, action->frameIndex + *step, o.mirror);
    if (!picture) {
        error = "limb pictures of sprite " + rt::quoteForMessage(o.sprite) + " under appearance " +
                rt::quoteForMessage(o.app) + " are missing";
        return kFailed;
    }
    if (!rt::Png::writeFile(*picture->bitmap, o.out)) {
        error = "cannot write " + rt::quoteForMessage(o.out);
        return kFailed;
    }
    return kDone;
}

}  // namespace

bool RenderFrameCommand::wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--render-frame") return true;
    return false;
}

int RenderFrameCommand::run(int argc, char** argv) {
    // Drops the program name, so argc must be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const int code = run(args, error);
    if (code != kDone) std::cerr << "tollvane: " << error << "\n";
    return code;
}

int RenderFrameCommand::run(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Bad arguments skip render altogether and leave the tables in Global untouched.
    const int code = parse(args, o, error) ? render(o, error) : kBadArguments;
    // One line, whatever the readers' messages hold.
    std::replace_if(
        error.begin(), error.end(), [](unsigned char c) { return c < 0x20; }, ' ');
    return code;
}
