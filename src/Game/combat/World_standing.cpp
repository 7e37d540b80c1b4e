// World: stacks of objects standing on others. The stack moves with its bottom carrier, each
// standedBy list is kept back to front, and a stack is drawn right after its carrier.
//
// Who joins a stack is decided by the characters; a stack that ends up in a cycle (A on B on A) is
// walked once around and no further, with a line in the debug log.
#include <algorithm>
#include <vector>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Global_sort.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"

namespace Game {

namespace {

// The objects above the current one in the walk, bottom first.
using Path = std::vector<const Obj*>;

bool onPath(const Path& path, const Obj* o) {
    return std::find(path.begin(), path.end(), o) != path.end();
}

void reportCycle(const Obj& o) {
    Data::G::logOrTrace("Standing-on cycle broken at object " + o.id);
}

// Calls visit(object) for every object of list in order, each followed by those standing on it.
template <class Visit>
void walk(const std::vector<Obj*>& list, Path& path, Visit&& visit) {
    for (Obj* s : list) {
        if (!s) continue;
        if (onPath(path, s)) {
            reportCycle(*s);
            continue;
        }
        visit(*s);
        if (s->standedBy.empty()) continue;
        path.push_back(s);
        walk(s->standedBy, path, visit);
        path.pop_back();
    }
}

void sortWalk(std::vector<Obj*>& list, Path& path) {
    if (list.size() > 1) Data::Global::SortOnIz(list, 0, static_cast<int>(list.size()) - 1);
    for (Obj* s : list) {
        if (!s || s->standedBy.empty()) continue;
        if (onPath(path, s)) {
            reportCycle(*s);
            continue;
        }
        path.push_back(s);
        sortWalk(s->standedBy, path);
        path.pop_back();
    }
}

}  // namespace

void World::StandedAxy(Obj& o, const std::vector<Obj*>& list) {
    // The displacement is always the bottom carrier's, so the whole stack moves as one body; held
    // items and riders follow their holder or mount instead.
    Path path{&o};
    walk(list, path, [&o](Obj& s) {
        if (s.hdr || s.rid) return;
        s.x += o.ax;
        s.z += o.az;
    });
}

void World::SortStandedBy(std::vector<Obj*>& list) {
    Path path;
    sortWalk(list, path);
}

void World::DrawCombinedOnStageStandedBy(const std::vector<Obj*>& list) {
    Path path;
    walk(list, path, [](Obj& q) { q.DrawCombinedOnStage(); });
}

void World::DrawStandedBy(const std::vector<Obj*>& list, rt::BitmapData& canvas) {
    Path path;
    walk(list, path, [&canvas](Obj& q) { q.Draw(canvas); });
}

void World::DrawStandedByH(const std::vector<Obj*>& list, rt::BitmapData& canvas) {
    Path path;
    walk(list, path, [&canvas](Obj& q) { q.DrawH(canvas); });
}

}  // namespace Game
