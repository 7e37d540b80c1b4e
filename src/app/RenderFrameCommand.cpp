/*
 * Turns a command line into one PNG by loading a sprite and its limb pictures, rendering the
 * chosen frame and composing the result on a canvas. The work runs in one pass: arguments are
 * parsed, pictures are decoded into the global bitmap table, the sprite is matched with them, and
 * only then is the frame looked up and rendered. The loaders and the renderer share global state,
 * so the order of these steps matters. A failure stops the run with a message in the error string,
 * which the argc/argv entry point prints to stderr.
 */
#include "app/RenderFrameCommand.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/Spt.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/storage/Paths.h"
#include "rt/value/ByteArray.h"

namespace fs = std::filesystem;
using namespace Data;

namespace {

struct Options {
    std::string sprite, action, frame, app = "0", out, contentDir;
    bool mirror = false;
};

// Returns nothing only when the file cannot be opened; an empty file gives an empty array, which
// is left to the loaders to judge.
std::optional<rt::ByteArray> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return rt::ByteArray(std::move(bytes));
}

bool parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, even one that starts with two dashes,
        // and moves i past it so that the loop does not read it again.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        // Skipped rather than required, so an argument list with or without the command word
        // parses alike.
        if (a == "--render-frame") continue;
        if (a == "--mirror") {
            o.mirror = true;
        } else if (a == "--app") {
            if (!value(o.app)) return false;
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--content-dir") {
            // Only a double dash marks an option; an argument such as -1 goes on to the positional
            // list.
            if (!value(o.contentDir)) return false;
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option " + a;
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 3 || o.out.empty()) {
        error =
            "usage: tollvane --render-frame SPRITE ACTION FRAME [--app APP] [--mirror] --out FILE.png "
            "[--content-dir DIR]";
        return false;
    }
    o.sprite = positional[0];
    o.action = positional[1];
    o.frame = positional[2];
    return true;
}

std::optional<int> number(const std::string& s) {
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Nine digits at most keep stoi in range: 999999999 fits a 32-bit int, while a ten-digit
    // number might not and would throw.
    if (s.size() > 9) return std::nullopt;
    return std::stoi(s);
}

// Decodes every picture of a limb-picture file into the loader's table under its file name.
void decodePictures(const LimbInfoFile& file) {
    for (const auto& pic : file.limbPics) {
        // The first picture decoded under a file name stays; later ones with that name are
        // skipped, also across several limb files.
        if (!pic || Global::bitmapData.count(pic->filename)) continue;
        const LimbPic* owner = pic.get();
        // A picture without bytes of its own uses those of the picture bmRef points to, yet is
        // stored under its own file name. If that picture is gone or has no bytes either, this one
        // is passed over.
        if (!owner->ba) {
            auto shared = pic->bmRef.lock();
            if (!shared || !shared->ba) continue;
            owner = shared.get();
        }
        auto bmp = rt::Png::decode(owner->ba->data());
        if (bmp) Global::bitmapData[pic->filename] = bmp;
    }
}

}  // namespace

bool RenderFrameCommand::wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--render-frame") return true;
    return false;
}

int RenderFrameCommand::run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const int code = run(args, error);
    if (code != 0) std::cerr << "tollvane: " << error << "\n";
    return code;
}

