// Feeds arbitrary bytes to the readers of the sprite, limb-picture and stage files. The first byte
// picks the reader and whether the rest is the stored file (an AMF3 byte array of zlib data) or the
// inflated buffer that starts with the tag. Readers must answer with rt::DataError, never crash.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Data/BgInfoFile.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/Spt.h"

namespace {

using namespace Data;

// Values read from outside may reference themselves; cut those links so nothing leaks between runs.
void release(std::vector<rt::Value>& values) {
    for (const auto& v : values) rt::releaseGraph(v);
    values.clear();
}

void releaseSprite(Spt& spt) {
    for (const auto& g : spt.actionGroup) {
        if (!g) continue;
        g->keyTriggerRef = nullptr;
        release(g->keyTrigger);
    }
    for (const auto& sl : spt.spriteLimb)
        if (sl) rt::releaseGraph(sl->limbNames);
    for (auto* list : {&spt.hire_id, &spt.hire_max, &spt.hire_price, &spt.hire_h}) release(*list);
}

void releaseLimbs(LimbInfoFile& file) {
    for (const auto& l : file.limbs)
        if (l) release(l->limbPicIndex);
}

void releaseStages(BgInfoFile& file) {
    for (const auto& bg : file.bg) {
        if (!bg) continue;
        for (const auto& r : bg->region) {
            if (!r) continue;
            release(r->near);
            release(r->to1);
            release(r->to2);
        }
        for (const auto& t : bg->team_ai) {
            if (!t) continue;
            release(t->wait_pt);
            release(t->invade_order);
        }
    }
}

void reset() {
    for (auto& [key, spt] : Global::spt)
        if (spt) releaseSprite(*spt);
    for (auto& [key, file] : Global::limbInfoFile)
        if (file) releaseLimbs(*file);
    for (auto& [key, file] : Global::bgInfoFile)
        if (file) releaseStages(*file);
    Global::spt.clear();
    Global::sptHash.clear();
    Global::limbInfoFile.clear();
    Global::limb.clear();
    Global::limbBelongsTo.clear();
    Global::bgInfoFile.clear();
    Global::bg.clear();
    Global::pngByteArray.clear();
    Global::crop.clear();
    Global::r0.clear();
    Spt::globalSpt = nullptr;
    Spt::itemSpt = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    rt::ByteArray bytes(std::vector<std::uint8_t>(data + 1, data + size));
    const bool stored = (mode & 4) != 0;
    try {
        switch (mode % 3) {
            case 0:
                stored ? Spt::LoadFromCompressedBytes(bytes, "f.spt") : Spt::LoadFromBytes(bytes, "f.spt");
                break;
            case 1:
                stored ? LimbInfoFile::LoadFromCompressedBytes(bytes, "f.lmi")
                       : LimbInfoFile::LoadFromBytes(bytes, "f.lmi");
                break;
            default:
                stored ? BgInfoFile::LoadFromCompressedBytes(bytes, "f.bgi")
                       : BgInfoFile::LoadFromBytes(bytes, "f.bgi");
                break;
        }
    } catch (const rt::DataError&) {
        // Damaged or hostile files are reported as errors: the expected outcome for most inputs.
    }
    reset();
    return 0;
}
