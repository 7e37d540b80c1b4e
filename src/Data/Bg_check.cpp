// The checks a stage passes before the stage file's reader enters it: data that would make the
// obstacles' lines meaningless, the drawing or the obstacle generation loop without end, or the
// composing of workspaces recurse or never finish. A faulty outline, layer or workspace is left out
// of its stage; a paste cycle turns the stage away.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Data/Bg.h"
#include "Data/Global.h"
#include "rt/display/BitmapData.h"

namespace Data {

namespace {

std::string name(const std::optional<std::string>& id) {
    return id ? "'" + *id + "'" : "without id";
}

std::string outlineProblem(const Bg_obsEdit& e) {
    const std::string what = "obstacle outline " + name(e.id);
    for (std::size_t k = 0; k < e.pt.size(); ++k) {
        if (!e.pt[k]) return what + " has an empty vertex";
        if (k == 0) continue;
        const Bg_obsPt* q = e.pt[k - 1].get();
        const Bg_obsPt& p = *e.pt[k];
        if (q->x == p.x && q->y == p.y) return what + " has an edge of length 0";
        // An edge pushed out along x only needs a slope across x: a = 0 would push endlessly far.
        if (p.xro && q->y == p.y) return what + " pushes along x out of an edge parallel to x";
    }
    for (const auto& p : e.bPt)
        if (!p) return what + " has an empty box point";
    if (!e.forCamera && e.xRepeatNo == 0 && e.xDiv < 0) return what + " repeats with a step below 0";
    return {};
}

// A tiled row advances by the step divided by the scroll factor, cut to whole units: below one
// unit (or not a number) it never reaches the stage's end.
bool tiledRowEnds(std::int32_t xDiv, std::int32_t xRepeatNo, double ss) {
    if (xDiv == 0 || xRepeatNo != 0) return true;
    const double step = xDiv / ss;
    return std::isfinite(ss) && std::isfinite(step) && step >= 1;
}

std::string layerProblem(const Bg_layer& l) {
    if (!l.isItem && !tiledRowEnds(l.xDiv, l.xRepeatNo, l.ss))
        return "tiled layer " + name(l.id) + " has no forward step";
    return {};
}

std::string workspaceProblem(const Bg_workspace& ws) {
    const std::string what = "workspace " + name(ws.id);
    if (ws.w <= 0 || ws.h <= 0) return what + " is empty";
    if (ws.w > rt::BitmapData::kMaxSide || ws.h > rt::BitmapData::kMaxSide ||
        static_cast<long long>(ws.w) * ws.h > rt::BitmapData::kMaxPixels)
        return what + " is too large";
    for (const auto& cap : ws.cap) {
        if (cap && cap->initLayerAttributes && !tiledRowEnds(cap->layerXDiv, cap->layerXRepeatNo, cap->ss))
            return what + " places tiled layer " + name(cap->layerId) + " without a forward step";
    }
    return {};
}

bool isPaste(const Bg_workspacePic& pic) {
    return !pic.bitmapPath || pic.bitmapPath->empty();
}

}  // namespace

Bg_workspace* Bg::PasteSource(const Bg_workspacePic& pic) {
    if (!isPaste(pic) || pic.pasteWS_bgId.empty()) return nullptr;
    const auto* stage = Global::bg.find(pic.pasteWS_bgId);
    if (!stage || !*stage) return nullptr;
    for (const auto& ws : (*stage)->workspace)
        if (ws && ws->id && *ws->id == pic.pasteWS_wsId) return ws.get();
    return nullptr;
}

std::vector<std::string> Bg::DropFaultyPieces() {
    std::vector<std::string> dropped;
    auto drop = [&dropped](auto& list, auto problemOf) {
        std::erase_if(list, [&](const auto& piece) {
            if (!piece) return false;
            std::string p = problemOf(*piece);
            if (p.empty()) return false;
            dropped.push_back(std::move(p));
            return true;
        });
    };
    drop(obsEdit, outlineProblem);
    drop(layer, layerProblem);
    drop(workspace, workspaceProblem);
    return dropped;
}

std::string Bg::Problem() const {
    for (const auto& e : obsEdit)
        if (e)
            if (auto p = outlineProblem(*e); !p.empty()) return p;
    for (const auto& l : layer)
        if (l)
            if (auto p = layerProblem(*l); !p.empty()) return p;
    for (const auto& ws : workspace) {
        if (!ws) continue;
        if (auto p = workspaceProblem(*ws); !p.empty()) return p;
    }
    return {};
}

const Bg_workspace* Bg::PasteCycle() const {
    for (const auto& start : workspace) {
        if (!start) continue;
        // Every workspace reachable through paste pictures; a cycle when the start is among them.
        std::vector<const Bg_workspace*> todo{start.get()};
        std::set<const Bg_workspace*> seen;
        while (!todo.empty()) {
            const Bg_workspace* ws = todo.back();
            todo.pop_back();
            for (const auto& pic : ws->pic) {
                if (!pic) continue;
                const Bg_workspace* source = PasteSource(*pic);
                if (!source) continue;
                if (source == start.get()) return start.get();
                if (seen.insert(source).second) todo.push_back(source);
            }
        }
    }
    return nullptr;
}

}  // namespace Data
