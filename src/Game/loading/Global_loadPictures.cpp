// Pictures: the PNG bytes the limb-picture files carry (Global::pngByteArray) decoded through the
// runtime's picture loader, which completes on a later frame, into Global::bitmapData. A caller never
// waits: it looks the picture up and requests it again on a later frame when it is not there.
//
// A picture whose bytes are missing or never decode is requested a bounded number of times; then the
// load that needs it stops and names it, instead of waiting for ever.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/loading/FileRequests.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Loader.h"
#include "rt/display/PngDecoding.h"
#include "rt/geom/Matrix.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/Scheduler.h"
#include "rt/system/WorkerPool.h"
#include "rt/value/ByteArray.h"

namespace Data {

namespace {

int timesIn(const std::unordered_map<std::string, int>& table, const std::string& path) {
    auto it = table.find(path);
    return it == table.end() ? 0 : it->second;
}

bool decoded(const std::string& path) {
    auto it = Global::bitmapData.find(path);
    return it != Global::bitmapData.end() && it->second;
}

bool requested(const std::string& path) {
    auto it = Global::bitmapData.find(path);
    return it != Global::bitmapData.end() && !it->second;
}

bool halvedMark(const std::string& path) {
    const auto& marks = Global::bmp_need_halved;
    return std::find(marks.begin(), marks.end(), path) != marks.end();
}

// A picture that cannot be decoded: counted; the caller's next request tries again.
void pictureFailed(const std::string& path, const std::string& why) {
    const int n = ++Global::fileLoadError[path];
    rt::trace("Picture " + path + " could not be decoded (" + std::to_string(n) + "): " + why);
    Global::startLoadTime.erase(path);
    if (requested(path)) Global::bitmapData.erase(path);
}

// Bytes that are no readable PNG, whichever way they were decoded: a failed try, unless an earlier
// request of the same picture has decoded it meanwhile.
void pictureUndecodable(const std::string& path) {
    if (!decoded(path)) pictureFailed(path, "the bytes are no readable PNG");
}

// Pictures of the running load decoding on worker threads ahead of their requests, by path, with the
// bytes they were started from (main thread only).
struct AheadPicture {
    std::shared_ptr<rt::ByteArray> bytes;
    std::unique_ptr<rt::PngDecoding> decoding;
};
std::unordered_map<std::string, std::shared_ptr<AheadPicture>>& picturesAhead() {
    static std::unordered_map<std::string, std::shared_ptr<AheadPicture>> table;
    return table;
}

// The decoding read ahead for path from exactly bytes, taken out of the table; null when there is none.
std::shared_ptr<AheadPicture> takeAhead(const std::string& path,
                                        const std::shared_ptr<rt::ByteArray>& bytes) {
    auto& table = picturesAhead();
    auto it = table.find(path);
    if (it == table.end()) return nullptr;
    auto ahead = std::move(it->second);
    table.erase(it);
    return ahead->bytes == bytes ? ahead : nullptr;
}

// The completion of a request whose picture was read ahead: at the start of the next frame, as the
// runtime's picture loader completes, with the same results.
void completeFromAhead(const std::string& path, std::shared_ptr<AheadPicture> ahead) {
    rt::Scheduler::post([path, ahead = std::move(ahead)] {
        std::string error;
        auto picture = ahead->decoding->take(error);
        if (picture) {
            Global::PngLoadComplete(path, picture);
            return;
        }
        rt::trace("Loader: the picture could not be decoded: " + error);
        pictureUndecodable(path);
    });
}

void decode(const std::string& path, const std::shared_ptr<rt::ByteArray>& bytes, bool countTrial) {
    const int now = rt::getTimer();
    if (countTrial) {
        if (auto it = Global::startLoadTime.find(path); it != Global::startLoadTime.end())
            rt::trace("reload elapsed " + std::to_string(now - it->second));
        auto trial = Global::reloadTrial.find(path);
        Global::reloadTrial[path] = trial == Global::reloadTrial.end() ? 0 : trial->second + 1;
    }
    Global::bitmapData[path] = nullptr;  // "loading..."
    Global::startLoadTime[path] = now;
    if (!bytes) {
        if (G::run_on_Mac) throw std::runtime_error("Something went wrong... spt trying to load " + path);
        pictureFailed(path, "no picture bytes were loaded for it");
        return;
    }
    if (auto ahead = takeAhead(path, bytes)) {
        completeFromAhead(path, std::move(ahead));
        return;
    }
    auto loader = std::make_shared<rt::Loader>();
    loader->setName(path);
    loader->contentLoaderInfo().addEventListener(rt::Event::COMPLETE, [path](rt::Event& e) {
        auto* info = dynamic_cast<rt::LoaderInfo*>(e.target);
        if (info && info->loader()) Global::PngLoadComplete(path, info->loader()->bitmapData());
    });
    loader->contentLoaderInfo().addEventListener(rt::Event::IO_ERROR,
                                                 [path](rt::Event&) { pictureUndecodable(path); });
    loader->loadBytes(*bytes);
}

}  // namespace

void Global::LoadBitmapData(const std::string& path) {
    auto it = pngByteArray.find(path);
    decode(path, it == pngByteArray.end() ? nullptr : it->second, true);
}

void Global::LoadBitmapDataFromByteArray(const std::string& path,
                                         const std::shared_ptr<rt::ByteArray>& bytes) {
    decode(path, bytes, false);
}

void Global::PngLoadComplete(const std::string& path, const std::shared_ptr<rt::BitmapData>& picture) {
    if (!picture) return;
    std::shared_ptr<rt::BitmapData> bm = picture;
    if (G::pic_r >= 1.1 && halvedMark(path)) {
        const int w = static_cast<int>(std::ceil(picture->width() / G::pic_r));
        const int h = static_cast<int>(std::ceil(picture->height() / G::pic_r));
        bm = std::make_shared<rt::BitmapData>(std::max(1, w), std::max(1, h), true, 0);
        rt::Matrix m(1 / G::pic_r, 0, 0, 1 / G::pic_r, 0, 0);
        bm->draw(*picture, &m, nullptr, rt::BlendMode::Normal, nullptr, true);
    }
    bitmapData[path] = bm;
    PNGTotalBytesLoaded =
        static_cast<int>(PNGTotalBytesLoaded + static_cast<double>(bm->width()) * bm->height() * 4);
}

void Global::LoadPng(const std::string& path) {
    if (decoded(path)) return;
    if (!requested(path)) {
        LoadBitmapData(path);
        return;
    }
    auto start = startLoadTime.find(path);
    PNGelapsedTime = start == startLoadTime.end() ? 0 : rt::getTimer() - start->second;
    PNGreloadTimeLimit = loading::FileRequests::PictureWait(path);
    if (PNGreloadTimeLimit < PNGelapsedTime) LoadBitmapData(path);
}

namespace loading {

namespace {

// One picture of a load: requested when not requested, again when its wait has passed; Failed once
// it has failed or gone unanswered too often.
FileState visitPicture(const std::string& path, int& requests, bool useFileWait) {
    if (decoded(path)) return FileState::Loaded;
    if (Global::loadFailedFile) return FileState::Failed;
    const int failures = timesIn(Global::fileLoadError, path);
    if (failures >= FileRequests::kMaxFailures) {
        FileRequests::Fail(path, "the picture could not be decoded (" + std::to_string(failures) + " tries)");
        return FileState::Failed;
    }
    if (!requested(path)) {
        if (++requests <= 30) Global::LoadBitmapData(path);
        return FileState::Waiting;
    }
    const int since = rt::getTimer() - timesIn(Global::startLoadTime, path);
    const int trial = timesIn(Global::reloadTrial, path);
    const int fixedPart = useFileWait ? Global::reloadTimeSptLmi + Global::reloadTimeSptLmiAdd * trial
                                      : Global::reloadTime * (1 + trial);
    if (since > fixedPart &&
        since > (useFileWait ? FileRequests::FileWait(path) : FileRequests::PictureWait(path))) {
        if (timesIn(Global::reloadTrial, path) + 1 >= FileRequests::kMaxRequests) {
            FileRequests::Fail(path, "the picture was never decoded (" +
                                         std::to_string(FileRequests::kMaxRequests) + " requests)");
            return FileState::Failed;
        }
        if (++requests <= 30) Global::LoadBitmapData(path);
    }
    return FileState::Waiting;
}

std::shared_ptr<rt::BitmapData> halfOf(const rt::BitmapData& bm) {
    auto half = std::make_shared<rt::BitmapData>(std::max(1, static_cast<int>(bm.width() * 0.5)),
                                                 std::max(1, static_cast<int>(bm.height() * 0.5)), true, 0);
    rt::Matrix m(0.5, 0, 0, 0.5, 0, 0);
    half->draw(bm, &m, nullptr, rt::BlendMode::Normal, nullptr, true);
    return half;
}

}  // namespace

FileState VisitPicture(const std::string& path, int& requests, bool useFileWait) {
    return visitPicture(path, requests, useFileWait);
}

void ReadPicturesAhead() {
    if (rt::WorkerPool::workerCount() == 0) return;  // a single core decodes each at its request
    auto& table = picturesAhead();
    const auto add = [&table](const std::string& path) {
        if (table.contains(path) || decoded(path) || requested(path)) return;
        auto it = Global::pngByteArray.find(path);
        if (it == Global::pngByteArray.end() || !it->second) return;
        auto ahead = std::make_shared<AheadPicture>();
        ahead->bytes = it->second;
        const auto& data = ahead->bytes->data();
        ahead->decoding = std::make_unique<rt::PngDecoding>(ahead->bytes, data.data(), data.size());
        table.emplace(path, std::move(ahead));
    };
    for (const char* name : {"png_global/shadow.png", "png_global/shadowB.png"}) add(name);
    for (const auto& [path, unused] : Global::bmpFilesToLoad) add(path);
}

void ClearPicturesAhead() {
    picturesAhead().clear();  // decodings not begun are dropped; those running are freed when done
}

std::size_t PicturesAheadCount() {
    return picturesAhead().size();
}

void MakeHalfShadows() {
    if (!Global::shadowBm && decoded("png_global/shadow.png")) {
        Global::shadowBm = Global::bitmapData["png_global/shadow.png"];
        Global::shadowBmH = halfOf(*Global::shadowBm);
    }
    if (!Global::shadowBmB && decoded("png_global/shadowB.png")) {
        Global::shadowBmB = Global::bitmapData["png_global/shadowB.png"];
        Global::shadowBmBH = halfOf(*Global::shadowBmB);
    }
}

void LoadPicturePhase() {
    bool allDone = true;
    int shadowRequests = 0, shadowsDone = 0;  // the shadows do not count in the percentage
    for (const char* name : {"png_global/shadow.png", "png_global/shadowB.png"}) {
        // A content pack without shadow pictures draws characters without shadows.
        if (!Global::pngByteArray.count(name)) continue;
        if (!CountVisit(visitPicture(name, shadowRequests, false), shadowsDone, allDone)) return;
    }
    int requests = 0, total = 0, done = 0;
    for (const auto& [path, unused] : Global::bmpFilesToLoad) {
        ++total;
        if (!CountVisit(visitPicture(path, requests, false), done, allDone)) return;
    }
    Global::loadpercent = PhasePercent(70, done, static_cast<std::size_t>(total), 30);
    Global::demandBmpLoaded = allDone;
    if (!allDone) return;
    MakeHalfShadows();
    ClearPicturesAhead();
    Global::loading = false;
}

}  // namespace loading

}  // namespace Data
