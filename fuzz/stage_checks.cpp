// Builds stages from arbitrary bytes (outlines with repeated and flat edges, tiled and counted
// layers of any scroll factor, workspaces of any size pasting from one another), writes them as a
// stage file and reads it back. Whatever the reader lets in must give finite obstacle lines, compose
// and cut without endless recursion, and draw without endless rows.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "Data/BgInfoFile.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/system/Log.h"

namespace {

using namespace Data;

// Turns the fuzz input into bounded numbers, one byte per draw. Once the input runs out, draws
// read as 0 and give lo, so loops counting down from next(0, n) stop and a short input still
// builds a complete file. It keeps a bare pointer, so the input must outlive it.
class Bytes {
  public:
    Bytes(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
    int next(int lo, int hi) {  // lo..hi inclusive
        // The remainder maps the byte into the range: byte 130 with next(-1, 60) gives 130 % 62 =
        // 6, hence 5. hi must not be below lo.
        const int v = i_ < n_ ? d_[i_++] : 0;
        return lo + v % (hi - lo + 1);
    }
    bool flag() { return next(0, 1) == 1; }

  private:
    const std::uint8_t* d_;
    std::size_t n_, i_ = 0;
};

// Indexed by next(0, 7), so its size and that range change together. Zero, negative and NaN
// factors sit beside ordinary ones to try the reader's checks.
constexpr std::array<double, 8> kScroll = {1, 0.5, 0,  0.25,
                                           2, 400, -1, std::numeric_limits<double>::quiet_NaN()};

std::shared_ptr<Bg> makeStage(Bytes& in, int index) {
    auto bg = std::make_shared<Bg>();
    bg->id = "s" + std::to_string(index);
    bg->w = in.next(-1, 60) * 50;
    bg->h = in.next(-1, 30) * 20;
    auto g = std::make_shared<Bg_layerGroup>("g");
    g->x = in.next(-20, 20) * 10;
    g->w = in.next(0, 40) * 10;
    bg->group.push_back(g);
    for (int e = in.next(0, 3); e > 0; --e) {
        auto o = std::make_shared<Bg_obsEdit>();
        for (int k = in.next(0, 5); k > 0; --k) {
            auto p = std::make_shared<Bg_obsPt>();
            // Seven possible values for a coordinate make repeated points and flat edges common.
            p->x = in.next(-3, 3) * 10;
            p->y = in.next(-3, 3) * 10;
            p->xro = in.flag();
            p->t = in.next(0, 9);
            o->AddPt(p);
        }
        o->xDiv = in.next(-2, 6) * 50;
        o->xRepeatNo = in.next(-1, 4);
        o->xEnd = in.next(-2, 2) * 100;
        o->forCamera = in.flag();
        o->groupId = in.flag() ? "g" : "0";
        bg->obsEdit.push_back(o);
    }
    for (int n = in.next(0, 3); n > 0; --n) {
        auto l = std::make_shared<Bg_layer>();
        l->id = "l" + std::to_string(in.next(0, 2));
        l->x = in.next(-10, 10) * 20;
        l->y = in.next(-5, 5) * 20;
        l->z = in.next(0, 2);
        l->w = l->h = 16;
        l->ss = kScroll[static_cast<std::size_t>(in.next(0, 7))];
        l->ssy = kScroll[static_cast<std::size_t>(in.next(0, 7))];
        l->xDiv = in.next(-2, 6) * 40;
        // The first factor is 0 or 1 and zeroes the count in about half the draws, so 0 stays
        // common beside 1 to 6.
        l->xRepeatNo = in.next(0, 1) * in.next(0, 6);
        l->xOffset = in.next(-2, 2) * 30;
        l->xEnd = in.next(-2, 2) * 100;
        l->groupId = in.flag() ? "g" : "0";
        bg->layer.push_back(l);
    }
    bg->workspace.clear();
    for (int n = in.next(0, 2); n > 0; --n) {
        auto ws = std::make_shared<Bg_workspace>();
        ws->id = "w" + std::to_string(in.next(0, 2));
        ws->w = in.next(-1, 4) * 8;
        ws->h = in.next(-1, 4) * 8;
        for (int k = in.next(0, 3); k > 0; --k) {
            auto p = std::make_shared<Bg_workspacePic>();
            if (in.flag()) {
                // The target may be this very workspace, another one or one that does not exist,
                // so paste chains can loop: w0 of s0 may paste w1, which pastes w0.
                p->pasteWS_bgId = "s" + std::to_string(in.next(0, 2));
                p->pasteWS_wsId = "w" + std::to_string(in.next(0, 2));
            } else {
                p->bitmapPath = "p.png";
            }
            p->col = in.next(0, 3);
            p->coln = in.next(0, 2);
            p->row = in.next(0, 2);
            p->col_sx = in.next(-2, 2) * 8;
            p->o = in.next(0, 3) * 45;
            ws->pic.push_back(p);
        }
        for (int k = in.next(0, 2); k > 0; --k) {
            auto c = std::make_shared<Bg_workspaceCap>();
            c->layerId = "l" + std::to_string(in.next(0, 2));
            c->initLayerAttributes = in.flag();
            c->sx = in.next(-1, 5) * 8;
            c->sy = in.next(-1, 5) * 8;
            c->layerXDiv = in.next(-1, 3) * 40;
            c->layerXRepeatNo = in.next(0, 3);
            c->ss = kScroll[static_cast<std::size_t>(in.next(0, 7))];
            c->trans = in.flag();
            ws->cap.push_back(c);
        }
        bg->workspace.push_back(ws);
    }
    return bg;
}

// Tests the line values from the second point on; point 0 is skipped, and a list of fewer than two
// points passes. Entries are dereferenced untested, so none may be null.
bool finiteLines(const std::vector<std::shared_ptr<Bg_obs>>& list) {
    for (const auto& o : list)
        for (std::size_t k = 1; k < o->pt.size(); ++k) {
            const Bg_obsPt& p = *o->pt[k];
            for (double v : {p.a, p.b, p.c, p.ra, p.rb})
                if (!std::isfinite(v)) return false;
        }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Rejected stages are logged; keep the run's output short.
    static const bool quiet = (rt::Log::setSink([](const std::string&) {}), true);
    (void)quiet;
    Bytes in(data, size);
    auto file = std::make_shared<BgInfoFile>();
    for (int n = in.next(1, 3), i = 0; i < n; ++i) file->bg.push_back(makeStage(in, i));
    // Registered under the one path makeStage gives to pictures that do not paste a workspace.
    Global::bitmapData["p.png"] = std::make_shared<rt::BitmapData>(4, 4, true, 0xFF00FF00);
    G::bg_r = in.flag() ? 2 : 3;
    G::bm.clear();
    for (int k = 0; k < 40; ++k) G::bm.push_back(std::make_shared<rt::Bitmap>());
    try {
        // The checks below run on what the reader rebuilt from these bytes, not on the objects
        // made above.
        rt::ByteArray bytes = BgInfoFile::SaveBytes(file);
        auto got = BgInfoFile::LoadFromCompressedBytes(bytes, std::nullopt);
        for (const auto& bg : got->bg) {
            // abort() throws nothing, so the DataError handler below cannot swallow a failed
            // check.
            if (!finiteLines(bg->obs) || !finiteLines(bg->obsCam)) std::abort();
            bg->GenLayers();
            G::bm_i = 0;
            bg->DrawOnStage(960, 640, in.next(-5, 5) * 100, 0, 1, true, 1.2);
        }
    } catch (const rt::DataError&) {
    }
    // Reached after a DataError as well, so no stage or bitmap carries over into the next input.
    Global::bg.clear();
    Global::bitmapData.clear();
    G::bm.clear();
    G::bm_i = 0;
    return 0;
}
