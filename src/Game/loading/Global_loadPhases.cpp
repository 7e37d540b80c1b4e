// The sprite and limb-picture phases of the battle load, with the work that follows each: the item
// action groups and frames the battle can create, the limb-picture files the sprites draw from, and
// the list of pictures to decode.
#include <algorithm>
#include <string>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Bg.h"
#include "Data/Bg_layer.h"
#include "Data/Bg_layerGroup.h"
#include "Data/Bg_workspace.h"
#include "Data/Bg_workspacePic.h"
#include "Data/DataFileAhead.h"
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/LZ.h"
#include "Data/Limb.h"
#include "Data/LimbPic.h"
#include "Data/LoadedFiles.h"
#include "Data/Pt.h"
#include "Data/SpriteLimb.h"
#include "Data/Spt.h"
#include "Data/SptReadAhead.h"
#include "Game/loading/FileRequests.h"
#include "rt/system/Log.h"

namespace Data::loading {

namespace {

std::shared_ptr<Spt> loadedSprite(const std::string& path) {
    return LoadedFiles::loaded(Global::spt, path);
}

// Item action groups named by the creation points of a frame.
void addCreatedGroups(const Frame& f, const Spt& item) {
    if (!f.cre) return;
    for (const auto& p : *f.cre) {
        // int1 is the index of an item action group. An index outside the table is skipped, and a
        // group already listed keeps the index it was first given.
        if (!p || p->int2 == 4) continue;
        if (p->int1 < 0 || static_cast<std::size_t>(p->int1) >= item.actionGroup.size()) continue;
        const auto& group = item.actionGroup[static_cast<std::size_t>(p->int1)];
        if (group && !Global::itemAgToLoad.contains(group->name))
            Global::itemAgToLoad.set(group->name, p->int1);
    }
}

// Lists a picture once. The early return also skips the background mark, so order counts:
// afterSprites adds the stage pictures before afterLimbs adds those of limbs, and a picture used
// by both keeps its mark.
void addBmp(const std::string& path, bool forBg) {
    if (path.empty() || Global::bmpFilesToLoad.contains(path)) return;
    Global::bmpFilesToLoad.set(path, true);
    if (forBg) Global::bmpFilesToLoad_for_bg.set(path, true);
}

// PngLoadComplete reads these marks when a picture arrives and, if G::pic_r is at least 1.1,
// divides both sides by it, rounding up. With pic_r at 2, a picture 101 wide becomes 51. The mark
// must therefore be set before the picture is decoded.
void markHalved(const std::string& path) {
    auto& marks = Global::bmp_need_halved;
    if (std::find(marks.begin(), marks.end(), path) == marks.end()) marks.push_back(path);
}

// Runs when the whole sprite queue is loaded. It gathers the limb files, then the item groups
// named by sprite frames and stage layers, and last follows those groups through the item sprite
// to mark the frames that can appear.
void afterSprites() {
    Spt::ULMall();
    Global::GenerateIteHash();
    const auto item = LoadedFiles::loaded(Global::sptHash, std::string("item"));
    for (const auto& path : Global::sptFilesToLoad) {
        const auto s = loadedSprite(path);
        if (!s) {
            rt::trace("ERROR 234 spt is null path: " + path);
            continue;
        }
        // The item sprite is left out because its frames are followed further down, and only for
        // groups the battle can create.
        if (s->id == "model0" || s->id == "item") continue;
        for (const auto& f : s->lmiFiles)
            if (!Holds(Global::lmiFilesToLoad, f)) Global::lmiFilesToLoad.push_back(f);
        if (item)
            for (const auto& fr : s->frame)
                if (fr) addCreatedGroups(*fr, *item);
    }
    for (const auto& id : Global::bgToLoad) {
        const auto* stage = Global::bg.find(id);
        if (!stage || !*stage) continue;
        for (const auto& group : (*stage)->group) {
            if (!group) continue;
            for (const auto& layer : group->layer) {
                // A stage layer that is an item names its group by id. iteHash turns the name into
                // the group's index, and an unknown name is passed over.
                if (!layer || !layer->isItem || !layer->id) continue;
                if (Global::itemAgToLoad.contains(*layer->id)) continue;
                auto it = Global::iteHash.find(*layer->id);
                if (it != Global::iteHash.end()) Global::itemAgToLoad.set(*layer->id, it->second);
            }
        }
        for (const auto& ws : (*stage)->workspace) {
            if (!ws) continue;
            for (const auto& pic : ws->pic) {
                if (!pic) continue;
                // A picture with a path of its own is listed directly. One without takes the paths
                // of the workspace it is pasted from, if there is one.
                if (pic->bitmapPath && !pic->bitmapPath->empty()) {
                    addBmp(*pic->bitmapPath, true);
                } else if (const Bg_workspace* source = Bg::PasteSource(*pic)) {
                    for (const auto& p : source->pic)
                        if (p && p->bitmapPath) addBmp(*p->bitmapPath, true);
                }
            }
        }
    }
    ReadLimbFilesAhead();  // the limb phase comes next
    if (!Global::itemAgToLoad.contains("fire_explode")) {
        auto it = Global::iteHash.find("fire_explode");
        if (it != Global::iteHash.end()) Global::itemAgToLoad.set("fire_explode", it->second);
    }
    if (!item) return;
    // Five passes, so that groups created by frames of created groups are followed too.
    auto& marks = Global::itemFrameToLoad;
    // One mark for each item frame, under the same index. Assigning afresh drops the marks of an
    // earlier load; afterLimbs reads them to choose the item pictures.
    marks.assign(item->frame.size(), false);
    // If a listed group creates B and B creates C, the first pass lists B, the second follows B
    // and lists C, and the third marks the frames of C. Five passes reach groups up to four
    // creations away from the starting ones.
    for (int pass = 0; pass < 5; ++pass) {
        const auto groups = Global::itemAgToLoad;  // groups added during this pass wait for the next
        for (const auto& [name, g] : groups) {
            if (g < 0 || static_cast<std::size_t>(g) >= item->actionGroup.size() ||
                !item->actionGroup[static_cast<std::size_t>(g)])
                continue;
            for (const auto& ofType : item->actionGroup[static_cast<std::size_t>(g)]->action) {
                for (const Action* a : ofType) {
                    if (!a) continue;
                    // An action runs from its first frame up to and including the one with last
                    // set: starting at 10 with last on 13, it marks 10 to 13. The mark is set
                    // before last is tested, so the closing frame counts too.
                    for (int f = a->frameIndex; f >= 0 && static_cast<std::size_t>(f) < item->frame.size();
                         ++f) {
                        const auto& fr = item->frame[static_cast<std::size_t>(f)];
                        if (!fr) {
                            rt::trace("WARNING f is null " + std::to_string(f));
                            break;
                        }
                        marks[static_cast<std::size_t>(f)] = true;
                        addCreatedGroups(*fr, *item);
                        if (fr->last) break;
                    }
                }
            }
        }
    }
}

// The pictures of a limb, registering shared bytes under the picture's own name.
void addLimbPictures(const Limb& limb, bool halved) {
    for (const auto& pic : limb.limbPic) {
        if (!pic || pic->disabled || pic->filename.empty()) continue;
        if (!Global::pngByteArray.count(pic->filename)) {
            // A picture that shows the bytes of another picture of its file decodes from those.
            const auto shared = pic->bmRef.lock();
            if (!shared || !shared->ba) continue;  // never shown: nothing to wait for
            Global::pngByteArray[pic->filename] = shared->ba;
        }
        // Whoever lists a picture first decides whether it is halved. afterLimbs lists the item
        // pictures before those of the other sprites, so a picture they share stays at full size.
        if (Global::bmpFilesToLoad.contains(pic->filename)) continue;
        Global::bmpFilesToLoad.set(pic->filename, true);
        if (halved) markHalved(pic->filename);
    }
}

void afterLimbs() {
    for (const auto& [path, s] : Global::spt)
        if (s) s->MatchSpriteLimb();
    const auto item = LoadedFiles::loaded(Global::sptHash, std::string("item"));
    if (item) {
        // Of the item sprite only pictures used by marked frames are listed, while the other
        // sprites below give all their limb pictures.
        for (std::size_t f = 0; f < Global::itemFrameToLoad.size() && f < item->frame.size(); ++f) {
            if (!Global::itemFrameToLoad[f] || !item->frame[f]) continue;
            const Frame* fr = item->frame[f].get();
            // A frame that refers to another takes its limb placements from that one.
            if (fr->ref) fr = fr->ref;
            if (!fr->uz) continue;
            for (const auto& z : *fr->uz) {
                // z->i picks the limb and z->p the picture within it. Either may be negative or
                // out of range, and the placement is then skipped.
                if (!z || z->i < 0 || static_cast<std::size_t>(z->i) >= item->spriteLimb.size()) continue;
                const auto& sl = item->spriteLimb[static_cast<std::size_t>(z->i)];
                if (!sl || !sl->limb || z->p < 0 ||
                    static_cast<std::size_t>(z->p) >= sl->limb->limbPic.size())
                    continue;
                const auto& pic = sl->limb->limbPic[static_cast<std::size_t>(z->p)];
                if (!pic) continue;
                if (!Global::pngByteArray.count(pic->filename)) {
                    const auto shared = pic->bmRef.lock();
                    if (!shared || !shared->ba) continue;
                    Global::pngByteArray[pic->filename] = shared->ba;
                }
                addBmp(pic->filename, false);
            }
        }
    }
    for (const auto& path : Global::sptFilesToLoad) {
        const auto s = loadedSprite(path);
        if (!s || s->id == "model0" || s->id == "item") continue;
        // Pictures of the global sprite keep their full size.
        const bool halved = s != Spt::globalSpt;
        for (const auto& sl : s->spriteLimb) {
            if (!sl) continue;
            if (sl->limb) addLimbPictures(*sl->limb, halved);
            for (const auto& [key, limb] : sl->limbs)
                if (limb) addLimbPictures(*limb, halved);
        }
    }
    // Must follow the loops above: it starts decoding from bmpFilesToLoad as it stands now, and
    // needs the shared bytes already registered under each picture's name.
    ReadPicturesAhead();
    Global::CountTimeStart("demandBmpLoad");
}

}  // namespace

bool DependenciesLoaded(const std::string& path, const std::vector<std::string>& queue,
                        const std::function<void(const std::string&)>& enqueue) {
    const auto* refs = Global::SptRefList.find(path);
    // A sprite without a reference list is treated as having no dependencies, so it can still
    // load.
    if (!refs || !*refs) {
        rt::trace("WARNING!!! " + path + " missing SptRefList[]!!!");
        return true;
    }
    // Stops at the first dependency that is not loaded and queues just that one. For a sprite that
    // needs a and b, b is looked at only once a is loaded. Either file ending in the queue counts
    // as already queued.
    for (const auto& id : **refs) {
        if (LoadedFiles::loaded(Global::sptHash, id)) continue;
        if (!Holds(queue, "spt_data/" + id + ".spt") && !Holds(queue, "spt_data/" + id + ".spt0"))
            enqueue(id);
        return false;
    }
    return true;
}

FileState VisitQueued(FileKind kind, const std::string& path, const std::vector<std::string>& queue,
                      const std::function<void(const std::string&)>& enqueue) {
    if (FileRequests::Loaded(kind, path)) return FileState::Loaded;
    if (kind == FileKind::Sprite && !LoadedFiles::isLoading(Global::spt, path) &&
        !DependenciesLoaded(path, queue, enqueue))
        return FileState::Waiting;
    // Even if this visit completes the file, the answer is Waiting; the check at the top reports
    // it as Loaded on the next pass.
    return FileRequests::Visit(kind, path) == FileState::Failed ? FileState::Failed : FileState::Waiting;
}

bool CountVisit(FileState state, int& done, bool& allDone) {
    switch (state) {
        case FileState::Loaded:
            ++done;
            break;
        case FileState::Waiting:
            allDone = false;
            break;
        case FileState::Failed:
            return false;
    }
    return true;
}

// The fraction is cut off, and an empty list gives 0 whatever the base. In the sprite phase, 5 of
// 20 files give 2 + 5/20 * 23 = 7.75, shown as 7.
int PhasePercent(double base, int done, std::size_t n, double span) {
    return n == 0 ? 0 : static_cast<int>(base + static_cast<double>(done) / static_cast<double>(n) * span);
}

bool Holds(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

void LoadSpritePhase() {
    SptReadAhead::Add(Global::sptFilesToLoad);
    bool allDone = true;
    int done = 0;
    auto& queue = Global::sptFilesToLoad;
    std::size_t i = 0;
    for (; i < queue.size(); ++i) {
        const std::string path = queue[i];  // a copy: the queue may grow in this loop
        const FileState state = VisitQueued(FileKind::Sprite, path, queue,
                                            [](const std::string& id) { Global::SptFilesToLoad_push(id); });
        // A failed file leaves demandSptLoaded and the percentage untouched.
        if (!CountVisit(state, done, allDone)) return;
    }
    Global::demandSptLoaded = allDone;
    if (allDone) {
        SptReadAhead::Clear();  // nothing read ahead outlives the phase
        afterSprites();
    }
    Global::loadpercent = PhasePercent(2, done, i, 23);
}

void LoadLimbPhase() {
    bool allDone = true;
    int done = 0;
    const auto& queue = Global::lmiFilesToLoad;
    std::size_t i = 0;
    for (; i < queue.size(); ++i) {
        const std::string path = queue[i];
        // Limb files have no dependencies, so they are visited directly and this queue does not
        // grow during the loop.
        if (!CountVisit(FileRequests::Visit(FileKind::Limb, path), done, allDone)) return;
    }
    Global::loadpercent = PhasePercent(25, done, i, 45);
    Global::demandLmiLoaded = allDone;
    if (allDone) {
        DataFileAhead::Clear();  // nothing read ahead outlives the phase
        afterLimbs();
    }
}

}  // namespace Data::loading
