// The stage file: its readers, a writer for the authoring side, its download slot and clean-ups.
#include "Data/BgInfoFile.h"

#include <algorithm>

#include "Data/AMF_util.h"
#include "Data/DataFile.h"
#include "Data/DataFileAhead.h"
#include "Data/DownloadSlots.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/LoadedFiles.h"
#include "rt/system/Log.h"

namespace Data {

// The slots object keeps a span over this very variable, so it must remain a single object with
// static storage.
std::optional<std::string> BgInfoFile::loadingURL;

namespace {

constexpr const char* kInvalidBg = "Invalid Bg file.";

// One slot; the key is requested as it stands. A failed download or read is counted and leaves the
// file free, so the loading machine can fetch it again.
DownloadSlots& slots() {
    // Built on the first call, not at program start, so it does not depend on Global::bgInfoFile
    // being initialized before this file's statics.
    static DownloadSlots s{{.what = "Stage file",
                            .startLine = "",
                            .cacheBusting = false,
                            .table = DownloadSlots::TableOf(Global::bgInfoFile),
                            .read =
                                [](rt::ByteArray& inflated, const std::string& url) {
                                    BgInfoFile::RegisterRequiredClasses();
                                    // The returned file can be ignored: passing url as the name
                                    // makes Link put it into Global::bgInfoFile.
                                    BgInfoFile::LoadFromBytes(inflated, url);
                                }},
                           std::span(&BgInfoFile::loadingURL, 1)};
    return s;
}

}  // namespace

// Must run before a record is decoded or written. The readers call it repeatedly on one path, so
// registering an alias again has to stay harmless. A new record class stored inside a stage needs
// its line here.
void BgInfoFile::RegisterRequiredClasses() {
    AMF_util::RegisterClassAlias<BgInfoFile>();
    AMF_util::RegisterClassAlias<Bg_layer>();
    AMF_util::RegisterClassAlias<Bg_layerGroup>();
    AMF_util::RegisterClassAlias<Bg_workspace>();
    AMF_util::RegisterClassAlias<Bg_workspaceCap>();
    AMF_util::RegisterClassAlias<Bg_workspacePic>();
    AMF_util::RegisterClassAlias<Bg_obsEdit>();
    AMF_util::RegisterClassAlias<Bg_obsPt>();
    AMF_util::RegisterClassAlias<Bg_obs>();
    AMF_util::RegisterClassAlias<Bg_region>();
    AMF_util::RegisterClassAlias<Bg_team_ai>();
    AMF_util::RegisterClassAlias<Bg_keypoint>();
    AMF_util::RegisterClassAlias<Bg>();
}

std::shared_ptr<BgInfoFile> BgInfoFile::LoadFromBytes(rt::ByteArray& bytes,
                                                      const std::optional<std::string>& name) {
    // With a name that is already loaded, the bytes are not read at all. Without a name nothing is
    // cached, yet Link still enters the stages in Global::bg.
    if (name)
        if (auto cached = LoadedFiles::loaded(Global::bgInfoFile, *name)) return cached;
    return Link(DecodeFromBytes(bytes), name);
}

std::shared_ptr<BgInfoFile> BgInfoFile::DecodeFromBytes(rt::ByteArray& bytes) {
    RegisterRequiredClasses();
    // The leading tag selects the layout: "Bg" holds a byte array that contains the encoded
    // record, so it is decoded twice, while "BgO" holds the record directly.
    const std::string tag = bytes.readUTF();
    std::shared_ptr<BgInfoFile> file;
    if (tag == "Bg") {
        rt::Value record = bytes.readObject();
        auto recordBytes = record.byteArray();
        // The pointer is dereferenced right after this, so rejectDecoded must not return.
        if (!recordBytes) rt::rejectDecoded(record, "Stage file holds no stage record.");
        file = AMF_util::AMFbytesToObject<BgInfoFile>(*recordBytes).as<BgInfoFile>();
    } else if (tag == "BgO") {
        rt::Value record = bytes.readObject();
        file = record.as<BgInfoFile>();
        if (!file) rt::rejectDecoded(record, "Stage file holds no stage record.");
    } else {
        rt::trace("loading BgO");
        throw rt::DataError(kInvalidBg);
    }
    // Catches the "Bg" case where the inner bytes decode to something other than a BgInfoFile.
    if (!file) throw rt::DataError("Stage file holds no stage record.");
    return file;
}

// The order matters. EnterStages fills in missing groups and removes faulty outlines and rejected
// stages, so obstacles and layer lists are then built only from what was kept. The file must not
// be null.
std::shared_ptr<BgInfoFile> BgInfoFile::Link(const std::shared_ptr<BgInfoFile>& file,
                                             const std::optional<std::string>& name) {
    if (name) Global::bgInfoFile[*name] = file;
    EnterStages(*file);
    ReGenObs(file.get());
    ReallocateLayersToGroup(file.get());
    return file;
}

std::shared_ptr<BgInfoFile> BgInfoFile::LoadFromCompressedBytes(rt::ByteArray& bytes,
                                                                const std::optional<std::string>& name) {
    // Looked up before anything is inflated, so a repeated request costs only the table search.
    if (name)
        if (auto cached = LoadedFiles::loaded(Global::bgInfoFile, *name)) return cached;
    RegisterRequiredClasses();
    // A file the loader read ahead on a worker thread is only linked here.
    if (name)
        if (auto ahead = DataFileAhead::TakeStageFile(*name, bytes)) return Link(ahead, name);
    auto inflated = DataFile::Inflate(bytes);
    return LoadFromBytes(*inflated, name);
}

std::shared_ptr<BgInfoFile> BgInfoFile::LoadFromFile(const std::string& nativePath,
                                                     const std::string& appDir) {
    RegisterRequiredClasses();
    // The table key comes from the path and appDir together, so the cache is searched and filled
    // under this key, not under nativePath.
    const std::string key = LimbInfoFile::KeyOfPath(nativePath, appDir);
    if (auto cached = LoadedFiles::loaded(Global::bgInfoFile, key)) return cached;
    rt::ByteArray bytes = DataFile::ReadFile(nativePath);
    auto inflated = DataFile::Inflate(bytes);
    return LoadFromBytes(*inflated, key);
}

rt::ByteArray BgInfoFile::SaveBytes(const std::shared_ptr<BgInfoFile>& file, bool older) {
    RegisterRequiredClasses();
    rt::ByteArray payload;
    // DecodeFromBytes chooses its branch by these tags, so the tag and the form of the payload
    // must change together on both sides.
    payload.writeUTF(older ? "BgO" : "Bg");
    if (older)
        payload.writeObject(rt::Value::record(file));
    else
        payload.writeObject(rt::Value(AMF_util::ObjectToAMFbytes(file)));
    return DataFile::Wrap(std::move(payload));
}

void BgInfoFile::LoadFromURL(const std::string& url) {
    // A file already in the table starts no download, so no completion event follows from this
    // call.
    if (LoadedFiles::loaded(Global::bgInfoFile, url)) return;
    slots().start(1, url);
}

void BgInfoFile::LoadCompleteHandler(rt::Event& event) {
    slots().complete(1, event);
}

namespace {

// Older data leaves these open: the vertical scroll of a layer or capture (as its horizontal one),
// picture paths written with backslashes, and the groups.
void fillDefaults(Bg& bg) {
    // 0 counts as not set: ss 0.5 with ssy 0 gives ssy 0.5, while ssy 0.2 is kept. The same holds
    // for captures below.
    for (const auto& layer : bg.layer)
        if (layer && layer->ssy == 0) layer->ssy = layer->ss;
    for (const auto& ws : bg.workspace) {
        if (!ws) continue;
        for (const auto& cap : ws->cap)
            if (cap && cap->ssy == 0) cap->ssy = cap->ss;
        for (const auto& pic : ws->pic)
            if (pic && pic->bitmapPath)
                std::replace(pic->bitmapPath->begin(), pic->bitmapPath->end(), '\\', '/');
    }
    // The Bg constructor makes group "0", but a stored empty list can replace it, and layers are
    // drawn through their groups.
    if (bg.group.empty()) bg.group.push_back(std::make_shared<Bg_layerGroup>("0"));
}

// A dropped stage lets go of its decoded values, which may refer to themselves.
void releaseValues(Bg& bg) {
    auto release = [](std::vector<rt::Value>& values) {
        // Must come before clear, which drops the handles needed to reach the graphs; values that
        // refer to themselves would not be freed by dropping the handles alone.
        for (const auto& v : values) rt::releaseGraph(v);
        values.clear();
    };
    for (const auto& r : bg.region) {
        if (!r) continue;
        release(r->near);
        release(r->to1);
        release(r->to2);
    }
    for (const auto& t : bg.team_ai) {
        if (!t) continue;
        release(t->wait_pt);
        release(t->invade_order);
    }
}

// Only frees the values and logs; taking the stage out of Global::bg and out of the file is left
// to the caller.
void reject(Bg& bg, const std::string& problem) {
    releaseValues(bg);
    G::logOrTrace("Error! Stage " + (bg.id ? "'" + *bg.id + "'" : std::string("without id")) +
                  " rejected: " + problem + ".");
}

}  // namespace

// Works in two passes: the first repairs each stage and puts it into Global::bg, the second
// removes those on a paste cycle. Null entries are skipped and so vanish from file.bg.
void BgInfoFile::EnterStages(BgInfoFile& file) {
    struct Entered {
        std::shared_ptr<Bg> bg;
        // Empty when the id was new, so a rejection erases the entry; when set, even to a null
        // pointer, the old value is put back.
        std::optional<std::shared_ptr<Bg>> replaced;  // the stage it displaced under its id
    };
    std::vector<Entered> entered;
    for (const auto& bg : file.bg) {
        if (!bg) continue;
        fillDefaults(*bg);
        // A faulty piece is left out with its line; the rest of the stage stays usable.
        for (const std::string& problem : bg->DropFaultyPieces())
            G::logOrTrace("Error! Stage " + (bg->id ? "'" + *bg->id + "'" : std::string("without id")) +
                          ": left out " + problem + ".");
        Entered e{bg, std::nullopt};
        if (bg->id) {
            // Has to be read before the assignment below overwrites the entry.
            if (const auto* old = Global::bg.find(*bg->id)) e.replaced = *old;
            Global::bg[*bg->id] = bg;
        }
        entered.push_back(std::move(e));
    }
    // Paste links may lead through any loaded stage, so cycles are looked for once all are entered.
    // A stage on a cycle leaves the table again, giving back the place of the one it displaced.
    std::vector<std::shared_ptr<Bg>> kept;
    for (const Entered& e : entered) {
        // The table changes during this loop, which affects later stages. If new stages A and B
        // paste from each other, A is rejected and erased first; B's paste then finds no source,
        // so B is kept. A stage loaded earlier is not tested here, only passed through.
        if (const Bg_workspace* ws = e.bg->PasteCycle()) {
            reject(*e.bg, "workspace " + (ws->id ? "'" + *ws->id + "'" : std::string("without id")) +
                              " pastes from itself");
            if (e.bg->id) {
                if (e.replaced)
                    Global::bg[*e.bg->id] = *e.replaced;
                else
                    Global::bg.erase(*e.bg->id);
            }
            continue;
        }
        kept.push_back(e.bg);
    }
    // Replaced only now, so the steps Link runs next see just the kept stages.
    file.bg = std::move(kept);
}

// Accepts null as nothing to do. GenObs builds from obsEdit, so run it again after the outlines
// change.
void BgInfoFile::ReGenObs(BgInfoFile* file) {
    if (!file) return;
    for (const auto& bg : file->bg)
        if (bg) bg->GenObs();
}

void BgInfoFile::ReallocateLayersToGroup(BgInfoFile* file) {
    if (!file) return;
    for (const auto& bg : file->bg)
        if (bg) bg->ReallocateLayersToGroup();
}

// Drops only the generated obstacles; obsEdit stays, so ReGenObs can build them again.
void BgInfoFile::ClearObs() {
    // The range is the member bg, since the loop variable of the same name is not yet in scope
    // there; inside the body, bg means the single stage.
    for (const auto& bg : bg) {
        if (!bg) continue;
        bg->obs.clear();
        bg->obsCam.clear();
    }
}

// Resets the layers' links to their item objects; the layers themselves stay in the stage.
void BgInfoFile::ClearItemObj() {
    for (const auto& bg : bg) {
        if (!bg) continue;
        for (const auto& layer : bg->layer)
            if (layer) layer->itemObj = nullptr;
    }
}

// Empties only the groups' lists. The layers remain in bg->layer, from which
// ReallocateLayersToGroup can fill the lists again.
void BgInfoFile::ClearGroupLayers() {
    for (const auto& bg : bg) {
        if (!bg) continue;
        for (const auto& g : bg->group)
            if (g) g->layer.clear();
    }
}

// Lets go of the preview, the composed workspaces and the cut captures, but keeps the definitions
// they are made from. The static snapshot2 to snapshot4 are not touched.
void BgInfoFile::ClearBm() {
    for (const auto& bg : bg) {
        if (!bg) continue;
        bg->snapshot = nullptr;
        for (const auto& ws : bg->workspace) {
            if (!ws) continue;
            ws->bm = nullptr;
            for (const auto& cap : ws->cap)
                if (cap) cap->bitmap = nullptr;
        }
        // The link to the capture goes too, so AssignCapToLayer has to run again before a layer
        // can reach its picture.
        for (const auto& layer : bg->layer)
            if (layer) layer->cap = nullptr;
    }
}

}  // namespace Data