int RenderFrameCommand::run(const std::vector<std::string>& args, std::string& error) {
    Options o;
    if (!parse(args, o, error)) return 2;
    const fs::path content =
        o.contentDir.empty() ? fs::path(rt::Paths::contentDir()) : fs::path(o.contentDir);

    Spt::InitStaticData();
    // An unopenable table is passed over silently and one that throws is only reported on stderr;
    // in both cases the run goes on to the sprite.
    Spt::RegisterRequiredClasses();
    // Frames name their attacks and points in the global table, which the game reads before any sprite.
    if (auto dat = readBytes(content / Global::globalDatPath)) {
        try {
            Global::LoadGlobalDatFromCompressedBytes(*dat);
        } catch (const std::exception& e) {
            std::cerr << "tollvane: " << Global::globalDatPath << ": " << e.what() << "\n";
        }
    }
    const fs::path sptPath = content / "spt_data" / (o.sprite + ".spt");
    auto bytes = readBytes(sptPath);
    if (!bytes) {
        error = "cannot read " + sptPath.string();
        return 1;
    }
    std::shared_ptr<Spt> spt;
    try {
        spt = Spt::LoadFromCompressedBytes(*bytes, o.sprite);
    } catch (const std::exception& e) {
        error = sptPath.string() + ": " + e.what();
        return 1;
    }
    if (!spt) {
        error = sptPath.string() + ": not a sprite file";
        return 1;
    }
    for (const std::string& lmi : spt->lmiFiles) {
        const fs::path p = content / lmi;
        try {
            auto file = LimbInfoFile::LoadFromFile(p.string(), content.string());
            if (!file) throw std::runtime_error("not a limb-picture file");
            decodePictures(*file);
        } catch (const std::exception& e) {
            error = p.string() + ": " + e.what();
            return 1;
        }
    }
    // Comes after the loop so that the pictures of every listed limb file are already in the
    // table.
    spt->MatchSpriteLimb();

    // The action: by name, or by its number in the sprite's action list.
    std::shared_ptr<Action> action;
    // There is no break, so among actions of the same name the last one wins. A name also beats a
    // number: an action called "3" is found before the action at index 3.
    for (const auto& a : spt->action)
        if (a && a->name == o.action) action = a;
    if (!action) {
        if (auto n = number(o.action); n && static_cast<std::size_t>(*n) < spt->action.size())
            action = spt->action[static_cast<std::size_t>(*n)];
    }
    if (!action) {
        error = "sprite " + o.sprite + " has no action " + o.action;
        return 1;
    }
    const auto step = number(o.frame);
    if (!step) {
        error = "frame must be a number: " + o.frame;
        return 1;
    }
    // FRAME counts from the action's first frame: with frameIndex 40, frame 3 is sprite frame 43.
    // The 64-bit sum cannot overflow.
    const std::int64_t fi = std::int64_t(action->frameIndex) + *step;
    if (action->frameIndex < 0 || fi >= std::int64_t(spt->frame.size()) || !spt->frame[std::size_t(fi)]) {
        error = "action " + action->name + " has no frame " + o.frame;
        return 1;
    }

    // Full-size cache pictures; the picture loader is this command itself.
    G::ren_r = 1;
    G::pic_r = 1;
    Frame& f = *spt->frame[std::size_t(fi)];
    // Finds a borrowed frame's index by pointer identity; if it is not in this sprite's list, the
    // stored index is used, and the loop over the halves checks its range.
    auto indexOf = [&spt](const Frame* lent, std::int32_t fallback) {
        for (std::size_t i = 0; i < spt->frame.size(); ++i)
            if (spt->frame[i].get() == lent) return static_cast<std::int32_t>(i);
        return fallback;
    };
    struct Half {
        std::int32_t fi;
        bool upper;
    };
    std::vector<Half> halves;
    // The lower half is queued first, so the upper half is drawn over it. Either may come from
    // another frame through its reference; without one, the chosen frame serves itself.
    if (f.ULseparate) halves.push_back({f.ref_2 ? indexOf(f.ref_2, f.refIndex_2) : std::int32_t(fi), false});
    halves.push_back({f.ref ? indexOf(f.ref, f.refIndex) : std::int32_t(fi), true});

    struct Piece {
        std::shared_ptr<rt::BitmapData> bmp;
        double x, y;  // top-left relative to the root point, composition pixels
        double r;
    };
    std::vector<Piece> pieces;
    for (const Half& h : halves) {
        if (h.fi < 0 || std::size_t(h.fi) >= spt->frame.size() || !spt->frame[std::size_t(h.fi)]) continue;
        // A frame without a positive scale is rendered at 0.5. The same r must go to RenderFrame
        // and to the divisions that undo it.
        const double r = spt->frame[std::size_t(h.fi)]->r > 0 ? spt->frame[std::size_t(h.fi)]->r : 0.5;
        // A true result means failure here.
        if (spt->RenderFrame(o.app, h.fi, h.upper, r)) {
            error = "limb pictures of " + o.sprite + " are missing";
            return 1;
        }
        const auto& rp = (h.upper ? spt->renderedPic : spt->renderedPic_2)[o.app][std::size_t(h.fi)];
        // Dividing by r brings the root offset back to full size: rootX 20 at r 0.5 puts the left
        // edge at -40. A half without a bitmap adds no piece.
        if (rp && rp->bitmap) pieces.push_back({rp->bitmap, -rp->rootX / r, -rp->rootY / r, r});
    }
    // Starting from a unit box at the root point keeps that point inside the picture; with no
    // pieces at all the output is a single transparent pixel.
    double x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    for (const Piece& p : pieces) {
        const double w = p.bmp->width() / p.r, h = p.bmp->height() / p.r;
        // Mirroring about the root turns the old right edge into the new left one: x -10 with
        // width 30 spans -10 to 20, and mirrored -20 to 10.
        const double left = o.mirror ? -(p.x + w) : p.x;
        x0 = std::min(x0, left), y0 = std::min(y0, p.y);
        x1 = std::max(x1, left + w), y1 = std::max(y1, p.y + h);
    }
    // Rounded up so that a fractional edge keeps its pixel; anything beyond 4096 pixels is cut off
    // at the right or bottom.
    const int width = std::clamp(int(std::ceil(x1 - x0)), 1, 4096);
    const int height = std::clamp(int(std::ceil(y1 - y0)), 1, 4096);
    rt::BitmapData canvas(width, height, true, 0);
    for (const Piece& p : pieces) {
        rt::Matrix m;
        // The order counts: the piece is scaled to full size, placed relative to the root, flipped
        // about the root, and only then shifted so that the box's corner lands on 0,0. Flipping
        // after the shift would throw it off the canvas.
        m.scale(1 / p.r, 1 / p.r);
        m.translate(p.x, p.y);
        if (o.mirror) m.scale(-1, 1);
        m.translate(-x0, -y0);
        canvas.draw(*p.bmp, &m, nullptr, rt::BlendMode::Normal, nullptr, true);
    }
    if (!rt::Png::writeFile(canvas, o.out)) {
        error = "cannot write " + o.out;
        return 1;
    }
    return 0;
}
